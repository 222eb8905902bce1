"""The user guides' console commands as a person types them, under Wine in a prefix of
the test's own: the zip unpacked into Documents, as the guides say, beside a folder
group21 of the person's own. Each cmd form runs as cmd takes a typed line (cmd /c
LINE, in the folder the earlier lines left); each PowerShell form is carried out the
way PowerShell parses it (tests/docs/console_forms.py: no PowerShell runs under
Wine, so its rules are held there, and here the programs that a form starts are run
with the words PowerShell would give them). Both forms of a command must print the
same, end with the same exit code and leave the same files.

roster-check --guide, from the unpacked folder, opens the page of its language:
the test's prefix opens .html files with a command that notes what it was given.
"""

import os
import re
import shutil
import subprocess
import sys
import io
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "docs"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import console_forms  # noqa: E402
from test_msi import CPACK, CONFIG, GUIDE_PAGES, Prefix, remove_prefix  # noqa: E402

SOURCE = os.path.join(HERE, "..", "..")
EXAMPLE = os.path.join(SOURCE, "examples", "input.txt")
HER_TABLE = os.path.join(SOURCE, "tests", "fixtures", "table", "her-table.xlsx")
GUIDES = {"en": "doc/user-guide.md", "ru": "doc/user-guide.ru.md"}
FOLDER = "roster-1.0-win64"  # the zip's folder, as the guides name it
# Commands that a block may give and this test does not run: the MSI's, which
# test_msi.py runs on the package it installs, and certutil's, which Wine has only
# as a stub that computes no hash.
NOT_HERE = re.compile(r"msiexec|Program Files|certutil")


class WinePrograms:
    """The system that PowerShell forms run through: programs under Wine."""

    def __init__(self, test):
        self.test = test

    def run(self, command_line, cwd):
        done = self.test.started(command_line, cwd)
        return done.code, done.out

    def environment(self, name):
        return self.test.environment[name]

    def copy(self, source, folder):
        shutil.copy(self.test.unix(source), self.test.unix(folder))

    def text(self, folder, name):
        with open(os.path.join(self.test.unix(folder), name), "rb") as f:
            return f.read()


