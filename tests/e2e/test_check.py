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
CONVERTED = ("what follows is what roster makes of the file once it is converted with: "
             "roster-check --to-cp1251 input.txt input.txt")
UTF8_ADVICE = ("the file is UTF-8, not Windows-1251: roster would show each letter beyond ASCII "
               "as two or three others; " + CONVERTED)
REPLACES = "note: the command replaces the %s original, input.txt, with the converted text"
# A spreadsheet's row saved as CSV, and what a file of such rows is told.
TABLE_ROW = "Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n"
TABLE_ADVICE = ("the file looks like a table saved as CSV, one student a row, while roster reads "
                "four lines a student: rename it to class.csv, or save the table once more under "
                "that name, and make input.txt from it with: roster-check --from-csv class.csv "
                "input.txt")


def unconvertible(encoding, count):
    return ("the file is %s, not Windows-1251, but %s cannot be converted: replace %s as said "
            "below, then check the file again; what follows is what roster would make of the "
            "file once converted" % (encoding, "1 character in it" if count == 1 else
                                     "%d characters in it" % count, "it" if count == 1 else "them"))


def stops(where, errors=1, warnings=0, student=1):
    """The summary of a file that roster stops on at student (with where it stops)."""
    at = "the first student" if student == 1 else "student %d" % student
    after = "" if student == 1 else ", after %d student%s" % (student - 1, "s"[:student > 2])
    return 'roster stops with "Invalid numeric input" at %s (%s)%s; %s, %s' % (
        at, where, after, counted(errors, "error"), counted(warnings, "warning"))


def counted(count, noun):
    return "%d %s%s" % (count, noun, "" if count == 1 else "s")


def reads(students, warnings=0):
    return "%s, 0 errors, %s" % (counted(students, "student"), counted(warnings, "warning"))


