"""roster's MSI as a school's IT deploys it, under Wine in a fresh prefix of the test's
own (not the one the other tests share): msiexec /i ... /qn puts the zip's files (the
shipped programs, the user guides' pages, README.txt and the example input.txt) into
Program Files\\roster, that folder on the system PATH, the entries into a folder of
the Start menu (named in Russian on a Russian machine, in English elsewhere) and
roster among the installed programs; `roster` then runs from any folder, the guide's
entry opens the guide in the user's language, and the other entries check input.txt
and run roster on it in the user's Documents folder; a later version replaces an earlier one and an
earlier one never installs beside a later; msiexec /x ... /qn leaves the registry and
drive C as they were before. The guides' own commands for the MSI, in both shells'
forms, do the same, and wait for msiexec to end.

The packages are made afresh by CPack's External generator from the build's CPack
configuration (ROSTER_CPACK_CONFIG): one of this version, and one of the same files
with a lower version number."""

import datetime
import difflib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs"))
import console_forms  # noqa: E402  (the guides' commands for cmd and PowerShell)
import roster_run  # noqa: E402  (the tests' one runner)
from messages import Said, say  # noqa: E402  (roster-check's messages)

CPACK = os.environ["ROSTER_CPACK"]
CONFIG = os.environ["ROSTER_CPACK_CONFIG"]
EXE = os.environ["ROSTER_EXE"]
VERSION = os.environ["ROSTER_VERSION"]
RELEASE_TIME = roster_run.release_time(os.environ["ROSTER_CMAKE"])
PROGRAMS = os.environ["ROSTER_SHIPPED_PROGRAMS"].split()  # file names: roster.exe ...
WINE = shlex.split(os.environ["ROSTER_EMULATOR"])
EXAMPLE = roster_run.EXAMPLE
# What roster-check says of the example, in English.
EXAMPLE_CHECKED = (say("en", "Reads", "input.txt", Said("Students", 25), Said("Errors", 0),
                       Said("Warnings", 0)) + "\n").encode()
WINE_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_session.sh")
HOST = os.environ["ROSTER_HOST"]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PAGES = ["user-guide.html", "user-guide.ru.html"]
# What the MSI installs: the zip's very files.
FILES = PROGRAMS + PAGES + ["README.txt", "input.txt"]
# What the package says in each language (packaging/msi-texts.json).
with open(os.path.join(SOURCE, "packaging", "msi-texts.json"), encoding="utf-8") as f:
    TEXTS = json.load(f)
[GUIDE_ENTRY] = [entry for entry in TEXTS["start_menu"] if entry["arguments"] == "--guide"]
# The locale of a Wine process on a machine of each language: its system locale, which
# Windows Installer's SystemLanguageID reflects.
# (Both UTF-8, so that Wine names a file in either language alike.)
MACHINE_LOCALES = {"en": {"LC_ALL": "C.UTF-8"}, "ru": {"LC_ALL": "ru_RU.UTF-8"}}
# The page that each locale opens, as roster-check chooses its language.
GUIDE_PAGES = (({"LC_ALL": "C"}, "user-guide.html"), ({"LANG": "ru_RU.UTF-8"}, "user-guide.ru.html"))

LOWER_VERSION = "0.0.1"
INSTALL_DIR = "C:\\Program Files\\roster\\"
ENVIRONMENT = r"HKLM\System\CurrentControlSet\Control\Session Manager\Environment"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
VALUE = re.compile(r"^\s+(\S+)\s+(REG_\w+)\s*(.*)$")


def version_tuple(text):
    return tuple(int(part) for part in text.split("."))


def make_msi(into, version=None):
    """Makes the MSI with CPack into a new folder `into`; answers its path."""
    command = [CPACK, "--config", CONFIG, "-G", "External", "-B", into]
    if version:
        command += ["-D", f"CPACK_PACKAGE_VERSION={version}",
                    "-D", f"CPACK_PACKAGE_FILE_NAME=roster-{version}-win64"]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    [name] = [n for n in os.listdir(into) if n.endswith(".msi")]
    return os.path.join(into, name)


def msi_properties(msi):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], check=True,
                           capture_output=True, text=True).stdout.splitlines()[3:]
    return dict(line.split("\t", 1) for line in table)


