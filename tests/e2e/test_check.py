"""End-to-end tests of roster-check: its findings on a file of each kind, its command
line, its converter, its memory, and its verdict held against roster itself.

ROSTER_CHECK_EXE is roster-check; the variables of roster_run.from_environment()
give the roster of the same build and how to run both. ROSTER_AGREEMENT_TOOL is
the tool that holds roster-check's verdict against roster's own reader over the
scripted system (tests/tools/agreement_tool.cpp); ROSTER_CHECK_PROGRAM_RUNS how
many of the generated rosters the two programs themselves are run on (the
agreement tool takes all of them).
"""

import concurrent.futures
import errno
import os
import re
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

import roster_gen
import roster_run
from roster_run import TIMEOUT

ROSTER = roster_run.from_environment()
CHECK = roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], emulator=ROSTER.emulator,
                          host=ROSTER.host, sanitized=ROSTER.sanitized, reports_on_stderr=False)
AGREEMENT_TOOL = os.environ.get("ROSTER_AGREEMENT_TOOL")
GENERATED = 10_000
# How many of them both programs run, one run each: fewer where every run costs more.
PROGRAM_RUNS = int(os.environ.get("ROSTER_CHECK_PROGRAM_RUNS", str(GENERATED)))
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def cp(text):
    return text.encode("cp1251")


def files(named):
    """A set-up that writes files {name: bytes} into the run's directory."""
    def write(work):
        for name, data in named.items():
            os.makedirs(os.path.dirname(os.path.join(work, name)), exist_ok=True)
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
    return write


def run(args=(), named=None, limits=None, input_txt=None, env=None):
    """roster-check once, in a directory of its own with the files named; returns
    (exit code, standard output, standard error)."""
    result = CHECK.run(input_txt, stdin="null", stdout="pipe", args=args,
                       setup=files(named or {}), limits=limits, env=env)
    return result.code, result.out, result.err


def check(data, args=()):
    """roster-check on input.txt holding data: (exit code, output lines in UTF-8)."""
    code, out, err = run(args, input_txt=data)
    if err:
        raise AssertionError("standard error: %r" % err)
    return code, out.decode("utf-8").splitlines()


IVANOV = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
PETROV = "Петров Пётр Петрович\r\n1\r\n11\r\n3 3 3 3 3\r\n"
UTF8_ADVICE = ("the file looks like UTF-8, not Windows-1251: roster would print each letter beyond "
               "ASCII as two or three others; convert it with: roster-check --to-cp1251 "
               "input.txt input.txt")

