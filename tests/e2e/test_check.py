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
import random
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import roster_gen
import roster_run
from messages import LANGUAGES, Said, line, say, shaped
from roster_run import TIMEOUT

ROSTER = roster_run.from_environment()
CHECK = roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], emulator=ROSTER.emulator,
                          host=ROSTER.host, sanitized=ROSTER.sanitized, reports_on_stderr=False)
# Found by its name, as once installed: the commands that its findings give name it so.
CHECK.env.update(CHECK.path_with_program())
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


ENGLISH = {"LC_ALL": "C"}
RUSSIAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "ru_RU.UTF-8"}
ENVIRONMENTS = {"en": ENGLISH, "ru": RUSSIAN}


def run(args=(), named=None, limits=None, input_txt=None, env=ENGLISH):
    """roster-check once, in a directory of its own with the files named; returns
    (exit code, standard output, standard error)."""
    result = CHECK.run(input_txt, stdin="null", stdout="pipe", args=args,
                       setup=files(named or {}), limits=limits, env=env)
    return result.code, result.out, result.err


def check(data, args=(), env=ENGLISH):
    """roster-check on input.txt holding data: (exit code, output lines in UTF-8)."""
    code, out, err = run(args, input_txt=data, env=env)
    if err:
        raise AssertionError("standard error: %r" % err)
    return code, out.decode("utf-8").splitlines()


IVANOV = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
PETROV = "Петров Пётр Петрович\r\n1\r\n11\r\n3 3 3 3 3\r\n"
# A spreadsheet's row saved as CSV.
TABLE_ROW = "Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n"
# The command that converts input.txt in place, as its findings give it.
IN_PLACE = "roster-check --to-cp1251 input.txt input.txt"


def F(where, severity, name, *arguments):
    """A finding as the tests expect it: where ("LINE:COLUMN", or None for the whole
    file), its severity, and its message by name with its arguments (messages.py)."""
    return (where, severity, name) + arguments


def read_as_cp1251(data):
    """The characters that Windows gives the bytes when it reads them as Windows-1251,
    as PowerShell 5.1's Get-Content does without -Encoding UTF8: byte 0x98 as U+0098."""
    return "".join("\x98" if byte == 0x98 else bytes([byte]).decode("cp1251") for byte in data)


WORKBOOKS = os.path.join(ROOT, "tests", "fixtures", "workbook")


def fixture(name):
    with open(os.path.join(WORKBOOKS, name), "rb") as f:
        return f.read()


def lines_of(file, findings, summary, language):
    """The lines that roster-check prints for findings and then the summary."""
    return [line(language, file, *finding) for finding in findings] + [summary.words(language)]


def stop(where, student=1):
    """Where roster stops, at student (where says it: a Said), as the summary says it."""
    if student == 1:
        return Said("StopsAtFirst", "Invalid numeric input", where)
    return Said("StopsAt", "Invalid numeric input", student, where, student - 1)


def stops(where, errors=1, warnings=0, student=1, file="input.txt"):
    """The summary of a file that roster stops on at student, where says (a Said)."""
    return Said("Stops", file, stop(where, student), Said("Errors", errors),
                Said("Warnings", warnings))


def reads(students, warnings=0, file="input.txt", errors=0):
    return Said("Reads", file, Said("Students", students), Said("Errors", errors),
                Said("Warnings", warnings))


def garbled(as_is, converted, warnings=0, text="letters", errors=1, file="input.txt"):
    """The summary of a file that roster would show garbled: what roster prints of it
    as it is, and once converted."""
    return Said("ReadsGarbled", file, Said("GarbledText" if text == "text" else "GarbledLetters",
                                           as_is),
                Said("Students", converted), Said("Errors", errors), Said("Warnings", warnings))


