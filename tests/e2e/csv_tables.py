"""The tables of the table commands' end-to-end tests (test_csv.py), defined once: the
spreadsheets' CSV as people and spreadsheets save it, the rosters that the tables stand
for, and tables and rosters made at random from a seed. scripts/compare-builds.py runs
roster-check's --from-csv and --to-csv over the same ones. Nothing here depends on a
build."""

import os

import roster_run

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "table")

# Her list as Excel (openpyxl), LibreOffice Calc and their CSV save it
# (tests/fixtures/table/make_fixtures.py), each of the same three students.
HER_TABLES = [("her-table.xlsx", "workbook"), ("her-table-libreoffice.xlsx", "workbook"),
              ("her-table.ods", "workbook"), ("her-table-cp1251.csv", "csv"),
              ("her-table-utf8.csv", "csv")]


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()

HEADER_RU = "Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5"
HEADER_EN = ("Surname;First name;Patronymic;Course;Group;Grade 1;Grade 2;Grade 3;Grade 4;"
             "Grade 5")
STUDENTS = [
    roster_run.Student("Иванов".encode("cp1251"), "Иван".encode("cp1251"),
                       "Иванович".encode("cp1251"), 1, 11, (5, 4, 5, 3, 4)),
    roster_run.Student("Петрова".encode("cp1251"), "Анна".encode("cp1251"),
                       "Сергеевна".encode("cp1251"), 2, 21, (5, 5, 5, 5, 5)),
]


def row_cells(student, layout):
    names = [student.surname, student.first, student.patronymic]
    names = [b" ".join(names)] if layout == 8 else names
    return ([n.decode("cp1251") for n in names] + [str(student.course), str(student.group)] +
            [str(g) for g in student.grades])


def layout_tables():
    """The STUDENTS' table in every layout, separator and encoding, with a header now and
    then in either language, and LF or CR LF: (what it is, the table's bytes)."""
    made = []
    cases = [(layout, separator, encoding) for layout in (10, 8)
             for separator in (";", ",", "\t") for encoding in ("cp1251", "utf-8", "utf-8-sig")]
    for i, (layout, separator, encoding) in enumerate(cases):
        header = [None, HEADER_RU, HEADER_EN][i % 3]
        if header and layout == 8:
            header = header.replace("Фамилия;Имя;Отчество", "ФИО").replace(
                "Surname;First name;Patronymic", "Full name")
        end = "\n" if i % 2 else "\r\n"
        rows = ([header.replace(";", separator)] if header else []) + [
            separator.join(row_cells(s, layout)) for s in STUDENTS]
        table = "".join(row + end for row in rows).encode(encoding)
        made.append((dict(layout=layout, separator=separator, encoding=encoding,
                          header=bool(header), end=end), table))
    return made


# A table as Excel writes one on a Russian Windows: Windows-1251, ";", a header in
# Russian, rows of empty cells that a range once used, a name with the separator in
# quotes.
EXCEL_TABLE = (HEADER_RU + "\r\n" + "Иванов;Иван;Иванович;1;11;5;4;5;3;4\r\n"
               + "\"Петрова;Вторая\";Анна;Сергеевна;2;21;5;5;5;5;5\r\n"
               + ";;;;;;;;;\r\n" * 3).encode("cp1251")

# A table with one problem a row, and the cell that each finding must name.
PROBLEMS = [
    ("Иванов;Иван Петр;Иванович;1;11;5;4;5;3;4", "B2"),
    ("Константинопольский-Задунайский;Иван;Иванович;1;11;5;4;5;3;4", "A3"),
    ("Иванов;Иван;Иванович;1;11;5,0;4;5;3;4", "F4"),
    ("Иванов;Иван;Иванович;пять;11;5;4;5;3;4", "D5"),
    ("Иванов;Иван;Иванович;1;11;5;4;5;3;", "J6"),
    ("Иванов;Иван;Иванович;1;11;5;о;5;3;4", "G7"),
    ("Иванов;Иван;Иванович;1;300;5;4;5;3;4", "E8"),
    ("Иванов;Иван;Иванович;1;11;5;4;5;3", "J9"),  # under a header, a cell it lacks is empty
    ("\"Иванов\nПетров\";Иван;Иванович;1;11;5;4;5;3;4", "A10"),
    ("Әлиев;Иван;Иванович;1;11;5;4;5;3;4", "A11"),
]
PROBLEMS_TABLE = (HEADER_RU + "\r\n" + "".join(row + "\r\n" for row, _ in PROBLEMS)).encode()

# A row with three problems, told in the user's language.
LANGUAGE_TABLE = "Иванов;Иван Петр;Иванович;1;11;5,0;4;5;3;\r\n".encode("cp1251")

# Text that no spreadsheet writes as CSV, which the import refuses.
REFUSED_TABLES = [("UTF-16", "Иванов;Иван\r\n".encode("utf-16")),
                  ("a mark on Windows-1251", b"\xef\xbb\xbf" + "Иванов".encode("cp1251")),
                  ("no student", (HEADER_RU + "\r\n;;;;;;;;;\r\n").encode())]

# A roster that roster stops on, which the export refuses.
BAD_ROSTER = "Иванов Иван Иванович\r\nвторой\r\n11\r\n5 4 5 3 4\r\n".encode("cp1251")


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
