"""The documents against what they describe: every table that a document copies from
the code is compared with the code, every example of what a program prints with what
the program prints (in English, and in a Russian locale for the Russian guide), the
passages that the user guides share with the Windows README.txt are held to what
plain text can show and given in both languages, and the guides' PowerShell forms
to PowerShell's rules.

ROSTER_EXE and ROSTER_CHECK_EXE are the Linux builds of roster and roster-check;
ROSTER_BUILD, when set, is the build directory that holds the guides' HTML pages.
"""

import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

sys.path.insert(0, os.path.join(ROOT, "packaging"))

import console_forms  # noqa: E402  (the guides' commands for cmd and PowerShell)
import guide_html  # noqa: E402  (the guides' HTML pages and their anchors)
import roster_run  # noqa: E402  (the end-to-end tests' runner and their system errors)
from messages import say  # noqa: E402  (a message in words, from messages.h and po/ru.po)

ROSTER = roster_run.Runner(os.environ["ROSTER_EXE"])
# The tests run on the shipped Linux build and on the sanitized one.
SHIPPED_BUILD = (os.path.dirname(os.path.abspath(os.environ["ROSTER_EXE"]))
                 == os.path.join(ROOT, "build", "linux"))
# roster-check in each guide's language: English as LC_ALL=C gives it, Russian as a
# Russian locale does.
WITHOUT_LOCALE = {name: value for name, value in os.environ.items()
                  if name not in ("LANG", "LANGUAGE") and not name.startswith("LC_")}
CHECK = {language: roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], reports_on_stderr=False,
                                     env=dict(WITHOUT_LOCALE, **locale))
         for language, locale in (("en", {"LC_ALL": "C"}), ("ru", {"LANG": "ru_RU.UTF-8"}))}
for runner in CHECK.values():  # as installed: the commands that its findings give name it so
    runner.env.update(runner.path_with_program())


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


README = read("README.md")
# The user guide in each language.
GUIDES = {"en": read("doc/user-guide.md"), "ru": read("doc/user-guide.ru.md")}
GUIDE_FILES = {"en": "doc/user-guide.md", "ru": "doc/user-guide.ru.md"}
USER_GUIDE = GUIDES["en"]
DEVELOPER_GUIDE = read("doc/developer-guide.md")
MANUAL_PAGES = {name: read("doc/" + name) for name in ("roster.1.in", "roster-check.1.in")}
WINDOWS_README = read("packaging/windows-README.txt.in")
DOCUMENTS = {"README.md": README, **{GUIDE_FILES[lang]: text for lang, text in GUIDES.items()},
             "doc/developer-guide.md": DEVELOPER_GUIDE,
             "packaging/windows-README.txt.in": WINDOWS_README,
             **{"doc/" + name: text for name, text in MANUAL_PAGES.items()}}
VERSION = re.search(r"project\(roster VERSION ([0-9.]+)", read("CMakeLists.txt")).group(1)


def message_table():
    """The program's message table: (code, message) in the order it is searched."""
    constants = dict(re.findall(r"constexpr int (\w+) = (\d+);", read("src/support/io_messages.h")))
    rows = re.findall(r'\{(\w+), "([^"]*)"\}', read("src/support/io_messages.cpp"))
    return [(int(constants.get(code, code)), message) for code, message in rows]


def shared_passages(text=USER_GUIDE):
    return dict(re.findall(r"<!-- shared: ([a-z-]+) -->\n(.*?)\n<!-- /shared -->", text, re.S))


def block_after(marker, text=USER_GUIDE):
    """The fenced block that follows the line "<!-- checked: MARKER -->"."""
    found = re.search(r"<!-- checked: " + re.escape(marker) + r" -->\n```[a-z]*\n(.*?)```", text,
                      re.S)
    if not found:
        raise AssertionError("no block checked as %r" % marker)
    return found.group(1)


def table_after(marker, text=USER_GUIDE):
    """The rows of the Markdown table that follows "<!-- checked: MARKER -->", as lists
    of cells, without the header and its rule."""
    start = text.index("<!-- checked: %s -->" % marker)
    lines = text[start:].splitlines()[1:]
    rows = []
    for line in lines:
        if not line.startswith("|"):
            if rows:
                break
            continue
        rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return rows[2:]


