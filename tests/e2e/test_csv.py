"""End-to-end tests of roster-check's table commands: --from-csv, a spreadsheet's CSV
into input.txt, and --to-csv, input.txt into a CSV that a spreadsheet opens.

ROSTER_CHECK_EXE is roster-check; the variables of roster_run.from_environment()
give the roster of the same build and how to run both. ROSTER_CSV_RUNS is how many
generated rosters and tables go through the programs (fewer where each run costs
more).
"""

import concurrent.futures
import os
import random
import tempfile
import unittest

import roster_run

ROSTER = roster_run.from_environment()
CHECK = roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], emulator=ROSTER.emulator,
                          host=ROSTER.host, sanitized=ROSTER.sanitized, reports_on_stderr=False)
RUNS = int(os.environ.get("ROSTER_CSV_RUNS", "2000"))
ENGLISH = {"LC_ALL": "C"}
RUSSIAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "ru_RU.UTF-8"}

HEADER_RU = "Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5"
HEADER_EN = ("Surname;First name;Patronymic;Course;Group;Grade 1;Grade 2;Grade 3;Grade 4;"
             "Grade 5")
STUDENTS = [
    roster_run.Student("Иванов".encode("cp1251"), "Иван".encode("cp1251"),
                       "Иванович".encode("cp1251"), 1, 11, (5, 4, 5, 3, 4)),
    roster_run.Student("Петрова".encode("cp1251"), "Анна".encode("cp1251"),
                       "Сергеевна".encode("cp1251"), 2, 21, (5, 5, 5, 5, 5)),
]


def command(option, source, target, named, env=ENGLISH, work=None):
    """roster-check OPTION SOURCE TARGET in a directory holding the files named; returns
    (exit code, output lines, {name: bytes} of every file left in the directory)."""
    with tempfile.TemporaryDirectory(prefix="roster-csv-") as fresh:
        work = work or fresh
        for name, data in named.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        result = CHECK.run(stdin="null", stdout="pipe", args=[option, source, target],
                           work=work, env=env)
        left = {}
        for name in os.listdir(work):
            if os.path.isfile(os.path.join(work, name)):
                with open(os.path.join(work, name), "rb") as f:
                    left[name] = f.read()
    if result.err:
        raise AssertionError("standard error: %r" % result.err)
    return result.code, result.out.decode().splitlines(), left


def row_cells(student, layout):
    names = [student.surname, student.first, student.patronymic]
    names = [b" ".join(names)] if layout == 8 else names
    return ([n.decode("cp1251") for n in names] + [str(student.course), str(student.group)] +
            [str(g) for g in student.grades])


class Layouts(unittest.TestCase):
    def test_every_layout_separator_and_encoding(self):
        roster = roster_run.roster_file(STUDENTS)
        cases = [(layout, separator, encoding) for layout in (10, 8)
                 for separator in (";", ",", "\t") for encoding in ("cp1251", "utf-8", "utf-8-sig")]
        for i, (layout, separator, encoding) in enumerate(cases):
            # A header now and then, in either language, and LF or CR LF.
            header = [None, HEADER_RU, HEADER_EN][i % 3]
            if header and layout == 8:
                header = header.replace("Фамилия;Имя;Отчество", "ФИО").replace(
                    "Surname;First name;Patronymic", "Full name")
            end = "\n" if i % 2 else "\r\n"
            rows = ([header.replace(";", separator)] if header else []) + [
                separator.join(row_cells(s, layout)) for s in STUDENTS]
            table = "".join(row + end for row in rows).encode(encoding)
            with self.subTest(layout=layout, separator=separator, encoding=encoding,
                              header=bool(header), end=end):
                code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                            {"class.csv": table})
                self.assertEqual((code, lines), (0, ["class.csv: 2 students written to input.txt"]))
                self.assertEqual(left["input.txt"], roster.replace(b"\r\n", end.encode()))

    def test_a_table_as_excel_writes_one_on_a_russian_windows(self):
        # Windows-1251, ";", a header in Russian, rows of empty cells that a range once
        # used, a name with the separator in quotes.
        table = (HEADER_RU + "\r\n" + "Иванов;Иван;Иванович;1;11;5;4;5;3;4\r\n"
                 + "\"Петрова;Вторая\";Анна;Сергеевна;2;21;5;5;5;5;5\r\n"
                 + ";;;;;;;;;\r\n" * 3).encode("cp1251")
        code, lines, left = command("--from-csv", "class.csv", "input.txt", {"class.csv": table})
        self.assertEqual((code, lines), (0, ["class.csv: 2 students written to input.txt"]))
        self.assertEqual(left["input.txt"], (
            "Иванов Иван Иванович\r\n1\r\n11\r\n5 4 5 3 4\r\n"
            "Петрова;Вторая Анна Сергеевна\r\n2\r\n21\r\n5 5 5 5 5\r\n").encode("cp1251"))
        done = ROSTER.run(left["input.txt"], stdin="null")
        self.assertEqual(done.code, 0)
        self.assertIn("Фамилия:  Петрова;Вторая\r\n".encode("cp1251"), done.out)