# A product of another name, codes and folder, one file in all.
OTHER_PRODUCT = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="3E2C5B7A-0D4F-4C1E-9A6B-2F8D7C6E5A41" Name="other" Version="1.0.0"
           Language="1033" Manufacturer="others" UpgradeCode="5B1D7E2C-8A3F-4E6B-B9C0-1D2E3F4A5B6C">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="other.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="OTHERDIR" Name="other">
          <Component Id="note" Guid="7C4A2E1B-6D3F-4B8A-9E0C-5A1B2C3D4E5F" Win64="yes">
            <File Id="note" Name="note.txt" Source="note.txt" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="other" Level="1"><ComponentRef Id="note"/></Feature>
  </Product>
</Wix>
"""


def make_other_msi(into):
    os.makedirs(into)
    with open(os.path.join(into, "note.txt"), "w") as f:
        f.write("another product\n")
    with open(os.path.join(into, "other.wxs"), "w") as f:
        f.write(OTHER_PRODUCT)
    subprocess.run(["wixl", "--arch", "x64", "--output", "other.msi", "other.wxs"], cwd=into,
                   check=True)
    return os.path.join(into, "other.msi")


class Prefix:
    """A Wine prefix made for this test alone, with a session of its own: one server
    for the whole test, kept up between commands, as the other tests have theirs
    (wine_session.sh). Wine sets up its display's keys afresh whenever a server
    starts, and a server that stays saves every command the start."""

    def __init__(self, root):
        self.root = root
        # Wine links the profile's Documents, Desktop and the rest to the home folder:
        # one of the test's own, so that nothing lands in the real one. Wine's menu
        # builder, which copies a Start menu entry into the desktop's menus and notes
        # it in the registry, is no part of Windows: it stays off.
        home = os.path.join(root, "home")
        os.makedirs(home)
        self.env = dict(os.environ, WINEPREFIX=root, WINEDEBUG="-all", HOME=home,
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.session("start")

    def session(self, verb):
        subprocess.run(["sh", WINE_SESSION, verb], env=self.env, stdin=subprocess.DEVNULL,
                       check=True, timeout=300)

    def wine(self, *args, cwd=None, **streams):
        streams = streams or dict(capture_output=True)
        return subprocess.run(WINE + list(args), cwd=cwd, env=self.env,
                              stdin=subprocess.DEVNULL, timeout=300, **streams)

    def program(self, program, *args, cwd, reports_on_stderr=True):
        """A program run from a console of this prefix, in the folder cwd as it is."""
        runner = roster_run.Runner(program, emulator=WINE, env=self.env,
                                   reports_on_stderr=reports_on_stderr)
        return runner.run(stdin="null", stdout="pipe", args=args, work=cwd)

    def started(self, command_line, cwd, env=None):
        """A process started with the command line as it is (tests/windows/roster_host.cpp),
        in the folder cwd, a path here: cmd /c LINE takes LINE as cmd takes what is typed."""
        host = roster_run.Runner(HOST, emulator=WINE, env=env or self.env,
                                 reports_on_stderr=False)
        return host.run(stdin="null", stdout="pipe", args=["--command-line-in", "COMMAND_LINE"],
                        env={"COMMAND_LINE": command_line}, work=cwd)

    def unix(self, path):
        """A Windows path of the prefix's drive C as a path here."""
        drive, _, rest = path.partition(":\\")
        assert drive.upper() == "C", path
        return os.path.join(self.root, "drive_c", *[p for p in rest.split("\\") if p])

    def variable(self, name):
        """An environment variable as Windows programs of the prefix see it."""
        return self.answer("cmd", "/c", "echo %" + name + "%").decode("ascii").strip()

    def open_with_a_note(self):
        """From now on the prefix opens an .html file by writing its name to
        C:\\opened.txt: what a program had opened, without a browser."""
        command = 'cmd.exe /c echo %1> "C:\\opened.txt"'
        for key, value in ((r"HKCR\.html", "roster.test.page"),
                           (r"HKCR\roster.test.page\shell\open\command", command)):
            self.answer("reg", "add", key, "/ve", "/d", value, "/f")

    def opened(self, command, cwd, locale):
        """The file that the command had opened, started in the locale given."""
        noted = os.path.join(self.root, "drive_c", "opened.txt")
        if os.path.exists(noted):
            os.remove(noted)
        env = {k: v for k, v in self.env.items()
               if k not in ("LANG", "LANGUAGE") and not k.startswith("LC_")}
        runner = roster_run.Runner(command[0], emulator=WINE, env=dict(env, **locale),
                                   reports_on_stderr=False)
        done = runner.run(stdin="null", stdout="pipe", args=command[1:], work=cwd)
        if done.code != 0 or done.out or done.err:
            raise AssertionError(f"{command}: exit code {done.code}, {done.out!r} {done.err!r}")
        deadline = time.time() + 60
        while not os.path.exists(noted) and time.time() < deadline:
            time.sleep(0.2)
        time.sleep(0.5)  # written whole
        with open(noted, "rb") as f:
            text = f.read().decode("ascii").strip().strip('"')
        os.remove(noted)
        return text


    def msiexec(self, *args, language="en"):
        """msiexec ... /qn on a machine of the language given (MACHINE_LOCALES)."""
        env = {k: v for k, v in self.env.items()
               if k not in ("LANG", "LANGUAGE") and not k.startswith("LC_")}
        return subprocess.run(WINE + ["msiexec", *args, "/qn"], env=dict(env, **MACHINE_LOCALES[
            language]), stdin=subprocess.DEVNULL, capture_output=True, timeout=300).returncode

    def answer(self, *args, expect=b""):
        """The output of a Wine command that must succeed, and print `expect`. Now and
        then a command started while Windows Installer's service winds down answers
        nothing under Wine: it is tried again before the test gives up."""
        for attempt in range(3):
            done = self.wine(*args)
            if done.returncode == 0 and expect in done.stdout:
                return done.stdout
            time.sleep(1)
        raise AssertionError(f"wine {' '.join(args)}: exit code {done.returncode}, "
                             f"{done.stdout!r} {done.stderr!r}")

    def values(self, key, *options, expect=b""):
        """The values of a registry key, and with /s of its subkeys: {key: {name: value}}.
        An empty key prints nothing at all."""
        out = self.answer("reg", "query", key, *options, expect=expect).decode("ascii", "replace")
        found, current = {}, None
        for line in out.replace("\r", "").splitlines():
            if line.startswith("HKEY_"):
                current = found.setdefault(line, {})
            elif current is not None and (match := VALUE.match(line)):
                current[match.group(1)] = match.group(3)
        return found

    def path(self):
        [values] = self.values(ENVIRONMENT, "/v", "PATH", expect=b"PATH").values()
        return values["PATH"]

    def set_path(self, value):
        self.answer("reg", "add", ENVIRONMENT, "/v", "PATH", "/t", "REG_EXPAND_SZ", "/d", value,
                    "/f")

    def installed(self):
        """The installed programs named roster: {uninstall key: its values}."""
        return {key: values for key, values in self.values(UNINSTALL, "/s").items()
                if values.get("DisplayName") == "roster"}

    def install_dir(self):
        return os.path.join(self.root, "drive_c", "Program Files", "roster")

    def snapshot(self):
        """The whole registry as text, and every path on drive C."""
        exported = os.path.join(self.root, "snapshot.reg")
        self.answer("regedit", "/E", "Z:" + exported.replace("/", "\\"))
        with open(exported, encoding="utf-16") as f:
            registry = f.read()
        os.remove(exported)
        # Each program that opens a window under Wine (start, a shell's open) adds a
        # display driver's key of its own: Wine's bookkeeping, no part of the package.
        registry = re.sub(r"^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Video\\"
                          r"[^\n]*\n(?:[^\[\n][^\n]*\n|\n)*", "", registry, flags=re.M)
        drive = os.path.join(self.root, "drive_c")
        paths = sorted(os.path.relpath(os.path.join(folder, name), drive)
                       for folder, folders, files in os.walk(drive) for name in folders + files)
        return registry, paths