# A file of each kind, the findings on it (without "input.txt:" in front) and the
# summary, and the exit status.
FINDINGS = [
    ("plain", cp(IVANOV), [], "1 student, 0 errors, 0 warnings", 0),
    ("leading space", cp(" " + IVANOV),
     ['1:1: warning: the name line starts with a space; roster stores surname "", first name '
      '"Иванов", patronymic "Иван Иванович"'], "1 student, 0 errors, 1 warning", 0),
    ("doubled space", cp(IVANOV.replace(" ", "  ", 1)),
     ['1:8: warning: the name line has two spaces in a row; roster stores surname "Иванов", '
      'first name "", patronymic "Иван Иванович"'], "1 student, 0 errors, 1 warning", 0),
    ("trailing space", cp(IVANOV.replace("\r", " \r", 1)),
     ['1:21: warning: the name line ends with a space; roster stores surname "Иванов", '
      'first name "Иван", patronymic "Иванович "'], "1 student, 0 errors, 1 warning", 0),
    ("four words", cp(IVANOV.replace("\r", " Младший\r", 1)),
     ['1:22: warning: the name line has 4 words; roster stores surname "Иванов", first name '
      '"Иван", patronymic "Иванович Младший"'], "1 student, 0 errors, 1 warning", 0),
    ("two words", cp("Иванов Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words; roster stores surname "Иванов", '
      'first name "", patronymic "Иван"'], "1 student, 0 errors, 1 warning", 0),
    ("names cut at their fields' lengths",
     cp("Константинопольский-Задунайский Александра Константиновна-Мария\r\n2\r\n21\r\n"
        "5 4 5 3 4\r\n"),
     ['1:1: warning: the surname is 31 bytes long; roster keeps its first 30: '
      '"Константинопольский-Задунайски"'], "1 student, 0 errors, 1 warning", 0),
    ("a tab and control bytes in names", cp("Иванов\tИван Ива\x01нов\x02ич\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words; roster stores surname "Иванов\\x09Иван", '
      'first name "", patronymic "Ива\\x01нов\\x02ич"',
      '1:7: warning: a tab does not separate names, only a space does: it stays in the surname',
      '1:16: warning: a control byte, "\\x01", in the patronymic (and 1 more in this line)'],
     "1 student, 0 errors, 3 warnings", 0),
    ("a carriage return alone", cp("Иванов Иван\rИванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words; roster stores surname "Иванов", '
      'first name "", patronymic "ИванИванович"',
      '1:12: warning: a carriage return without a line feed is no line end; roster leaves it '
      'out of the name line'], "1 student, 0 errors, 2 warnings", 0),
    ("numbers out of range", cp("Иванов Иван Иванович\r\n300\r\n$1FF\r\n5 -1 5 256 4\r\n"),
     ["2:1: warning: the course is 300, outside 0 to 255; roster stores 44",
      "3:1: warning: the group is $1FF (511), outside 0 to 255; roster stores 255",
      "4:3: warning: grade 2 is -1, outside 0 to 255; roster stores 255",
      "4:8: warning: grade 4 is 256, outside 0 to 255; roster stores 0"],
     "1 student, 0 errors, 4 warnings", 0),
    ("a token longer than 32 bytes", cp(IVANOV.replace("5 4 5 3 4", "0" * 32 + "7 4 5 3")),
     ['4:1: warning: a token longer than 32 bytes; roster reads grade 1 from its first 32, '
      '"' + "0" * 32 + '", and the rest as grade 2'], "1 student, 0 errors, 1 warning", 0),
    ("text after the numbers", cp("Иванов Иван Иванович\r\n2 курс\r\n21 группа\r\n5 4 5 3 4 5\r\n"),
     ['2:3: warning: text after the course is passed over: "курс"',
      '3:4: warning: text after the group is passed over: "группа"',
      '4:11: warning: text after the fifth grade is passed over: "5"'],
     "1 student, 0 errors, 3 warnings", 0),
    ("a malformed course", cp(IVANOV.replace("\n2\r", "\nвторой\r")),
     ['2:1: error: the course of student 1 is no number: "второй"; roster stops with '
      '"Invalid numeric input"'], "0 students, 1 error, 0 warnings", 1),
    ("grades with commas", cp(IVANOV.replace("5 4 5 3 4", "5,4,5,3,4")),
     ['4:1: error: grade 1 of student 1 is no number: "5,4,5,3,4"; roster stops with '
      '"Invalid numeric input"'], "0 students, 1 error, 0 warnings", 1),
    ("a grade too few: the next name stands where it belongs",
     cp(IVANOV.replace(" 4\r", "\r") + PETROV),
     ['5:1: error: grade 5 of student 1 is no number: "Петров"; roster stops with '
      '"Invalid numeric input"'], "0 students, 1 error, 0 warnings", 1),
    ("an empty line between students", cp(IVANOV + "\r\n" + PETROV),
     ["5:1: warning: the name line of student 2 is empty; roster stores three empty names",
      '6:1: error: the course of student 2 is no number: "Петров"; roster stops with '
      '"Invalid numeric input"'], "0 students, 1 error, 1 warning", 1),
    ("the end after a name line", cp(IVANOV + PETROV.split("\n")[0] + "\n"),
     ["6:1: warning: the file ends after the name line of student 2; roster reads its course, "
      "group and grades as 0"], "2 students, 0 errors, 1 warning", 0),
    ("the end within the grades", cp(IVANOV[:-8]),
     ["4:4: warning: the file ends in the middle of student 1; roster reads its grades 3 to 5 "
      "as 0"], "1 student, 0 errors, 1 warning", 0),
    ("blank lines at the end", cp(IVANOV + "\r\n \r\n"),
     ["5:1: warning: the file ends with 2 blank lines; roster reads them as one more student, "
      "with empty names and zeros"], "2 students, 0 errors, 1 warning", 0),
    ("an empty file", b"",
     ["1:1: warning: the file holds no student; roster prints one, with empty names and zeros"],
     "1 student, 0 errors, 1 warning", 0),
    ("a byte 26 before the end", cp(IVANOV + "\x1a" + PETROV),
     ["5:1: warning: a byte 26 (Ctrl-Z) ends the file here; roster reads none of the 40 bytes "
      "behind it"], "1 student, 0 errors, 1 warning", 0),
    ("a byte 26 as the last byte", cp(IVANOV + "\x1a"), [], "1 student, 0 errors, 0 warnings", 0),
    ("a byte-order mark", b"\xef\xbb\xbf" + cp(IVANOV),
     ["1:1: warning: the file starts with a UTF-8 byte-order mark; roster reads its three bytes "
      "as the start of the surname"], "1 student, 0 errors, 1 warning", 0),
    ("UTF-8", IVANOV.encode(), ["1:1: warning: " + UTF8_ADVICE], "1 student, 0 errors, 1 warning",
     0),
    ("UTF-8 with a letter that Windows-1251 lacks",
     ("Әлиев Ерлан Серикович\r\n2\r\n21\r\n5 4 5 3 4\r\n" + IVANOV).encode(),
     ["1:1: warning: " + UTF8_ADVICE,
      '1:1: warning: "Ә" (U+04D8) has no Windows-1251 code: replace it before converting the '
      'file'], "2 students, 0 errors, 2 warnings", 0),
]