# A table with one problem a row, and the cell that each finding must name.
PROBLEMS = [
    ("Иванов;Иван Петр;Иванович;1;11;5;4;5;3;4", "B2"),
    ("Константинопольский-Задунайский;Иван;Иванович;1;11;5;4;5;3;4", "A3"),
    ("Иванов;Иван;Иванович;1;11;5,0;4;5;3;4", "F4"),
    ("Иванов;Иван;Иванович;пять;11;5;4;5;3;4", "D5"),
    ("Иванов;Иван;Иванович;1;11;5;4;5;3;", "J6"),
    ("Иванов;Иван;Иванович;1;11;5;о;5;3;4", "G7"),
    ("Иванов;Иван;Иванович;1;300;5;4;5;3;4", "E8"),
    ("Иванов;Иван;Иванович;1;11;5;4;5;3", "row 9 has 9 cells"),
    ("Иванов;Иван;Иванович;1;11;5;4;5;3;4;5", "row 10 has 11 cells"),
    ("\"Иванов\nПетров\";Иван;Иванович;1;11;5;4;5;3;4", "A11"),
    ("Әлиев;Иван;Иванович;1;11;5;4;5;3;4", "A12"),
]


class Problems(unittest.TestCase):
    def test_each_problem_is_named_by_its_cell_and_nothing_is_written(self):
        table = (HEADER_RU + "\r\n" + "".join(row + "\r\n" for row, _ in PROBLEMS)).encode()
        old = roster_run.roster_file(STUDENTS[:1])
        code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                    {"class.csv": table, "input.txt": old})
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), len(PROBLEMS) + 1, lines)
        for line, (_, named) in zip(lines, PROBLEMS):
            self.assertRegex(line, r"^class\.csv:\d+:\d+: error: ", line)
            self.assertIn(named if named.startswith("row") else "cell %s " % named, line)
        self.assertEqual(lines[-1], "class.csv: nothing written, %d errors; input.txt is left as "
                                    "it was" % len(PROBLEMS))
        self.assertEqual(left, {"class.csv": table, "input.txt": old})

    def test_the_command_speaks_the_users_language(self):
        table = "Иванов;Иван Петр;Иванович;1;11;5,0;4;5;3;\r\n".encode("cp1251")
        english = [
            'class.csv:1:8: error: cell B1 (First name) holds a space: "Иван Петр"; roster would '
            'split the name line there, so keep one word in the cell (join words with "-")',
            'class.csv:1:32: error: cell F1 (Grade 1) holds "5,0", a number with a fraction; '
            'roster reads whole numbers only: write 5',
            "class.csv:1:42: error: cell J1 (Grade 5) is empty; roster needs a whole number from 0 "
            "to 255 there",
            "class.csv: nothing written, 3 errors; input.txt is not created"]
        russian = [
            'class.csv:1:8: ошибка: в ячейке B1 (Имя) есть пробел: "Иван Петр"; roster разделит на '
            'нём строку имени, поэтому оставьте в ячейке одно слово (слова можно соединить через '
            '«-»)',
            'class.csv:1:32: ошибка: в ячейке F1 (Оценка 1) стоит "5,0", число с дробной частью; '
            'roster читает только целые числа: напишите 5',
            "class.csv:1:42: ошибка: ячейка J1 (Оценка 5) пуста, а программе roster нужно в ней "
            "целое число от 0 до 255",
            "class.csv: ничего не записано, 3 ошибки; input.txt не создан"]
        for env, expected in ((ENGLISH, english), (RUSSIAN, russian)):
            with self.subTest(language=env.get("LANG", "C")):
                code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                            {"class.csv": table}, env=env)
                self.assertEqual((code, lines), (1, expected))
                self.assertEqual(set(left), {"class.csv"})

    def test_text_that_no_spreadsheet_writes_is_refused(self):
        for name, table in (("UTF-16", "Иванов;Иван\r\n".encode("utf-16")),
                            ("a mark on Windows-1251", b"\xef\xbb\xbf" + "Иванов".encode("cp1251")),
                            ("no student", (HEADER_RU + "\r\n;;;;;;;;;\r\n").encode())):
            with self.subTest(name):
                code, lines, left = command("--from-csv", "t.csv", "input.txt", {"t.csv": table})
                self.assertEqual((code, len(lines), set(left)), (1, 2, {"t.csv"}), lines)