SEVERITY_WORDS = {"error": "ошибка", "warning": "предупреждение", "note": "примечание"}


def po_entries(path="po/ru.po"):
    """The messages of a catalogue: ([English forms], [translated forms]) each."""
    def unescaped(text):
        return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)
    entries = []
    for block in read(path).split("\n\n"):
        ids = [unescaped(t) for t in re.findall(r'^msgid(?:_plural)? "(.*)"$', block, re.M)]
        strs = [unescaped(t) for t in re.findall(r'^msgstr(?:\[\d\])? "(.*)"$', block, re.M)]
        if ids and ids[0]:
            entries.append((ids, strs))
    return entries


def form_pattern(form):
    """A message with its placeholders (%s, %d, %2$s) as wildcards."""
    pieces = re.split(r"%(?:\d+\$)?[sd]", form)
    return re.compile("(.*)".join(re.escape(piece) for piece in pieces), re.S)


def catalogue_message(text):
    """The catalogue's message that text is made from, the most particular one: the one
    whose fixed words are the longest."""
    matches = [(sum(map(len, re.split(r"%(?:\d+\$)?[sd]", english))), entry)
               for entry in po_entries() for english in entry[0]
               if form_pattern(english).fullmatch(text)]
    return max(matches, key=lambda match: match[0])[1] if matches else None


def unquoted(cell):
    return cell[1:-1] if cell.startswith("`") and cell.endswith("`") else cell


def section(heading, text):
    """The text of a guide from its heading "### HEADING" to the next heading."""
    found = re.search(r"^#+ " + re.escape(heading) + r"\n(.*?)(?=^#)", text + "\n#", re.M | re.S)
    if not found:
        raise AssertionError("no section %r" % heading)
    return found.group(1)


class Readme(unittest.TestCase):
    def test_it_fits_on_two_screens_with_the_two_commands_first(self):
        self.assertLessEqual(len(README.splitlines()), 100)
        first = README.split("\n## ")[1]
        self.assertTrue(first.startswith("Quick start"))
        [block] = re.findall(r"```sh\n(.*?)```", first, re.S)
        commands = [line.split("#")[0].strip() for line in block.splitlines()]
        self.assertEqual(commands, ["bash scripts/run-example.sh", "bash scripts/test-all.sh"])
        ci = [line for line in read(".ci/run").splitlines() if line and not line.startswith("#")]
        self.assertEqual(ci[-1], "bash scripts/test-all.sh")

    def test_relative_links_lead_to_files_and_headings(self):
        for name in ("README.md", "doc/user-guide.md", "doc/user-guide.ru.md",
                     "doc/developer-guide.md"):
            for target in re.findall(r"\]\(([^)#:]*)(?:#([^)]*))?\)", DOCUMENTS[name]):
                path, anchor = target
                file = os.path.normpath(os.path.join(ROOT, os.path.dirname(name), path)
                                        if path else os.path.join(ROOT, name))
                with self.subTest(name=name, link=path + ("#" + anchor if anchor else "")):
                    self.assertTrue(os.path.exists(file))
                    if anchor:
                        with open(file, encoding="utf-8") as f:
                            headings = re.findall(r"^#+ (.+)$", f.read(), re.M)
                        slugs = {guide_html.slug(h.replace("`", "")) for h in headings}
                        self.assertIn(anchor, slugs)


# Where a guide keeps the place of a section that is yet to be written in its language.
SPREADSHEET_PLACE = "<!-- From a spreadsheet:"


def without_sections_to_come(text, other):
    """The guide's text, less the sections that the other guide only keeps a place for."""
    if SPREADSHEET_PLACE in other:
        text = re.sub(r"^## From a spreadsheet\n.*?(?=^## )", "", text, flags=re.M | re.S)
    return text


