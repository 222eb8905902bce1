"""The zip for Windows users, made afresh by CPack in a directory of its own: one
folder named after the zip, holding the shipped programs (ROSTER_SHIPPED_PROGRAMS),
the example roster, the user guides as HTML pages and a README.txt in Russian and in
English (UTF-8 with a byte-order mark, CR LF line ends) that holds the guides' shared
passages and whose instructions name that folder. The folder, unpacked into an empty
directory, runs as it is; the zip comes with its .sha256, and the debug files stay
out of it."""

import hashlib
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import roster_run  # noqa: E402  (the tests' one runner)
from messages import Said, say  # noqa: E402  (roster-check's messages)

CPACK = os.environ["ROSTER_CPACK"]
CONFIG = os.environ["ROSTER_CPACK_CONFIG"]
EXE = os.environ["ROSTER_EXE"]
EMULATOR = shlex.split(os.environ["ROSTER_EMULATOR"])
PROGRAMS = os.environ["ROSTER_SHIPPED_PROGRAMS"].split()  # file names: roster.exe ...
RELEASE_TIME = roster_run.release_time(os.environ["ROSTER_CMAKE"])
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PAGES = ["user-guide.html", "user-guide.ru.html"]
# Every file of the zip's folder, which the MSI installs too.
FILES = PROGRAMS + PAGES + ["README.txt", "input.txt"]
UTF8_BOM = b"\xef\xbb\xbf"
# What roster-check says of the example, in English.
EXAMPLE_CHECKED = (say("en", "Reads", "input.txt", Said("Students", 25), Said("Errors", 0),
                       Said("Warnings", 0)) + "\n").encode()


def shared_passages(guide):
    """The passages that a user guide shares with README.txt (cmake/shared-text.cmake)."""
    with open(os.path.join(SOURCE, "doc", guide), encoding="utf-8") as f:
        return re.findall(r"<!-- shared: [a-z-]+ -->\n(.*?)\n<!-- /shared -->", f.read(), re.S)


def run_in(folder, program):
    """A program of the folder, run there as it is."""
    runner = roster_run.Runner(os.path.join(folder, program), emulator=EMULATOR,
                               reports_on_stderr=program == "roster.exe")
    return runner.run(None, stdin="null", stdout="pipe", work=folder)


class WindowsZip(unittest.TestCase):
    def test_zip_unpacks_into_its_own_folder_with_a_readme_for_windows_users(self):
        with tempfile.TemporaryDirectory(prefix="roster-zip-") as work:
            subprocess.run([CPACK, "--config", CONFIG, "-G", "ZIP", "-B", work], check=True,
                           stdout=subprocess.DEVNULL)
            [name] = [n for n in os.listdir(work) if n.endswith(".zip")]
            folder = name[:-len(".zip")]
            with zipfile.ZipFile(os.path.join(work, name)) as zip_file:
                names = zip_file.namelist()
                times = {entry.date_time for entry in zip_file.infolist()}
                readme = zip_file.read(folder + "/README.txt")
        # In the order of their names, each at the release time: a zip keeps local times
        # to 2 s, here UTC's.
        self.assertEqual(names, sorted(names))
        release = time.gmtime(RELEASE_TIME)
        self.assertEqual(times, {release[:5] + (release.tm_sec // 2 * 2,)})
        self.assertEqual([n for n in names if not n.startswith(folder + "/")], [])
        self.assertEqual(names, sorted(folder + "/" + member for member in FILES))
        self.assertTrue(readme.endswith(b"\r\n"))
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "a line end other than CR LF")
        self.assertNotIn(b"\r", readme.replace(b"\r\n", b""), "a line end other than CR LF")
        # UTF-8 with its mark, which Notepad takes as UTF-8 whatever the system's code page.
        self.assertTrue(readme.startswith(UTF8_BOM))
        text = readme[len(UTF8_BOM):].decode("utf-8").replace("\r\n", "\n")
        self.assertNotIn("\ufeff", text)
        self.assertNotIn("@", text)  # every passage put in
        # Russian first, then English, each with every passage of its guide.
        self.assertLess(text.index("Что лежит в этой папке"), text.index("What is in this folder"))
        for guide in ("user-guide.ru.md", "user-guide.md"):
            for passage in shared_passages(guide):
                self.assertIn(passage, text, guide)
        # Every path of the program that it gives runs through the zip's folder.
        folders = re.findall(rb"\\([^\\\r\n]+)\\roster\.exe", readme)
        self.assertNotEqual(folders, [])
        self.assertEqual(set(folders), {folder.encode()})

    def test_unpacked_folder_runs_as_it_is_and_matches_its_checksum(self):
        with tempfile.TemporaryDirectory(prefix="roster-zip-") as work:
            subprocess.run([CPACK, "--config", CONFIG, "-G", "ZIP", "-B", work], check=True,
                           stdout=subprocess.DEVNULL)
            [name] = [n for n in os.listdir(work) if n.endswith(".zip")]
            with open(os.path.join(work, name), "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            with open(os.path.join(work, name + ".sha256")) as f:
                self.assertEqual(f.read(), f"{digest}  {name}\n")
            unpacked = os.path.join(work, "unpacked")
            with zipfile.ZipFile(os.path.join(work, name)) as zip_file:
                zip_file.extractall(unpacked)
            folder = os.path.join(unpacked, name[:-len(".zip")])
            self.assertEqual(sorted(os.listdir(folder)), sorted(FILES))
            # The released programs are the build's, which are stripped when they are
            # built, and so are the guides' pages.
            for program in PROGRAMS + PAGES:
                with open(os.path.join(folder, program), "rb") as f, \
                     open(os.path.join(os.path.dirname(EXE), program), "rb") as g:
                    self.assertEqual(f.read(), g.read(), program)
            got = run_in(folder, "roster.exe")
            self.assertEqual((got.code, got.err), (0, b""))
            self.assertTrue(got.out.startswith("Прочитано записей: 25\r\n".encode("cp1251")))
            got = run_in(folder, "roster-check.exe")
            self.assertEqual((got.code, got.out, got.err), (0, EXAMPLE_CHECKED, b""))
            os.remove(os.path.join(folder, "input.txt"))
            got = run_in(folder, "roster.exe")
            self.assertEqual(got.code, 1)
            self.assertRegex(got.err, rb"^Exception EInOutError in module roster\.exe at "
                                         rb"[0-9A-F]{8}\.\r\nFile not found\.\r\n\r\n$")


if __name__ == "__main__":
    unittest.main()
