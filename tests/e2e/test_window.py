"""roster-check.exe under Wine as a person meets it without a console: in a console
window of its own, started alone in the folder of the unpacked programs (a double
click) or with a file's path as its only argument (a file dropped on it), its
Russian window read as Wine draws it, Enter pressed at its offer or the window
closed there. And the commands that its findings give, in the form of the shell that
started it: cmd's typed into cmd, PowerShell's carried out by PowerShell 5.1's rules
(tests/docs/console_forms.py).

ROSTER_CHECK_EXE is roster-check.exe; the variables of roster_run.from_environment()
give roster.exe, Wine and the Windows parent (tests/windows/roster_host.cpp). Each
window's text is printed on standard error, for the record."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs"))
import console_forms  # noqa: E402  (PowerShell 5.1's rules)
import roster_run  # noqa: E402
from messages import Said, say  # noqa: E402
from roster_run import TIMEOUT  # noqa: E402

ROSTER = roster_run.from_environment()
CHECK = roster_run.Runner(os.environ["ROSTER_CHECK_EXE"], emulator=ROSTER.emulator,
                          host=ROSTER.host, reports_on_stderr=False)
RUSSIAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "ru_RU.UTF-8"}
UNDER_WINE = CHECK.windows and CHECK.under_emulator

ROSTER_TEXT = ("Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
               "Петрова Анна Сергеевна\r\n2\r\n21\r\n5 5 5 4 5\r\n")
TABLE = ("Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;Оценка 5\r\n"
         "Иванов;Иван;Иванович;2;21;5;4;5;3;4\r\n"
         "Петрова;Анна;Сергеевна;2;21;5;5;5;4;5\r\n")
LIST = say("ru", "ListFile")
WORKBOOKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "workbook")
# Where the prefix notes the file that a program had opened, instead of opening it.
OPENED = "C:\\opened.txt"


def windows_name(path):
    return "Z:" + path.replace("/", "\\")


def ru(name, *arguments):
    return say("ru", name, *arguments)


def wine(*args):
    subprocess.run(CHECK.emulator + list(args), env=CHECK.environment(), check=True,
                   stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)


class Folder:
    """A folder of the unpacked programs (roster-check.exe and roster.exe), holding the
    files given, in which a test starts roster-check.exe as Explorer starts it."""

    def __init__(self, named):
        self.path = tempfile.mkdtemp(prefix="roster-window-")
        for program in (CHECK.exe, ROSTER.exe):
            shutil.copy(program, self.path)
        for name, data in named.items():
            self.write(name, data)

    def write(self, name, data):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(data)

    def read(self, name):
        path = os.path.join(self.path, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def names(self):
        return sorted(n for n in os.listdir(self.path) if not n.endswith(".exe"))

    def window(self, args=()):
        """roster-check.exe started in a console of its own in this folder."""
        command = CHECK.emulator + [os.path.join(self.path, os.path.basename(CHECK.exe)), *args]
        env = dict(CHECK.environment(), **RUSSIAN)
        return Window(roster_run.Terminal(command, self.path, env, keyboard="terminal"))

    def remove(self):
        shutil.rmtree(self.path)


class Window:
    """A console window as a person reads it: its text without line ends (the console
    wraps long lines anywhere), Enter pressed, or the window closed."""

    def __init__(self, terminal):
        self.terminal = terminal
        self.closed = False

    def text(self):
        return roster_run.as_text(self.terminal.drawn, line_ends=False).decode("utf-8", "replace")

    def shows(self, *sentences):
        """Waits until the window shows each sentence; answers whether it does."""
        self.terminal.read_until(
            lambda drawn: all(s in roster_run.as_text(drawn, line_ends=False).decode(
                "utf-8", "replace") for s in sentences) or self.terminal.proc.poll() is not None)
        return all(s in self.text() for s in sentences)

    def enter(self):
        self.terminal.type(b"\r")

    def close(self):
        """The window closed: its console goes, and the program with it."""
        os.close(self.terminal.master)
        self.closed = True
        return self.terminal.wait(timeout=TIMEOUT)

    def end(self):
        code = self.terminal.wait(timeout=TIMEOUT)
        self.finish()
        return code

    def finish(self):
        if self.terminal is None:
            return
        shown = roster_run.as_text(self.terminal.drawn).decode("utf-8", "replace")
        print("\n--- the window ---\n" + shown, file=sys.stderr)
        self.terminal.proc.kill()
        self.terminal.proc.wait()
        if not self.closed:
            os.close(self.terminal.master)
        self.terminal = None


@unittest.skipUnless(UNDER_WINE, "a console window of its own: Wine makes one of a terminal")
class Routes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The prefix opens a text file by noting its name, so that no editor starts.
        command = 'cmd.exe /c echo %1> "' + OPENED + '"'
        for key, value in ((r"HKCR\.txt", "roster.test.text"),
                           (r"HKCR\roster.test.text\shell\open\command", command)):
            wine("reg", "add", key, "/ve", "/d", value, "/f")

    @classmethod
    def tearDownClass(cls):
        wine("reg", "delete", r"HKCR\roster.test.text", "/f")
        wine("reg", "add", r"HKCR\.txt", "/ve", "/d", "txtfile", "/f")

    def setUp(self):
        self.folder = None
        self.window = None

    def tearDown(self):
        if self.window:
            self.window.finish()
        if self.folder:
            self.folder.remove()
        self.folder = self.window = None

    def start(self, named, args=()):
        self.folder = Folder(named)
        self.window = self.folder.window(args)
        return self.window

    def opened(self):
        """The file that the prefix was asked to open, as a path here; None if none."""
        noted = os.path.join(os.environ["WINEPREFIX"], "drive_c", "opened.txt")
        for _ in range(100):
            if os.path.exists(noted) and os.path.getsize(noted) > 0:
                break
            time.sleep(0.2)
        else:
            return None
        # Wine's cmd writes what it echoes into a file in the ANSI code page.
        with open(noted, "rb") as f:
            name = f.read().decode("cp1251").strip().strip('"')
        os.remove(noted)
        return name

    def test_a_utf8_input_txt_is_converted_on_enter_and_its_text_kept(self):
        utf8 = ROSTER_TEXT.encode("utf-8")
        window = self.start({"input.txt": utf8})
        self.assertTrue(window.shows(ru("OfferConvertHere", "input.txt", "input.txt.bak")))
        window.enter()
        self.assertTrue(window.shows(ru("Converted", "input.txt", "input.txt"),
                                     ru("KeptAs", "input.txt", "input.txt.bak"),
                                     ru("NextDoubleClickRoster"), ru("OfferList", LIST)))
        self.assertEqual(self.folder.read("input.txt"), ROSTER_TEXT.encode("cp1251"))
        self.assertEqual(self.folder.read("input.txt.bak"), utf8)
        # Closed at the next offer: no list.
        window.close()
        self.assertEqual(self.folder.names(), ["input.txt", "input.txt.bak"])

    def test_the_window_closed_at_the_offer_changes_nothing(self):
        utf8 = ROSTER_TEXT.encode("utf-8")
        window = self.start({"input.txt": utf8})
        self.assertTrue(window.shows(ru("OfferConvertHere", "input.txt", "input.txt.bak")))
        window.close()
        self.assertEqual(self.folder.names(), ["input.txt"])
        self.assertEqual(self.folder.read("input.txt"), utf8)

    def test_a_table_saved_as_input_txt_is_renamed_by_its_kind_and_becomes_a_roster(self):
        with open(os.path.join(WORKBOOKS, "school-libreoffice.xlsx"), "rb") as f:
            workbook = f.read()
        for table, aside, roster in ((TABLE.encode("cp1251"), "class.csv",
                                      ROSTER_TEXT.encode("cp1251")),
                                     (workbook, "class.xlsx", None)):
            with self.subTest(aside):
                window = self.start({"input.txt": table})
                self.assertTrue(window.shows(ru("OfferTableAside", "input.txt", aside)))
                window.enter()
                self.assertTrue(window.shows(ru("Renamed", "input.txt", aside),
                                             ru("NextDoubleClickRoster"), ru("OfferList", LIST)))
                window.close()
                self.assertEqual(self.folder.names(), sorted([aside, "input.txt"]))
                self.assertEqual(self.folder.read(aside), table)
                if roster:
                    self.assertEqual(self.folder.read("input.txt"), roster)
                printed = ROSTER.run(stdin="null", stdout="pipe", work=self.folder.path)
                self.assertEqual(printed.code, 0)
                self.tearDown()

    def test_a_table_beside_the_programs_becomes_input_txt_on_enter(self):
        table = TABLE.encode("cp1251")
        window = self.start({"группа 21.csv": table})
        self.assertTrue(window.shows(ru("OfferTableBeside", "группа 21.csv")))
        window.enter()
        self.assertTrue(window.shows(ru("Written", "группа 21.csv", 2, "input.txt"),
                                     ru("NextDoubleClickRoster"), ru("OfferList", LIST)))
        window.close()
        self.assertEqual(self.folder.names(), ["input.txt", "группа 21.csv"])
        self.assertEqual(self.folder.read("input.txt"), ROSTER_TEXT.encode("cp1251"))

    def test_input_txt_txt_is_renamed_to_input_txt_on_enter(self):
        roster = ROSTER_TEXT.encode("cp1251")
        window = self.start({"input.txt.txt": roster})
        self.assertTrue(window.shows(ru("OfferRename", "input.txt.txt", "input.txt")))
        window.enter()
        self.assertTrue(window.shows(ru("Renamed", "input.txt.txt", "input.txt"),
                                     ru("NextDoubleClickRoster"), ru("OfferList", LIST)))
        window.close()
        self.assertEqual(self.folder.names(), ["input.txt"])
        self.assertEqual(self.folder.read("input.txt"), roster)

    def test_a_table_dropped_on_it_becomes_input_txt_beside_the_programs(self):
        elsewhere = tempfile.mkdtemp(prefix="roster-downloads-")
        try:
            table = os.path.join(elsewhere, "группа 21.csv")
            with open(table, "wb") as f:
                f.write(TABLE.encode("cp1251"))
            window = self.start({}, [windows_name(table)])
            self.assertTrue(window.shows(
                ru("OfferTableInto", "группа 21.csv", windows_name(self.folder.path))))
            window.enter()
            self.assertTrue(window.shows(ru("Written", windows_name(table), 2,
                                            windows_name(self.folder.path) + "\\input.txt"),
                                         ru("NextDoubleClickRoster")))
            self.assertEqual(self.folder.read("input.txt"), ROSTER_TEXT.encode("cp1251"))
            window.close()
        finally:
            shutil.rmtree(elsewhere)

    def test_a_clean_input_txt_is_saved_for_printing_as_roster_prints_it(self):
        roster = ROSTER_TEXT.encode("cp1251")
        window = self.start({"input.txt": roster})
        self.assertTrue(window.shows(ru("NextDoubleClickRoster"), ru("OfferList", LIST)))
        window.enter()
        self.assertTrue(window.shows(ru("ListSaved", LIST), ru("ListOpened"), ru("PressEnter")))
        window.enter()
        self.assertEqual(window.end(), 0)
        printed = ROSTER.run(stdin="null", stdout="pipe", work=self.folder.path)
        self.assertEqual(printed.code, 0)
        # roster's very bytes, each its character in UTF-8, after the byte-order mark.
        self.assertEqual(self.folder.read(LIST),
                         b"\xef\xbb\xbf" + printed.out.decode("cp1251").encode("utf-8"))
        self.assertEqual(self.opened().lower(),
                         windows_name(os.path.join(self.folder.path, LIST)).lower())


@unittest.skipUnless(UNDER_WINE and CHECK.host, "the shells that start roster-check.exe")
class ShellAtHand(unittest.TestCase):
    """The command that a finding gives, from a folder where no shell finds roster-check
    by its name, in the form of the shell that started it: typed into cmd, and carried
    out as PowerShell 5.1 carries it out."""

    def test_each_shell_gets_a_command_that_it_runs(self):
        tools = tempfile.mkdtemp(prefix="roster-my tools-")
        try:
            program = os.path.join(tools, os.path.basename(CHECK.exe))
            shutil.copy(CHECK.exe, program)
            for shell in ("cmd", "powershell"):
                with self.subTest(shell), tempfile.TemporaryDirectory(prefix="roster-") as work:
                    with open(os.path.join(work, "input.txt"), "wb") as f:
                        f.write(ROSTER_TEXT.encode("utf-8"))
                    line = self.hint(shell, program, work)
                    print(f"{shell}: {line}", file=sys.stderr)
                    if shell == "powershell":
                        self.assertEqual(console_forms.powershell_faults(line), [])
                        self.assertTrue(line.startswith("& "), line)
                    self.type(shell, line, work)
                    with open(os.path.join(work, "input.txt"), "rb") as f:
                        self.assertEqual(f.read(), ROSTER_TEXT.encode("cp1251"))
        finally:
            shutil.rmtree(tools)

    def host(self, name, work):
        """The Windows parent, named as the shell is."""
        parent = os.path.join(work, name + ".exe")
        shutil.copy(CHECK.host, parent)
        return roster_run.Runner(parent, emulator=CHECK.emulator, env=CHECK.env,
                                 reports_on_stderr=False)

    def hint(self, shell, program, work):
        """The command of the finding about input.txt, with roster-check started by the
        shell (Wine's cmd), or by a parent of PowerShell's name, output to a pipe."""
        line = '"%s"' % windows_name(program)
        if shell == "cmd":
            host, line = self.host("host", work), 'cmd /s /c "%s"' % line
        else:
            host = self.host(shell, work)
        done = host.run(stdin="null", stdout="pipe", work=work,
                        args=["--command-line-in", "COMMAND_LINE"],
                        env={"COMMAND_LINE": line, "LC_ALL": "C"})
        said = say("en", "Utf8", "\x00").split("\x00")[0]
        [found] = [l for l in done.out.decode().splitlines() if said in l]
        return found.split(said, 1)[1]

    def type(self, shell, line, work):
        host = self.host("host", work)

        class Programs:
            def run(self, command_line, _):
                done = host.run(stdin="null", stdout="pipe", work=work,
                                args=["--command-line-in", "COMMAND_LINE"],
                                env={"COMMAND_LINE": command_line})
                return done.code, done.out

        if shell == "cmd":
            code, out = Programs().run('cmd /s /c "%s"' % line, None)
        else:
            runner = console_forms.PowerShell(Programs(), windows_name(work))
            runner.run(line)
            code, out = runner.last_exit_code, runner.output[-1][2]
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