class Findings(unittest.TestCase):
    def test_each_kind_of_finding(self):
        for name, data, findings, summary, status in FINDINGS:
            with self.subTest(name):
                code, lines = check(data)
                self.assertEqual(lines, ["input.txt:" + f for f in findings] +
                                 ["input.txt: " + summary])
                self.assertEqual(code, status)

    def test_a_real_roster_has_no_finding(self):
        with open(os.path.join(ROOT, "examples", "input.txt"), "rb") as f:
            self.assertEqual(check(f.read()), (0, ["input.txt: 25 students, 0 errors, 0 warnings"]))


class CommandLine(unittest.TestCase):
    def test_a_file_named_on_the_command_line_instead_of_input_txt(self):
        code, out, _ = run(["rosters/group 21.txt"], input_txt=b"not read",
                           named={"rosters/group 21.txt": cp(IVANOV)})
        self.assertEqual((code, out), (0, b"rosters/group 21.txt: 1 student, 0 errors, 0 warnings\n"))

    def test_files_that_cannot_be_read(self):
        code, out, _ = run()
        self.assertEqual((code, out.decode().splitlines()), (1, [
            'input.txt: error: there is no such file; roster stops with "File not found"',
            "input.txt: 0 students, 1 error, 0 warnings"]))
        result = CHECK.run(stdin="null", stdout="pipe",
                           setup=lambda work: os.mkdir(os.path.join(work, "input.txt")))
        self.assertEqual((result.code, result.out.decode().splitlines()[0]), (1, (
            'input.txt: error: it is a directory, not a file; roster stops with '
            '"File access denied"')))

    def test_help_version_and_wrong_use(self):
        self.assertEqual(run(["--version"])[:2], (0, b"roster-check 1.0\n"))
        for env, usage, wrong_use in (
                (ENGLISH, "Usage: roster-check [FILE]\n", [
                    "roster-check: unknown option '--frobnicate'",
                    "Try 'roster-check --help' for more information."]),
                (RUSSIAN, "Запуск: roster-check [ФАЙЛ]\n", [
                    "roster-check: неизвестный параметр «--frobnicate»",
                    "По команде «roster-check --help» можно получить дополнительную "
                    "информацию."])):
            with self.subTest(env=env):
                code, out, err = run(["--help"], env=env)
                self.assertEqual((code, err), (0, b""))
                self.assertTrue(out.decode().startswith(usage), out)
                self.assertEqual(run(["--frobnicate"], env=env)[:3],
                                 (2, b"", "\n".join(wrong_use + [""]).encode()))
        for wrong in (["a.txt", "b.txt"], ["--to-cp1251", "a.txt"], ["-x"]):
            with self.subTest(wrong):
                code, out, err = run(wrong)
                self.assertEqual((code, out), (2, b""))
                self.assertIn(b"Try 'roster-check --help'", err)

    def test_an_option_like_name_after_two_dashes(self):
        code, out, _ = run(["--", "-x.txt"], named={"-x.txt": cp(IVANOV)})
        self.assertEqual((code, out), (0, b"-x.txt: 1 student, 0 errors, 0 warnings\n"))


def convert(source, target, named=None, limits=None, setup=None, user=None, env=None):
    """roster-check --to-cp1251 in a directory holding the files named; returns (exit
    code, output lines, {name: bytes} of every regular file left in the directory)."""
    with tempfile.TemporaryDirectory(prefix="roster-convert-") as work:
        files(named or {})(work)
        if setup:
            setup(work)
        if user is not None:
            os.chmod(work, 0o777)
        result = CHECK.run(stdin="null", stdout="pipe", args=["--to-cp1251", source, target],
                           work=work, limits=limits, user=user, env=env)
        left = {}
        for name in os.listdir(work):
            path = os.path.join(work, name)
            if os.path.isfile(path) and not os.path.islink(path):
                with open(path, "rb") as f:
                    left[name] = f.read()
    return result.code, result.out.decode().splitlines(), left


def system_words(number, language=""):
    """The C library's words for an errno, in language, as roster-check gives them."""
    env = dict(os.environ, LANGUAGE=language) if language else {"LC_ALL": "C"}
    return subprocess.run(
        [sys.executable, "-c", "import locale, os, sys; locale.setlocale(locale.LC_ALL, "
         "'C.UTF-8'); print(os.strerror(int(sys.argv[1])))", str(number)],
        env=env, capture_output=True, text=True, check=True).stdout.strip()


# The two languages of roster-check's texts, as the tests choose them.
ENGLISH, RUSSIAN = {"LC_ALL": "C"}, {"LANGUAGE": "ru", "LANG": "ru_RU.UTF-8"}
AS_ROOT = hasattr(os, "geteuid") and os.geteuid() == 0
NOBODY = 65534