class Guides(unittest.TestCase):
    """The two guides say the same in the same order, and the pages made of them
    hold together."""

    def test_both_have_the_same_sections_and_the_same_shared_passages(self):
        def outline(text):
            return [len(h) for h in re.findall(r"^(#+) ", text, re.M)]
        english = without_sections_to_come(GUIDES["en"], GUIDES["ru"])
        russian = without_sections_to_come(GUIDES["ru"], GUIDES["en"])
        self.assertEqual(outline(russian), outline(english))
        self.assertEqual(list(shared_passages(russian)), list(shared_passages(english)))
        self.assertEqual(re.findall(r"<!-- checked: (.+?) -->", russian),
                         re.findall(r"<!-- checked: (.+?) -->", english))
        # The contents lead to every section of the first level.
        for text in GUIDES.values():
            contents = re.findall(r"^- \[.+?\]\(#(.+?)\)$", text, re.M)
            sections = [guide_html.slug(h) for h in re.findall(r"^## (.+)$", text, re.M)]
            self.assertEqual(contents, sections)

    def test_each_has_the_spreadsheet_section_or_its_place(self):
        for text in GUIDES.values():
            self.assertTrue(SPREADSHEET_PLACE in text or "\n## From a spreadsheet\n" in text
                            or "\n## Из электронной таблицы\n" in text)

    @unittest.skipUnless(os.environ.get("ROSTER_BUILD"), "no build directory given")
    def test_each_page_links_only_to_its_own_headings_and_to_the_other_page(self):
        pages = {}
        for name in GUIDE_FILES.values():
            page = os.path.basename(name).replace(".md", ".html")
            with open(os.path.join(os.environ["ROSTER_BUILD"], page), encoding="utf-8") as f:
                pages[page] = f.read()
        for page, html in pages.items():
            with self.subTest(page):
                self.assertRegex(html, r'<html lang="(en|ru)">')
                self.assertNotIn("<!--", html)  # the tools' marks stay out
                self.assertEqual(re.findall(r'(?:src|href)="(?:https?:|//)', html), [])
                ids = re.findall(r' id="([^"]+)"', html)
                self.assertEqual(len(ids), len(set(ids)))
                for link in re.findall(r'href="([^"]*)"', html):
                    target, _, anchor = link.partition("#")
                    self.assertIn(target or page, pages, link)
                    if anchor:
                        self.assertIn(' id="%s"' % anchor, pages[target or page], link)
                self.assertIn("<table>", html)