# A file of each kind, the findings on it (without "input.txt:" in front) and the
# summary, and the exit status.
FINDINGS = [
    ("plain", cp(IVANOV), [], reads(1), 0),
    ("leading space", cp(" " + IVANOV),
     ['1:1: warning: the name line starts with a space: roster stores surname "", first name '
      '"Иванов", patronymic "Иван Иванович"; delete the space'], reads(1, 1), 0),
    ("doubled space", cp(IVANOV.replace(" ", "  ", 1)),
     ['1:8: warning: the name line has two spaces in a row: roster stores surname "Иванов", '
      'first name "", patronymic "Иван Иванович"; remove one of the two'], reads(1, 1), 0),
    ("trailing space", cp(IVANOV.replace("\r", " \r", 1)),
     ['1:21: warning: the name line ends with a space: roster stores surname "Иванов", '
      'first name "Иван", patronymic "Иванович "; delete the space'], reads(1, 1), 0),
    ("four words, quoted with their quotes and backslashes escaped",
     cp(IVANOV.replace(" Иванович\r", ' "Jr" x\\x01\r', 1)),
     ['1:18: warning: the name line has 4 words: roster stores surname "Иванов", first name '
      '"Иван", patronymic "\\"Jr\\" x\\\\x01"'], reads(1, 1), 0),
    ("an empty name line", cp("\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ["1:1: warning: the name line of student 1 is empty: roster stores three empty names"],
     reads(1, 1), 0),
    ("two words", cp("Иванов Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words: roster stores surname "Иванов", '
      'first name "", patronymic "Иван"'], reads(1, 1), 0),
    ("names cut at their fields' lengths",
     cp("Константинопольский-Задунайский Александра Константиновна-Мария\r\n2\r\n21\r\n"
        "5 4 5 3 4\r\n"),
     ['1:1: warning: the surname is 31 characters long; roster keeps its first 30: '
      '"Константинопольский-Задунайски"'], reads(1, 1), 0),
    ("a tab and control bytes in names",
     cp("Иванов\tИван Ива\x01нов\x02ич\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words: roster stores surname "Иванов\\x09Иван", '
      'first name "", patronymic "Ива\\x01нов\\x02ич"',
      '1:7: warning: a tab does not separate names, only a space does: it stays in the surname',
      '1:16: warning: a control character, "\\x01", in the patronymic; delete it',
      '1:20: warning: a control character, "\\x02", in the patronymic; delete it'],
     reads(1, 4), 0),
    ("a name line without a space: what it holds is the patronymic",
     cp("Иванов\tИван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 1 word: roster stores surname "", first name "", '
      'patronymic "Иванов\\x09Иван"',
      '1:7: warning: a tab does not separate names, only a space does: it stays in the '
      'patronymic'], reads(1, 2), 0),
    ("a tab and a control byte past the cut, which roster keeps neither of",
     cp("Иванов Иван Константиновна-Мария\t\x01X\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:13: warning: the patronymic is 23 characters long; roster keeps its first 20: '
      '"Константиновна-Мария"',
      '1:33: warning: a tab does not separate names, only a space does: roster takes it into '
      'the patronymic, and drops it with all past the first 20 characters'], reads(1, 2), 0),
    ("a no-break space, which separates nothing", cp(IVANOV.replace(" ", "\u00a0", 1)),
     ['1:1: warning: the name line has only 2 words: roster stores surname "Иванов\\u00A0Иван", '
      'first name "", patronymic "Иванович"',
      '1:7: warning: a no-break space (U+00A0 NO-BREAK SPACE) separates no names, only a plain '
      'space does: roster keeps the words around it together in the surname; type a plain '
      'space instead'], reads(1, 2), 0),
    ("a soft hyphen, which shows as nothing", cp(IVANOV.replace("Ива", "Ива\u00ad", 1)),
     ['1:4: warning: a character that shows as nothing, "\\u00AD", in the surname; delete it'],
     reads(1, 1), 0),
    ("a carriage return alone, and the column just after it",
     cp("Иванов Иван\rИва\tнович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words: roster stores surname "Иванов", '
      'first name "", patronymic "ИванИва\\x09нович"',
      '1:12: warning: a carriage return without a line feed does not end a line: roster leaves '
      'it out of the name line',
      '1:16: warning: a tab does not separate names, only a space does: it stays in the '
      'patronymic'], reads(1, 3), 0),
    ("carriage returns alone", cp("Иванов\rИван\rИванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 1 word: roster stores surname "", first name "", '
      'patronymic "ИвановИванИванович"',
      '1:7: warning: 2 carriage returns without a line feed end no line: roster leaves them out '
      'and reads all of this as one name line'], reads(1, 2), 0),
    ("a character right after a carriage return alone, at its own column",
     cp("Иванов Иван Иван\r\x01ович\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:17: warning: a carriage return without a line feed does not end a line: roster leaves '
      'it out of the name line',
      '1:18: warning: a control character, "\\x01", in the patronymic; delete it'], reads(1, 2), 0),
    ("a character after an empty first name, in the patronymic that stores it",
     cp("Иванов \x01Иван\r\n2\r\n21\r\n5 4 5 3 4\r\n"),
     ['1:1: warning: the name line has only 2 words: roster stores surname "Иванов", '
      'first name "", patronymic "\\x01Иван"',
      '1:8: warning: a control character, "\\x01", in the patronymic; delete it'], reads(1, 2), 0),
    ("numbers out of range", cp("Иванов Иван Иванович\r\n300\r\n$1FF\r\n5 -1 5 256 4\r\n"),
     ["2:1: warning: the course is 300, outside 0 to 255; roster stores 44",
      "3:1: warning: the group is $1FF (511), outside 0 to 255; roster stores 255",
      "4:3: warning: grade 2 is -1, outside 0 to 255; roster stores 255",
      "4:8: warning: grade 4 is 256, outside 0 to 255; roster stores 0"], reads(1, 4), 0),
    ("a token longer than 32 bytes", cp(IVANOV.replace("5 4 5 3 4", "0" * 32 + "7 4 5 3")),
     ['4:1: warning: a token longer than 32 characters: roster reads grade 1 from its first 32, '
      '"' + "0" * 32 + '", and the rest as grade 2'], reads(1, 1), 0),
    ("text after the numbers", cp("Иванов Иван Иванович\r\n2 курс\r\n21 группа\r\n5 4 5 3 4 5\r\n"),
     ['2:3: warning: text after the course is passed over: "курс"',
      '3:4: warning: text after the group is passed over: "группа"',
      '4:11: warning: text after grade 5 is passed over: "5"'], reads(1, 3), 0),
    ("a malformed course", cp(IVANOV.replace("\n2\r", "\nвторой\r")),
     ['2:1: error: the course of student 1 is not a number: "второй"'],
     stops("the course, line 2"), 1),
    ("grades with commas", cp(IVANOV.replace("5 4 5 3 4", "5,4,5,3,4")),
     ['4:1: error: grade 1 of student 1 is not a number: "5,4,5,3,4"',
      '4:2: note: only spaces separate numbers, not commas or semicolons: type "5 4 5 3 4"'],
     stops("grade 1, line 4"), 1),
    ("a no-break space between grades, as a word processor puts it",
     cp(IVANOV.replace("5 4 5 3 4", "5\u00a04 5 3 4")),
     ['4:1: error: grade 1 of student 1 is not a number: "5\\u00A04"',
      '4:2: note: a no-break space (U+00A0 NO-BREAK SPACE) separates no numbers, only a plain '
      'space does: type "5 4"'], stops("grade 1, line 4"), 1),
    ("a no-break space after the course", cp(IVANOV.replace("\n2\r", "\n2\u00a0\r")),
     ['2:1: error: the course of student 1 is not a number: "2\\u00A0"',
      '2:2: note: a no-break space (U+00A0 NO-BREAK SPACE) is not a plain space: roster reads '
      'it as part of the number; delete it'], stops("the course, line 2"), 1),
    ("a Cyrillic letter that looks like a digit", cp(IVANOV.replace("5 4 5 3 4", "5 4 о 3 4")),
     ['4:5: error: grade 3 of student 1 is not a number: "о"',
      '4:5: note: "о" is the Cyrillic letter U+043E CYRILLIC SMALL LETTER O, which looks like '
      'the digit 0; type 0 instead of "о"'], stops("grade 3, line 4"), 1),
    ("a Latin letter that looks like a digit", cp(IVANOV.replace("\n2\r", "\n1l\r")),
     ['2:1: error: the course of student 1 is not a number: "1l"',
      '2:2: note: "l" is the Latin letter U+006C LATIN SMALL LETTER L, which looks like the '
      'digit 1; type 11 instead of "1l"'], stops("the course, line 2"), 1),
    ("a grade too few: the line that lacks it", cp(IVANOV.replace(" 4\r", "\r") + PETROV),
     ['4:8: error: 1 grade is missing at the end of this line: student 1 has 4 of 5; roster '
      'takes the first word of the next line, "Петров", as grade 5; add the missing grade',
      '5:1: note: here roster reads "Петров" as grade 5, which is not a number'],
     stops("grade 5, line 5"), 1),
    ("two grades too few", cp(IVANOV.replace(" 3 4\r", "\r") + PETROV),
     ['4:6: error: 2 grades are missing at the end of this line: student 1 has 3 of 5; roster '
      'takes the first word of the next line, "Петров", as grade 4; add the missing grades',
      '5:1: note: here roster reads "Петров" as grade 4, which is not a number'],
     stops("grade 4, line 5"), 1),
    ("a student without a grades line", cp(IVANOV.replace("5 4 5 3 4\r\n", "") + PETROV),
     ['4:1: error: grade 1 of student 1 is not a number: "Петров"; this looks like the name '
      'line of the next student, so a line of student 1 is probably missing'],
     stops("grade 1, line 4"), 1),
    ("an empty line between students", cp(IVANOV + "\r\n" + PETROV),
     ['5:1: error: 1 empty line before the name line of student 2: roster reads it as the name '
      'line, and the name line as the course, "Петров", which is not a number; delete the '
      'empty line', "6:1: note: here roster reads the course of student 2"],
     stops("the course, line 6", student=2), 1),
    ("two empty lines between students", cp(IVANOV + "\r\n\r\n" + PETROV),
     ['5:1: error: 2 empty lines before the name line of student 2: roster reads the first as '
      'the name line, and the name line as the course, "Петров", which is not a number; delete '
      'the empty lines', "7:1: note: here roster reads the course of student 2"],
     stops("the course, line 7", student=2), 1),
    ("the end after a name line", cp(IVANOV + PETROV.split("\n")[0] + "\n"),
     ["6:1: warning: the file ends after the name line of student 2; roster reads its course, "
      "group and grades as 0"], reads(2, 1), 0),
    ("the end within the grades", cp(IVANOV[:-8]),
     ["4:4: warning: the file ends in the middle of student 1; roster reads its grades 3 to 5 "
      "as 0"], reads(1, 1), 0),
    ("blank lines at the end", cp(IVANOV + "\r\n \r\n"),
     ["5:1: warning: the file ends with 2 blank lines; roster reads them as one more student, "
      "with empty names and zeros; delete them"], reads(2, 1), 0),
    ("an empty file", b"",
     ["1:1: warning: the file holds no student; roster prints one, with empty names and zeros"],
     reads(1, 1), 0),
    ("a byte 26 before the end", cp(IVANOV + "\x1a" + PETROV),
     ["5:1: warning: a byte 26 (Ctrl-Z) ends the file here: roster reads none of the 40 "
      "characters behind it; delete the byte 26 if they belong to the roster"], reads(1, 1), 0),
    ("a byte 26 with one byte behind it", cp(IVANOV + "\x1ax"),
     ["5:1: warning: a byte 26 (Ctrl-Z) ends the file here: roster reads none of the 1 "
      "character behind it; delete the byte 26 if it belongs to the roster"], reads(1, 1), 0),
    ("a byte 26 as the last byte", cp(IVANOV + "\x1a"), [], reads(1), 0),
    ("a byte-order mark before Windows-1251", b"\xef\xbb\xbf" + cp(IVANOV),
     ["1:1: warning: the file starts with a UTF-8 byte-order mark, which roster reads as three "
      "bytes at the start of the surname; save the file without it"], reads(1, 1), 0),
    ("a byte-order mark before ASCII, which is no UTF-8 file",
     b"\xef\xbb\xbfIvanov Ivan Ivanovich\r\n2\r\n21\r\n5 4 5 3 4\r\n",
     ["1:1: warning: the file starts with a UTF-8 byte-order mark, which roster reads as three "
      "bytes at the start of the surname; remove it with: roster-check --to-cp1251 input.txt "
      "input.txt"], reads(1, 1), 0),
    ("a spreadsheet's table in Windows-1251, one student a row", cp(TABLE_ROW),
     ["1:1: warning: " + TABLE_ADVICE,
      '1:1: warning: the name line has only 1 word: roster stores surname "", first name "", '
      'patronymic "Иванов;Иван;Иванович"',
      '1:1: warning: the patronymic is 35 characters long; roster keeps its first 20: '
      '"Иванов;Иван;Иванович"',
      "2:1: warning: the file ends after the name line of student 1; roster reads its course, "
      "group and grades as 0"], reads(1, 4), 0),
    ("a spreadsheet's table in UTF-8 with its header: no advice to convert it",
     b"\xef\xbb\xbf" + ("ФИО;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n"
                        "Иванов Иван Иванович;2;21;5;4;5;3;4\r\n").encode(),
     ["1:1: warning: " + TABLE_ADVICE,
      '1:33: warning: the patronymic is 28 characters long; roster keeps its first 20: '
      '"2;Оценка 3;Оценка 4;"',
      '1:42: warning: the name line has 6 words: roster stores surname "ФИО;Курс;Группа;Оценка", '
      'first name "1;Оценка", patronymic "2;Оценка 3;Оценка 4;"',
      '2:1: error: the course of student 1 is not a number: "Иванов"',
      '2:8: warning: text after the course is passed over: "Иван Иванович;2;21;5;4;5;3;4"',
      "3:1: warning: the file ends in the middle of student 1; roster reads its group and grades "
      "as 0"], stops("the course, line 2", 1, 5), 1),
    ("UTF-8", IVANOV.encode(), ["1:1: warning: " + UTF8_ADVICE, "1:1: " + REPLACES % "UTF-8"],
     reads(1, 1), 0),
    ("UTF-8, with a byte-order mark: the finding at the first letter",
     b"\xef\xbb\xbf" + IVANOV.replace("Иванов", "Ivanov", 1).encode(),
     ["1:8: warning: " + UTF8_ADVICE, "1:8: " + REPLACES % "UTF-8"], reads(1, 1), 0),
    ("UTF-8 judged as converted: columns count characters",
     IVANOV.replace(" ", "  ", 1).encode(),
     ["1:1: warning: " + UTF8_ADVICE, "1:1: " + REPLACES % "UTF-8",
      '1:8: warning: the name line has two spaces in a row: roster stores surname "Иванов", '
      'first name "", patronymic "Иван Иванович"; remove one of the two'], reads(1, 2), 0),
    ("UTF-8 with a letter that Windows-1251 lacks, at its place",
     (IVANOV + "Әлиев Ерлан Серикович\r\n2\r\n21\r\n5 4 5 3 4\r\n").encode(),
     ["1:1: warning: " + unconvertible("UTF-8", 1),
      '5:1: warning: "Ә" (U+04D8): Windows-1251 has no such character; replace it with one '
      'that it has'], reads(2, 2), 0),
    ("UTF-8 with a byte-order mark after the start",
     IVANOV.replace(" Иванович", "\ufeffИванович", 1).encode(),
     ["1:1: warning: " + unconvertible("UTF-8", 1),
      '1:1: warning: the name line has only 2 words: roster stores surname "Иванов", first '
      'name "", patronymic "Иван\\uFEFFИванович"',
      '1:12: warning: "\\uFEFF" (U+FEFF ZERO WIDTH NO-BREAK SPACE) shows as nothing, and '
      'Windows-1251 has no such character; delete it'], reads(1, 3), 0),
    ("UTF-8 with a space that Windows-1251 lacks", IVANOV.replace(" ", "\u2003", 1).encode(),
     ["1:1: warning: " + unconvertible("UTF-8", 1),
      '1:1: warning: the name line has only 2 words: roster stores surname "Иванов\\u2003Иван", '
      'first name "", patronymic "Иванович"',
      '1:7: warning: "\\u2003" (U+2003 EM SPACE) is not a plain space, and Windows-1251 has no '
      'such character; type a plain space instead'], reads(1, 3), 0),
    ("UTF-8 that ends inside a character", (IVANOV + "Петров").encode() + b"\xd0",
     ["1:1: warning: " + unconvertible("UTF-8", 1),
      '5:1: warning: the name line has only 1 word: roster stores surname "", first name "", '
      'patronymic "Петров\\xD0"',
      '5:7: warning: the text ends inside a character: "\\xD0" at its end begins a character '
      'that is not there; delete it',
      "5:8: warning: the file ends after the name line of student 2; roster reads its course, "
      "group and grades as 0"], reads(2, 4), 0),
    ("UTF-16 LE, judged as converted", b"\xff\xfe" + IVANOV.replace(" ", "  ", 1).encode("utf-16-le"),
     ["1:1: warning: the file is UTF-16 LE, not Windows-1251: roster would read each character "
      "as two bytes; " + CONVERTED, "1:1: " + REPLACES % "UTF-16 LE",
      '1:8: warning: the name line has two spaces in a row: roster stores surname "Иванов", '
      'first name "", patronymic "Иван Иванович"; remove one of the two'], reads(1, 2), 0),
    ("UTF-16 BE", b"\xfe\xff" + IVANOV.encode("utf-16-be"),
     ["1:1: warning: the file is UTF-16 BE, not Windows-1251: roster would read each character "
      "as two bytes; " + CONVERTED, "1:1: " + REPLACES % "UTF-16 BE"], reads(1, 1), 0),
    ("UTF-16 with a letter that Windows-1251 lacks",
     b"\xff\xfe" + "Әлиев Ерлан Серикович\r\n2\r\n21\r\n5 4 5 3 4\r\n".encode("utf-16-le"),
     ["1:1: warning: " + unconvertible("UTF-16 LE", 1),
      '1:1: warning: "Ә" (U+04D8): Windows-1251 has no such character; replace it with one '
      'that it has'], reads(1, 2), 0),
]


# Files with several mistakes that have nothing to do with each other: each is found
# once, at its own line, in the order of the file, and roster's stop is the first.
SEVERAL = [
    ("a missing grade, a Cyrillic о among grades and a blank line at the end",
     cp(IVANOV.replace(" 4\r", "\r") + PETROV.replace("3 3 3 3 3", "4 3 о 4 3") + IVANOV + "\r\n"),
     ['4:8: error: 1 grade is missing at the end of this line: student 1 has 4 of 5; roster '
      'takes the first word of the next line, "Петров", as grade 5; add the missing grade',
      '5:1: note: here roster reads "Петров" as grade 5, which is not a number',
      '8:5: error: grade 3 of student 2 is not a number: "о"',
      '8:5: note: "о" is the Cyrillic letter U+043E CYRILLIC SMALL LETTER O, which looks like '
      'the digit 0; type 0 instead of "о"',
      "13:1: warning: the file ends with 1 blank line; roster reads it as one more student, with "
      "empty names and zeros; delete it"], stops("grade 5, line 5", 2, 1), 1),
    ("a missing grade, and an empty line right after it",
     cp(IVANOV.replace(" 4\r", "\r") + "\r\n" + PETROV),
     ['4:8: error: 1 grade is missing at the end of this line: student 1 has 4 of 5; roster '
      'takes the first word of the next line, "Петров", as grade 5; add the missing grade',
      '6:1: note: here roster reads "Петров" as grade 5, which is not a number',
      '5:1: error: 1 empty line before the name line of student 2: roster reads it as the name '
      'line, and the name line as the course, "Петров", which is not a number; delete the '
      'empty line', "6:1: note: here roster reads the course of student 2"],
     stops("grade 5, line 6", 2), 1),
    ("three typos",
     cp(IVANOV.replace("\n2\r", "\n2l\r") + PETROV.replace("3 3 3 3 3", "3,3,3,3,3") +
        IVANOV.replace(" ", "  ", 1)),
     ['2:1: error: the course of student 1 is not a number: "2l"',
      '2:2: note: "l" is the Latin letter U+006C LATIN SMALL LETTER L, which looks like the '
      'digit 1; type 21 instead of "2l"',
      '8:1: error: grade 1 of student 2 is not a number: "3,3,3,3,3"',
      '8:2: note: only spaces separate numbers, not commas or semicolons: type "3 3 3 3 3"',
      '9:8: warning: the name line has two spaces in a row: roster stores surname "Иванов", '
      'first name "", patronymic "Иван Иванович"; remove one of the two'],
     stops("the course, line 2", 2, 1), 1),
    ("an empty line, a malformed group and a long surname",
     cp(IVANOV + "\r\n" + PETROV.replace("\n11\r", "\n1a\r") +
        IVANOV.replace("Иванов", "Константинопольский-Задунайский", 1)),
     ['5:1: error: 1 empty line before the name line of student 2: roster reads it as the name '
      'line, and the name line as the course, "Петров", which is not a number; delete the '
      'empty line', "6:1: note: here roster reads the course of student 2",
      '8:1: error: the group of student 2 is not a number: "1a"',
      '10:1: warning: the surname is 31 characters long; roster keeps its first 30: '
      '"Константинопольский-Задунайски"'], stops("the course, line 6", 2, 1, student=2), 1),
]


class Findings(unittest.TestCase):
    def test_each_kind_of_finding(self):
        for name, data, findings, summary, status in FINDINGS:
            with self.subTest(name):
                code, lines = check(data)
                self.assertEqual(lines, ["input.txt:" + f for f in findings] +
                                 ["input.txt: " + summary])
                self.assertEqual(code, status)

    def test_every_mistake_in_one_run(self):
        for name, data, findings, summary, status in SEVERAL:
            with self.subTest(name):
                self.assertEqual(check(data), (status, ["input.txt:" + f for f in findings] +
                                               ["input.txt: " + summary]))

    def test_what_a_mended_student_hides_is_said_in_the_same_run_as_the_next_run_says_it(self):
        # A student that lacks grades, with empty lines behind it: once the grades are
        # added, roster reads the first empty line as the next name line.
        for index in range(20 if CHECK.windows else 150):
            data, mended = roster_gen.missing_grades(random.Random("missing-grades-%d" % index))
            with self.subTest(index=index):
                code, first = check(data)
                again, second = check(mended)
                self.assertEqual((code, again), (1, 1))
                self.assertRegex(first[0], r"grades? (is|are) missing at the end of this line")
                self.assertRegex(first[2], r"empty lines? before the name line")
                self.assertEqual(first[2:-1], second[:-1])

    def test_a_real_roster_has_no_finding_and_as_utf8_only_that_it_is_utf8(self):
        with open(os.path.join(ROOT, "examples", "input.txt"), "rb") as f:
            example = f.read()
        self.assertEqual(check(example), (0, ["input.txt: " + reads(25)]))
        self.assertEqual(check(example.decode("cp1251").encode("utf-8")), (0, [
            "input.txt:1:1: warning: " + UTF8_ADVICE, "input.txt:1:1: " + REPLACES % "UTF-8",
            "input.txt: " + reads(25, 1)]))

    def test_a_kind_that_repeats_is_shown_ten_times_unless_all_are_asked_for(self):
        # 14 doubled spaces, then a malformed course: the note that counts the rest
        # comes after every finding, so that the lines keep the order of the file.
        roster = cp(IVANOV.replace(" ", "  ", 1) * 14 + IVANOV.replace("\n2\r", "\nx\r"))
        for env, note in ((ENGLISH, "note: (and 4 more like the one at line 37; --all shows "
                                    "every one)"),
                          (RUSSIAN, "примечание: (и ещё 4 таких же, как в строке 37; --all "
                                    "покажет все)")):
            with self.subTest(env=env):
                code, lines = check(roster, env=env)
                self.assertEqual(code, 1)
                self.assertEqual([line.split(": ")[0] for line in lines],
                                 ["input.txt:%d:8" % (1 + 4 * i) for i in range(10)] +
                                 ["input.txt:58:1", "input.txt", "input.txt"])
                self.assertEqual(lines[-2], "input.txt: " + note)
        code, lines = check(roster, ["--all"])
        self.assertEqual([line.split(": ")[0] for line in lines],
                         ["input.txt:%d:8" % (1 + 4 * i) for i in range(14)] +
                         ["input.txt:58:1", "input.txt"])

    def test_the_summary_in_each_language(self):
        cases = [(cp(IVANOV), "1 student, 0 errors, 0 warnings", "1 студент, 0 ошибок, 0 предупреждений"),
                 (cp(IVANOV * 3 + " " + IVANOV), "4 students, 0 errors, 1 warning",
                  "4 студента, 0 ошибок, 1 предупреждение"),
                 (cp(IVANOV * 24 + IVANOV.replace("\n2\r", "\nx\r")),
                  'roster stops with "Invalid numeric input" at student 25 (the course, line 98), '
                  "after 24 students; 1 error, 0 warnings",
                  "roster остановится с сообщением \"Invalid numeric input\" на студенте 25 "
                  "(курс, строка 98), после 24 студентов; 1 ошибка, 0 предупреждений"),
                 (cp(IVANOV * 21 + IVANOV.replace("\n2\r", "\nx\r")),
                  'roster stops with "Invalid numeric input" at student 22 (the course, line 86), '
                  "after 21 students; 1 error, 0 warnings",
                  "roster остановится с сообщением \"Invalid numeric input\" на студенте 22 "
                  "(курс, строка 86), после 21 студента; 1 ошибка, 0 предупреждений")]
        posix = {"LC_ALL": "POSIX", "LANGUAGE": "ru"}  # the C locale by its other name
        for data, english, russian in cases:
            with self.subTest(english):
                self.assertEqual(check(data)[1][-1], "input.txt: " + english)
                self.assertEqual(check(data, env=posix)[1][-1], "input.txt: " + english)
                self.assertEqual(check(data, env=RUSSIAN)[1][-1], "input.txt: " + russian)


class CommandLine(unittest.TestCase):
    def test_a_file_named_on_the_command_line_instead_of_input_txt(self):
        code, out, _ = run(["rosters/group 21.txt"], input_txt=b"not read",
                           named={"rosters/group 21.txt": cp(IVANOV)})
        self.assertEqual((code, out), (0, b"rosters/group 21.txt: 1 student, 0 errors, 0 warnings\n"))

    def test_files_that_cannot_be_read(self):
        code, out, _ = run()
        self.assertEqual((code, out.decode().splitlines()), (1, [
            'input.txt: error: there is no such file; roster stops with "File not found"',
            'input.txt: roster stops with "File not found" at once; 1 error, 0 warnings']))
        result = CHECK.run(stdin="null", stdout="pipe",
                           setup=lambda work: os.mkdir(os.path.join(work, "input.txt")))
        self.assertEqual((result.code, result.out.decode().splitlines()[0]), (1, (
            'input.txt: error: it is a directory, not a file; roster stops with '
            '"File access denied"')))

    @unittest.skipIf(CHECK.windows, "a pipe's bytes are kept where TMPDIR says")
    def test_a_pipe_that_roster_check_cannot_keep_is_said_in_the_systems_words(self):
        # roster-check keeps a pipe's bytes in a scratch file to read them twice: where
        # none can be made, or the bytes do not fit, it says so and not what roster does.
        cases = [("no scratch folder", {"TMPDIR": "/nonexistent"}, None, errno.ENOENT,
                  "it cannot be read a second time, and no scratch file can be made to keep "
                  "its bytes: ",
                  "файл нельзя прочитать второй раз, а временный файл для его байтов создать "
                  "не удалось: "),
                 ("a scratch file too large", {}, {resource.RLIMIT_FSIZE: 1 << 16}, errno.EFBIG,
                  "the file cannot be read a second time, as roster-check reads it to tell "
                  "what it is and then to judge it: ",
                  "файл нельзя прочитать второй раз, а roster-check читает его дважды — чтобы "
                  "понять, что это за файл, и чтобы проверить его: ")]
        for name, env, limits, number, english, russian in cases:
            for language, said, summary in (
                    ("", english, "roster-check cannot tell what roster will make of it; 1 "
                                  "error, 0 warnings"),
                    ("ru", russian, "roster-check не может сказать, что roster сделает с этим "
                                    "файлом; 1 ошибка, 0 предупреждений")):
                with self.subTest(name, language=language or "en"):
                    done = subprocess.run(
                        CHECK.command(args=["/dev/stdin"]), input=cp(IVANOV * 2000),
                        capture_output=True, timeout=TIMEOUT,
                        env=CHECK.environment(dict(RUSSIAN if language else ENGLISH, **env)),
                        preexec_fn=lambda: [resource.setrlimit(what, (value, value))
                                            for what, value in (limits or {}).items()])
                    error = "ошибка" if language else "error"
                    self.assertEqual((done.returncode, done.stdout.decode().splitlines()), (1, [
                        "/dev/stdin: %s: %s%s" % (error, said, system_words(number, language)),
                        "/dev/stdin: " + summary]))

    @unittest.skipIf(CHECK.windows, "/dev/zero and a pipe's end are POSIX ones")
    def test_a_device_and_an_endless_pipe_end_at_once_within_bounds(self):
        # A device gives no file to judge; of a pipe, no more than 64 MiB are kept.
        # The limits show the bounds: a file-size limit above the 64 MiB, and for the
        # address space, less than the pipe gives.
        limits = {resource.RLIMIT_FSIZE: 65 << 20}
        if not CHECK.sanitized:
            limits[resource.RLIMIT_AS] = 48 << 20
        device = ("it is a device, not a file; roster-check judges files and pipes only",
                  "это устройство, а не файл; программа roster-check проверяет только файлы и "
                  "каналы")
        endless = ("the file cannot be read a second time, as roster-check reads it to tell "
                   "what it is and then to judge it: roster-check keeps at most 64 MiB of a "
                   "pipe, and this one holds more; save its text to a file and check that file",
                   "файл нельзя прочитать второй раз, а roster-check читает его дважды — чтобы "
                   "понять, что это за файл, и чтобы проверить его: программа roster-check "
                   "хранит из канала не больше 64 МиБ, а в этом канале больше; сохраните его "
                   "текст в файл и проверьте этот файл")
        summary = ("roster-check cannot tell what roster will make of it; 1 error, 0 warnings",
                   "roster-check не может сказать, что roster сделает с этим файлом; 1 ошибка, 0 "
                   "предупреждений")
        for name, args, stdin, said in (("/dev/zero", ["/dev/zero"], None, device),
                                        ("a terminal", ["/dev/stdin"], "terminal", device),
                                        ("an endless pipe", ["/dev/stdin"], "endless", endless)):
            for language, env in ((0, ENGLISH), (1, RUSSIAN)):
                with self.subTest(name, language=("en", "ru")[language]):
                    code, lines = self.run_on(args, stdin, env, limits)
                    error = ("error", "ошибка")[language]
                    self.assertEqual((code, lines), (1, [
                        "%s: %s: %s" % (args[0], error, said[language]),
                        "%s: %s" % (args[0], summary[language])]))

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

    # Each wrong command line, and what it is told in English and in Russian.
    WRONG_USE = [
        (["--frobnicate"], "unknown option '--frobnicate'", "неизвестный параметр «--frobnicate»"),
        (["-x"], "unknown option '-x'", "неизвестный параметр «-x»"),
        (["a.txt", "b.txt"], "one FILE at most", "можно указать только один ФАЙЛ"),
        (["--to-cp1251", "a.txt"], "--to-cp1251 takes a SOURCE and a TARGET",
         "после --to-cp1251 нужно указать ИСХОДНЫЙ и НОВЫЙ файлы"),
        (["--from-csv", "a.csv"], "--from-csv takes a TABLE and a TARGET",
         "после --from-csv нужно указать ТАБЛИЦУ и НОВЫЙ файл"),
        (["--from-table", "a.csv", "b", "c"], "--from-table takes a TABLE and a TARGET",
         "после --from-table нужно указать ТАБЛИЦУ и НОВЫЙ файл"),
        (["--to-csv", "a.txt"], "--to-csv takes a SOURCE and a TABLE",
         "после --to-csv нужно указать ИСХОДНЫЙ файл и ТАБЛИЦУ"),
        (["--to-cp1251", "--to-csv", "a.txt", "b.txt"],
         "one of --to-cp1251, --from-table and --to-csv at a time",
         "можно указать только одно из --to-cp1251, --from-table и --to-csv"),
        (["--from-csv", "--replace", "a.csv", "b.txt"], "--replace goes with --to-csv alone",
         "--replace указывают только вместе с --to-csv"),
        (["--guide", "a.txt"], "--guide takes nothing else",
         "после --guide ничего указывать не нужно"),
    ]

    def test_help_version_and_wrong_use(self):
        self.assertEqual(run(["--version"])[:2], (0, b"roster-check 1.0\n"))
        for env, usage in ((ENGLISH, "Usage: roster-check [--all] [FILE]\n"),
                           (RUSSIAN, "Запуск: roster-check [--all] [ФАЙЛ]\n")):
            with self.subTest(env=env):
                code, out, err = run(["--help"], env=env)
                self.assertEqual((code, err), (0, b""))
                self.assertTrue(out.decode().startswith(usage), out)
        for wrong, english, russian in self.WRONG_USE:
            for env, said, try_help in ((ENGLISH, english, "Try 'roster-check --help' for more "
                                         "information."),
                                        (RUSSIAN, russian, "По команде «roster-check --help» "
                                         "можно получить дополнительную информацию.")):
                with self.subTest(wrong=wrong, said=said):
                    self.assertEqual(run(wrong, env=env)[:3], (2, b"", (
                        "roster-check: %s\n%s\n" % (said, try_help)).encode()))

    def test_an_option_like_name_after_two_dashes(self):
        code, out, _ = run(["--", "-x.txt"], named={"-x.txt": cp(IVANOV)})
        self.assertEqual((code, out), (0, b"-x.txt: 1 student, 0 errors, 0 warnings\n"))
        # and the command that converts it keeps it a name
        code, out, _ = run(["--", "-x.txt"], named={"-x.txt": IVANOV.encode()})
        self.assertIn(b"converted with: roster-check --to-cp1251 -- -x.txt input.txt\n", out)


def hint_command(lines):
    """The command that the UTF-8 finding tells the person to type."""
    for line in lines:
        if "converted with: " in line:
            return line.split("converted with: ", 1)[1]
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
            first = done.out.decode().splitlines()[0]
            self.assertIn("one student a row, while roster reads four lines a student: make "
                          "input.txt from the table with: ", first)
            self.type_into_the_shell(first.split("with: ", 1)[1], work, CHECK)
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
        """As a person types it: into sh, or into cmd under Wine (a batch file of the
        one line, with the program's folder on cmd's PATH when the runner has it)."""
        if not CHECK.windows:
            done = subprocess.run(["sh", "-c", command], cwd=work, env=runner.env,
                                  capture_output=True, timeout=TIMEOUT)
        else:
            with open(os.path.join(work, "hint.cmd"), "w") as f:
                f.write("@" + command + "\r\n")
            done = runner.run_command(CHECK.emulator + ["cmd", "/c", "hint.cmd"], cwd=work,
                                      env=runner.env, timeout=TIMEOUT)
        if done.returncode != 0:
            raise AssertionError("%s: %r %r" % (command, done.stdout, done.stderr))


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
                self.assertEqual((code, lines), (0, ["utf8.txt: converted to Windows-1251 in input.txt"]))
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
                self.assertEqual((code, lines), (0, ["input.txt: converted to Windows-1251 in "
                                                     + target]))
                self.assertEqual((set(left), left["input.txt"]), ({"input.txt"}, cp(IVANOV)))

    def test_a_character_that_windows_1251_lacks_is_refused_and_nothing_is_written(self):
        old = cp(PETROV)
        text = "Әлиев Ерлан\r\nЖұмабек Ғалым\r\n"
        code, lines, left = convert("kz.txt", "input.txt", {"kz.txt": text.encode(), "input.txt": old})
        lacks = ": Windows-1251 has no such character; replace it with one that it has"
        self.assertEqual((code, lines), (1, [
            'kz.txt:1:1: error: "Ә" (U+04D8)' + lacks,
            'kz.txt:2:2: error: "ұ" (U+04B1)' + lacks,
            'kz.txt:2:9: error: "Ғ" (U+0492)' + lacks,
            "kz.txt: not converted, 3 errors; input.txt is left as it was"]))
        self.assertEqual(left, {"kz.txt": text.encode(), "input.txt": old})

    def test_what_cannot_be_converted_is_shown_as_the_check_shows_it(self):
        rows = [
            ("\u0085", '"\\u0085" (U+0085 NEXT LINE) shows as nothing, and Windows-1251 has no '
             "such character; delete it"),
            ("\u2028", '"\\u2028" (U+2028 LINE SEPARATOR) shows as nothing'),
            ("\u202e", '"\\u202E" (U+202E RIGHT-TO-LEFT OVERRIDE) shows as nothing'),
            ("\ufeff", '"\\uFEFF" (U+FEFF ZERO WIDTH NO-BREAK SPACE) shows as nothing'),
            ("\u0301", '"\\u0301" (U+0301) shows as nothing'),
            ("\u2003", '"\\u2003" (U+2003 EM SPACE) is not a plain space, and Windows-1251 has '
             "no such character; type a plain space instead"),
        ]
        for character, shown in rows:
            with self.subTest(shown):
                text = ("Иванов И" + character + "ван\r\n").encode()
                code, lines, _ = convert("in.txt", "out.txt", {"in.txt": text})
                self.assertEqual(code, 1)
                self.assertTrue(lines[0].startswith("in.txt:1:9: error: " + shown), lines[0])
                check_code, found = check(text)
                self.assertIn("input.txt:1:9: warning: " + lines[0][len("in.txt:1:9: error: "):],
                              found)

    def test_bytes_that_are_no_utf8_are_refused(self):
        code, lines, left = convert("old.txt", "input.txt", {"old.txt": cp(IVANOV)})
        self.assertEqual((code, lines), (1, [
            'old.txt:1:1: error: the bytes "\\xC8" here are not valid UTF-8, and the file starts '
            "with no UTF-16 byte-order mark, so it is not converted: a file in Windows-1251 "
            "already needs no conversion (roster-check tells what roster makes of it); in a "
            "UTF-8 file, retype the character that stands here",
            "old.txt: not converted, 1 error; input.txt is not created"]))
        self.assertEqual(set(left), {"old.txt"})

    def test_utf16_becomes_windows_1251(self):
        text = "Иванов Иван Иванович\r\n2\n21\r\n5 4 5 3 4 \U0001F600"
        for name, encoded in (("LE", b"\xff\xfe" + text.encode("utf-16-le")),
                              ("BE", b"\xfe\xff" + text.encode("utf-16-be"))):
            with self.subTest(name):
                code, lines, left = convert("u16.txt", "input.txt", {"u16.txt": encoded})
                self.assertEqual((code, lines[0]), (1, 'u16.txt:4:11: error: "\U0001F600" '
                                 "(U+1F600): Windows-1251 has no such character; replace it with "
                                 "one that it has"))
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
                self.assertTrue(lines[0].startswith("cut.txt:%s: error: the text ends inside a "
                                                    "character" % where), lines[0])
                self.assertEqual(left, {"cut.txt": text, "input.txt": old})
                _, found = check(text)
                self.assertIn("cannot be converted", found[0])
                self.assertNotIn("--to-cp1251", found[0])

    @unittest.skipIf(CHECK.under_emulator, "a size limit on the process is a POSIX one")
    def test_a_failed_write_ends_the_conversion_at_once_in_the_systems_words(self):
        # An endless source: only the failed write can end it.
        limit = {resource.RLIMIT_FSIZE: 1 << 20}
        for env, language, summary in (
                (ENGLISH, "", "/dev/zero: not converted, 1 error; t.txt is not created"),
                (RUSSIAN, "ru", "/dev/zero: не перекодирован, 1 ошибка; t.txt не создан")):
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
                 "it"),
                *[("the device name %s (Windows)" % name, lambda w: None, name,
                   name + ": error: it is a device, not a file; nothing is written to it")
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


# A roster of this many warnings fills more than a pipe holds, all of them shown.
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
        converted = "roster-check: t.txt was written all the same"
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
        self.assertEqual((code, out, err),
                         (0, b"input.txt: 400000 students, 0 errors, 0 warnings\n", b""))

    def test_a_long_line_needs_room_for_the_line(self):
        roster = b"S" * (8 << 20) + cp(" Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n")
        code, out, _ = run(input_txt=roster, limits={resource.RLIMIT_AS: 64 << 20})
        self.assertEqual(code, 0)
        self.assertIn(b"the surname is 8388608 characters long", out)
        code, out, err = run(input_txt=roster, limits={resource.RLIMIT_AS: 8 << 20})
        self.assertEqual((code, out.decode().splitlines(), err), (1, [
            'input.txt: error: out of memory; roster stops with "Out of memory" too',
            'input.txt: roster stops with "Out of memory"'], b""))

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
CHECK_STOP = re.compile(r'^input\.txt: roster stops with "[^"]*" at (?:the first student|student '
                        r'\d+) \((?:the )?(course|group|grade)\b')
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
    done = CHECK.run(stdin="null", stdout="pipe", work=directory, env=ENGLISH)
    lines = done.out.decode().splitlines()
    if done.code == 0:
        return 0, int(CHECK_SUMMARY.match(lines[-1]).group(1))
    stop = CHECK_STOP.match(lines[-1])
    return done.code, stop.group(1) if stop else lines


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


PROMPT = "Press Enter to close this window."


@unittest.skipUnless(CHECK.under_emulator, "a Windows console: Wine makes one of a terminal")
class Console(unittest.TestCase):
    """On a console, quoted names show as the letters they are, whatever the
    console's code page: roster-check writes a console's text as UTF-16. Only in a
    console window of its own, as after a double click, with both its standard input
    and its output there, it waits for Enter before the window closes."""

    def test_it_waits_for_enter_only_where_a_person_started_it(self):
        said = 'roster stores surname "Иванов", first name "", patronymic "Иван"'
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

    def test_a_text_longer_than_a_console_takes_at_once_shows_whole(self):
        # 300 warnings of some 120 characters: several pieces of the console's writes.
        with tempfile.TemporaryDirectory(prefix="roster-console-") as work:
            files({"input.txt": cp(IVANOV.replace(" ", "  ", 1)) * 300})(work)
            with CHECK.on_terminal(work, command=CHECK.command(args=["--all"]), keyboard="terminal",
                                   stderr=subprocess.DEVNULL) as terminal:
                screen = self.read_until(terminal, lambda shown: PROMPT in shown)
                terminal.type(b"\r")
                code = terminal.wait(timeout=TIMEOUT)
        self.assertEqual(code, 0)
        for line in ('input.txt:1:8: warning: the name line has two spaces in a row',
                     'input.txt:1197:8: warning: the name line has two spaces in a row',
                     "input.txt: 300 students, 0 errors, 300 warnings" + PROMPT):
            self.assertTrue(line in screen, line)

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