class Converter(unittest.TestCase):
    def test_utf8_becomes_windows_1251_with_its_line_ends(self):
        text = "Иванов Иван Иванович\r\n2\n21\r\n5 4 5 3 4"
        for mark in (b"", b"\xef\xbb\xbf"):
            with self.subTest(byte_order_mark=bool(mark)):
                code, lines, left = convert("utf8.txt", "input.txt", {"utf8.txt": mark + text.encode()})
                self.assertEqual((code, lines), (0, ["utf8.txt: converted to Windows-1251 in input.txt"]))
                self.assertEqual(left["input.txt"], cp(text))
                self.assertEqual(set(left), {"utf8.txt", "input.txt"})

    def test_every_character_of_windows_1251_converts_to_its_byte(self):
        # Python's own code page is the judge of the program's table.
        every = bytes(b for b in range(256) if b != 0x98)
        code, _, left = convert("all.txt", "out.txt", {"all.txt": every.decode("cp1251").encode()})
        self.assertEqual((code, left["out.txt"]), (0, every))

    def test_a_file_converts_in_place(self):
        code, _, left = convert("input.txt", "input.txt", {"input.txt": IVANOV.encode()})
        self.assertEqual((code, set(left), left["input.txt"]), (0, {"input.txt"}, cp(IVANOV)))

    def test_a_character_that_windows_1251_lacks_is_refused_and_nothing_is_written(self):
        old = cp(PETROV)
        text = "Әлиев Ерлан\r\nЖұмабек Ғалым\r\n"
        code, lines, left = convert("kz.txt", "input.txt", {"kz.txt": text.encode(), "input.txt": old})
        self.assertEqual((code, lines), (1, [
            'kz.txt:1:1: error: "Ә" (U+04D8) has no Windows-1251 code',
            'kz.txt:2:3: error: "ұ" (U+04B1) has no Windows-1251 code',
            'kz.txt:2:16: error: "Ғ" (U+0492) has no Windows-1251 code',
            "kz.txt: not converted, 3 errors; input.txt is left as it was"]))
        self.assertEqual(left, {"kz.txt": text.encode(), "input.txt": old})

    def test_bytes_that_are_no_utf8_are_refused(self):
        code, lines, left = convert("old.txt", "input.txt", {"old.txt": cp(IVANOV)})
        self.assertEqual((code, lines), (1, [
            "old.txt:1:1: error: the bytes here are no UTF-8; if the file is Windows-1251 "
            "already, roster reads it as it is",
            "old.txt: not converted, 1 error; input.txt is left as it was"]))
        self.assertEqual(set(left), {"old.txt"})

    @unittest.skipIf(CHECK.under_emulator, "a size limit on the process is a POSIX one")
    def test_a_failed_write_ends_the_conversion_at_once_in_the_systems_words(self):
        # An endless source: only the failed write can end it.
        limit = {resource.RLIMIT_FSIZE: 1 << 20}
        for env, language, summary in (
                (ENGLISH, "", "/dev/zero: not converted, 1 error; t.txt is left as it was"),
                (RUSSIAN, "ru", "/dev/zero: не перекодирован, 1 ошибка; t.txt оставлен как был")):
            with self.subTest(language=language or "en"):
                code, lines, left = convert("/dev/zero", "t.txt", limits=limit, env=env)
                words = system_words(errno.EFBIG, language)
                writing = "writing it failed: " if env is ENGLISH else "записать его не удалось: "
                error = "error" if env is ENGLISH else lines[0].split(": ")[1]
                self.assertEqual((code, lines, left),
                                 (1, ["t.txt: %s: %s%s" % (error, writing, words), summary], {}))
        old, big = cp(PETROV), (IVANOV * 20000).encode()
        code, lines, left = convert("big.txt", "input.txt", {"big.txt": big, "input.txt": old},
                                    limits={resource.RLIMIT_FSIZE: 100000}, env=ENGLISH)
        self.assertEqual((code, lines[0]), (1, "input.txt: error: writing it failed: File too large"))
        self.assertEqual(left, {"big.txt": big, "input.txt": old})

    def test_a_missing_source_or_target_folder_writes_nothing(self):
        code, lines, left = convert("none.txt", "input.txt")
        self.assertEqual((code, left), (1, {}))
        self.assertTrue(lines[0].startswith("none.txt: error: it cannot be read: "), lines[0])
        code, lines, left = convert("a.txt", "missing/input.txt", {"a.txt": b"A B C\n"})
        self.assertEqual((code, set(left)), (1, {"a.txt"}))
        self.assertTrue(lines[0].startswith("missing/input.txt: error: no new file can be made in "
                                            "its folder: "), lines[0])
        code, lines, left = convert("folder", "input.txt", setup=lambda w: os.mkdir(os.path.join(w, "folder")))
        self.assertEqual((code, lines[0], left), (1, "folder: error: it is a directory, not a file", {}))

    def test_a_name_too_long_for_the_temporarys_suffix_converts(self):
        # 244 bytes: a legal name, which the suffix would take past 255.
        for name in ("a" * 244, "я" * 122):
            with self.subTest(length=len(name.encode())):
                code, lines, left = convert("u.txt", name, {"u.txt": IVANOV.encode()})
                self.assertEqual((code, set(left)), (0, {"u.txt", name}), lines)
                self.assertEqual(left[name], cp(IVANOV))

    def test_a_file_that_bears_the_first_temporarys_name_is_left_alone(self):
        taken = "out.txt.roster-check-1.tmp"
        code, _, left = convert("u.txt", "out.txt", {"u.txt": IVANOV.encode(), taken: b"mine"})
        self.assertEqual((code, left), (0, {"u.txt": IVANOV.encode(), "out.txt": cp(IVANOV),
                                            taken: b"mine"}))


