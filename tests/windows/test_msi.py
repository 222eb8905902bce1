"""roster's MSI as a school's IT deploys it, under Wine in a fresh prefix of the test's
own (not the one the other tests share): msiexec /i ... /qn puts the shipped programs
into Program Files\\roster, that folder on the system PATH and roster among the
installed programs; `roster` then runs from any folder; a later version replaces an
earlier one and an earlier one never installs beside a later; msiexec /x ... /qn
leaves the registry and drive C as they were before.

The packages are made afresh by CPack's External generator from the build's CPack
configuration (ROSTER_CPACK_CONFIG): one of this version, and one of the same files
with a lower version number."""

import datetime
import difflib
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
import roster_run  # noqa: E402  (the tests' one runner)

CPACK = os.environ["ROSTER_CPACK"]
CONFIG = os.environ["ROSTER_CPACK_CONFIG"]
EXE = os.environ["ROSTER_EXE"]
VERSION = os.environ["ROSTER_VERSION"]
RELEASE_TIME = roster_run.release_time(os.environ["ROSTER_CMAKE"])
PROGRAMS = os.environ["ROSTER_SHIPPED_PROGRAMS"].split()  # file names: roster.exe ...
WINE = shlex.split(os.environ["ROSTER_EMULATOR"])
EXAMPLE = roster_run.EXAMPLE
WINE_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_session.sh")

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
        self.env = dict(os.environ, WINEPREFIX=root, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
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

    def msiexec(self, *args):
        return self.wine("msiexec", *args, "/qn").returncode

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
        drive = os.path.join(self.root, "drive_c")
        paths = sorted(os.path.relpath(os.path.join(folder, name), drive)
                       for folder, folders, files in os.walk(drive) for name in folders + files)
        return registry, paths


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
        cls.clean_path = cls.prefix.path()
        cls.clean = cls.prefix.snapshot()

    @classmethod
    def tearDownClass(cls):
        root = os.path.join(cls.work, "prefix")
        if os.path.isdir(root):  # its session, even when the prefix was never finished
            subprocess.run(["sh", WINE_SESSION, "stop"], env=dict(os.environ, WINEPREFIX=root),
                           stdin=subprocess.DEVNULL, timeout=300)
        shutil.rmtree(cls.work)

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
        self.assertEqual(sorted(os.listdir(self.prefix.install_dir())), sorted(PROGRAMS))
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
        for name in PROGRAMS:
            with open(os.path.join(self.prefix.install_dir(), name), "rb") as f, \
                 open(os.path.join(build, name), "rb") as g:
                self.assertEqual(f.read(), g.read(), name)

        # A console opened after the install finds roster on PATH, from a folder that
        # holds only an input.txt, and prints what the build's roster.exe prints there.
        with tempfile.TemporaryDirectory(prefix="roster-folder-") as folder:
            shutil.copyfile(EXAMPLE, os.path.join(folder, "input.txt"))
            got = self.prefix.program("cmd", "/c", "roster < NUL", cwd=folder)
            want = self.prefix.program(EXE, cwd=folder)
            checked = self.prefix.program("cmd", "/c", "roster-check", cwd=folder,
                                          reports_on_stderr=False)
        self.assertEqual((checked.code, checked.out),
                         (0, b"input.txt: 25 students, 0 errors, 0 warnings\n"))
        self.assertEqual((got.code, got.err), (0, b""))
        self.assertEqual(got.out, want.out)
        self.assertTrue(got.out.startswith("Прочитано записей: 25\r\n".encode("cp1251")))

        self.assertEqual(self.prefix.msiexec("/x", self.product_code(self.msi)), 0)
        self.assertEqual(self.prefix.installed(), {})
        self.assertFalse(os.path.exists(self.prefix.install_dir()))
        self.assertLeftNothing()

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
        refused = self.prefix.msiexec("/i", self.lower)
        print(f"msiexec /i of version {LOWER_VERSION} over {VERSION}: exit code {refused}")
        self.assertNotEqual(refused, 0)
        self.assertInstalledOnce(self.msi)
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