class Tables(unittest.TestCase):
    """Every list of the messages is the program's message table."""

    def expected(self, fallback):
        return [message for _, message in message_table()] + fallback + ["Out of memory"]

    def test_the_user_guides_list_which_the_windows_readme_shares(self):
        for language, text in GUIDES.items():
            passage = shared_passages(text)["failures"]
            listed = re.findall(r"^    (\S.*?)(?:  +|$)", passage, re.M)
            listed = [m for m in listed if not m.startswith("Exception") and m != "File not found."
                      and not m.endswith(":")]
            self.assertEqual(listed, self.expected(["I/O error N"]), language)
            self.assertIn("@ROSTER_SHARED_%s_failures@" % language.upper(), WINDOWS_README)

    def test_the_manual_pages_list(self):
        import manual_page  # each language's page of the template
        for language, (start, end) in {"en": ("DIAGNOSTICS", "EXAMPLES"),
                                       "ru": ("ДИАГНОСТИКА", "ПРИМЕРЫ")}.items():
            page = manual_page.page(MANUAL_PAGES["roster.1.in"], language)
            with self.subTest(language):
                self.assertDiagnosticsList(page[page.index(".SH " + start):
                                                page.index(".SH " + end)])

    def assertDiagnosticsList(self, diagnostics):
        listed = [re.sub(r'"|\\f.', "", m).replace(".BI ", "").strip()
                  for m in re.findall(r"^\.TP\n\.BI? (.+)$", diagnostics, re.M)]
        listed = [re.sub(r"\s+", " ", m) for m in listed]
        self.assertEqual(listed, self.expected(["I/O error 104", "I/O error 105", "I/O error N"]))

    def test_system_error_numbers_are_those_that_the_tests_expect(self):
        codes = dict(re.findall(r"constexpr int (\w+) = (\d+);", read("src/support/io_messages.h")))
        errors = roster_run.SYSTEM_ERRORS
        linux, wine = ({what: str(numbers[i]) for what, numbers in errors.items()} for i in (0, 1))
        # What Windows itself gives where Wine differs or cannot be run here: a pipe that
        # nobody reads is ERROR_NO_DATA or ERROR_BROKEN_PIPE there.
        expected = {
            "standard input is missing": [codes["IoCodeNoStandardInput"], wine["no standard input"],
                                          wine["no standard input"]],
            "standard output is missing": [codes["IoCodeNoStandardOutput"]] * 3,
            "a pipe that nobody reads": [linux["pipe without reader"], "232 or 109",
                                         wine["pipe without reader"]],
            "a full disk": [linux["device full"], wine["device full"], wine["device full"]],
            "a file-size limit": [linux["file too large"], "–", wine["file too large"]],
            "another program holds `input.txt` open": ["–", "32", "32"],
            "a reset network connection": [linux["connection reset"] + ", or " +
                                           linux["pipe without reader"], "–",
                                           wine["connection reset"]],
        }
        marker = "the system errors of the end-to-end tests"
        rows = {row[0]: row[1:] for row in table_after(marker)}
        self.assertEqual(rows, expected)
        # The Russian guide gives the same numbers, row by row, in its own words.
        russian = [[cell.replace(" или ", " or ") for cell in row[1:]]
                   for row in table_after(marker, GUIDES["ru"])]
        self.assertEqual(russian, [[cell.replace(", or ", " or ") for cell in row]
                                   for row in expected.values()])
        # A share held open: the Windows tests expect 32 (tests/e2e/test_windows.py).
        self.assertIn("I/O error 32.", read("tests/e2e/test_windows.py"))

    # The Details tab's names as a Russian Windows shows them.
    RUSSIAN_PROPERTIES = {"File description": "Описание файла", "Type": "Тип",
                          "File version": "Версия файла", "Product name": "Название продукта",
                          "Product version": "Версия продукта",
                          "Original filename": "Исходное имя файла", "Language": "Язык",
                          "Application": "Приложение"}
    # The language of each block, as the Details tab names it in that language.
    LANGUAGES = {"en": ("0x409", "English (United States)"), "ru": ("0x419", "Русский (Россия)")}

    def test_the_properties_are_the_version_resource(self):
        """Each guide shows the block of its own language: the English one on an
        English Windows, the Russian one on a Russian Windows."""
        rc = read("cmake/roster.rc.in")
        descriptions = {program: {"en": english, "ru": russian} for program, english, russian in
                        re.findall(r'roster_add_resources\(([\w-]+) "([^"]+)"\s+"([^"]+)"\)',
                                   read("cmake/windows-release.cmake"))}
        parts = (VERSION.split(".") + ["0"] * 4)[:4]
        self.assertIn("FILETYPE VFT_APP", rc)
        self.assertIn('VALUE "Translation", 0x409, 1200, 0x419, 1200', rc)
        self.assertEqual(rc.count('VALUE "ProductName", "roster"'), 2)
        for language, (code, name) in self.LANGUAGES.items():
            with self.subTest(language):
                self.assertIn('BLOCK "%s04B0"' % code[2:].rjust(4, "0"), rc)
                expected = [["File description", descriptions["roster"][language],
                             descriptions["roster-check"][language]],
                            ["Type", "Application", "Application"],
                            ["File version", ".".join(parts), ".".join(parts)],
                            ["Product name", "roster", "roster"],
                            ["Product version", VERSION, VERSION],
                            ["Original filename", "roster.exe", "roster-check.exe"],
                            ["Language", name, name]]
                if language == "ru":
                    expected = [[self.RUSSIAN_PROPERTIES.get(cell, cell) for cell in row]
                                for row in expected]
                self.assertEqual(table_after("the programs' version resource", GUIDES[language]),
                                 expected)


def make_msi():
    """packaging/make-msi.py's functions, its file run as a module is (not as a script)."""
    import runpy
    import types
    return types.SimpleNamespace(
        **runpy.run_path(os.path.join(ROOT, "packaging", "make-msi.py"), run_name="make_msi"))