class ConverterTargets(unittest.TestCase):
    """What the converter replaces and what it refuses: a link's file is replaced and
    the link stays; anything but a regular file of one name that the user may write is
    refused, untouched. Under Wine the links, pipes and devices are the same Unix
    ones, which the program sees as Windows shows them."""

    def test_links_devices_pipes_folders(self):
        def symlink(to, name="t.txt"):
            return lambda work: os.symlink(to, os.path.join(work, name))

        def hard_link(work):
            with open(os.path.join(work, "old.txt"), "wb") as f:
                f.write(b"old")
            os.link(os.path.join(work, "old.txt"), os.path.join(work, "t.txt"))

        def in_folder(work):
            os.mkdir(os.path.join(work, "real"))
            with open(os.path.join(work, "real", "old.txt"), "wb") as f:
                f.write(b"old")
            os.mkdir(os.path.join(work, "links"))
            os.symlink("../real/old.txt", os.path.join(work, "links", "t.txt"))

        def read_only(work):
            with open(os.path.join(work, "t.txt"), "wb") as f:
                f.write(b"old")
            os.chmod(os.path.join(work, "t.txt"), 0o444)

        refused = "u.txt: not converted, 1 error; %s is left as it was"
        device = "NUL" if CHECK.windows else "/dev/null"
        for name, setup, target, first in (
                ("a directory", lambda w: os.mkdir(os.path.join(w, "t.txt")), "t.txt",
                 "t.txt: error: it is a directory, not a file; nothing is written into it"),
                ("a pipe", lambda w: os.mkfifo(os.path.join(w, "t.txt")), "t.txt",
                 "t.txt: error: it is a pipe (FIFO), not a file; nothing is written to it"),
                ("a device", lambda w: None, device,
                 device + ": error: it is a device, not a file; nothing is written to it"),
                ("a link to a device", symlink("/dev/null"), "t.txt",
                 "t.txt: error: it is a device, not a file; nothing is written to it"),
                ("a hard link", hard_link, "t.txt",
                 "t.txt: error: the file has 2 names (hard links); a new file would take this "
                 "name alone, and the others would keep the old text: write into a file of its "
                 "own instead"),
                ("a link that leads nowhere", symlink("gone.txt"), "t.txt",
                 "t.txt: error: it is a symbolic link to gone.txt, which does not exist; nothing "
                 "is written"),
                ("a link to a file", symlink("old.txt"), "t.txt", None),
                ("a link from another folder", in_folder, "links/t.txt", None),
                ("a read-only file (Windows)", read_only, "t.txt",
                 "t.txt: error: the file is read-only; clear its read-only attribute to replace "
                 "it")):
            # Wine sees a link that leads nowhere as no file at all. A read-only file is
            # root's to write on POSIX (ConverterTargets.test_what_the_user_may_not_write).
            if name.endswith("(Windows)") != CHECK.windows or (CHECK.windows and "nowhere" in name):
                continue
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-convert-") as work:
                    files({"u.txt": IVANOV.encode(), "old.txt": b"old"})(work)
                    setup(work)
                    before = self.kinds(work)
                    done = CHECK.run(stdin="null", stdout="pipe", work=work, env=ENGLISH,
                                     args=["--to-cp1251", "u.txt", target])
                    lines = done.out.decode().splitlines()
                    after = self.kinds(work)
                    if first is None:
                        self.assertEqual((done.code, lines), (0, [
                            "u.txt: converted to Windows-1251 in " + target]))
                        replaced = os.path.realpath(os.path.join(work, target))
                        with open(replaced, "rb") as f:
                            self.assertEqual(f.read(), cp(IVANOV))
                        self.assertTrue(os.path.islink(os.path.join(work, target)))
                        after[os.path.relpath(replaced, work)] = b"old"  # its text is new
                    else:
                        self.assertEqual((done.code, lines), (1, [first, refused % target]))
                    self.assertEqual(after, before)  # nothing else made, nothing else changed
                self.assertTrue(stat.S_ISCHR(os.stat("/dev/null").st_mode))

    @staticmethod
    def kinds(work):
        """{path: what it is} of everything under work: a link's target, a file's bytes."""
        found = {}
        for folder, folders, names in os.walk(work):
            for name in folders + names:
                path = os.path.join(folder, name)
                key = os.path.relpath(path, work)
                if os.path.islink(path):
                    found[key] = "-> " + os.readlink(path)
                elif os.path.isfile(path):
                    with open(path, "rb") as f:
                        found[key] = f.read()
                else:
                    found[key] = oct(os.stat(path).st_mode)
        return found

    @unittest.skipUnless(AS_ROOT and not CHECK.windows, "changing POSIX owners needs root")
    def test_as_root_the_owner_group_and_permissions_stay(self):
        with tempfile.TemporaryDirectory(prefix="roster-convert-") as work:
            files({"u.txt": IVANOV.encode(), "t.txt": b"old"})(work)
            target = os.path.join(work, "t.txt")
            os.chown(target, 1234, 5678)
            os.chmod(target, 0o640)
            done = CHECK.run(stdin="null", stdout="pipe", work=work, env=ENGLISH,
                             args=["--to-cp1251", "u.txt", "t.txt"])
            info = os.stat(target)
            self.assertEqual((done.code, info.st_uid, info.st_gid, oct(info.st_mode & 0o7777)),
                             (0, 1234, 5678, "0o640"))
            with open(target, "rb") as f:
                self.assertEqual(f.read(), cp(IVANOV))

    @unittest.skipUnless(AS_ROOT and not CHECK.windows, "another POSIX user's run needs root")
    def test_what_the_user_may_not_write_is_refused_as_the_system_refuses_it(self):
        """Run as nobody: a read-only file, a folder that takes no new file, and a file
        of another owner that the folder lets nobody replace."""
        denied = system_words(errno.EACCES)

        def file(mode, folder_mode=0o777, owner=NOBODY):
            def make(work):
                path = os.path.join(work, "t.txt")
                with open(path, "wb") as f:
                    f.write(b"old")
                os.chown(path, owner, owner)
                os.chmod(path, mode)
                os.chmod(work, folder_mode)
            return make

        for name, setup, first in (
                ("read-only", file(0o444), "t.txt: error: it cannot be written: " + denied),
                ("a folder that takes no new file", file(0o666, 0o555),
                 "t.txt: error: no new file can be made in its folder: " + denied),
                ("another owner's file", file(0o666, owner=0),
                 "t.txt: error: the file belongs to another user or group, which a new file in "
                 "its place could not keep; it is left as it is")):
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-convert-") as work:
                    files({"u.txt": IVANOV.encode()})(work)
                    os.chmod(os.path.join(work, "u.txt"), 0o644)
                    setup(work)
                    done = CHECK.run(stdin="null", stdout="pipe", work=work, env=ENGLISH,
                                     user=NOBODY, args=["--to-cp1251", "u.txt", "t.txt"])
                    os.chmod(work, 0o700)
                    self.assertEqual((done.code, done.out.decode().splitlines()), (1, [
                        first, "u.txt: not converted, 1 error; t.txt is left as it was"]))
                    self.assertEqual(sorted(os.listdir(work)), ["t.txt", "u.txt"])
                    with open(os.path.join(work, "t.txt"), "rb") as f:
                        self.assertEqual(f.read(), b"old")