class Export(unittest.TestCase):
    def test_a_table_that_excel_opens_by_a_double_click(self):
        roster = roster_run.roster_file(STUDENTS)
        for env, header in ((ENGLISH, HEADER_EN), (RUSSIAN, HEADER_RU)):
            with self.subTest(header=header):
                code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                            {"input.txt": roster}, env=env)
                self.assertEqual(code, 0, lines)
                self.assertEqual(left["class.csv"], b"\xef\xbb\xbf" + (
                    header + "\r\nИванов;Иван;Иванович;1;11;5;4;5;3;4\r\n"
                    "Петрова;Анна;Сергеевна;2;21;5;5;5;5;5\r\n").encode())

    def test_a_roster_that_roster_stops_on_is_refused_with_its_findings(self):
        bad = "Иванов Иван Иванович\r\nвторой\r\n11\r\n5 4 5 3 4\r\n".encode("cp1251")
        old = b"\xef\xbb\xbfold"
        code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                    {"input.txt": bad, "class.csv": old})
        self.assertEqual(code, 1)
        self.assertTrue(lines[0].startswith("input.txt:2:1: error: "), lines)
        self.assertEqual(lines[-1], "input.txt: nothing written, 1 error; class.csv is left as it "
                                    "was")
        self.assertEqual(left, {"input.txt": bad, "class.csv": old})

    def test_a_target_that_may_not_be_replaced_is_named_and_nothing_is_written(self):
        table = "Иванов;Иван;Иванович;1;11;5;4;5;3;4\r\n".encode("cp1251")
        with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
            os.mkdir(os.path.join(work, "input.txt"))  # a folder, which no file may replace
            code, lines, _ = command("--from-csv", "class.csv", "input.txt", {"class.csv": table},
                                     work=work)
            self.assertEqual(code, 1)
            self.assertTrue(lines[0].startswith("input.txt: error: "), lines)
            self.assertEqual(sorted(os.listdir(work)), ["class.csv", "input.txt"])

    def test_the_new_file_never_replaces_its_source(self):
        roster = roster_run.roster_file(STUDENTS)
        for option in ("--to-csv", "--from-csv"):
            with self.subTest(option):
                code, lines, left = command(option, "input.txt", "input.txt",
                                            {"input.txt": roster})
                self.assertEqual((code, left), (1, {"input.txt": roster}))


# Generated rosters, each of students as a person means them, written as the import
# writes input.txt: three names, one space between; a number a line, the grades on one.
CYRILLIC = bytes(range(0xC0, 0x100)) + b"\xa8\xb8"
LATIN = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
ODD = b"-'\";,=+@.\xab\xbb\xb9\x96"  # punctuation, and a spreadsheet's formula starts


def name(rng, most):
    letters = CYRILLIC if rng.random() < 0.7 else LATIN
    out = bytes(rng.choice(letters) for _ in range(rng.randint(1, most)))
    if rng.random() < 0.15:
        at = rng.randrange(len(out))
        out = out[:at] + bytes([rng.choice(ODD)]) + out[at + 1:]
    return out


def token(rng, value):
    """A number in a form that roster reads as value."""
    form = rng.random()
    if form < 0.7:
        return str(value)
    if form < 0.8:
        return "0" * rng.randint(1, 3) + str(value)
    if form < 0.9:
        return rng.choice(["$", "x", "0x", "0X"]) + "%X" % value
    return "+" + str(value)


def meant_roster(rng):
    """(students, tokens of their numbers, the bytes of input.txt)."""
    end = rng.choice([b"\r\n", b"\n"])
    students, text = [], b""
    for _ in range(rng.randint(1, 12)):
        values = [rng.randint(0, 255) if rng.random() < 0.2 else rng.randint(1, 5)
                  for _ in range(7)]
        student = roster_run.Student(name(rng, 30), name(rng, 20), name(rng, 20), values[0],
                                     values[1], tuple(values[2:]))
        tokens = [token(rng, v) for v in values]
        students.append((student, tokens))
        text += (b" ".join([student.surname, student.first, student.patronymic]) + end +
                 tokens[0].encode() + end + tokens[1].encode() + end +
                 " ".join(tokens[2:]).encode() + end)
    return students, end, text


def guarded(text):
    """A cell's text as a spreadsheet keeps it: a "'" before what looks like a formula."""
    return "'" + text if text.lstrip("'")[:1] in ("=", "+", "-", "@") else text