class Installer(unittest.TestCase):
    def test_the_product_code_for_removal_is_this_versions(self):
        upgrade_code = re.search(r"CPACK_ROSTER_MSI_UPGRADE_CODE ([0-9A-Fa-f-]+)\)",
                                 read("cmake/windows-package.cmake")).group(1)
        code = make_msi().product_code(upgrade_code, VERSION)
        for language, text in GUIDES.items():
            with self.subTest(language):
                given = re.findall(r"\{([0-9A-F-]{36})\}", shared_passages(text)["msiexec"])
                self.assertEqual(given, [code, code])

    def test_the_start_menu_names_are_the_packages(self):
        import json
        with open(os.path.join(ROOT, "packaging", "msi-texts.json"), encoding="utf-8") as f:
            entries = json.load(f)["start_menu"]
        for language, text in GUIDES.items():
            passage = re.sub(r"\s+", " ", shared_passages(text)["msi"])
            for entry in entries:
                for name in entry["names"].values():
                    self.assertIn(name, passage, language)


    def test_the_next_steps_that_roster_check_gives_name_the_packages_entries(self):
        import json
        from messages import say
        with open(os.path.join(ROOT, "packaging", "msi-texts.json"), encoding="utf-8") as f:
            names = {entry["arguments"]: entry["names"] for entry in json.load(f)["start_menu"]}
        for message, arguments in (("NextRunRosterEntry", "--documents --run-roster"),
                                   ("NoInputTxtInDocuments", "--documents"),
                                   ("NoTableInDocuments", "--documents --find-table"),
                                   ("TablesInDocuments", "--documents --find-table")):
            for language, name in names[arguments].items():
                self.assertIn(name, say(language, message), (message, language))


class NoDigitsThatMove(unittest.TestCase):
    """Report locations and source lines move with every change of the code: the
    documents show them by a placeholder, never as the digits of one build."""

    def test_no_location_or_source_line_is_quoted(self):
        for name, text in DOCUMENTS.items():
            with self.subTest(name):
                self.assertEqual(re.findall(r"\bat (?!LLLLLLLL\b)[0-9A-F]{8}\b", text), [])
                self.assertEqual(re.findall(r"\b0x[0-9A-F]{4,}\b", text.replace("0x400000", "")
                                            .replace("0x140000000", "")), [])
                self.assertEqual(re.findall(r"\w\.(?:cpp|h):\d+", text), [])

    def test_the_version_is_the_projects(self):
        for name, text in DOCUMENTS.items():
            for found in re.findall(r"roster[-_]([0-9][0-9.]*[0-9])[-_](?:win64|amd64|linux)", text):
                self.assertEqual(found, VERSION, name)


class SharedPassages(unittest.TestCase):
    def test_every_passage_is_plain_text_in_both_languages_in_the_windows_readme(self):
        used = set(re.findall(r"@ROSTER_SHARED_(\w+)@", WINDOWS_README))
        for language, text in GUIDES.items():
            passages = shared_passages(text)
            names = {language.upper() + "_" + name.replace("-", "_") for name in passages}
            self.assertEqual(names, {name for name in used if name.startswith(language.upper())})
            for name, passage in passages.items():
                for line in passage.splitlines():
                    with self.subTest(language=language, passage=name, line=line):
                        self.assertLessEqual(len(line), 76)
                        # No Markdown but indented blocks, where commands may redirect.
                        prose = line if not line.startswith("    ") else ""
                        self.assertNotRegex(prose, r"[`<>*_]|\]\(")