def wait_for(condition, what):
    deadline = time.time() + TIMEOUT
    while not condition():
        if time.time() > deadline:
            raise AssertionError("never came: " + what)
        time.sleep(0.05)


class Interruptions(unittest.TestCase):
    """An interrupted conversion removes its temporary, leaves the target as it was
    and ends as the interruption ends a program. The source is a pipe that the test
    feeds, named by a link to it, so that the conversion is under way when the
    signal comes."""

    # Under Wine a SIGINT reaches the program as Ctrl-C.
    SIGNALS = (signal.SIGINT,) if CHECK.under_emulator else (signal.SIGINT, signal.SIGTERM,
                                                              signal.SIGHUP)

    def test_each_interruption_removes_the_temporary(self):
        for number in self.SIGNALS:
            with self.subTest(signal.Signals(number).name):
                with tempfile.TemporaryDirectory(prefix="roster-interrupt-") as work:
                    files({"t.txt": b"old"})(work)
                    source, feed = os.pipe()
                    os.symlink("/proc/%d/fd/%d" % (os.getpid(), source),
                               os.path.join(work, "source"))
                    proc = subprocess.Popen(CHECK.command(args=["--to-cp1251", "source", "t.txt"]),
                                            cwd=work, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                            env=CHECK.environment(ENGLISH))
                    try:
                        os.write(feed, "Иванов Иван".encode())
                        wait_for(lambda: len(os.listdir(work)) == 3, "the temporary")
                        proc.send_signal(number)
                        code = proc.wait(timeout=TIMEOUT)
                    finally:
                        proc.kill()
                        proc.communicate()
                        os.close(feed)
                        os.close(source)
                    self.assertEqual(sorted(os.listdir(work)), ["source", "t.txt"])
                    with open(os.path.join(work, "t.txt"), "rb") as f:
                        self.assertEqual(f.read(), b"old")
                    if not CHECK.under_emulator:
                        self.assertEqual(code, -number)


# A roster of this many warnings fills more than a pipe holds.
MANY_WARNINGS = cp(IVANOV.replace(" ", "  ", 1)) * 3000