# A file of each kind, the findings on it and the summary, and the exit status.
FINDINGS = [
    ("plain", cp(IVANOV),
     [],
     reads(1), 0),
    ("leading space", cp(" " + IVANOV),
     [F('1:1', 'warning', 'StartsWithSpace', '', 'Иванов', 'Иван Иванович')],
     reads(1, 1), 0),
    ("doubled space", cp(IVANOV.replace(" ", "  ", 1)),
     [F('1:8', 'warning', 'TwoSpaces', 'Иванов', '', 'Иван Иванович')],
     reads(1, 1), 0),
    ("trailing space", cp(IVANOV.replace("\r", " \r", 1)),
     [F('1:21', 'warning', 'EndsWithSpace', 'Иванов', 'Иван', 'Иванович ')],
     reads(1, 1), 0),
    ("four words, quoted with their quotes and backslashes escaped", cp(IVANOV.replace(" Иванович\r", ' "Jr" x\\x01\r', 1)),
     [F('1:18', 'warning', 'Words', 4, 'Иванов', 'Иван', '"Jr" x\\\\x01')],
     reads(1, 1), 0),
    ("an empty name line", cp("\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'NameLineEmpty', 1)],
     reads(1, 1), 0),
    ("two words", cp("Иванов Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'TwoWords', 'Иванов', '', 'Иван')],
     reads(1, 1), 0),
    ("names cut at their fields' lengths", cp("Константинопольский-Задунайский Александра Константиновна-Мария\r\n2\r\n21\r\n"
        "5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'SurnameCut', 31, 30, 'Константинопольский-Задунайски')],
     reads(1, 1), 0),
    ("a tab and control bytes in names", cp("Иванов\tИван Ива\x01нов\x02ич\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'TwoWords', 'Иванов\\x09Иван', '', 'Ива\\x01нов\\x02ич'),
      F('1:7', 'warning', 'SurnameTabStays'),
      F('1:16', 'warning', 'PatronymicControl', '\\x01'),
      F('1:20', 'warning', 'PatronymicControl', '\\x02')],
     reads(1, 4), 0),
    ("a name line without a space: what it holds is the patronymic", cp("Иванов\tИван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'OneWord', '', '', 'Иванов\\x09Иван'),
      F('1:7', 'warning', 'PatronymicTabStays')],
     reads(1, 2), 0),
    ("a tab and a control byte past the cut, which roster keeps neither of", cp("Иванов Иван Константиновна-Мария\t\x01X\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:13', 'warning', 'PatronymicCut', 23, 20, 'Константиновна-Мария'),
      F('1:33', 'warning', 'PatronymicTabDropped', 20)],
     reads(1, 2), 0),
    ("a no-break space, which separates nothing", cp(IVANOV.replace(" ", "\u00a0", 1)),
     [F('1:1', 'warning', 'TwoWords', 'Иванов\\u00A0Иван', '', 'Иванович'),
      F('1:7', 'warning', 'SurnameNoBreakSpace', 160)],
     reads(1, 2), 0),
    ("a soft hyphen, which shows as nothing", cp(IVANOV.replace("Ива", "Ива\u00ad", 1)),
     [F('1:4', 'warning', 'SurnameInvisible', '\\u00AD')],
     reads(1, 1), 0),
    ("a carriage return alone, and the column just after it", cp("Иванов Иван\rИва\tнович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'TwoWords', 'Иванов', '', 'ИванИва\\x09нович'),
      F('1:12', 'warning', 'LoneReturn'),
      F('1:16', 'warning', 'PatronymicTabStays')],
     reads(1, 3), 0),
    ("carriage returns alone", cp("Иванов\rИван\rИванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'OneWord', '', '', 'ИвановИванИванович'),
      F('1:7', 'warning', 'LoneReturns', 2)],
     reads(1, 2), 0),
    ("a character right after a carriage return alone, at its own column",
     cp("Иванов Иван Иван\r\x01ович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:17', 'warning', 'LoneReturn'),
      F('1:18', 'warning', 'PatronymicControl', '\\x01')],
     reads(1, 2), 0),
    ("a character after an empty first name, in the patronymic that stores it",
     cp("Иванов \x01Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     [F('1:1', 'warning', 'TwoWords', 'Иванов', '', '\\x01Иван'),
      F('1:8', 'warning', 'PatronymicControl', '\\x01')],
     reads(1, 2), 0),
    ("numbers out of range", cp("Иванов Иван Иванович\r\n300\r\n$1FF\r\n5 -1 5 256 4\r\n"),
     [F('2:1', 'warning', 'CourseOutOfRange', '300', 44),
      F('3:1', 'warning', 'GroupOutOfRange', '$1FF (511)', 255),
      F('4:3', 'warning', 'GradeOutOfRange', 2, '-1', 255),
      F('4:8', 'warning', 'GradeOutOfRange', 4, '256', 0)],
     reads(1, 4), 0),
    ("a token longer than 32 bytes", cp(IVANOV.replace("5 4 5 3 4", "0" * 32 + "7 4 5 3")),
     [F('4:1', 'warning', 'LongGrade', 1, '00000000000000000000000000000000', 2)],
     reads(1, 1), 0),
    ("text after the numbers", cp("Иванов Иван Иванович\r\n2 курс\r\n21 группа\r\n5 4 5 3 4 5\r\n"),
     [F('2:3', 'warning', 'PassedOverAfterCourse', 'курс'),
      F('3:4', 'warning', 'PassedOverAfterGroup', 'группа'),
      F('4:11', 'warning', 'PassedOverAfterGrade5', '5')],
     reads(1, 3), 0),
    ("a malformed course", cp(IVANOV.replace("\n2\r", "\nвторой\r")),
     [F('2:1', 'error', 'CourseNotANumber', 1, 'второй')],
     stops(Said("AtCourse", 2)), 1),
    ("grades with commas", cp(IVANOV.replace("5 4 5 3 4", "5,4,5,3,4")),
     [F('4:1', 'error', 'GradeNotANumber', 1, 1, '5,4,5,3,4'),
      F('4:2', 'note', 'CommasBetweenNumbers', '5 4 5 3 4')],
     stops(Said("AtGrade", 1, 4)), 1),
    ("a no-break space between grades, as a word processor puts it", cp(IVANOV.replace("5 4 5 3 4", "5\u00a04 5 3 4")),
     [F('4:1', 'error', 'GradeNotANumber', 1, 1, '5\\u00A04'),
      F('4:2', 'note', 'NoBreakSpaceBetweenNumbers', 160, '5 4')],
     stops(Said("AtGrade", 1, 4)), 1),
    ("a no-break space after the course", cp(IVANOV.replace("\n2\r", "\n2\u00a0\r")),
     [F('2:1', 'error', 'CourseNotANumber', 1, '2\\u00A0'),
      F('2:2', 'note', 'NoBreakSpaceInNumber', 160)],
     stops(Said("AtCourse", 2)), 1),
    ("a Russian letter that looks like a digit", cp(IVANOV.replace("5 4 5 3 4", "5 4 о 3 4")),
     [F('4:5', 'error', 'GradeNotANumber', 3, 1, 'о'),
      F('4:5', 'note', 'RussianLookalike', 'о', 1086, 0, '0', 'о')],
     stops(Said("AtGrade", 3, 4)), 1),
    ("a Ukrainian letter that looks like a digit", cp(IVANOV.replace("\n21\r", "\n2і\r")),
     [F('3:1', 'error', 'GroupNotANumber', 1, '2і'),
      F('3:2', 'note', 'CyrillicLookalike', 'і', 0x456, 1, '21', '2і')],
     stops(Said("AtGroup", 3)), 1),
    ("a Latin letter that looks like a digit", cp(IVANOV.replace("\n2\r", "\n1l\r")),
     [F('2:1', 'error', 'CourseNotANumber', 1, '1l'),
      F('2:2', 'note', 'LatinLookalike', 'l', 108, 1, '11', '1l')],
     stops(Said("AtCourse", 2)), 1),
    ("a grade too few: the line that lacks it", cp(IVANOV.replace(" 4\r", "\r") + PETROV),
     [F('4:8', 'error', 'OneGradeMissing', 1, 4, 'Петров', 5),
      F('5:1', 'note', 'ReadAsGrade', 'Петров', 5)],
     stops(Said("AtGrade", 5, 5)), 1),
    ("two grades too few", cp(IVANOV.replace(" 3 4\r", "\r") + PETROV),
     [F('4:6', 'error', 'GradesMissing', 2, 1, 3, 'Петров', 4),
      F('5:1', 'note', 'ReadAsGrade', 'Петров', 4)],
     stops(Said("AtGrade", 4, 5)), 1),
    ("a student without a grades line", cp(IVANOV.replace("5 4 5 3 4\r\n", "") + PETROV),
     [F('4:1', 'error', 'GradeIsNextNameLine', 1, 1, 'Петров')],
     stops(Said("AtGrade", 1, 4)), 1),
    ("an empty line between students", cp(IVANOV + "\r\n" + PETROV),
     [F('5:1', 'error', 'OneEmptyLine', 2, 'Петров'),
      F('6:1', 'note', 'ReadsCourseHere', 2)],
     stops(Said("AtCourse", 6), student=2), 1),
    ("two empty lines between students", cp(IVANOV + "\r\n\r\n" + PETROV),
     [F('5:1', 'error', 'EmptyLines', 2, 2, 'Петров'),
      F('7:1', 'note', 'ReadsCourseHere', 2)],
     stops(Said("AtCourse", 7), student=2), 1),
    ("the end after a name line", cp(IVANOV + PETROV.split("\n")[0] + "\n"),
     [F('6:1', 'warning', 'EndsAfterNameLine', 2)],
     reads(2, 1), 0),
    ("the end within the grades", cp(IVANOV[:-8]),
     [F('4:4', 'warning', 'EndsBeforeGrade3', 1)],
     reads(1, 1), 0),
    ("blank lines at the end", cp(IVANOV + "\r\n \r\n"),
     [F('5:1', 'warning', 'BlankLinesAtEnd', 2)],
     reads(2, 1), 0),
    ("an empty file", b"",
     [F('1:1', 'warning', 'NoStudent')],
     reads(1, 1), 0),
    ("a byte 26 before the end", cp(IVANOV + "\x1a" + PETROV),
     [F('5:1', 'warning', 'EndMark', 40)],
     reads(1, 1), 0),
    ("a byte 26 with one byte behind it", cp(IVANOV + "\x1ax"),
     [F('5:1', 'warning', 'EndMark', 1)],
     reads(1, 1), 0),
    ("a byte 26 as the last byte", cp(IVANOV + "\x1a"),
     [],
     reads(1), 0),
    ("a byte-order mark before Windows-1251", b"\xef\xbb\xbf" + cp(IVANOV),
     [F('1:1', 'warning', 'SurnameMarkToDelete')],
     reads(1, 1), 0),
    ("a byte-order mark before ASCII, which is no UTF-8 file", b"\xef\xbb\xbfIvanov Ivan Ivanovich\r\n2\r\n21\r\n5 4 5 3 4\r\n",
     [F('1:1', 'warning', 'SurnameMarkToConvert', 'roster-check --to-cp1251 input.txt input.txt')],
     reads(1, 1), 0),
    # A table is one error, and the summary what roster does with the file as it is.
    ("a spreadsheet's table in Windows-1251, one student a row", cp(TABLE_ROW),
     [F('1:1', 'error', 'TableToRename', 'roster-check --from-table class.csv input.txt')],
     reads(1, errors=1), 1),
    ("a spreadsheet's table in UTF-8 with its header: no advice to convert it", b"\xef\xbb\xbf" + ("ФИО;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n"
                        "Иванов Иван Иванович;2;21;5;4;5;3;4\r\n").encode(),
     [F('1:1', 'error', 'TableToRename', 'roster-check --from-table class.csv input.txt')],
     stops(Said("AtCourse", 2)), 1),
    # A file that roster would show garbled is an error, and the findings after it what
    # roster makes of it once converted.
    ("UTF-8", IVANOV.encode(),
     [F('1:1', 'error', 'Utf8', 'roster-check --to-cp1251 input.txt input.txt'),
      F('1:1', 'note', 'ReplacesOriginal', 'UTF-8', 'input.txt')],
     garbled(1, 1), 1),
    ("UTF-8, with a byte-order mark: the finding at the first letter", b"\xef\xbb\xbf" + IVANOV.replace("Иванов", "Ivanov", 1).encode(),
     [F('1:8', 'error', 'Utf8', 'roster-check --to-cp1251 input.txt input.txt'),
      F('1:8', 'note', 'ReplacesOriginal', 'UTF-8', 'input.txt')],
     garbled(1, 1), 1),
    ("UTF-8 judged as converted: columns count characters", IVANOV.replace(" ", "  ", 1).encode(),
     [F('1:1', 'error', 'Utf8', 'roster-check --to-cp1251 input.txt input.txt'),
      F('1:1', 'note', 'ReplacesOriginal', 'UTF-8', 'input.txt'),
      F('1:8', 'warning', 'TwoSpaces', 'Иванов', '', 'Иван Иванович')],
     garbled(1, 1, 1), 1),
    ("UTF-8 read as Windows-1251 and saved again, as PowerShell 5.1's Get-Content and > do",
     b"\xff\xfe" + read_as_cp1251(PETROV.encode()).encode("utf-16-le"),
     [F('1:1', 'error', 'DoubledToConvert', 'UTF-16 LE', 'РџРµС‚СЂРѕРІ', 'Петров',
        'roster-check --to-cp1251 input.txt input.txt'),
      F('1:1', 'note', 'ReplacesOriginal', 'UTF-16 LE', 'input.txt')],
     garbled(1, 1, 0, "text"), 1),
    ("an Excel workbook", fixture("school-openpyxl.xlsx"),
     [F(None, 'error', 'XlsxToRename', 'roster-check --from-table class.xlsx input.txt')],
     stops(Said("AtCourse", 2)), 1),
    ("UTF-8 with a letter that Windows-1251 lacks, at its place", (IVANOV + "Әлиев Ерлан Серикович\r\n2\r\n21\r\n5 4 5 3 4\r\n").encode(),
     [F('1:1', 'error', 'OneUnconvertible', 'UTF-8'),
      F('5:1', 'warning', 'Lacking', 'Ә', 1240)],
     garbled(2, 2, 1), 1),
    ("UTF-8 with a byte-order mark after the start", IVANOV.replace(" Иванович", "\ufeffИванович", 1).encode(),
     [F('1:1', 'error', 'OneUnconvertible', 'UTF-8'),
      F('1:1', 'warning', 'TwoWords', 'Иванов', '', 'Иван\\uFEFFИванович'),
      F('1:12', 'warning', 'InvisibleLacking', '\\uFEFF', 65279)],
     garbled(1, 1, 2), 1),
    ("UTF-8 with a space that Windows-1251 lacks", IVANOV.replace(" ", "\u2003", 1).encode(),
     [F('1:1', 'error', 'OneUnconvertible', 'UTF-8'),
      F('1:1', 'warning', 'TwoWords', 'Иванов\\u2003Иван', '', 'Иванович'),
      F('1:7', 'warning', 'OtherSpaceLacking', '\\u2003', 8195)],
     garbled(1, 1, 2), 1),
    ("UTF-8 that ends inside a character", (IVANOV + "Петров").encode() + b"\xd0",
     [F('1:1', 'error', 'OneUnconvertible', 'UTF-8'),
      F('5:1', 'warning', 'OneWord', '', '', 'Петров\\xD0'),
      F('5:7', 'warning', 'CutShort', '\\xD0'),
      F('5:8', 'warning', 'EndsAfterNameLine', 2)],
     garbled(2, 2, 3), 1),
    # The count of a UTF-16 file as it is is roster's own, which reads its bytes.
    ("UTF-16 LE, judged as converted", b"\xff\xfe" + IVANOV.replace(" ", "  ", 1).encode("utf-16-le"),
     [F('1:1', 'error', 'Utf16', 'UTF-16 LE', 'roster-check --to-cp1251 input.txt input.txt'),
      F('1:1', 'note', 'ReplacesOriginal', 'UTF-16 LE', 'input.txt'),
      F('1:8', 'warning', 'TwoSpaces', 'Иванов', '', 'Иван Иванович')],
     garbled(2, 1, 1, "text"), 1),
    ("UTF-16 BE", b"\xfe\xff" + IVANOV.encode("utf-16-be"),
     [F('1:1', 'error', 'Utf16', 'UTF-16 BE', 'roster-check --to-cp1251 input.txt input.txt'),
      F('1:1', 'note', 'ReplacesOriginal', 'UTF-16 BE', 'input.txt')],
     garbled(1, 1, 0, "text"), 1),
    ("UTF-16 with a letter that Windows-1251 lacks", b"\xff\xfe" + "Әлиев Ерлан Серикович\r\n2\r\n21\r\n5 4 5 3 4\r\n".encode("utf-16-le"),
     [F('1:1', 'error', 'OneUnconvertible', 'UTF-16 LE'),
      F('1:1', 'warning', 'Lacking', 'Ә', 1240)],
     garbled(2, 1, 1, "text"), 1),
]


# Files with several mistakes that have nothing to do with each other: each is found
# once, at its own line, in the order of the file, and roster's stop is the first.
SEVERAL = [
    ("a missing grade, a Cyrillic о among grades and a blank line at the end", cp(IVANOV.replace(" 4\r", "\r") + PETROV.replace("3 3 3 3 3", "4 3 о 4 3") + IVANOV + "\r\n"),
     [F('4:8', 'error', 'OneGradeMissing', 1, 4, 'Петров', 5),
      F('5:1', 'note', 'ReadAsGrade', 'Петров', 5),
      F('8:5', 'error', 'GradeNotANumber', 3, 2, 'о'),
      F('8:5', 'note', 'RussianLookalike', 'о', 1086, 0, '0', 'о'),
      F('13:1', 'warning', 'OneBlankLineAtEnd')],
     stops(Said("AtGrade", 5, 5), 2, 1), 1),
    ("a missing grade, and an empty line right after it",
     cp(IVANOV.replace(" 4\r", "\r") + "\r\n" + PETROV),
     [F('4:8', 'error', 'OneGradeMissing', 1, 4, 'Петров', 5),
      F('6:1', 'note', 'ReadAsGrade', 'Петров', 5),
      F('5:1', 'error', 'OneEmptyLine', 2, 'Петров'),
      F('6:1', 'note', 'ReadsCourseHere', 2)],
     stops(Said("AtGrade", 5, 6), 2), 1),
    ("three typos", cp(IVANOV.replace("\n2\r", "\n2l\r") + PETROV.replace("3 3 3 3 3", "3,3,3,3,3") +
        IVANOV.replace(" ", "  ", 1)),
     [F('2:1', 'error', 'CourseNotANumber', 1, '2l'),
      F('2:2', 'note', 'LatinLookalike', 'l', 108, 1, '21', '2l'),
      F('8:1', 'error', 'GradeNotANumber', 1, 2, '3,3,3,3,3'),
      F('8:2', 'note', 'CommasBetweenNumbers', '3 3 3 3 3'),
      F('9:8', 'warning', 'TwoSpaces', 'Иванов', '', 'Иван Иванович')],
     stops(Said("AtCourse", 2), 2, 1), 1),
    ("an empty line, a malformed group and a long surname", cp(IVANOV + "\r\n" + PETROV.replace("\n11\r", "\n1a\r") +
        IVANOV.replace("Иванов", "Константинопольский-Задунайский", 1)),
     [F('5:1', 'error', 'OneEmptyLine', 2, 'Петров'),
      F('6:1', 'note', 'ReadsCourseHere', 2),
      F('8:1', 'error', 'GroupNotANumber', 2, '1a'),
      F('10:1', 'warning', 'SurnameCut', 31, 30, 'Константинопольский-Задунайски')],
     stops(Said("AtCourse", 6), 2, 1, student=2), 1),
]


class Findings(unittest.TestCase):
    def test_each_kind_of_finding_in_each_language(self):
        for name, data, findings, summary, status in FINDINGS + SEVERAL:
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    self.assertEqual(check(data, env=ENVIRONMENTS[language]),
                                     (status, lines_of("input.txt", findings, summary, language)))

    def test_what_a_mended_student_hides_is_said_in_the_same_run_as_the_next_run_says_it(self):
        # A student that lacks grades, with empty lines behind it: once the grades are
        # added, roster reads the first empty line as the next name line.
        for index in range(20 if CHECK.windows else 150):
            data, mended = roster_gen.missing_grades(random.Random("missing-grades-%d" % index))
            with self.subTest(index=index):
                code, first = check(data)
                again, second = check(mended)
                self.assertEqual((code, again), (1, 1))
                self.assertRegex(first[0], shaped("en", "OneGradeMissing", "GradesMissing"))
                self.assertRegex(first[2], shaped("en", "OneEmptyLine", "EmptyLines"))
                self.assertEqual(first[2:-1], second[:-1])

    def test_a_real_roster_has_no_finding_and_as_utf8_only_that_it_is_utf8(self):
        with open(os.path.join(ROOT, "examples", "input.txt"), "rb") as f:
            example = f.read()
        self.assertEqual(check(example), (0, lines_of("input.txt", [], reads(25), "en")))
        self.assertEqual(check(example.decode("cp1251").encode("utf-8")), (1, lines_of(
            "input.txt", [F("1:1", "error", "Utf8", IN_PLACE),
                          F("1:1", "note", "ReplacesOriginal", "UTF-8", "input.txt")],
            garbled(25, 25), "en")))

    def test_a_kind_that_repeats_is_shown_ten_times_unless_all_are_asked_for(self):
        # 14 doubled spaces, then a malformed course: the note that counts the rest
        # comes after every finding, so that the lines keep the order of the file.
        roster = cp(IVANOV.replace(" ", "  ", 1) * 14 + IVANOV.replace("\n2\r", "\nx\r"))
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, lines = check(roster, env=ENVIRONMENTS[language])
                self.assertEqual(code, 1)
                self.assertEqual([line.split(": ")[0] for line in lines],
                                 ["input.txt:%d:8" % (1 + 4 * i) for i in range(10)] +
                                 ["input.txt:58:1", "input.txt", "input.txt"])
                self.assertEqual(lines[-2], line(language, "input.txt", None, "note",
                                                 "MoreLikeIt", 4, 37))
        code, lines = check(roster, ["--all"])
        self.assertEqual([line.split(": ")[0] for line in lines],
                         ["input.txt:%d:8" % (1 + 4 * i) for i in range(14)] +
                         ["input.txt:58:1", "input.txt"])

    def test_the_summary_counts_in_each_language(self):
        course = IVANOV.replace("\n2\r", "\nx\r")
        cases = [(cp(IVANOV), reads(1)), (cp(IVANOV * 3 + " " + IVANOV), reads(4, 1)),
                 (cp(IVANOV * 24 + course), stops(Said("AtCourse", 98), student=25)),
                 (cp(IVANOV * 21 + course), stops(Said("AtCourse", 86), student=22))]
        posix = {"LC_ALL": "POSIX", "LANGUAGE": "ru"}  # the C locale by its other name
        for data, summary in cases:
            for language in LANGUAGES:
                with self.subTest(summary.words("en"), language=language):
                    self.assertEqual(check(data, env=ENVIRONMENTS[language])[1][-1],
                                     summary.words(language))
            self.assertEqual(check(data, env=posix)[1][-1], summary.words("en"))


def example_roster():
    with open(os.path.join(ROOT, "examples", "input.txt"), "rb") as f:
        return f.read()


def example_table():
    """The example as her table, saved by Excel as "CSV (comma delimited)" on a Russian
    Windows: a № column, ФИО in one cell, a header, semicolons, Windows-1251."""
    lines = example_roster().decode("cp1251").split("\r\n")
    rows = ["№;ФИО;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5"]
    for number, at in enumerate(range(0, len(lines) - 3, 4), 1):
        rows.append(";".join([str(number)] + lines[at:at + 3] + lines[at + 3].split()))
    return cp("\r\n".join(rows) + "\r\n")


def roster_count(data):
    """The number in roster's count line for input.txt holding data; None when it stops."""
    done = ROSTER.run(data, stdin="null", stdout="pipe")
    return int(COUNT_LINE.match(done.out).group(1)) if done.code == 0 else None


# The command that makes input.txt of her table once it is named class.csv.
FROM_TABLE = "roster-check --from-table class.csv input.txt"


class HerFiles(unittest.TestCase):
    """The files that the secretary makes, as roster-check tells them, in both
    languages: what the file is, and a summary whose count is roster's own."""

    def test_each_file_as_she_saves_it(self):
        notepad = example_roster().decode("cp1251").encode("utf-8")  # Notepad's UTF-8, no mark
        first_stop = stops(Said("AtCourse", 2))
        cases = [
            ("typed in Notepad and saved as UTF-8", notepad, 25,
             [F("1:1", "error", "Utf8", IN_PLACE),
              F("1:1", "note", "ReplacesOriginal", "UTF-8", "input.txt")],
             garbled(25, 25)),
            ("written by PowerShell 5.1's >", b"\xff\xfe" + notepad.decode().encode("utf-16-le"),
             6,
             [F("1:1", "error", "Utf16", "UTF-16 LE", IN_PLACE),
              F("1:1", "note", "ReplacesOriginal", "UTF-16 LE", "input.txt")],
             garbled(6, 25, text="text")),
            ("UTF-8 read twice: Get-Content, then >",
             b"\xff\xfe" + read_as_cp1251(notepad).encode("utf-16-le"), 2,
             [F("1:1", "error", "DoubledToConvert", "UTF-16 LE", "РђР±СЂР°РјРѕРІР°", "Абрамова",
                IN_PLACE),
              F("1:1", "note", "ReplacesOriginal", "UTF-16 LE", "input.txt")],
             garbled(2, 25, text="text")),
            ("her table saved as input.txt", example_table(), None,
             [F("1:1", "error", "TableToRename", FROM_TABLE)], first_stop),
            ("her workbook given as input.txt", fixture("school-openpyxl.xlsx"), None,
             [F(None, "error", "XlsxToRename", "roster-check --from-table class.xlsx input.txt")],
             first_stop),
        ]
        for name, data, count, findings, summary in cases:
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    self.assertEqual(check(data, env=ENVIRONMENTS[language]),
                                     (1, lines_of("input.txt", findings, summary, language)))
            self.assertEqual(roster_count(data), count, name)

    def test_what_she_read_twice_converts_back_byte_for_byte(self):
        example = example_roster()
        notepad = example.decode("cp1251").encode("utf-8")
        for name, data in (("as UTF-16 LE", read_as_cp1251(notepad).encode("utf-16")),
                           ("as UTF-8", read_as_cp1251(notepad).encode("utf-8")),
                           ("as UTF-8 with its mark", read_as_cp1251(notepad).encode("utf-8-sig"))):
            with self.subTest(name):
                code, lines, left = convert("input.txt", "input.txt", {"input.txt": data})
                self.assertEqual((code, lines),
                                 (0, [say("en", "ConvertedBack", "input.txt", "input.txt")]))
                self.assertEqual(left["input.txt"], example)
                self.assertEqual(check(left["input.txt"]),
                                 (0, lines_of("input.txt", [], reads(25), "en")))

    def test_a_file_of_another_kind_is_one_finding(self):
        def zipped(entries):
            import io
            import zipfile
            out = io.BytesIO()
            with zipfile.ZipFile(out, "w") as z:
                for entry, text in entries:
                    z.writestr(entry, text)
            return out.getvalue()
        kinds = [
            ("an OpenDocument spreadsheet", fixture("school-libreoffice.ods"),
             ("OdsToRename", "roster-check --from-table class.ods input.txt")),
            ("an old Excel workbook", fixture("school-libreoffice.xls"), ("Xls", FROM_TABLE)),
            ("a Word document", zipped([("[Content_Types].xml", "<Types/>"),
                                        ("word/document.xml", "<document/>")]), ("Docx",)),
            ("a PDF", b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n", ("Pdf",)),
            ("a zip", zipped([("input.txt", IVANOV)]), ("Zip",)),
        ]
        for name, data, said in kinds:
            with self.subTest(name):
                code, lines = check(data)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 2, lines)
                self.assertEqual(lines[0], line("en", "input.txt", None, "error", *said))
                count = roster_count(data)
                if count is None:
                    self.assertRegex(lines[1], shaped("en", "Stops"))
                else:
                    self.assertEqual(lines[1], reads(count, errors=1).words("en"))


class MeantFiles(unittest.TestCase):
    """A file that is not there: the one she probably meant, named with the way to
    rename it or to make input.txt of it."""

    def meant(self, named, args=(), env=ENGLISH):
        code, out, err = run(args, named=named, env=env)
        self.assertEqual((code, err), (1, b""))
        return out.decode().splitlines()

    def test_each_slip_is_named_with_its_mend(self):
        roster = cp(IVANOV)
        missing = F(None, "error", "NoSuchFile", "File not found")
        summary = Said("Stops", "input.txt", Said("StopsAtOnce", "File not found"),
                       Said("Errors", 1), Said("Warnings", 0))
        extensions = F(None, "note", "ShowExtensions")
        cases = [
            ("input.txt.txt", [F(None, "note", "MeantHiddenExtension", "input.txt.txt",
                                 "input.txt"), extensions]),
            ("input", [F(None, "note", "MeantNoExtension", "input", "input.txt"), extensions]),
            # Windows opens input.txt by that name: only a system that tells case apart.
            *([] if CHECK.windows else [
                ("Input.TXT", [F(None, "note", "MeantOtherCase", "Input.TXT", "input.txt")])]),
            ("input.txt ", [F(None, "note", "MeantSpaces", "input.txt ", "input.txt")]),
            ("input.txt.csv", [F(None, "note", "MeantTable", "input.txt.csv", "input.txt",
                                 "roster-check --from-table input.txt.csv input.txt")]),
            ("input.csv", [F(None, "note", "MeantTable", "input.csv", "input.txt",
                             "roster-check --from-table input.csv input.txt")]),
            ("input.xlsx", [F(None, "note", "MeantWorkbook", "input.xlsx", "input.txt",
                              "roster-check --from-table input.xlsx input.txt")]),
            ("input.txt.bak", []),  # a copy kept: no slip
            ("inputs.txt", []),
        ]
        for name, notes in cases:
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    self.assertEqual(self.meant({name: roster}, env=ENVIRONMENTS[language]),
                                     lines_of("input.txt", [missing] + notes, summary, language))

    def test_the_closest_slip_is_named_and_a_folder_is_none(self):
        lines = self.meant({"input.xlsx": b"", "input.txt.txt": b"", "input/x": b""})
        self.assertRegex(lines[1], shaped("en", "MeantHiddenExtension"))
        self.assertEqual(len(lines), 4)
        self.assertEqual(len(self.meant({"input/x": b"", "input.txt.txt/x": b""})), 2)

    def test_a_file_named_on_the_command_line(self):
        name = "group 21/klass.txt"
        for language in LANGUAGES:
            with self.subTest(language=language):
                lines = self.meant({"group 21/klass.txt.txt": cp(IVANOV)}, [name],
                                   env=ENVIRONMENTS[language])
                self.assertEqual(lines, lines_of(name, [
                    F(None, "error", "NoSuchFile", "File not found"),
                    F(None, "note", "MeantHiddenExtension", "klass.txt.txt", "klass.txt"),
                    F(None, "note", "ShowExtensions")],
                    Said("Stops", name, Said("StopsAtOnce", "File not found"), Said("Errors", 1),
                         Said("Warnings", 0)), language))
        # A name of letters beyond ASCII, in the folder, named as it stands there.
        table = self.meant({"klass.csv": cp(TABLE_ROW), "список группы.txt": b""}, ["klass.txt"])
        self.assertEqual(table[1], line("en", "klass.txt", None, "note", "MeantTable", "klass.csv",
                                        "klass.txt", "roster-check --from-table klass.csv klass.txt"))

    def test_a_commands_missing_source_is_named_where_a_rename_mends_it(self):
        """Renamed as told with Explorer's extensions hidden, class.xlsx is class.xlsx.txt."""
        extensions = F(None, "note", "ShowExtensions")
        for command, named, notes, summary in (
                (["--from-table", "class.xlsx", "input.txt"], {"class.xlsx.txt": b""},
                 [F(None, "note", "MeantHiddenExtension", "class.xlsx.txt", "class.xlsx"),
                  extensions], Said("NothingWrittenNoTarget", "class.xlsx", 1, "input.txt")),
                (["--to-cp1251", "class.xlsx", "input.txt"], {"class": b""},
                 [F(None, "note", "MeantNoExtension", "class", "class.xlsx"), extensions],
                 Said("NotConvertedNoTarget", "class.xlsx", 1, "input.txt")),
                # A table in its stead is no slip of a table's name.
                (["--from-table", "class.xlsx", "input.txt"], {"class.csv": b""}, [],
                 Said("NothingWrittenNoTarget", "class.xlsx", 1, "input.txt"))):
            for language in LANGUAGES:
                with self.subTest(command=command, named=named, language=language):
                    self.assertEqual(
                        self.meant(named, command, env=ENVIRONMENTS[language]),
                        lines_of("class.xlsx", [F(None, "error", "NoSuchSource")] + notes,
                                 summary, language))


class CommandLine(unittest.TestCase):
    def test_a_file_named_on_the_command_line_instead_of_input_txt(self):
        code, out, _ = run(["rosters/group 21.txt"], input_txt=b"not read",
                           named={"rosters/group 21.txt": cp(IVANOV)})
        self.assertEqual((code, out.decode().splitlines()),
                         (0, [reads(1, file="rosters/group 21.txt").words("en")]))

    def test_files_that_cannot_be_read(self):
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, out, _ = run(env=ENVIRONMENTS[language])
                self.assertEqual((code, out.decode().splitlines()), (1, lines_of(
                    "input.txt", [F(None, "error", "NoSuchFile", "File not found")],
                    Said("Stops", "input.txt", Said("StopsAtOnce", "File not found"),
                         Said("Errors", 1), Said("Warnings", 0)), language)))
        result = CHECK.run(stdin="null", stdout="pipe", env=ENGLISH,
                           setup=lambda work: os.mkdir(os.path.join(work, "input.txt")))
        self.assertEqual((result.code, result.out.decode().splitlines()[0]), (1, line(
            "en", "input.txt", None, "error", "DirectoryToCheck", "File access denied")))

    @unittest.skipIf(CHECK.windows, "a pipe's bytes are kept where TMPDIR says")
    def test_a_pipe_that_roster_check_cannot_keep_is_said_in_the_systems_words(self):
        # roster-check keeps a pipe's bytes in a scratch file to read them twice: where
        # none can be made, or the bytes do not fit, it says so and not what roster does.
        cases = [("no scratch folder", {"TMPDIR": "/nonexistent"}, None, errno.ENOENT,
                  "NoScratchFile"),
                 ("a scratch file too large", {}, {resource.RLIMIT_FSIZE: 1 << 16}, errno.EFBIG,
                  "NoSecondReading")]
        for name, env, limits, number, said in cases:
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    done = subprocess.run(
                        CHECK.command(args=["/dev/stdin"]), input=cp(IVANOV * 2000),
                        capture_output=True, timeout=TIMEOUT,
                        env=CHECK.environment(dict(ENVIRONMENTS[language], **env)),
                        preexec_fn=lambda: [resource.setrlimit(what, (value, value))
                                            for what, value in (limits or {}).items()])
                    words = system_words(number, "" if language == "en" else language)
                    self.assertEqual((done.returncode, done.stdout.decode().splitlines()),
                                     (1, lines_of("/dev/stdin", [F(None, "error", said, words)],
                                                  Said("Unjudged", "/dev/stdin", Said("Errors", 1),
                                                       Said("Warnings", 0)), language)))

    @unittest.skipIf(CHECK.windows, "/dev/zero and a pipe's end are POSIX ones")
    def test_a_device_and_an_endless_pipe_end_at_once_within_bounds(self):
        # A device gives no file to judge; of a pipe, no more than 64 MiB are kept.
        # The limits show the bounds: a file-size limit above the 64 MiB, and for the
        # address space, less than the pipe gives.
        limits = {resource.RLIMIT_FSIZE: 65 << 20}
        if not CHECK.sanitized:
            limits[resource.RLIMIT_AS] = 48 << 20
        device = ("DeviceToCheck",)
        endless = ("PipeTooLong", 64)
        for name, args, stdin, said in (("/dev/zero", ["/dev/zero"], None, device),
                                        ("a terminal", ["/dev/stdin"], "terminal", device),
                                        ("an endless pipe", ["/dev/stdin"], "endless", endless)):
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    code, lines = self.run_on(args, stdin, ENVIRONMENTS[language], limits)
                    self.assertEqual((code, lines), (1, lines_of(
                        args[0], [F(None, "error", *said)],
                        Said("Unjudged", args[0], Said("Errors", 1), Said("Warnings", 0)),
                        language)))

    @staticmethod
    def run_on(args, stdin, env, limits):
        """roster-check with standard input /dev/null, a terminal, or a pipe that a
        thread fills with roster lines for as long as it is read; (code, lines)."""
        def limit():
            for what, value in limits.items():
                resource.setrlimit(what, (value, value))
        terminal = None
        if stdin == "terminal":
            terminal, typed = os.openpty()
        elif stdin == "endless":
            typed, feed = os.pipe()

            def fill():
                try:
                    while True:
                        os.write(feed, cp(IVANOV) * 1000)
                except OSError:  # the reader has gone
                    os.close(feed)
            threading.Thread(target=fill, daemon=True).start()
        else:
            typed = os.open(os.devnull, os.O_RDONLY)
        try:
            done = subprocess.run(CHECK.command(args=args), stdin=typed, capture_output=True,
                                  timeout=TIMEOUT, env=CHECK.environment(env), preexec_fn=limit)
        finally:
            os.close(typed)
            if terminal is not None:
                os.close(terminal)
        return done.returncode, done.stdout.decode().splitlines()

    # Each wrong command line, and what it is told.
    WRONG_USE = [
        (["--frobnicate"], "UnknownOption", "--frobnicate"), (["-x"], "UnknownOption", "-x"),
        (["a.txt", "b.txt"], "OneFile"), (["--to-cp1251", "a.txt"], "ToCp1251Operands"),
        (["--from-csv", "a.csv"], "FromTableOperands", "--from-csv"),
        (["--from-table", "a.csv", "b", "c"], "FromTableOperands", "--from-table"),
        (["--to-csv", "a.txt"], "ToCsvOperands"),
        (["--to-cp1251", "--to-csv", "a.txt", "b.txt"], "OneCommand"),
        (["--from-csv", "--replace", "a.csv", "b.txt"], "ReplaceWithToCsv"),
        (["--guide", "a.txt"], "GuideAlone"),
    ]

    def test_help_version_and_wrong_use(self):
        self.assertEqual(run(["--version"])[:2], (0, b"roster-check 1.0\n"))
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, out, err = run(["--help"], env=ENVIRONMENTS[language])
                self.assertEqual((code, out, err),
                                 (0, (say(language, "Help") + "\n").encode(), b""))
            for wrong, *said in self.WRONG_USE:
                with self.subTest(wrong=wrong, language=language):
                    self.assertEqual(run(wrong, env=ENVIRONMENTS[language])[:3], (2, b"", (
                        "roster-check: %s\n%s\n" % (say(language, *said),
                                                     say(language, "TryHelp"))).encode()))

    def test_an_option_like_name_after_two_dashes(self):
        code, out, _ = run(["--", "-x.txt"], named={"-x.txt": cp(IVANOV)})
        self.assertEqual((code, out.decode().splitlines()), (0, [reads(1, file="-x.txt").words("en")]))
        # and the command that converts it keeps it a name
        code, out, _ = run(["--", "-x.txt"], named={"-x.txt": IVANOV.encode()})
        self.assertEqual(out.decode().splitlines()[0], line(
            "en", "-x.txt", "1:1", "error", "Utf8", "roster-check --to-cp1251 -- -x.txt input.txt"))


def hint_command(lines, name="Utf8"):
    """The command that the finding (the UTF-8 one) tells the person to type: its
    message ends with it."""
    before = say("en", name, "")
    for shown in lines:
        if before in shown:
            return shown.split(before, 1)[1]
    raise AssertionError("no command in %r" % lines)


class Hints(unittest.TestCase):
    """The command that a finding gives works where the person is: the program by its
    name when the shell at hand finds this very program so (as .\\roster-check in the
    current folder, which PowerShell takes as cmd does), by its full name otherwise
    (as from an unpacked archive), every word quoted for that shell: sh, or cmd on
    Windows. Each command is typed into that shell, and it makes input.txt."""

    def test_the_command_of_a_hint_works_where_the_person_is(self):
        program = os.path.basename(CHECK.exe)
        cases = [("found by its name", None, CHECK.path_with_program(), "roster-check"),
                 ("from a folder of its own", "my tools", {}, None)]
        if CHECK.windows:  # cmd looks in the current folder first, PowerShell does not
            cases.append(("from the current folder", ".", {}, ".\\roster-check"))
        else:
            cases.append(("from a folder with a name that sh would expand", "$HOME's tools",
                          {"PATH": "/usr/bin:/bin"}, None))
        for name, folder, env, shown in cases:
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-hint-") as work:
                    files({"group 21.txt": IVANOV.encode()})(work)
                    exe = CHECK.exe
                    if folder is not None:
                        os.makedirs(os.path.join(work, folder), exist_ok=True)
                        exe = os.path.join(work, folder, program)
                        shutil.copy(CHECK.exe, exe)
                    runner = roster_run.Runner(exe, emulator=CHECK.emulator,
                                               reports_on_stderr=False,
                                               env=dict(os.environ, **ENGLISH,
                                                        **(env or {"WINEPATH": ""})))
                    if not CHECK.windows and not env:
                        runner.env["PATH"] = "/usr/bin:/bin"
                    expected_program = shown or (self.windows_name(exe) if CHECK.windows else exe)
                    # The check gives the command, and so does a table command on the file.
                    for args in (["group 21.txt"], ["--to-csv", "group 21.txt", "group 21.csv"]):
                        done = runner.run(stdin="null", stdout="pipe", args=args, work=work)
                        command = hint_command(done.out.decode().splitlines())
                        self.assertTrue(command.startswith(self.quoted(expected_program)), command)
                        self.type_into_the_shell(command, work, runner)
                        with open(os.path.join(work, "input.txt"), "rb") as f:
                            self.assertEqual(f.read(), cp(IVANOV))
                        os.remove(os.path.join(work, "input.txt"))

    def test_the_command_for_a_table_makes_input_txt_when_typed(self):
        with tempfile.TemporaryDirectory(prefix="roster-hint-") as work:
            files({"class 21.txt": cp(TABLE_ROW)})(work)
            done = CHECK.run(stdin="null", stdout="pipe", args=["class 21.txt"], work=work,
                             env=ENGLISH)
            self.type_into_the_shell(hint_command(done.out.decode().splitlines(),
                                                  "TableToConvert"), work, CHECK)
            with open(os.path.join(work, "input.txt"), "rb") as f:
                self.assertEqual(f.read(), cp(IVANOV))

    @staticmethod
    def windows_name(path):
        return "Z:" + path.replace("/", "\\")

    @staticmethod
    def quoted(program):
        if CHECK.windows:
            return '"%s"' % program if " " in program else program
        return "'%s'" % program.replace("'", "'\\''") if re.search(r"[^\w./-]", program) else program

    @staticmethod
    def type_into_the_shell(command, work, runner):
        """As a person types it: into sh, or into cmd at its prompt under Wine (cmd /s /c
        "LINE", which takes LINE as the prompt takes it once its outer quotes are gone,
        started with the very line by the Windows parent), with the program's folder on
        cmd's PATH when the runner has it."""
        if not CHECK.windows:
            done = subprocess.run(["sh", "-c", command], cwd=work, env=runner.env,
                                  capture_output=True, timeout=TIMEOUT)
        else:
            host = roster_run.Runner(ROSTER.host, emulator=CHECK.emulator, env=runner.env,
                                     reports_on_stderr=False)
            result = host.run(stdin="null", stdout="pipe", work=work,
                              args=["--command-line-in", "COMMAND_LINE"],
                              env={"COMMAND_LINE": 'cmd /s /c "%s"' % command})
            done = subprocess.CompletedProcess(command, result.code, result.out, result.err)
        if done.returncode != 0:
            raise AssertionError("%s: %r %r" % (command, done.stdout, done.stderr))

    def test_names_that_a_shell_would_expand_are_typed_as_they_are(self):
        # cmd expands %NAME% at its prompt even between quotes, and takes ^ and & for its
        # own outside them; sh expands $ and ` between double quotes.
        names = ["x%PATH%y.txt", "%OS%.txt", "100% sure.txt", "a!b^c&d.txt", "it's $HOME.txt",
                 "-dash.txt"]
        for name in names:
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-hint-") as work:
                    files({name: IVANOV.encode()})(work)
                    done = CHECK.run(stdin="null", stdout="pipe", args=["--", name], work=work,
                                     env=ENGLISH)
                    self.type_into_the_shell(hint_command(done.out.decode().splitlines()),
                                             work, CHECK)
                    with open(os.path.join(work, "input.txt"), "rb") as f:
                        self.assertEqual(f.read(), cp(IVANOV))

    @unittest.skipIf(CHECK.windows, "a pipe by its name under /dev")
    def test_a_pipe_is_told_to_make_input_txt_in_the_current_folder(self):
        # Never a target under /dev: a pipe has no folder of its own, nor has a file that
        # only a name under /dev or /proc stands for.
        for how in ("a pipe", "a file redirected"):
            with self.subTest(how):
                with tempfile.TemporaryDirectory(prefix="roster-hint-") as work:
                    files({"utf8.txt": IVANOV.encode(), "class.csv": cp(TABLE_ROW)})(work)
                    for source, option in (("utf8.txt", "--to-cp1251"), ("class.csv", "--from-table")):
                        with open(os.path.join(work, source), "rb") as f:
                            done = subprocess.run(
                                CHECK.command(args=["/dev/stdin"]), cwd=work,
                                input=f.read() if how == "a pipe" else None,
                                stdin=None if how == "a pipe" else f, capture_output=True,
                                env=CHECK.environment(ENGLISH), timeout=TIMEOUT)
                        shown = done.stdout.decode()
                        self.assertIn(" %s /dev/stdin input.txt\n" % option, shown)
                        self.assertNotIn("/dev/input.txt", shown)
                        # The command reads a pipe anew, which a note says.
                        anew = line("en", "/dev/stdin", "1:1", "note", "ReadAnew")
                        self.assertEqual(anew in shown.splitlines(), how == "a pipe", shown)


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


AS_ROOT = hasattr(os, "geteuid") and os.geteuid() == 0
NOBODY = 65534


class Converter(unittest.TestCase):
    def test_utf8_becomes_windows_1251_with_its_line_ends(self):
        text = "Иванов Иван Иванович\r\n2\n21\r\n5 4 5 3 4"
        for mark in (b"", b"\xef\xbb\xbf"):
            with self.subTest(byte_order_mark=bool(mark)):
                code, lines, left = convert("utf8.txt", "input.txt", {"utf8.txt": mark + text.encode()})
                self.assertEqual((code, lines), (0, [say("en", "Converted", "utf8.txt", "input.txt")]))
                self.assertEqual(left["input.txt"], cp(text))
                self.assertEqual(set(left), {"utf8.txt", "input.txt"})

    def test_every_character_of_windows_1251_converts_to_its_byte(self):
        # Python's own code page is the judge of the program's table.
        every = bytes(b for b in range(256) if b != 0x98)
        code, _, left = convert("all.txt", "out.txt", {"all.txt": every.decode("cp1251").encode()})
        self.assertEqual((code, left["out.txt"]), (0, every))

    def test_a_file_converts_in_place_by_any_name_of_it(self):
        targets = ["input.txt", "./input.txt"] + ([".\\INPUT.TXT"] if CHECK.windows else [])
        for target in targets:
            with self.subTest(target):
                code, lines, left = convert("input.txt", target, {"input.txt": IVANOV.encode()})
                self.assertEqual((code, lines), (0, [say("en", "Converted", "input.txt", target)]))
                self.assertEqual((set(left), left["input.txt"]), ({"input.txt"}, cp(IVANOV)))

    def test_a_character_that_windows_1251_lacks_is_refused_and_nothing_is_written(self):
        old = cp(PETROV)
        text = "Әлиев Ерлан\r\nЖұмабек Ғалым\r\n"
        code, lines, left = convert("kz.txt", "input.txt", {"kz.txt": text.encode(), "input.txt": old})
        self.assertEqual((code, lines), (1, lines_of("kz.txt", [
            F("1:1", "error", "Lacking", "Ә", 0x4D8), F("2:2", "error", "Lacking", "ұ", 0x4B1),
            F("2:9", "error", "Lacking", "Ғ", 0x492)],
            Said("NotConvertedTargetKept", "kz.txt", 3, "input.txt"), "en")))
        self.assertEqual(left, {"kz.txt": text.encode(), "input.txt": old})

    def test_what_cannot_be_converted_is_shown_as_the_check_shows_it(self):
        rows = [("\u0085", "InvisibleLacking"), ("\u2028", "InvisibleLacking"),
                ("\u202e", "InvisibleLacking"), ("\ufeff", "InvisibleLacking"),
                ("\u0301", "InvisibleLacking"), ("\u2003", "OtherSpaceLacking")]
        for character, said in rows:
            shown = "\\u%04X" % ord(character)
            with self.subTest(shown):
                text = ("Иванов И" + character + "ван\r\n").encode()
                code, lines, _ = convert("in.txt", "out.txt", {"in.txt": text})
                self.assertEqual((code, lines[0]), (1, line(
                    "en", "in.txt", "1:9", "error", said, shown, ord(character))))
                check_code, found = check(text)
                self.assertIn(line("en", "input.txt", "1:9", "warning", said, shown,
                                   ord(character)), found)

    def test_bytes_that_are_no_utf8_are_refused(self):
        code, lines, left = convert("old.txt", "input.txt", {"old.txt": cp(IVANOV)})
        self.assertEqual((code, lines), (1, lines_of(
            "old.txt", [F("1:1", "error", "NotUnicode", "\\xC8")],
            Said("NotConvertedNoTarget", "old.txt", 1, "input.txt"), "en")))
        self.assertEqual(set(left), {"old.txt"})

    def test_utf16_becomes_windows_1251(self):
        text = "Иванов Иван Иванович\r\n2\n21\r\n5 4 5 3 4 \U0001F600"
        for name, encoded in (("LE", b"\xff\xfe" + text.encode("utf-16-le")),
                              ("BE", b"\xfe\xff" + text.encode("utf-16-be"))):
            with self.subTest(name):
                code, lines, left = convert("u16.txt", "input.txt", {"u16.txt": encoded})
                self.assertEqual((code, lines[0]), (1, line(
                    "en", "u16.txt", "4:11", "error", "Lacking", "\U0001F600", 0x1F600)))
                self.assertEqual(set(left), {"u16.txt"})
                encoded = encoded[:-4]
                code, lines, left = convert("u16.txt", "input.txt", {"u16.txt": encoded})
                self.assertEqual((code, left["input.txt"]), (0, cp(text[:-1])))

    def test_a_text_whose_last_character_is_cut_short_is_refused_as_the_check_says(self):
        old = cp(PETROV)
        for name, text, where in (("UTF-8", IVANOV.encode() + b"\xd0", "5:1"),
                                  ("UTF-16", b"\xff\xfe" + IVANOV.encode("utf-16-le") + b"x",
                                   "5:1")):
            with self.subTest(name):
                code, lines, left = convert("cut.txt", "input.txt",
                                            {"cut.txt": text, "input.txt": old})
                self.assertEqual(code, 1)
                self.assertEqual(lines[0], line("en", "cut.txt", where, "error", "CutShort",
                                                "\\xD0" if name == "UTF-8" else "\\x78"))
                self.assertEqual(left, {"cut.txt": text, "input.txt": old})
                _, found = check(text)
                self.assertEqual(found[0], line(
                    "en", "input.txt", "1:1", "error",
                    "OneUnconvertible", name + " LE"[:3 * (name == "UTF-16")]))

    @unittest.skipIf(CHECK.under_emulator, "a size limit on the process is a POSIX one")
    def test_a_failed_write_ends_the_conversion_at_once_in_the_systems_words(self):
        # An endless source: only the failed write can end it.
        limit = {resource.RLIMIT_FSIZE: 1 << 20}
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, lines, left = convert("/dev/zero", "t.txt", limits=limit,
                                            env=ENVIRONMENTS[language])
                words = system_words(errno.EFBIG, "" if language == "en" else language)
                self.assertEqual((code, lines, left), (1, [
                    line(language, "t.txt", None, "error", "WriteFailed", words),
                    say(language, "NotConvertedNoTarget", "/dev/zero", 1, "t.txt")], {}))
        old, big = cp(PETROV), (IVANOV * 20000).encode()
        code, lines, left = convert("big.txt", "input.txt", {"big.txt": big, "input.txt": old},
                                    limits={resource.RLIMIT_FSIZE: 100000}, env=ENGLISH)
        self.assertEqual((code, lines[0]), (1, line("en", "input.txt", None, "error", "WriteFailed",
                                                    system_words(errno.EFBIG))))
        self.assertEqual(left, {"big.txt": big, "input.txt": old})

    def test_a_missing_source_or_target_folder_writes_nothing(self):
        code, lines, left = convert("none.txt", "input.txt")
        self.assertEqual((code, left), (1, {}))
        self.assertEqual(lines[0], line("en", "none.txt", None, "error", "NoSuchSource"))
        code, lines, left = convert("a.txt", "missing/input.txt", {"a.txt": b"A B C\n"})
        self.assertEqual((code, set(left)), (1, {"a.txt"}))
        self.assertTrue(lines[0].startswith(line("en", "missing/input.txt", None, "error",
                                                 "CannotCreate", "")), lines[0])
        code, lines, left = convert("folder", "input.txt", setup=lambda w: os.mkdir(os.path.join(w, "folder")))
        self.assertEqual((code, lines[0], left),
                         (1, line("en", "folder", None, "error", "SourceIsDirectory"), {}))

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

        device = "NUL" if CHECK.windows else "/dev/null"
        for name, setup, target, first in (
                ("a directory", lambda w: os.mkdir(os.path.join(w, "t.txt")), "t.txt",
                 ("TargetIsDirectory",)),
                ("a pipe", lambda w: os.mkfifo(os.path.join(w, "t.txt")), "t.txt",
                 ("TargetIsPipe",)),
                ("a device", lambda w: None, device, ("TargetIsDevice",)),
                ("a link to a device", symlink("/dev/null"), "t.txt", ("TargetIsDevice",)),
                ("a hard link", hard_link, "t.txt", ("HardLinks", 2)),
                ("a link that leads nowhere", symlink("gone.txt"), "t.txt",
                 ("DanglingLink", "gone.txt")),
                ("a link to a file", symlink("old.txt"), "t.txt", None),
                ("a link from another folder", in_folder, "links/t.txt", None),
                ("a read-only file (Windows)", read_only, "t.txt", ("ReadOnly",)),
                *[("the device name %s (Windows)" % name, lambda w: None, name, ("TargetIsDevice",))
                  for name in ("CON", "con.txt", "Nul", "PRN.csv", "aux", "COM1", "com9.txt",
                               "LPT1", "lpt9.csv", "sub\\CON.txt")]):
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
                            say("en", "Converted", "u.txt", target)]))
                        replaced = os.path.realpath(os.path.join(work, target))
                        with open(replaced, "rb") as f:
                            self.assertEqual(f.read(), cp(IVANOV))
                        self.assertTrue(os.path.islink(os.path.join(work, target)))
                        after[os.path.relpath(replaced, work)] = b"old"  # its text is new
                    else:
                        self.assertEqual((done.code, lines), (1, lines_of(
                            target,
                            [F(None, "error", *first)],
                            Said("NotConvertedTargetKept", "u.txt", 1, target), "en")))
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
                ("read-only", file(0o444), ("CannotWrite", denied)),
                ("a folder that takes no new file", file(0o666, 0o555), ("CannotCreate", denied)),
                ("another owner's file", file(0o666, owner=0), ("OwnerNotKept",))):
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-convert-") as work:
                    files({"u.txt": IVANOV.encode()})(work)
                    os.chmod(os.path.join(work, "u.txt"), 0o644)
                    setup(work)
                    done = CHECK.run(stdin="null", stdout="pipe", work=work, env=ENGLISH,
                                     user=NOBODY, args=["--to-cp1251", "u.txt", "t.txt"])
                    os.chmod(work, 0o700)
                    self.assertEqual((done.code, done.out.decode().splitlines()), (1, lines_of(
                        "t.txt", [F(None, "error", *first)],
                        Said("NotConvertedTargetKept", "u.txt", 1, "t.txt"), "en")))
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