class ConsoleForms(unittest.TestCase):
    """The guides give each console command for cmd and for PowerShell. No PowerShell
    runs here: each PowerShell form is held to the rules of Windows PowerShell 5.1, and
    the rules themselves to the forms that break them. The Windows tests run both forms
    under Wine (tests/windows/test_console.py)."""

    BROKEN = [  # (a PowerShell form a guide must not give, what PowerShell does with it)
        ("roster < NUL", "reserved"),
        ("roster-check && roster", "&&"),
        ('"C:\\roster\\roster.exe"', "only prints"),
        ("roster-check", "current folder"),
        ("roster.exe", "current folder"),
        (".\\roster > список.txt", "re-encode"),
        ('cd "%USERPROFILE%\\Documents"', "$env:NAME"),
        ("& '$env:USERPROFILE\\roster.exe'", "single quotes"),
        (".\\roster-check; if ($LASTEXITCODE -eq 0) { roster }", "current folder"),
        ("msiexec /x {ECB9F6EA-9BD9-538F-8046-3A9E54CD6325} /qn", "script block"),
    ]

    def test_the_rules_find_each_broken_form(self):
        for line, fault in self.BROKEN:
            with self.subTest(line):
                faults = console_forms.powershell_faults(line)
                self.assertTrue(any(fault in f for f in faults), faults)

    def test_every_command_has_both_forms_and_powershell_takes_its_own(self):
        for language, text in GUIDES.items():
            blocks = console_forms.blocks(text)
            self.assertGreater(len(blocks), 5)
            for forms in blocks:
                with self.subTest(language=language, forms=forms):
                    self.assertEqual(set(forms), {"cmd", "powershell"})
                    for line in forms["powershell"]:
                        self.assertEqual(console_forms.powershell_faults(line), [], line)
        # The same commands in both guides, in the same order.
        self.assertEqual(console_forms.blocks(without_sections_to_come(GUIDES["ru"], GUIDES["en"])),
                         console_forms.blocks(without_sections_to_come(GUIDES["en"], GUIDES["ru"])))

    def test_the_readme_gives_the_forms_of_the_shared_passages(self):
        for text in GUIDES.values():
            shared = "\n\n".join(shared_passages(text).values())
            self.assertNotEqual(console_forms.blocks("\n" + shared + "\n"), [])


def roster_output(input_text):
    result = ROSTER.run(input_text.encode("cp1251"), stdin="null", stdout="pipe")
    return result.code, result.out.decode("cp1251").replace("\r\n", "\n"), result.err


# The file that the check passage's example lines are made of: a name line with two
# spaces in a row, and a course that is a word.
CHECK_EXAMPLE = ("Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
                 "Петров  Пётр Петрович\r\n1\r\n11\r\n3 3 3 3 3\r\n"
                 "Сидоров Сидор Сидорович\r\nвторой\r\n21\r\n5 5 5 5 5\r\n")


def matches(example, lines):
    """Whether a line of lines reads as example, where "..." stands for any text."""
    pattern = ".*".join(re.escape(piece) for piece in example.split("..."))
    return any(re.fullmatch(pattern, line) for line in lines)