class StandardOutput(unittest.TestCase):
    """What roster-check does when its standard output fails it: a full device or a
    missing stream is said on standard error, and the exit status is 3 unless nothing
    was converted (1); a pipe closed by its reader ends it quietly at once."""

    def test_a_full_or_missing_standard_output(self):
        OLD = b"old \xff"  # no UTF-8: it converts to nothing
        full = "roster-check: standard output cannot be written: " + (
            "Disk full" if CHECK.under_emulator
            else system_words(errno.ENOSPC))
        missing = "roster-check: standard output is missing"
        converted = "roster-check: u.txt was converted into t.txt all the same"
        for name, options, args, status, said, target in (
                ("a full device, a check", {"stdout": "full"}, [], 3, [full], OLD),
                ("a full device, a conversion", {"stdout": "full"}, ["--to-cp1251", "u.txt", "t.txt"],
                 3, [full, converted], cp(IVANOV)),
                ("a full device, nothing converted", {"stdout": "full"},
                 ["--to-cp1251", "t.txt", "t.txt"], 1, [full], OLD),
                ("missing, a check with much to say", {"close": (1,)}, ["many.txt"], 3, [missing],
                 OLD),
                ("missing, a conversion", {"close": (1,)}, ["--to-cp1251", "u.txt", "t.txt"], 3,
                 [missing, converted], cp(IVANOV))):
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-stdout-") as work:
                    files({"u.txt": IVANOV.encode(), "t.txt": OLD, "many.txt": MANY_WARNINGS})(work)
                    done = CHECK.run(cp(IVANOV), stdin="null", args=args, work=work, env=ENGLISH,
                                     **options)
                    with open(os.path.join(work, "t.txt"), "rb") as f:
                        self.assertEqual((done.code, done.err.decode().splitlines(), f.read()),
                                         (status, said, target))

    def test_a_pipe_closed_by_its_reader_ends_it_quietly(self):
        done = CHECK.run(MANY_WARNINGS, stdin="null", stdout="closing", env=ENGLISH)
        self.assertEqual((done.code, done.err), (3 if CHECK.windows else -signal.SIGPIPE, b""))


@unittest.skipIf(CHECK.under_emulator or CHECK.sanitized, "an address-space limit is a POSIX one, and the "
                 "sanitizers reserve more address space than any limit leaves")
class Memory(unittest.TestCase):
    """The checker holds one line of the file at a time, whatever the file's size."""

    def test_a_large_roster_in_little_memory(self):
        roster = cp(IVANOV) * 400_000  # 17 MB
        code, out, err = run(input_txt=roster, limits={resource.RLIMIT_AS: 16 << 20})
        self.assertEqual((code, out, err),
                         (0, b"input.txt: 400000 students, 0 errors, 0 warnings\n", b""))

    def test_a_long_line_needs_room_for_the_line(self):
        roster = b"S" * (8 << 20) + cp(" Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n")
        code, out, _ = run(input_txt=roster, limits={resource.RLIMIT_AS: 64 << 20})
        self.assertEqual(code, 0)
        self.assertIn(b"the surname is 8388608 bytes long", out)
        code, out, err = run(input_txt=roster, limits={resource.RLIMIT_AS: 8 << 20})
        self.assertEqual((code, out.decode().splitlines(), err), (1, [
            'input.txt: error: out of memory; roster stops with "Out of memory" too',
            "input.txt: 0 students, 1 error, 0 warnings"], b""))


COUNT_LINE = re.compile(cp("Прочитано записей: ") + rb"(\d+)\r\n")
CHECK_ERROR = re.compile(r"^input\.txt:\d+:\d+: error: (?:the )?(course|group|grade)\b.* of student")
CHECK_SUMMARY = re.compile(r"^input\.txt: (\d+) students?, ")


def roster_says(directory):
    """What roster does with the input.txt in directory: (exit code, the count it
    prints, or the location of its report)."""
    done = ROSTER.run(stdin="null", stdout="pipe", work=directory)
    if done.code == 0:
        return 0, int(COUNT_LINE.match(done.out).group(1))
    report = ROSTER.parse_report(done.err)
    return done.code, report[1] if report else done.err


def check_says(directory):
    """What roster-check says: (exit code, the count of its summary, or the number
    that its error names: "course", "group" or "grade")."""
    done = CHECK.run(stdin="null", stdout="pipe", work=directory)
    lines = done.out.decode().splitlines()
    if done.code == 0:
        return 0, int(CHECK_SUMMARY.match(lines[-1]).group(1))
    errors = [m.group(1) for m in map(CHECK_ERROR.match, lines) if m]
    return done.code, errors[0] if errors else lines


