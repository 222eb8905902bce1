"""End-to-end tests of roster-check's table commands: --from-table (or --from-csv), a
spreadsheet's table (a CSV file, an .xlsx, an .ods) into input.txt, and --to-csv,
input.txt into a CSV that a spreadsheet opens.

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

import roster_gen
import roster_run
from messages import LANGUAGES, Said, line, say, shaped
from csv_tables import (BAD_ROSTER, EXCEL_TABLE, HEADER_EN, HEADER_RU, HER_TABLES, LANGUAGE_TABLE,
                        PROBLEMS, PROBLEMS_TABLE, REFUSED_TABLES, STUDENTS, fixture, layout_tables,
                        meant_output, meant_roster, table_of)

ROSTER = roster_run.from_environment()
CHECK = roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], emulator=ROSTER.emulator,
                          host=ROSTER.host, sanitized=ROSTER.sanitized, reports_on_stderr=False)
CHECK.env.update(CHECK.path_with_program())  # the commands given name roster-check alone
RUNS = int(os.environ.get("ROSTER_CSV_RUNS", "2000"))
ENGLISH = {"LC_ALL": "C"}
RUSSIAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "ru_RU.UTF-8"}
ENVIRONMENTS = {"en": ENGLISH, "ru": RUSSIAN}


# The roster that her list (tests/fixtures/table/her-table*) makes.
HER_ROSTER = "".join("%s\r\n1\r\n21\r\n%s\r\n" % (name, grades) for name, grades in (
    ("Абрамова Анна Сергеевна", "5 4 5 5 4"), ("Борисов Илья Петрович", "3 4 4 3 5"),
    ("Ёлкина Мария-Луиза Олеговна", "5 5 5 5 5"))).encode("cp1251")


def listed(*items):
    """The items of a note's list, one after another, as the import says them."""
    said = items[0]
    for item in items[1:]:
        said = Said("ListGoesOn", said, item)
    return said


def command(option, source, target, named, env=ENGLISH, work=None, more=()):
    """roster-check OPTION [MORE...] SOURCE TARGET in a directory holding the files
    named; returns (exit code, output lines, {name: bytes} of every file left in the
    directory)."""
    with tempfile.TemporaryDirectory(prefix="roster-csv-") as fresh:
        work = work or fresh
        for name, data in named.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        result = CHECK.run(stdin="null", stdout="pipe", args=[option, *more, source, target],
                           work=work, env=env)
        left = {}
        for name in os.listdir(work):
            if os.path.isfile(os.path.join(work, name)):
                with open(os.path.join(work, name), "rb") as f:
                    left[name] = f.read()
    if result.err:
        raise AssertionError("standard error: %r" % result.err)
    return result.code, result.out.decode().splitlines(), left