class Examples(unittest.TestCase):
    """Every example of a program's output is what the program prints, in the guide's
    language."""

    def test_the_output_of_one_student(self):
        for language, text in GUIDES.items():
            given = block_after("input of the output below", text).replace("\n", "\r\n")
            code, out, _ = roster_output(given)
            self.assertEqual((code, out), (0, block_after("roster's output for the input above",
                                                          text)), language)

    def test_the_report_without_input_txt(self):
        report = ROSTER.run(None, stdin="null").err.decode("ascii").split("\r\n")
        for text in GUIDES.values():
            shown = re.findall(r"^    (Exception .*|File not found\.)$",
                               shared_passages(text)["failures"], re.M)
            self.assertEqual(shown, [re.sub(r"at [0-9A-F]{8}\.", "at LLLLLLLL.", report[0])
                                     .replace("module roster ", "module roster.exe "), report[1]])

    def test_the_name_line_table(self):
        labels = ("Фамилия:  ", "Имя:      ", "Отчество: ")
        for language, heading in (("en", "The name line"), ("ru", "Строка ФИО")):
            rows = [[c.strip() for c in line.strip().strip("|").split("|")]
                    for line in section(heading, GUIDES[language]).splitlines()
                    if line.startswith("| `")]
            self.assertGreater(len(rows), 3)
            for row in rows:
                name = re.match(r"`([^`]*)`", row[0]).group(1)
                with self.subTest(language=language, name=name):
                    code, out, _ = roster_output(name + "\r\n1\r\n1\r\n1 1 1 1 1\r\n")
                    lines = out.split("\n")[2:5]
                    self.assertEqual([line[len(label):] for line, label in zip(lines, labels)],
                                     [unquoted(cell) for cell in row[1:4]])

    def test_roster_check_on_the_example_in_utf8(self):
        with open(os.path.join(ROOT, "examples", "input.txt"), "rb") as f:
            utf8 = f.read().decode("cp1251").encode("utf-8")

        def write(work):
            with open(os.path.join(work, "students-utf8.txt"), "wb") as f:
                f.write(utf8)
        said = {}
        for language, text in GUIDES.items():
            shown = block_after("roster-check on the example roster in UTF-8", text).splitlines()
            self.assertEqual(shown[0], "$ roster-check students-utf8.txt")
            said[language] = CHECK[language].run(None, stdin="null", stdout="pipe",
                                                 args=["students-utf8.txt"], setup=write)
            said[language] = said[language].out.decode("utf-8").splitlines()
            self.assertEqual(said[language], shown[1:], language)
        self.assertTranslated(said["en"], said["ru"])

    def test_the_check_passage_shows_what_roster_check_prints(self):
        for language, text in GUIDES.items():
            given = CHECK[language].run(CHECK_EXAMPLE.encode("cp1251"), stdin="null",
                                        stdout="pipe").out.decode("utf-8").splitlines()
            # An example line, with the lines that carry it on, indented further.
            shown = re.findall(r"^    (input\.txt.*(?:\n      .*)*)",
                               shared_passages(text)["check"], re.M)
            shown = [re.sub(r"\n +", " ", line) for line in shown]
            self.assertEqual(len(shown), len(given), language)
            for example in shown:
                with self.subTest(language=language, line=example):
                    self.assertTrue(matches(example, given), given)

    def test_each_kind_of_finding_is_one_that_roster_check_gives_in_both_languages(self):
        import test_check  # the fixture of each kind
        runs = [data for _, data, _, _, _ in test_check.FINDINGS] + [None]
        said = {language: [CHECK[language].run(data, stdin="null", stdout="pipe")
                           .out.decode("utf-8").splitlines() for data in runs]
                for language in GUIDES}
        for language, text in GUIDES.items():
            table = text[text.index("<!-- checked: findings -->"):]
            examples = re.findall(r"^\| [^|]+ \| `(.+)` \|$", table.split("\n\n")[0], re.M)
            self.assertGreater(len(examples), 10)
            for example in examples:
                pattern = ".*".join(re.escape(piece) for piece in example.split("..."))
                with self.subTest(language=language, example=example):
                    found = [(run, index) for run, lines in enumerate(said[language])
                             for index, line in enumerate(lines) if re.search(pattern, line)]
                    self.assertTrue(found, "no run gives it")
                    run, index = found[0]
                    self.assertTranslated([said["en"][run][index]], [said["ru"][run][index]])
    def assertTranslated(self, english, russian):
        """Each English line is a message of the catalogue, and the Russian line in its
        place is that message's translation, with the severity word translated too."""
        self.assertEqual(len(english), len(russian))
        for line, translated in zip(english, russian):
            head, text = re.match(r"(.*?: (?:(?:error|warning|note): )?)(.*)$", line).groups()
            message = catalogue_message(text)
            self.assertIsNotNone(message, "not a message of the catalogue: " + text)
            for word, russian_word in SEVERITY_WORDS.items():
                head = head.replace(": %s: " % word, ": %s: " % russian_word)
            self.assertTrue(translated.startswith(head), (translated, head))
            forms = [form_pattern(form) for form in message[1]]
            self.assertTrue(any(form.fullmatch(translated[len(head):]) for form in forms),
                            (translated, message[1]))

    def test_the_offer_shown_is_the_windows_own(self):
        for language, guide in GUIDES.items():
            with self.subTest(language):
                shown = " ".join(block_after("an offer", guide).split())
                self.assertEqual(shown, say(language, "OfferConvertHere", "input.txt",
                                            "input.txt.bak"))

    def assertTableCommandShown(self, marker, tables, command):
        """The block MARKER of each guide is "$ roster-check COMMAND" and what it prints
        in the guide's language with the file NAME holding tables[language]."""
        for language, guide in GUIDES.items():
            with self.subTest(language):
                shown = block_after(marker, guide).splitlines()
                self.assertEqual(shown[0], "$ roster-check " + " ".join(command))

                def write(work):
                    with open(os.path.join(work, command[1]), "wb") as f:
                        f.write(tables[language])
                result = CHECK[language].run(None, stdin="null", stdout="pipe", setup=write,
                                             args=command)
                self.assertEqual(result.out.decode("utf-8").splitlines(), shown[1:])

    def test_roster_check_on_a_table_with_three_problems(self):
        tables = {language: block_after("a table with three problems", guide).encode("cp1251")
                  for language, guide in GUIDES.items()}
        self.assertTableCommandShown("roster-check on a table with three problems", tables,
                                     ["--from-csv", "class.csv", "input.txt"])

    def test_roster_check_on_her_table(self):
        with open(os.path.join(ROOT, "tests", "fixtures", "table", "her-table.xlsx"), "rb") as f:
            table = f.read()
        self.assertTableCommandShown("roster-check on her table", dict.fromkeys(GUIDES, table),
                                     ["--from-table", "class.xlsx", "input.txt"])

    def test_the_heading_words_are_the_programs(self):
        """Each guide's table of heading words lists the program's table of them
        (src/check/table/headings.cpp), a row a kind of column, in the order of the
        words there; the grades' row goes on with examples of the words with numbers."""
        fields = []
        for field, word in re.findall(r'\{Field::(\w+), "([^"]*)"\}',
                                      read("src/check/table/headings.cpp")):
            if not fields or fields[-1][0] != field:
                fields.append((field, []))
            fields[-1][1].append(word)
        for language, guide in GUIDES.items():
            with self.subTest(language):
                listed = [re.findall(r"`([^`]+)`", words) for _, words in
                          table_after("heading words", guide)]
                self.assertEqual(len(listed), len(fields))
                for words, (field, known) in zip(listed, fields):
                    self.assertEqual(words[:len(known)] if field == "Grade" else words, known)

    # The sanitized build is position-independent: its locations are no addresses in
    # the file, and the recipe is for the program as shipped.
    @unittest.skipUnless(SHIPPED_BUILD, "the recipe is for the program as shipped")
    def test_a_location_leads_to_the_test_that_fired(self):
        recipe = DEVELOPER_GUIDE[DEVELOPER_GUIDE.index("## From a location to a source line"):]
        command = re.search(r"```sh\n(addr2line .*?)\n```", recipe).group(1)
        report = ROSTER.run(None, stdin="null").err.decode("ascii")
        location = re.search(r" at ([0-9A-F]{8})\.", report).group(1)
        command = command.replace("LLLLLLLL", location).replace("build/linux/roster", ROSTER.exe)
        lines = subprocess.run(["bash", "-c", command], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        # The test of the I/O code, built into the reader's open of input.txt.
        self.assertEqual(lines[0], "TestIoCode()")
        self.assertTrue(lines[2].startswith("LoadRoster("), lines)
        self.assertRegex(lines[3], r"^\./src/roster/reader\.cpp:\d+$")


@unittest.skipUnless(SHIPPED_BUILD, "the example script runs build/linux")
class RunExample(unittest.TestCase):
    def test_on_a_terminal_it_says_first_that_enter_shows_the_roster(self):
        with ROSTER.on_terminal(ROOT, ["bash", "scripts/run-example.sh"], keyboard="terminal",
                                raw=False) as terminal:
            before = terminal.read_until(lambda got: b"press Enter to see the roster" in got)
            self.assertIn(b"press Enter to see the roster", before)
            self.assertNotIn("Прочитано".encode(), before)
            terminal.type(b"\n")
            after = terminal.read_until(lambda got: "Фамилия:  Абрамова".encode() in got)
            self.assertIn("Прочитано записей: 25".encode(), after)
            self.assertIn("Фамилия:  Абрамова".encode(), after)
            self.assertEqual(terminal.wait(timeout=60), 0)


if __name__ == "__main__":
    unittest.main()