def remove_prefix(work):
    """Removes a test's folder and the prefix in it, its session stopped first, even
    when the prefix was never finished."""
    root = os.path.join(work, "prefix")
    if os.path.isdir(root):
        subprocess.run(["sh", WINE_SESSION, "stop"], env=dict(os.environ, WINEPREFIX=root),
                       stdin=subprocess.DEVNULL, timeout=300)
    shutil.rmtree(work)


def path_entries(value):
    return [entry for entry in value.split(";") if entry]


class WindowsInstaller(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="roster-msi-")
        try:
            cls.set_up()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def set_up(cls):
        cls.msi = make_msi(os.path.join(cls.work, "current"))
        cls.lower = make_msi(os.path.join(cls.work, "lower"), LOWER_VERSION)
        cls.prefix = Prefix(os.path.join(cls.work, "prefix"))
        # Windows Installer makes keys and a folder of its own the first time it installs
        # anything: another product, installed and removed, makes them before the state
        # that every test must return to is taken.
        other = make_other_msi(os.path.join(cls.work, "other"))
        for action in ("/i", "/x"):
            if cls.prefix.msiexec(action, other) != 0:
                raise RuntimeError(f"msiexec {action} of another product failed")
        cls.prefix.open_with_a_note()
        cls.clean_path = cls.prefix.path()
        cls.clean = cls.prefix.snapshot()

    @classmethod
    def tearDownClass(cls):
        remove_prefix(cls.work)

    def tearDown(self):
        # A test that failed half way leaves the next one a prefix without roster.
        for key in self.prefix.installed():
            self.prefix.msiexec("/x", key.rsplit("\\", 1)[1])

    def product_code(self, msi):
        return msi_properties(msi)["ProductCode"]

    def assertInstalledOnce(self, msi):
        """One roster among the installed programs: the package's product, with its
        name, version and publisher."""
        properties = msi_properties(msi)
        installed = self.prefix.installed()
        self.assertEqual([key.rsplit("\\", 1)[1] for key in installed],
                         [properties["ProductCode"]])
        [(key, entry)] = installed.items()
        print(f"installed: {key}: {entry.get('DisplayName')} {entry.get('DisplayVersion')}, "
              f"{entry.get('Publisher')}; PATH {self.prefix.path()}")
        self.assertEqual(entry["DisplayVersion"], properties["ProductVersion"])
        self.assertEqual(entry["Publisher"], properties["Manufacturer"])
        self.assertNotEqual(entry["Publisher"], "")
        self.assertEqual(sorted(os.listdir(self.prefix.install_dir())), sorted(FILES))
        self.assertEqual(path_entries(self.prefix.path()),
                         path_entries(self.clean_path) + [INSTALL_DIR])

    def assertLeftNothing(self):
        """Wine's msiexec takes the folder off PATH but leaves its ';' (Windows takes
        both): PATH must hold the folders it held before, and is then given back its
        exact text, so that the registry can be compared whole."""
        self.assertEqual(path_entries(self.prefix.path()), path_entries(self.clean_path))
        self.prefix.set_path(self.clean_path)
        registry, paths = self.prefix.snapshot()
        self.assertEqual(paths, self.clean[1], "files left on drive C")
        if registry != self.clean[0]:
            diff = difflib.unified_diff(self.clean[0].splitlines(), registry.splitlines(),
                                        "before", "after", lineterm="", n=1)
            self.fail("registry changed:\n" + "\n".join(list(diff)[:60]))

    def test_installs_for_the_machine_and_runs_from_any_folder_then_leaves_nothing(self):
        self.assertEqual(msi_properties(self.msi)["ALLUSERS"], "1")  # per machine
        self.assertEqual(self.prefix.msiexec("/i", self.msi), 0)
        self.assertInstalledOnce(self.msi)
        build = os.path.dirname(EXE)
        for name in PROGRAMS + PAGES:
            with open(os.path.join(self.prefix.install_dir(), name), "rb") as f, \
                 open(os.path.join(build, name), "rb") as g:
                self.assertEqual(f.read(), g.read(), name)

        # The Start menu entry, named in English on this machine, opens the guide in
        # the user's language, as roster-check chooses it; its console shows minimized
        # and does not wait for Enter.
        entry = self.assertEntriesNamedIn("en")
        for locale, page in GUIDE_PAGES:
            opened = self.prefix.opened(["start", "/wait", entry], self.prefix.root, locale)
            self.assertEqual(opened.lower(), (INSTALL_DIR + page).lower(), locale)

        # A console opened after the install finds roster on PATH, from a folder that
        # holds only an input.txt, and prints what the build's roster.exe prints there.
        with tempfile.TemporaryDirectory(prefix="roster-folder-") as folder:
            shutil.copyfile(EXAMPLE, os.path.join(folder, "input.txt"))
            got = self.prefix.program("cmd", "/c", "roster < NUL", cwd=folder)
            want = self.prefix.program(EXE, cwd=folder)
            checked = self.prefix.program("cmd", "/c", "roster-check", cwd=folder,
                                          reports_on_stderr=False)
        self.assertEqual((checked.code, checked.out), (0, EXAMPLE_CHECKED))
        self.assertEqual((got.code, got.err), (0, b""))
        self.assertEqual(got.out, want.out)
        self.assertTrue(got.out.startswith("Прочитано записей: 25\r\n".encode("cp1251")))

        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi)), 0)
        self.assertEqual(self.prefix.installed(), {})
        self.assertFalse(os.path.exists(self.prefix.install_dir()))
        self.assertEqual(self.start_menu_entries(), [])
        self.assertLeftNothing()

    def test_each_entry_runs_its_target_in_its_working_folder_on_the_documents_input_txt(self):
        """Each console entry's target, started as its shortcut starts it (its arguments,
        its working folder), works in the user's Documents folder: the check of the
        input.txt there, roster run on it once the check finds nothing that stops it,
        and the check of the one table there, which says how input.txt is made of it.
        Here with standard input at its end, as from no window of its own: the offers
        of a window are the window tests'."""
        self.assertEqual(self.prefix.msiexec("/i", self.msi), 0)
        documents = self.prefix.unix(self.prefix.variable("USERPROFILE") + "\\Documents")
        os.makedirs(documents, exist_ok=True)
        placed = os.path.join(documents, "input.txt")
        shutil.copyfile(EXAMPLE, placed)
        table = os.path.join(documents, "группа 21.csv")
        with open(table, "wb") as f:
            f.write("Фамилия;Имя;Отчество;Курс;Группа;Оценка 1;Оценка 2;Оценка 3;Оценка 4;"
                    "Оценка 5\r\nИванов;Иван;Иванович;2;21;5;4;5;3;4\r\n".encode("cp1251"))
        try:
            with tempfile.TemporaryDirectory(prefix="roster-folder-") as folder:
                shutil.copyfile(EXAMPLE, os.path.join(folder, "input.txt"))
                listed = self.prefix.program(EXE, cwd=folder).out
            program = os.path.join(self.prefix.install_dir(), "roster-check.exe")
            tabled = self.prefix.program(program, "группа 21.csv", cwd=documents,
                                         reports_on_stderr=False)
            self.assertEqual(tabled.code, 1)
            said = {"--documents": EXAMPLE_CHECKED,
                    "--documents --run-roster": EXAMPLE_CHECKED + listed,
                    "--documents --find-table": tabled.out}
            for entry in TEXTS["start_menu"]:
                if entry["arguments"] not in said:
                    continue  # the guide's, which the install test starts
                with self.subTest(entry["id"]):
                    folder = {"INSTALLDIR": self.prefix.install_dir()}[entry["working_folder"]]
                    done = self.prefix.program(os.path.join(self.prefix.install_dir(),
                                                            entry["target"]),
                                               *entry["arguments"].split(), cwd=folder,
                                               reports_on_stderr=False)
                    code = 1 if entry["arguments"].endswith("--find-table") else 0
                    self.assertEqual((done.code, done.out), (code, said[entry["arguments"]]))
        finally:
            os.remove(placed)
            os.remove(table)
        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi)), 0)
        self.assertEqual(self.start_menu_entries(), [])
        self.assertLeftNothing()

    def start_menu_entries(self):
        """The Start menu's shortcuts of the package's entries, in any language, as
        Windows paths."""
        names = {entry["names"][language] + ".lnk" for entry in TEXTS["start_menu"]
                 for language in entry["names"]}
        drive = os.path.join(self.prefix.root, "drive_c")
        return ["C:\\" + os.path.relpath(os.path.join(folder, name), drive).replace("/", "\\")
                for folder, _, files in os.walk(drive) for name in files
                if name in names and "Start Menu" in folder]

    def assertEntriesNamedIn(self, language):
        """The Start menu holds each entry once, named in the language given; answers
        the guide's entry."""
        entries = self.start_menu_entries()
        self.assertEqual(sorted(entry.rsplit("\\", 1)[1] for entry in entries),
                         sorted(e["names"][language] + ".lnk" for e in TEXTS["start_menu"]))
        [guide] = [entry for entry in entries
                   if entry.endswith("\\" + GUIDE_ENTRY["names"][language] + ".lnk")]
        return guide

    def test_each_start_menu_entry_is_there_in_each_language_under_its_condition(self):
        def table(name):
            rows = subprocess.run(["msiinfo", "export", self.msi, name], check=True,
                                  capture_output=True, text=True).stdout.splitlines()[3:]
            return {line.split("\t")[0]: line.split("\t") for line in rows}
        shortcuts, components = table("Shortcut"), table("Component")
        # The entries' folder of the Start menu, named as the texts name it.
        self.assertEqual(table("Directory")["StartMenuFolder"][1:],
                         ["ProgramMenuFolder", TEXTS["start_menu_folder"]])
        languages = ["en"] + list(TEXTS["languages"])
        self.assertEqual(len(shortcuts), len(TEXTS["start_menu"]) * len(languages))
        for entry in TEXTS["start_menu"]:
            self.assertEqual(sorted(entry["names"]), sorted(languages))
            for language in languages:
                row = shortcuts[f"StartMenu{entry['id']}_{language}"]
                self.assertEqual(row[1], "StartMenuFolder")
                self.assertEqual(row[2].split("|")[1], entry["names"][language])
                target = "[#%s]" % entry["target"].replace("-", "_")
                self.assertEqual(row[4:6], [target, entry["arguments"]])
                # Minimized, without taking the focus.
                self.assertEqual(row[10], "7" if entry["minimized"] else "")
                # Each language's entry is installed on a machine of that language,
                # and goes with any removal.
                condition = {"en": "NOT (%s)" % " OR ".join(
                    "(%s)" % c for c in TEXTS["languages"].values())}.get(
                        language, TEXTS["languages"].get(language))
                self.assertEqual(components[row[3]][4], '(%s) OR REMOVE~="ALL"' % condition)
        # The refusal of an earlier version: a launch condition per language, which
        # fails where that language's condition holds.
        refusals = {row[1]: row[0] for row in table("LaunchCondition").values()}
        self.assertEqual(sorted(refusals), sorted(TEXTS["downgrade_message"].values()))
        self.assertEqual(refusals[TEXTS["downgrade_message"]["ru"]],
                         "NOT WIX_DOWNGRADE_DETECTED OR NOT (%s)" % TEXTS["languages"]["ru"])

    def test_a_russian_machine_gets_the_russian_names(self):
        """On a machine whose language is Russian (Wine's system locale), the entries
        are named in Russian; an earlier version is refused there too."""
        self.assertEqual(self.prefix.msiexec("/i", self.msi, language="ru"), 0)
        self.assertInstalledOnce(self.msi)
        entry = self.assertEntriesNamedIn("ru")
        opened = self.prefix.opened(["start", "/wait", entry], self.prefix.root,
                                    {"LANG": "ru_RU.UTF-8"})
        self.assertEqual(opened.lower(), (INSTALL_DIR + "user-guide.ru.html").lower())
        self.assertRefused(language="ru")
        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi), language="ru"),
                         0)
        self.assertEqual(self.start_menu_entries(), [])
        self.assertLeftNothing()

    def assertRefused(self, language="en"):
        """An install of the earlier version is refused (under Wine, whose log holds
        no launch condition's text, the table test holds the message)."""
        refused = self.prefix.msiexec("/i", self.lower, language=language)
        print(f"msiexec /i of version {LOWER_VERSION} over {VERSION} ({language}): "
              f"exit code {refused}")
        self.assertNotEqual(refused, 0)
        self.assertInstalledOnce(self.msi)

    def test_the_guides_commands_install_copy_the_example_and_remove(self):
        """The guides' forms wait for msiexec to end: the install is done, and its log
        written, when the command returns, and the code shown is the install's. The
        product code that they give removes this version."""
        with open(os.path.join(SOURCE, "doc", "user-guide.md"), encoding="utf-8") as f:
            blocks = [forms for forms in console_forms.blocks(f.read())
                      if re.search(r"msiexec|Program Files", " ".join(forms["cmd"]))]
        copy, install, remove, remove_by_code = blocks
        for line in remove_by_code["cmd"] + remove_by_code["powershell"]:
            self.assertIn(self.product_code(self.msi), line)
        folder = self.prefix.variable("USERPROFILE") + "\\Documents\\group21"
        os.makedirs(self.prefix.unix(folder))
        here = os.path.dirname(self.msi)  # where the person saved the MSI
        log = os.path.join(here, "install.log")
        try:
            for shell in ("cmd", "powershell"):
                for removal in (remove, remove_by_code):
                    with self.subTest(shell=shell, removal=removal[shell]):
                        if os.path.exists(log):
                            os.remove(log)
                        self.assertEqual(self.run_form(shell, install[shell], here), ["0"])
                        self.assertInstalledOnce(self.msi)
                        self.assertTrue(os.path.exists(log), "no install.log")
                        self.run_form(shell, copy[shell], self.prefix.unix(folder), folder)
                        with open(os.path.join(self.prefix.unix(folder), "input.txt"),
                                  "rb") as f, open(EXAMPLE, "rb") as g:
                            self.assertEqual(f.read(), g.read())
                        os.remove(os.path.join(self.prefix.unix(folder), "input.txt"))
                        self.run_form(shell, removal[shell], here)
                        self.assertEqual(self.prefix.installed(), {})
                        self.assertLeftNothing()
        finally:
            shutil.rmtree(self.prefix.unix(self.prefix.variable("USERPROFILE") + "\\Documents"
                                           "\\group21"), ignore_errors=True)

    def run_form(self, shell, commands, cwd, windows_cwd=None):
        """One form of a guide's command, typed in cmd or carried out as PowerShell
        carries it out (console_forms), in the folder cwd: answers the exit codes
        that its lines show. A cmd line that shows %ERRORLEVEL% runs with the line
        before it from a batch file, as the two run in one console."""
        prefix = self.prefix

        class Programs:
            def run(self, command_line, _):
                done = prefix.started(command_line, cwd)
                return done.code, done.out

            def copy(self, source, _):
                shutil.copy(prefix.unix(source), cwd)

        if shell == "powershell":
            runner = console_forms.PowerShell(Programs(), windows_cwd or "C:\\")
            for line in commands:
                runner.run(line)
                self.assertIn(runner.last_exit_code, (0, None), line)
            return [out.strip() for statement, _, out in runner.output
                    if statement == "$LASTEXITCODE"]
        shown = []
        for index, line in enumerate(commands):
            if "%ERRORLEVEL%" in "".join(commands[index + 1:index + 2]):
                continue  # it runs with the line that shows its code
            if "%ERRORLEVEL%" in line:
                with open(os.path.join(cwd, "lines.bat"), "w", newline="\r\n") as f:
                    f.write("@echo off\n%s\n%s\n" % (commands[index - 1], line))
                done = prefix.started("cmd /c lines.bat", cwd)
                os.remove(os.path.join(cwd, "lines.bat"))
                shown.append(done.out.decode("ascii").split()[-1])
            else:
                done = prefix.started("cmd /c " + line, cwd)
                self.assertEqual(done.code, 0, (line, done.out, done.err))
        return shown

    def test_a_later_version_replaces_an_earlier_one(self):
        self.assertLess(version_tuple(LOWER_VERSION), version_tuple(VERSION))
        self.assertEqual(self.prefix.msiexec("/i", self.lower), 0)
        self.assertInstalledOnce(self.lower)
        self.assertEqual(self.prefix.msiexec("/i", self.msi), 0)
        self.assertInstalledOnce(self.msi)
        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi)), 0)
        self.assertLeftNothing()

    def test_an_earlier_version_never_installs_beside_a_later_one(self):
        self.assertEqual(self.prefix.msiexec("/i", self.msi), 0)
        self.assertRefused()
        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi)), 0)
        self.assertLeftNothing()

    def test_the_package_is_dated_at_the_release_time(self):
        summary = subprocess.run(["msiinfo", "suminfo", self.msi], check=True,
                                 capture_output=True, text=True, env=dict(os.environ, TZ="UTC"))
        times = re.findall(r"^(?:Created|Last saved): (.+)$", summary.stdout, re.M)
        self.assertEqual(len(times), 2, summary.stdout)
        for text in times:
            shown = datetime.datetime.strptime(" ".join(text.split()), "%a %b %d %H:%M:%S %Y")
            self.assertEqual(shown.timetuple()[:6], time.gmtime(RELEASE_TIME)[:6], text)

    def test_every_version_carries_one_upgrade_code_and_a_product_code_of_its_own(self):
        current, lower = msi_properties(self.msi), msi_properties(self.lower)
        self.assertEqual(current["ProductVersion"], VERSION)
        self.assertEqual(lower["ProductVersion"], LOWER_VERSION)
        self.assertEqual(current["UpgradeCode"], lower["UpgradeCode"])
        self.assertNotEqual(current["ProductCode"], lower["ProductCode"])


if __name__ == "__main__":
    unittest.main()