# A roster of this many warnings fills more than a pipe holds, all of them shown.
MANY_WARNINGS = cp(IVANOV.replace(" ", "  ", 1)) * 3000


class StandardOutput(unittest.TestCase):
    """What roster-check does when its standard output fails it: a full device or a
    missing stream is said on standard error, and the exit status is 3 unless nothing
    was converted (1); a pipe closed by its reader ends it quietly at once."""

    def test_a_full_or_missing_standard_output(self):
        OLD = b"old \xff"  # no UTF-8: it converts to nothing
        full = say("en", "OutputCannotBeWritten",
                   "Disk full" if CHECK.under_emulator else system_words(errno.ENOSPC))
        missing = say("en", "OutputMissing")
        converted = say("en", "WrittenAllTheSame", "t.txt")
        for name, options, args, status, said, target in (
                ("a full device, a check", {"stdout": "full"}, [], 3, [full], OLD),
                ("a full device, a conversion", {"stdout": "full"}, ["--to-cp1251", "u.txt", "t.txt"],
                 3, [full, converted], cp(IVANOV)),
                ("a full device, nothing converted", {"stdout": "full"},
                 ["--to-cp1251", "t.txt", "t.txt"], 1, [full], OLD),
                ("missing, a check with much to say", {"close": (1,)}, ["--all", "many.txt"], 3,
                 [missing], OLD),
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
        done = CHECK.run(MANY_WARNINGS, stdin="null", stdout="closing", args=["--all"],
                         env=ENGLISH)
        self.assertEqual((done.code, done.err), (3 if CHECK.windows else -signal.SIGPIPE, b""))


@unittest.skipIf(CHECK.under_emulator or CHECK.sanitized, "an address-space limit is a POSIX one, and the "
                 "sanitizers reserve more address space than any limit leaves")
class Memory(unittest.TestCase):
    """The checker holds one line of the file at a time, whatever the file's size."""

    def test_a_large_roster_in_little_memory(self):
        roster = cp(IVANOV) * 400_000  # 17 MB
        code, out, err = run(input_txt=roster, limits={resource.RLIMIT_AS: 16 << 20})
        self.assertEqual((code, out.decode().splitlines(), err),
                         (0, [reads(400000).words("en")], b""))

    def test_a_long_line_needs_room_for_the_line(self):
        roster = b"S" * (8 << 20) + cp(" Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n")
        code, out, _ = run(input_txt=roster, limits={resource.RLIMIT_AS: 64 << 20})
        self.assertEqual(code, 0)
        self.assertIn(say("en", "SurnameCut", 8388608, 30, "S" * 30), out.decode())
        code, out, err = run(input_txt=roster, limits={resource.RLIMIT_AS: 8 << 20})
        self.assertEqual((code, out.decode().splitlines(), err), (1, [
            line("en", "input.txt", None, "error", "OutOfMemoryStops", "Out of memory"),
            say("en", "StopsForMemory", "input.txt", "Out of memory")], b""))

    def test_under_a_memory_limit_the_verdict_is_rosters(self):
        # Text that roster passes over is held by neither program; a name line that
        # does not fit is held by both. The count, or that it stops.
        mb, limit = 1 << 20, {resource.RLIMIT_AS: 16 << 20}
        long_text = b"x" * (24 * mb)
        cases = [
            ("text after the course", cp("A B C\r\n1 ") + long_text + cp("\r\n2\r\n5 4 5 3 4\r\n")),
            ("text after the group", cp("A B C\r\n1\r\n2 ") + long_text + cp("\r\n5 4 5 3 4\r\n")),
            ("text after the fifth grade", cp("A B C\r\n1\r\n2\r\n5 4 5 3 4 ") + long_text),
            ("blank lines before a number", cp("A B C\r\n") + b" \r\n" * (8 * mb) + cp("1\r\n2\r\n5 4 5 3 4\r\n")),
            ("a name line that fits in neither", long_text + cp(" B C\r\n1\r\n2\r\n5 4 5 3 4\r\n")),
        ]
        for name, data in cases:
            with self.subTest(name):
                roster = ROSTER.run(data, stdin="null", stdout="pipe", limits=limit)
                code, out, _ = run(input_txt=data, limits=limit)
                said = lambda text, pattern: int(pattern.match(text).group(1)) if text else None
                self.assertEqual(
                    (code, said(out.decode().splitlines()[-1] if code == 0 else "", CHECK_SUMMARY)),
                    (roster.code, said(roster.out if roster.code == 0 else b"", COUNT_LINE)))


def feed(path, data):
    """Writes data into the named pipe one byte at a time, as a slow writer does, once
    its reader has opened it."""
    deadline = time.time() + TIMEOUT
    while True:
        try:
            fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            break
        except OSError:
            if time.time() > deadline:
                return
            time.sleep(0.01)
    os.set_blocking(fd, True)
    try:
        for i in range(len(data)):
            os.write(fd, data[i:i + 1])
            time.sleep(0.0002)
    except BrokenPipeError:
        pass
    finally:
        os.close(fd)


COUNT_LINE = re.compile(cp("Прочитано записей: ") + rb"(\d+)\r\n")
# The count of a summary in English, and where roster stops as it says it: which
# number, by its message. The summary's first part says what roster does with the file
# as it is, also of a file that roster would show garbled.
CHECK_SUMMARY = re.compile(r"^input\.txt: (\d+) ")
CHECK_STOPS_AT = [(number, re.compile(r"\(" + re.escape(say("en", name, *[0] * arity))
                                      .replace("0", r"\d+") + r"\)"))
                  for number, name, arity in (("course", "AtCourse", 1), ("group", "AtGroup", 1),
                                              ("grade", "AtGrade", 2))]


def roster_says(directory):
    """What roster does with the input.txt in directory: (exit code, the count it
    prints, or the location of its report)."""
    done = ROSTER.run(stdin="null", stdout="pipe", work=directory)
    if done.code == 0:
        return 0, int(COUNT_LINE.match(done.out).group(1))
    report = ROSTER.parse_report(done.err)
    return done.code, report[1] if report else done.err


def check_says(directory):
    """What roster-check says that roster does with the file as it is: (roster's exit
    code, the count of its summary, or the number that roster stops at: "course",
    "group" or "grade"); its own exit code and lines when it says neither."""
    done = CHECK.run(stdin="null", stdout="pipe", work=directory, env=ENGLISH)
    lines = done.out.decode().splitlines()
    as_is = lines[-1].split("; ")[0]
    stops = [number for number, place in CHECK_STOPS_AT if place.search(as_is)]
    if stops:
        return 1, stops[0]
    count = CHECK_SUMMARY.match(as_is)
    return (0, int(count.group(1))) if count else (done.code, lines)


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

    @unittest.skipIf(CHECK.under_emulator, "a named pipe is a POSIX one")
    def test_through_a_pipe_a_byte_at_a_time_the_findings_are_those_of_the_file(self):
        def through(data, pipe):
            def setup(work):
                path = os.path.join(work, "roster.txt")
                if not pipe:
                    with open(path, "wb") as f:
                        f.write(data)
                    return
                os.mkfifo(path)
                threading.Thread(target=feed, args=(path, data), daemon=True).start()
            done = CHECK.run(stdin="null", stdout="pipe", args=["roster.txt"], setup=setup,
                             env=ENGLISH)
            return done.code, done.out

        small = [path for path in self.rosters if os.path.getsize(path) < 1500][:25]
        utf8 = (IVANOV * 3).replace(" ", "  ", 1).encode() + b"\xd0"
        for data in [utf8] + [open(path, "rb").read() for path in small]:
            with self.subTest(data[:40]):
                self.assertEqual(through(data, pipe=True), through(data, pipe=False))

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


PROMPT = say("en", "PressEnter")
# In a window of its own, a clean input.txt gets the offer of the list for paper, which
# "n" declines, ending the program at once.
OFFER = say("en", "OfferList", say("en", "ListFile"))


@unittest.skipUnless(CHECK.under_emulator, "a Windows console: Wine makes one of a terminal")
class Console(unittest.TestCase):
    """On a console, quoted names show as the letters they are, whatever the
    console's code page: roster-check writes a console's text as UTF-16. Only in a
    console window of its own, as after a double click, with both its standard input
    and its output there, it waits for her answer before the window closes."""

    def test_it_waits_for_enter_only_where_a_person_started_it(self):
        said = say("en", "TwoWords", "Иванов", "", "Иван")
        # Typed at cmd in a console window already open: cmd shares the console.
        under_cmd = CHECK.emulator + ["cmd", "/c", Hints.windows_name(CHECK.exe)]
        for name, command, keyboard, to_file, waits in (
                ("its own window", None, "terminal", False, True),
                ("typed at cmd in a console already open", under_cmd, "terminal", False, False),
                ("its output redirected to a file", None, "terminal", True, False),
                ("its input from elsewhere", None, "null", False, False)):
            with self.subTest(name):
                with tempfile.TemporaryDirectory(prefix="roster-console-") as work:
                    files({"input.txt": cp("Иванов Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n")})(work)
                    with open(os.path.join(work, "out.txt"), "wb") as out, \
                            CHECK.on_terminal(work, command=command, keyboard=keyboard,
                                              stderr=subprocess.DEVNULL,
                                              stdout=out if to_file else None) as terminal:
                        screen = self.read_until(
                            terminal, lambda shown: PROMPT in shown or OFFER in shown
                            or terminal.proc.poll() is not None)
                        waiting = terminal.proc.poll() is None
                        if waiting:
                            terminal.type(b"n\r" if OFFER in screen else b"\r")
                        code = terminal.wait(timeout=TIMEOUT)
                    with open(os.path.join(work, "out.txt"), "rb") as f:
                        written = f.read().decode()
                self.assertEqual((code, waiting), (0, waits))
                shown = written if to_file else screen
                self.assertIn(said, shown)
                self.assertIn(reads(1, 1).words("en"), shown)
                self.assertNotIn(PROMPT, written)
                self.assertNotIn(OFFER, written)

    def test_a_text_longer_than_a_console_takes_at_once_shows_whole(self):
        # 300 warnings of some 120 characters: several pieces of the console's writes.
        with tempfile.TemporaryDirectory(prefix="roster-console-") as work:
            files({"input.txt": cp(IVANOV.replace(" ", "  ", 1)) * 300})(work)
            with CHECK.on_terminal(work, command=CHECK.command(args=["--all"]), keyboard="terminal",
                                   stderr=subprocess.DEVNULL) as terminal:
                screen = self.read_until(terminal, lambda shown: OFFER in shown)
                terminal.type(b"n\r")
                code = terminal.wait(timeout=TIMEOUT)
        self.assertEqual(code, 0)
        doubled = ("warning", "TwoSpaces", "Иванов", "", "Иван Иванович")
        for shown in (line("en", "input.txt", "1:8", *doubled),
                      line("en", "input.txt", "1197:8", *doubled),
                      reads(300, 300).words("en") + say("en", "NextDoubleClickRoster") + OFFER):
            self.assertTrue(shown in screen, shown)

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