class Layouts(unittest.TestCase):
    def test_every_layout_separator_and_encoding(self):
        roster = roster_run.roster_file(STUDENTS)
        for what, table in layout_tables():
            with self.subTest(**what):
                code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                            {"class.csv": table})
                self.assertEqual((code, lines), (0, [say("en", "Written", "class.csv", 2,
                                                         "input.txt")]))
                self.assertEqual(left["input.txt"], roster.replace(b"\r\n", what["end"].encode()))

    def test_a_table_as_excel_writes_one_on_a_russian_windows(self):
        code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                    {"class.csv": EXCEL_TABLE})
        self.assertEqual((code, lines), (0, [say("en", "Written", "class.csv", 2, "input.txt")]))
        self.assertEqual(left["input.txt"], (
            "Иванов Иван Иванович\r\n1\r\n11\r\n5 4 5 3 4\r\n"
            "Петрова;Вторая Анна Сергеевна\r\n2\r\n21\r\n5 5 5 5 5\r\n").encode("cp1251"))
        done = ROSTER.run(left["input.txt"], stdin="null")
        self.assertEqual(done.code, 0)
        self.assertIn("Фамилия:  Петрова;Вторая\r\n".encode("cp1251"), done.out)


    def test_her_list_as_excel_libreoffice_and_their_csv_save_it(self):
        """Her list (a title row, №, ФИО, a date of birth) as each program saves it: the
        same input.txt from each, and the notes of what is skipped, in either language."""
        roster = HER_ROSTER
        notes = [("note", "RowsAbove", 1, Said("RowItem", 1, "Список группы 21")),
                 ("note", "ColumnsSkipped", 2, listed(Said("ColumnItem", "A", "№"),
                                                      Said("ColumnItem", "C", "Дата рождения")))]
        for name, kind in HER_TABLES:
            for language in LANGUAGES:
                with self.subTest(name, language=language):
                    code, lines, left = command("--from-table", name, "input.txt",
                                                {name: fixture(name)}, env=ENVIRONMENTS[language])
                    sheet = [("note", "SheetRead", "Лист1")] if kind == "workbook" else []
                    self.assertEqual((code, lines), (0, [
                        line(language, name, None, *said) for said in sheet + notes] + [
                        say(language, "Written", name, 3, "input.txt")]))
                    made = left["input.txt"]
                    self.assertEqual(made, roster if kind == "workbook"
                                     else roster.replace(b"\r\n", b"\n"))

    def test_her_table_checked_as_a_roster_becomes_input_txt_as_the_check_says(self):
        """The check of her table gives --from-table on that very file; her table saved as
        input.txt is to be renamed first, by its kind, since the input.txt made of it
        would replace it, and the table command onto itself is refused by any spelling
        with nothing written. The commands given do what they say."""
        kinds = [("her-table.xlsx", None, "Xlsx", "XlsxToRename", "class.xlsx", "\r\n"),
                 ("her-table.ods", None, "Ods", "OdsToRename", "class.ods", "\r\n"),
                 ("her-table-cp1251.csv", "1:1", "TableToConvert", "TableToRename", "class.csv",
                  "\n")]
        for name, where, said, to_rename, renamed, end in kinds:
            made = HER_ROSTER.replace(b"\r\n", end.encode())
            for language in LANGUAGES:
                env = ENVIRONMENTS[language]

                def run(work, *args):
                    done = CHECK.run(stdin="null", stdout="pipe", args=list(args), work=work,
                                     env=env)
                    return done.code, done.out.decode().splitlines()

                def made_by(work, lines):
                    advised = lines[0].rsplit(": roster-check ", 1)[1].split(" ")
                    self.assertEqual(run(work, *advised)[0], 0, lines)
                    with open(os.path.join(work, "input.txt"), "rb") as f:
                        self.assertEqual(f.read(), made)

                with self.subTest(name, language=language):
                    with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
                        with open(os.path.join(work, name), "wb") as f:
                            f.write(fixture(name))
                        code, lines = run(work, name)
                        self.assertEqual((code, lines[0]), (1, line(
                            language, name, where, "error", said,
                            "roster-check --from-table %s input.txt" % name)))
                        made_by(work, lines)
                    with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
                        table = os.path.join(work, "input.txt")
                        with open(table, "wb") as f:
                            f.write(fixture(name))
                        code, lines = run(work)
                        self.assertEqual((code, lines[0]), (1, line(
                            language, "input.txt", where, "error", to_rename,
                            "roster-check --from-table %s input.txt" % renamed)))
                        for target in ("input.txt", "./input.txt"):
                            self.assertEqual(run(work, "--from-table", "input.txt", target), (1, [
                                line(language, target, None, "error", "TargetIsSource"),
                                say(language, "NothingWrittenTargetKept", "input.txt", 1, target)]))
                            with open(table, "rb") as f:
                                self.assertEqual(f.read(), fixture(name))
                            self.assertEqual(os.listdir(work), ["input.txt"])
                        os.rename(table, os.path.join(work, renamed))
                        made_by(work, lines)

    def test_a_table_in_another_code_page_is_refused_naming_it(self):
        for name, page in (("her-table-cp866.csv", "DosTable"), ("her-table-koi8r.csv", "Koi8Table"),
                           ("her-table-mac.csv", "MacTable")):
            with self.subTest(name):
                code, lines, left = command("--from-table", name, "input.txt",
                                            {name: fixture(name)})
                self.assertEqual((code, lines), (1, [
                    line("en", name, None, "error", page),
                    say("en", "NothingWrittenNoTarget", name, 1, "input.txt")]))
                self.assertEqual(set(left), {name})