def table_of(rng, students, end):
    """The students as a person's spreadsheet might save them: either layout, any of the
    three separators and encodings, a header or none, empty rows, quotes where they
    are needed and now and then where they are not, spaces around numbers."""
    layout = rng.choice([10, 8])
    separator = rng.choice([";", ",", "\t"])
    encoding = rng.choice(["cp1251", "utf-8", "utf-8-sig"])
    header = rng.choice([None, HEADER_RU, HEADER_EN])
    if header and layout == 8:
        header = rng.choice(["ФИО", "Full name", "Ф.И.О."]) + ";Курс;Группа;1;2;3;4;5"
    extra = rng.choice([0, 0, 2])  # empty cells that another row once used

    def cell(text, number):
        if number and rng.random() < 0.2:
            text = " " + text + " "
        text = guarded(text)
        if (any(c in text for c in (separator, '"', "\r", "\n")) or text[:1] == " "
                or text[-1:] == " " or rng.random() < 0.1):
            return '"' + text.replace('"', '""') + '"'
        return text

    rows = [header.replace(";", separator)] if header else []
    for student, tokens in students:
        if rng.random() < 0.1:
            rows.append(separator * (layout - 1 + extra))
        names = [n.decode("cp1251") for n in (student.surname, student.first, student.patronymic)]
        names = [" ".join(names)] if layout == 8 else names
        cells = [cell(n, False) for n in names] + [cell(t, True) for t in tokens]
        rows.append(separator.join(cells + [""] * extra))
    text = end.join(rows) + (end if rng.random() < 0.9 else "")
    return text.encode(encoding)


LABELS = [label.encode("cp1251") for label in (
    "Фамилия:  ", "Имя:      ", "Отчество: ", "Курс:   ", "Группа: ", "Оценки за экзамен: ")]


def meant_output(students):
    """What roster prints for these students read as the person meant them: the count
    line, then each one's block."""
    out = "Прочитано записей: ".encode("cp1251") + b"%d\r\n\r\n" % len(students)
    for s, _ in students:
        values = [s.surname, s.first, s.patronymic, b"%d" % s.course, b"%d" % s.group,
                  b"".join(b"%d " % g for g in s.grades)]
        out += b"".join(label + value + b"\r\n" for label, value in zip(LABELS, values)) + b"\r\n"
    return out


class Generated(unittest.TestCase):
    def round_trip(self, seed):
        """Export, then import: the same input.txt back, byte for byte."""
        rng = random.Random("csv-round-trip-%d" % seed)
        students, _, roster = meant_roster(rng)
        with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(roster)
            out = command("--to-csv", "input.txt", "class.csv", {}, work=work)
            back = command("--from-csv", "class.csv", "back.txt", {}, work=work)
            with open(os.path.join(work, "back.txt"), "rb") as f:
                same = f.read() == roster
        if out[0] != 0 or back[0] != 0 or not same:
            return "roster %d: %r, %r" % (seed, out[1], back[1])
        return None

    def imported(self, seed):
        """A generated table: written as meant, and roster-check finds nothing in it;
        now and then roster itself is run on it."""
        rng = random.Random("csv-table-%d" % seed)
        students, end, roster = meant_roster(rng)
        table = table_of(rng, students, end.decode())
        code, lines, left = command("--from-csv", "class.csv", "input.txt", {"class.csv": table})
        if code != 0 or left.get("input.txt") != roster:
            return "table %d: %r %r" % (seed, table, lines)
        check = CHECK.run(roster, stdin="null", stdout="pipe", env=ENGLISH)
        if check.code != 0 or not check.out.decode().endswith(" 0 errors, 0 warnings\n"):
            return "table %d: roster-check finds %r" % (seed, check.out)
        if seed % 10 == 0:
            done = ROSTER.run(roster, stdin="null")
            if done.code != 0 or done.out != meant_output(students):
                return "table %d: roster prints %r" % (seed, done.out[:200])
        return None

    def test_export_then_import_gives_back_every_roster_byte_for_byte(self):
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            found = [d for d in pool.map(self.round_trip, range(RUNS)) if d]
        self.assertEqual(found[:5], [], "%d of %d rosters differ" % (len(found), RUNS))

    def test_generated_tables_become_the_rosters_they_mean(self):
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            found = [d for d in pool.map(self.imported, range(RUNS // 2)) if d]
        self.assertEqual(found[:5], [], "%d of %d tables" % (len(found), RUNS // 2))


if __name__ == "__main__":
    unittest.main()