class Agreement(unittest.TestCase):
    """roster-check's verdict on a file is roster's: the count, or that roster stops,
    and at which number."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="roster-agreement-")
        cls.rosters = roster_gen.write_rosters("roster-check-agreement", GENERATED, cls.work.name)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    @unittest.skipUnless(AGREEMENT_TOOL, "needs ROSTER_AGREEMENT_TOOL")
    def test_the_verdict_is_roster_readers_to_the_byte(self):
        done = CHECK.run_command(CHECK.command(AGREEMENT_TOOL, [self.work.name, CORPUS]),
                                 timeout=600)
        print(done.stdout.decode().strip(), file=sys.stderr)
        self.assertEqual(done.returncode, 0, done.stdout.decode())

    def test_the_programs_agree(self):
        # Each of roster's tests of a number has a location of its own: learn which.
        kinds = {}
        for kind, data in (("course", "A B C\nx\n1\n1 1 1 1 1\n"),
                           ("group", "A B C\n1\nx\n1 1 1 1 1\n"),
                           ("grade", "A B C\n1\n1\n1 1 x 1 1\n")):
            with tempfile.TemporaryDirectory() as work:
                with open(os.path.join(work, "input.txt"), "w") as f:
                    f.write(data)
                kinds[roster_says(work)[1]] = kind
        self.assertEqual(len(kinds), 3, kinds)

        def difference(directory):
            code, said = roster_says(directory)
            roster = (code, kinds.get(said, said) if code == 1 else said)
            checked = check_says(directory)
            return None if roster == checked else (directory, roster, checked)

        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            found = [d for d in pool.map(difference, self.rosters[:PROGRAM_RUNS]) if d]
        print("%d rosters run through roster and roster-check, %d differ"
              % (min(PROGRAM_RUNS, len(self.rosters)), len(found)), file=sys.stderr)
        self.assertEqual(found[:5], [])


PROMPT = "Press Enter to close this window."


@unittest.skipUnless(CHECK.under_emulator, "a Windows console: Wine makes one of a terminal")
class Console(unittest.TestCase):
    """On a console, quoted names show as the letters they are, whatever the
    console's code page: roster-check writes a console's text as UTF-16. Only in a
    console window of its own, as after a double click, with both its standard input
    and its output there, it waits for Enter before the window closes."""

    def test_it_waits_for_enter_only_where_a_person_started_it(self):
        said = 'roster stores surname "Иванов", first name "", patronymic "Иван"'
        for name, keyboard, to_file, waits in (
                ("its own window", "terminal", False, True),
                ("its output redirected to a file", "terminal", True, False),
                ("its input from elsewhere", "null", False, False)):
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-console-") as work:
                    files({"input.txt": cp("Иванов Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n")})(work)
                    with open(os.path.join(work, "out.txt"), "wb") as out, \
                            CHECK.on_terminal(work, keyboard=keyboard, stderr=subprocess.DEVNULL,
                                              stdout=out if to_file else None) as terminal:
                        screen = self.read_until(
                            terminal, lambda shown: PROMPT in shown or terminal.proc.poll() is not None)
                        waiting = terminal.proc.poll() is None
                        if waiting:
                            terminal.type(b"\r")
                        code = terminal.wait(timeout=TIMEOUT)
                    with open(os.path.join(work, "out.txt"), "rb") as f:
                        written = f.read().decode()
                self.assertEqual((code, waiting), (0, waits))
                shown = written if to_file else screen
                self.assertIn(said, shown)
                self.assertIn("input.txt: 1 student, 0 errors, 1 warning", shown)
                self.assertNotIn("Press Enter", written)

    @unittest.skipUnless(CHECK.host, "needs the Windows parent")
    def test_the_console_keeps_the_code_pages_that_a_run_leaves(self):
        """roster sets both to 1251 and leaves them so; roster-check sets neither."""
        for program, left in ((CHECK.exe, "850 437"), (ROSTER.exe, "1251 1251")):
            with self.subTest(os.path.basename(program)):
                with tempfile.TemporaryDirectory(prefix="roster-console-") as work:
                    files({"input.txt": cp(IVANOV)})(work)
                    command = CHECK.command(CHECK.host, ["--code-pages", "850", "437", "--", program])
                    with CHECK.on_terminal(work, command=command, keyboard="terminal",
                                           stderr=subprocess.PIPE) as terminal:
                        self.read_until(terminal, lambda shown: "Оценки" in shown)
                        terminal.type(b"\r")  # roster waits for Enter, roster-check does not
                        code = terminal.wait(timeout=TIMEOUT)
                        said = terminal.proc.stderr.read()
                self.assertEqual((code, said), (0, b"code pages: %s\r\n" % left.encode()))

    @staticmethod
    def read_until(terminal, done):
        """The terminal's view, without control sequences or line ends (the console
        wraps long lines), once done(view) holds or the time is up."""
        def screen(drawn):
            return roster_run.as_text(drawn, line_ends=False).decode("utf-8", "replace")
        return screen(terminal.read_until(lambda drawn: done(screen(drawn))))


@unittest.skipUnless(CHECK.windows and CHECK.host, "needs roster-check.exe and the Windows parent")
class Release(unittest.TestCase):
    def test_version_resource_names_the_program(self):
        done = CHECK.run_command(
            CHECK.command(CHECK.host, ["--version-of", os.path.basename(CHECK.exe)]),
            cwd=os.path.dirname(CHECK.exe), timeout=TIMEOUT)
        fields = dict(line.split(": ", 1) for line in done.stdout.decode().splitlines())
        self.assertEqual({k: fields.get(k) for k in ("OriginalFilename", "InternalName",
                                                        "ProductName", "FileDescription")},
                         {"OriginalFilename": "roster-check.exe", "InternalName": "roster-check.exe",
                          "ProductName": "roster",
                          "FileDescription": "Tells what roster will make of a roster file"})