class Problems(unittest.TestCase):
    def test_each_problem_is_named_by_its_cell_and_nothing_is_written(self):
        table = PROBLEMS_TABLE
        old = roster_run.roster_file(STUDENTS[:1])
        code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                    {"class.csv": table, "input.txt": old})
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), len(PROBLEMS) + 1, lines)
        for line, (_, named) in zip(lines, PROBLEMS):
            self.assertRegex(line, r"^class\.csv:\d+:\d+: error: ", line)
            self.assertIn(named if named.startswith("row") else "cell %s " % named, line)
        self.assertEqual(lines[-1], say("en", "NothingWrittenTargetKept", "class.csv",
                                        len(PROBLEMS), "input.txt"))
        self.assertEqual(left, {"class.csv": table, "input.txt": old})

    def test_the_command_speaks_the_users_language(self):
        table = LANGUAGE_TABLE
        names = lambda column: Said(("SurnameHeading", "FirstNameHeading")[column])
        grade = lambda k: Said("GradeHeading", k)
        findings = [("1:8", "error", "CellNameSpace", "B1", names(1), "Иван Петр", "-"),
                    ("1:32", "error", "CellFractionOfWhole", "F1", grade(1), "5,0", "5"),
                    ("1:42", "error", "CellNumberEmpty", "J1", grade(5))]
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, lines, left = command("--from-csv", "class.csv", "input.txt",
                                            {"class.csv": table}, env=ENVIRONMENTS[language])
                self.assertEqual((code, lines), (1, [
                    line(language, "class.csv", *finding) for finding in findings] + [
                    say(language, "NothingWrittenNoTarget", "class.csv", 3, "input.txt")]))
                self.assertEqual(set(left), {"class.csv"})

    def test_text_that_no_spreadsheet_writes_is_refused(self):
        for name, table in REFUSED_TABLES:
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
        bad = BAD_ROSTER
        old = b"\xef\xbb\xbfold"
        code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                    {"input.txt": bad, "class.csv": old}, more=["--replace"])
        self.assertEqual(code, 1)
        self.assertTrue(lines[0].startswith("input.txt:2:1: error: "), lines)
        self.assertEqual(lines[-1], say("en", "NothingWrittenTargetKept", "input.txt", 1,
                                        "class.csv"))
        self.assertEqual(left, {"input.txt": bad, "class.csv": old})

    def test_a_table_that_is_there_already_is_replaced_only_when_asked(self):
        roster = roster_run.roster_file(STUDENTS)
        old = b"\xef\xbb\xbfher own table"
        for language in LANGUAGES:
            with self.subTest(language=language):
                code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                            {"input.txt": roster, "class.csv": old},
                                            env=ENVIRONMENTS[language])
                self.assertEqual((code, lines), (1, [
                    line(language, "class.csv", None, "error", "TargetIsThere"),
                    say(language, "NothingWrittenTargetKept", "input.txt", 1, "class.csv")]))
                self.assertEqual(left["class.csv"], old)
        code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                    {"input.txt": roster, "class.csv": old}, more=["--replace"])
        self.assertEqual((code, lines), (0, [say("en", "Written", "input.txt", 2, "class.csv")]))
        self.assertTrue(left["class.csv"].startswith(b"\xef\xbb\xbfSurname;"))

    def test_a_roster_in_utf8_or_utf16_is_exported_as_it_reads_converted(self):
        roster = roster_run.roster_file(STUDENTS).decode("cp1251")
        for encoding in ("utf-8", "utf-16"):
            with self.subTest(encoding):
                code, lines, left = command("--to-csv", "input.txt", "class.csv",
                                            {"input.txt": roster.encode(encoding)})
                self.assertEqual((code, lines[-1]),
                                 (0, say("en", "Written", "input.txt", 2, "class.csv")))
                self.assertEqual(left["class.csv"].decode("utf-8-sig").splitlines()[1:], [
                    "Иванов;Иван;Иванович;1;11;5;4;5;3;4",
                    "Петрова;Анна;Сергеевна;2;21;5;5;5;5;5"])

    def test_a_target_that_may_not_be_replaced_is_named_and_nothing_is_written(self):
        table = "Иванов;Иван;Иванович;1;11;5;4;5;3;4\r\n".encode("cp1251")
        with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
            os.mkdir(os.path.join(work, "input.txt"))  # a folder, which no file may replace
            code, lines, _ = command("--from-csv", "class.csv", "input.txt", {"class.csv": table},
                                     work=work)
            self.assertEqual(code, 1)
            self.assertTrue(lines[0].startswith("input.txt: error: "), lines)
            self.assertEqual(sorted(os.listdir(work)), ["class.csv", "input.txt"])

    def test_the_new_file_never_replaces_its_source_by_any_name(self):
        """The source by another spelling, as the system finds the same file: a link of
        either kind, a folder's name in front, a full name; under Windows also another
        case and the \\?\ form."""
        roster = roster_run.roster_file(STUDENTS)

        def link(make):
            return lambda work: make(os.path.join(work, "input.txt"), os.path.join(work, "t.txt"))

        def windows(work):
            return "Z:" + work.replace("/", "\\")

        spellings = [("the same name", "input.txt", None), ("./", "./input.txt", None),
                     ("a folder and back", "sub/../input.txt", None),
                     ("a full name", lambda work: os.path.join(work, "input.txt"), None),
                     ("a symbolic link", "t.txt", link(os.symlink))]
        if CHECK.windows:
            spellings += [("another case", "INPUT.TXT", None), (".\\", ".\\input.txt", None),
                          ("a full Windows name", lambda w: windows(w) + "\\input.txt", None),
                          ("the \\\\?\\ form", lambda w: "\\\\?\\" + windows(w) + "\\input.txt",
                           None)]
        else:
            spellings.append(("a hard link", "t.txt", link(os.link)))
        for option in ("--to-csv", "--from-csv"):
            for name, target, setup in spellings:
                with self.subTest(option=option, spelling=name):
                    with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
                        os.mkdir(os.path.join(work, "sub"))
                        with open(os.path.join(work, "input.txt"), "wb") as f:
                            f.write(roster)
                        if setup:
                            setup(work)
                        target = target(work) if callable(target) else target
                        code, lines, left = command(option, "input.txt", target, {}, work=work)
                        self.assertEqual((code, lines[0]),
                                         (1, line("en", target, None, "error", "TargetIsSource")))
                        self.assertEqual(left["input.txt"], roster)
                        self.assertEqual(sorted(os.listdir(work)),
                                         sorted(["input.txt", "sub"] + (["t.txt"] if setup else [])))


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
        nothing = ", %s, %s\n" % (say("en", "Errors", 0), say("en", "Warnings", 0))
        if check.code != 0 or not check.out.decode().endswith(nothing):
            return "table %d: roster-check finds %r" % (seed, check.out)
        if seed % 10 == 0:
            done = ROSTER.run(roster, stdin="null")
            if done.code != 0 or done.out != meant_output(students):
                return "table %d: roster prints %r" % (seed, done.out[:200])
        return None

    def what_comes_back(self, index_and_roster):
        """A roster of any shape, made into a table and back: what the export says does
        not come back is what does not (nothing, when it says nothing)."""
        index, roster = index_and_roster
        with tempfile.TemporaryDirectory(prefix="roster-csv-") as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(roster)
            out = command("--to-csv", "input.txt", "class.csv", {}, work=work)
            if out[0] != 0:
                return None  # refused: roster-check finds an error in it
            said = "\n".join(out[1])
            refused = bool(shaped("en", "RowWillBeRefused", "TableWillBeRefused").search(said))
            changed = bool(shaped("en", "LineNotKept", "LineEndNotKeptCrLf", "LineEndNotKeptLf",
                                  "RestNotKept").search(said))
            converted = say("en", "ComesBackInCp1251") in said
            back = command("--from-table", "class.csv", "back.txt", {}, work=work)
            made = None
            if os.path.exists(os.path.join(work, "back.txt")):
                with open(os.path.join(work, "back.txt"), "rb") as f:
                    made = f.read()
        same = made == roster
        if refused != (back[0] != 0) or (not refused and not converted and changed == same):
            return "roster %d: %r; %r; %r" % (index, roster[:200], out[1], back[1])
        return None

    def test_every_roster_the_export_takes_comes_back_or_is_said_not_to(self):
        rosters = list(enumerate(roster_gen.rosters(37, RUNS // 2)))
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            found = [d for d in pool.map(self.what_comes_back, rosters) if d]
        self.assertEqual(found[:5], [], "%d of %d rosters" % (len(found), len(rosters)))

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
