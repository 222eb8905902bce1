"""The zip for Windows users, made afresh by CPack in a directory of its own: one
folder named after the zip, holding the program, the example roster and a plain-text
README.txt with CR LF line ends whose install instructions name that folder."""

import os
import re
import subprocess
import tempfile
import unittest
import zipfile

CPACK = os.environ["ROSTER_CPACK"]
CONFIG = os.environ["ROSTER_CPACK_CONFIG"]


class WindowsZip(unittest.TestCase):
    def test_zip_unpacks_into_its_own_folder_with_a_readme_for_windows_users(self):
        with tempfile.TemporaryDirectory(prefix="roster-zip-") as work:
            subprocess.run([CPACK, "--config", CONFIG, "-G", "ZIP", "-B", work], check=True,
                           stdout=subprocess.DEVNULL)
            [name] = [n for n in os.listdir(work) if n.endswith(".zip")]
            folder = name[:-len(".zip")]
            with zipfile.ZipFile(os.path.join(work, name)) as zip_file:
                names = zip_file.namelist()
                readme = zip_file.read(folder + "/README.txt")
        self.assertEqual([n for n in names if not n.startswith(folder + "/")], [])
        for member in ("roster.exe", "input.txt", "README.txt"):
            self.assertIn(folder + "/" + member, names)
        self.assertTrue(readme.endswith(b"\r\n"))
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "a line end other than CR LF")
        self.assertNotIn(b"\r", readme.replace(b"\r\n", b""), "a line end other than CR LF")
        readme.decode("ascii")  # plain text, the same in every code page
        # Every path of the program that it gives runs through the zip's folder.
        folders = re.findall(rb"\\([^\\\r\n]+)\\roster\.exe", readme)
        self.assertNotEqual(folders, [])
        self.assertEqual(set(folders), {folder.encode()})


if __name__ == "__main__":
    unittest.main()