class Console(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="roster-console-")
        try:
            cls.prefix = Prefix(os.path.join(cls.work, "prefix"))
            cls.environment = {"USERPROFILE": cls.prefix.variable("USERPROFILE")}
            cls.prefix.open_with_a_note()
            with tempfile.TemporaryDirectory(prefix="roster-zip-") as made:
                subprocess.run([CPACK, "--config", CONFIG, "-G", "ZIP", "-B", made], check=True,
                               stdout=subprocess.DEVNULL)
                with open(os.path.join(made, FOLDER + ".zip"), "rb") as f:
                    cls.zip = f.read()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        remove_prefix(cls.work)

    def unix(self, path):
        return self.prefix.unix(path)

    def documents(self):
        return self.environment["USERPROFILE"] + "\\Documents"

    def lay_out(self):
        """The folders as a person has them: the zip unpacked into Documents, and a
        folder group21 with the person's own files. Both hold a roster saved as UTF-8
        (students.txt), another name for the example (group21.txt) and a spreadsheet's
        table, as CSV (class.csv) and as a workbook (class.xlsx, her list as Excel saves
        it: tests/fixtures/table/)."""
        documents = self.unix(self.documents())
        for name in (FOLDER, "group21"):
            shutil.rmtree(os.path.join(documents, name), ignore_errors=True)
        os.makedirs(documents, exist_ok=True)
        with zipfile.ZipFile(io.BytesIO(self.zip)) as archive:
            archive.extractall(documents)
        os.makedirs(os.path.join(documents, "group21"))
        with open(EXAMPLE, "rb") as f:
            example = f.read()
        table = "Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n".encode("cp1251")
        with open(HER_TABLE, "rb") as f:
            workbook = f.read()
        for name in (FOLDER, "group21"):
            for file, data in (("group21.txt", example), ("input.txt", example),
                               ("students.txt", example.decode("cp1251").encode("utf-8")),
                               ("class.csv", table), ("class.xlsx", workbook)):
                with open(os.path.join(documents, name, file), "wb") as f:
                    f.write(data)

    def files(self):
        """Every file of both folders, with its bytes."""
        found = {}
        for name in (FOLDER, "group21"):
            folder = os.path.join(self.unix(self.documents()), name)
            for file in sorted(os.listdir(folder)):
                with open(os.path.join(folder, file), "rb") as f:
                    found[name + "/" + file] = f.read()
        return found

    def start_folder(self, commands):
        """Where a block's commands are typed: in a folder of the person's own when they
        name the programs by their full path, in the programs' folder otherwise."""
        named = any("%USERPROFILE%" in c and ".exe" in c for c in commands)
        return self.documents() + "\\" + ("group21" if named else FOLDER)

    def started(self, command_line, cwd):
        return self.prefix.started(command_line, self.unix(cwd))

    def run_cmd(self, commands, cwd):
        """The cmd form, line by line: (output, last exit code or None when no program
        ran, files, the folder it ends in)."""
        out, code, previous = b"", None, None
        for line in commands:
            if line.startswith("cd /d "):
                done = self.started("cmd /c " + line + " && cd", cwd)
                self.assertEqual(done.code, 0, line)
                cwd = done.out.decode().strip()
                continue
            if "%ERRORLEVEL%" in line:
                # It shows what the line before left: the two run in one cmd, as in a
                # console, from a batch file.
                with open(os.path.join(self.unix(cwd), "lines.bat"), "w", newline="\r\n") as f:
                    f.write("@echo off\n%s\n%s\n" % (previous, line))
                done = self.started("cmd /c lines.bat", cwd)
                os.remove(os.path.join(self.unix(cwd), "lines.bat"))
                shown = done.out.decode("cp1251").splitlines()[-1]
                out += (shown + "\r\n").encode()
                continue
            done = self.started("cmd /c " + line, cwd)
            out, code, previous = out + done.out, done.code, line
        return out, code, self.files(), cwd.lower()

    def run_powershell(self, commands, cwd):
        shell = console_forms.PowerShell(WinePrograms(self), cwd)
        for line in commands:
            shell.run(line)
        out = b"".join(o if isinstance(o, bytes) else o.encode() for _, _, o in shell.output)
        return out, shell.last_exit_code, self.files(), shell.cwd.lower()

    def test_both_forms_of_every_command_do_the_same(self):
        for language, guide in GUIDES.items():
            with open(os.path.join(SOURCE, guide), encoding="utf-8") as f:
                blocks = console_forms.blocks(f.read())
            for forms in blocks:
                if any(NOT_HERE.search(c) for c in forms["cmd"] + forms["powershell"]):
                    continue
                with self.subTest(language=language, cmd=forms["cmd"]):
                    start = self.start_folder(forms["cmd"])
                    self.lay_out()
                    by_cmd = self.run_cmd(forms["cmd"], start)
                    self.lay_out()
                    by_powershell = self.run_powershell(forms["powershell"], start)
                    print(f"{forms['cmd']}: exit code {by_cmd[1]}, {len(by_cmd[0])} bytes")
                    self.assertIn(by_cmd[1], (0, None))
                    self.assertEqual(by_powershell[:2], by_cmd[:2])
                    self.assertEqual(by_powershell[2], by_cmd[2])
                    self.assertEqual(by_powershell[3], by_cmd[3])

    def test_what_the_forms_leave_is_what_the_guides_say(self):
        # The roster saved to a file is roster's own output; the converted file is
        # the example that it was made from.
        self.lay_out()
        out, code, files, _ = self.run_cmd(["roster < NUL > список.txt"],
                                        self.documents() + "\\" + FOLDER)
        wanted = self.prefix.program(self.documents() + "\\" + FOLDER + "\\roster.exe",
                                     cwd=self.unix(self.documents() + "\\" + FOLDER))
        self.assertEqual((code, out), (0, b""))
        self.assertEqual(files[FOLDER + "/список.txt"], wanted.out)
        self.assertTrue(wanted.out.startswith("Прочитано записей: 25\r\n".encode("cp1251")))
        os.remove(os.path.join(self.unix(self.documents()), FOLDER, "input.txt"))
        out, code, files, _ = self.run_cmd(["roster-check --to-cp1251 students.txt input.txt"],
                                        self.documents() + "\\" + FOLDER)
        self.assertEqual(code, 0)
        with open(EXAMPLE, "rb") as f:
            self.assertEqual(files[FOLDER + "/input.txt"], f.read())

    def test_the_guide_opens_in_the_language_of_the_texts(self):
        self.lay_out()
        folder = self.documents() + "\\" + FOLDER
        for locale, page in GUIDE_PAGES:
            with self.subTest(locale):
                opened = self.prefix.opened([folder + "\\roster-check.exe", "--guide"],
                                            self.unix(folder), locale)
                self.assertEqual(opened.lower(), (folder + "\\" + page).lower())


if __name__ == "__main__":
    unittest.main()
