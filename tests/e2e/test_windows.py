"""End-to-end tests of what only roster.exe has: Windows share modes, null standard
handles, a debugger, the OEM code page of reports and the console code page; and the
executable as it is released: its imports, its resources and its debug file.

Run under Wine with the Windows parent tests/windows/roster_host.cpp (ROSTER_HOST).
ROSTER_VERSION is the project's version, ROSTER_OBJDUMP and ROSTER_ADDR2LINE the
binutils for Windows executables."""

import os
import re
import resource
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import roster_run
from roster_run import TIMEOUT
from scenarios import EXAMPLE_BYTES, EXAMPLE_OUTPUT

# Made at import, since the classes below are skipped by what it is.
RUNNER = roster_run.from_environment()
EXE, HOST, WINDOWS, EMULATOR = RUNNER.exe, RUNNER.host, RUNNER.windows, RUNNER.emulator
parse_report = RUNNER.parse_report

# Code the program raises for a debugger that leaves a failure to the system.
FAILURE_EXCEPTION = "E0524F53"


def hosted(work, host_options, program=EXE, env=None, limits=None):
    """Runs program in work, as it is, through the Windows parent when there are
    host_options; stdin is empty."""
    runner = RUNNER if program == EXE else roster_run.Runner(program, emulator=EMULATOR,
                                                             host=HOST)
    return runner.run(None, stdin="null", stdout="pipe", work=work, env=env, limits=limits,
                      host_options=host_options)


def directory_with(input_txt):
    work = tempfile.mkdtemp(prefix="roster-win-")
    if input_txt is not None:
        with open(os.path.join(work, "input.txt"), "wb") as f:
            f.write(input_txt)
    return work


@unittest.skipUnless(WINDOWS and HOST, "needs roster.exe and its Windows parent")
class WindowsProgram(unittest.TestCase):
    def setUp(self):
        self.work = None

    def tearDown(self):
        if self.work:
            shutil.rmtree(self.work)

    def in_directory(self, input_txt):
        self.work = directory_with(input_txt)
        return self.work

    def assertReport(self, proc, cls, message):
        self.assertEqual(proc.code, 1, proc.err)
        report = parse_report(proc.err)
        self.assertIsNotNone(report, proc.err)
        self.assertEqual((report[0], report[2]), (cls, message))

    def test_input_file_held_open_without_read_sharing(self):
        work = self.in_directory(EXAMPLE_BYTES)
        proc = hosted(work, ["--lock", "input.txt"])
        self.assertReport(proc, "EInOutError", b"I/O error 32.")
        self.assertEqual(proc.out, b"")

    def test_without_standard_error_the_run_still_ends_with_one(self):
        proc = hosted(self.in_directory(None), ["--no-stderr"])
        self.assertEqual((proc.code, proc.out, proc.err), (1, b"", b""))

    def test_debugger_gets_the_failure_and_no_report_is_written(self):
        work = self.in_directory(None)
        proc = hosted(work, ["--debug", "debug.log"])
        with open(os.path.join(work, "debug.log")) as f:
            seen = f.read().splitlines()
        self.assertIn("exception %s last" % FAILURE_EXCEPTION, seen)
        self.assertEqual((proc.out, proc.err), (b"", b""))
        self.assertNotIn(proc.code, (0, 1))  # the system ended it, not the program

    def test_input_file_stays_open_after_a_failure_and_only_readers_may_share_it(self):
        work = self.in_directory(b"A B C\r\nfirst\r\n1\r\n1 1 1 1 1\r\n")
        proc = hosted(work, ["--debug", "debug.log", "--try-open", "input.txt"])
        with open(os.path.join(work, "debug.log")) as f:
            seen = f.read().splitlines()
        last = seen.index("exception %s last" % FAILURE_EXCEPTION)
        self.assertEqual(seen[last + 1:last + 3], ["read: 0", "write: 32"])
        self.assertEqual(proc.err, b"")

    def test_debugger_changes_nothing_in_a_normal_run(self):
        work = self.in_directory(EXAMPLE_BYTES)
        proc = hosted(work, ["--debug", "debug.log"])
        self.assertEqual((proc.code, proc.out, proc.err), (0, EXAMPLE_OUTPUT, b""))
        with open(os.path.join(work, "debug.log")) as f:
            self.assertNotIn(FAILURE_EXCEPTION, f.read())

    def test_module_name_is_given_in_the_oem_code_page(self):
        # Under Wine's C locale the ANSI code page is 1252 and the OEM one 437:
        # e-acute is E9 in the first and 82 in the second. Without user32, which
        # holds the conversion, the report goes out unconverted.
        work = self.in_directory(None)
        program = os.path.join(work, "rost\u00e9.exe")
        shutil.copy(EXE, program)
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for overrides, name in (("", b"rost\x82.exe"), ("user32=", b"rost\xe9.exe")):
            with self.subTest(WINEDLLOVERRIDES=overrides):
                proc = hosted(work, [], program=program, env=dict(env, WINEDLLOVERRIDES=overrides))
                self.assertTrue(
                    proc.err.startswith(b"Exception EInOutError in module %s at " % name),
                    proc.err)
                self.assertEqual(proc.err.split(b"\r\n")[1:], [b"File not found.", b"", b""])
                self.assertEqual(proc.code, 1)


VERSION = os.environ.get("ROSTER_VERSION")
OBJDUMP = os.environ.get("ROSTER_OBJDUMP")
ADDR2LINE = os.environ.get("ROSTER_ADDR2LINE")

# Windows 7, 8, 8.1 and 10/11, as the manifest's supportedOS entries name them.
SUPPORTED_OS = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}


def host_query(option, program=EXE):
    """What the Windows parent prints of program's resources with option."""
    proc = RUNNER.run_command(RUNNER.command(HOST, [option, os.path.basename(program)]),
                              cwd=os.path.dirname(program), stdin=subprocess.DEVNULL,
                              timeout=TIMEOUT)
    if proc.returncode != 0:
        raise AssertionError(f"roster_host {option}: exit code {proc.returncode}, {proc.stderr!r}")
    return proc.stdout


def objdump(*options):
    return subprocess.run([OBJDUMP, *options, EXE], check=True, capture_output=True,
                          text=True).stdout


@unittest.skipUnless(WINDOWS and HOST and VERSION, "needs roster.exe, its parent and the version")
class Resources(unittest.TestCase):
    def test_version_resource_gives_the_program_and_the_project_version(self):
        lines = host_query("--version-of").decode().splitlines()
        fields = dict(line.split(": ", 1) for line in lines)
        numbers = ".".join((VERSION.split(".") + ["0"] * 4)[:4])
        want = {"FileVersion": VERSION, "ProductVersion": VERSION, "ProductName": "roster",
                "InternalName": "roster.exe", "OriginalFilename": "roster.exe",
                "Fixed": f"{numbers} {numbers}"}
        self.assertEqual({name: fields.get(name) for name in want}, want)
        self.assertTrue(fields.get("FileDescription"))

    def test_every_program_describes_itself_in_english_first_then_in_russian(self):
        with open(os.path.join(roster_run.ROOT, "cmake", "windows-release.cmake"),
                  encoding="utf-8") as f:
            described = re.findall(r'roster_add_resources\(([\w-]+) "([^"]+)"\s+"([^"]+)"\)',
                                   f.read())
        self.assertEqual(len(described), 2)
        for program, english, russian in described:
            with self.subTest(program):
                exe = os.path.join(os.path.dirname(EXE), program + ".exe")
                lines = host_query("--version-of", exe).decode("utf-8").splitlines()
                fields = dict(line.split(": ", 1) for line in lines)
                # The first block, which Explorer shows where it has none of the user's
                # language, is the English one.
                self.assertEqual(fields["FileDescription"], english)
                self.assertEqual(fields["0419 FileDescription"], russian)
                for name in ("FileVersion", "InternalName", "OriginalFilename", "ProductName",
                             "ProductVersion"):
                    self.assertEqual(fields["0419 " + name], fields[name], name)

    def test_manifest_asks_for_no_elevation_and_names_windows_7_to_11_only(self):
        manifest = ElementTree.fromstring(host_query("--manifest-of"))
        local = {element: element.tag.split("}")[-1] for element in manifest.iter()}
        # Nothing else that would change how the program runs: no DPI awareness, no
        # code page, no long paths, no dependent assemblies.
        self.assertEqual(set(local.values()), {
            "assembly", "trustInfo", "security", "requestedPrivileges",
            "requestedExecutionLevel", "compatibility", "application", "supportedOS"})
        levels = [e.attrib for e, name in local.items() if name == "requestedExecutionLevel"]
        self.assertEqual(levels, [{"level": "asInvoker", "uiAccess": "false"}])
        systems = [e.get("Id") for e, name in local.items() if name == "supportedOS"]
        self.assertEqual(sorted(systems), sorted(SUPPORTED_OS))


@unittest.skipUnless(WINDOWS and OBJDUMP and ADDR2LINE, "needs roster.exe and binutils for it")
class ReleasedExecutable(unittest.TestCase):
    def test_imports_no_dll_but_kernel32_and_the_c_runtime(self):
        imported = re.findall(r"DLL Name: (\S+)", objdump("-p"))
        self.assertEqual(sorted(name.lower() for name in imported), ["kernel32.dll", "msvcrt.dll"])

    def test_stripped_with_a_debug_file_that_decodes_report_locations(self):
        sections = objdump("-h")
        self.assertNotIn(".debug_", sections)
        self.assertIn(".gnu_debuglink", sections)
        self.assertIn("no symbols", objdump("-t"))
        base = int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", objdump("-p")).group(1), 16)
        work = directory_with(None)
        try:
            proc = hosted(work, [])
        finally:
            shutil.rmtree(work)
        location = int(parse_report(proc.err)[1], 16)
        # The location is the return address of the call that raised the failure: the
        # call itself is the byte before it. The debug information has the source line
        # of every function built into the one that holds the call, but names only that
        # one (the developer guide's recipe): each line calls the function of the line before.
        lines = subprocess.run([ADDR2LINE, "-i", "-e", EXE + ".debug", hex(base + location - 1)],
                               check=True, capture_output=True, text=True).stdout.splitlines()
        source = []
        for frame in lines:
            path, line = frame.split(" ")[0].rsplit(":", 1)
            with open(os.path.join(roster_run.ROOT, path)) as f:
                source.append(f.read().splitlines()[int(line) - 1].strip())
        self.assertRegex(lines[1], r"reader\.cpp:\d+")
        self.assertEqual(source[1], "TestIoCode();")
        self.assertIn("LoadRoster(", source[2])


@unittest.skipUnless(WINDOWS and EMULATOR, "a data limit on Wine stands in for a full heap")
class OutOfMemoryUnderWine(unittest.TestCase):
    # Only one allocation that is too large fails cleanly under Wine: when many small
    # ones exhaust the limit, Wine itself fails first.
    LIMIT = {resource.RLIMIT_DATA: 128 << 20}

    def test_endless_full_name_line(self):
        work = directory_with(None)
        try:
            os.symlink("/dev/zero", os.path.join(work, "input.txt"))
            runs = [hosted(work, [], limits=self.LIMIT) for _ in range(2)]
        finally:
            shutil.rmtree(work)
        self.assertEqual(runs[0].code, 1, runs[0].err)
        report = parse_report(runs[0].err)
        self.assertEqual((report[0], report[2]), ("EOutOfMemory", b"Out of memory."))
        self.assertEqual(runs[0].out, b"")
        self.assertEqual(runs[1].err, runs[0].err)


def as_console_shows(cp1251):
    """Windows-1251 bytes as Wine's console draws them on a UTF-8 terminal: decoded,
    without trailing spaces on a line."""
    lines = cp1251.decode("cp1251").encode("utf-8").split(b"\r\n")
    return b"\r\n".join(line.rstrip(b" ") for line in lines)


@unittest.skipUnless(WINDOWS and EMULATOR, "Wine's console on a terminal")
class Console(unittest.TestCase):
    def test_every_block_shows_in_cyrillic_before_the_wait(self):
        """Code page 1251 on the console, and a write at every end line there."""
        work = directory_with(EXAMPLE_BYTES)
        want = as_console_shows(EXAMPLE_OUTPUT)
        try:
            with RUNNER.on_terminal(work, stderr=subprocess.PIPE) as terminal:
                drawn = terminal.read_until(
                    lambda drawn: len(roster_run.as_text(drawn)) >= len(want), seconds=30)
                self.assertEqual(roster_run.as_text(drawn), want)
                self.assertIsNone(terminal.proc.poll())  # still waiting for Enter
                terminal.type(b"\r\n")
                self.assertEqual(terminal.wait(timeout=60), 0)
        finally:
            shutil.rmtree(work)


if __name__ == "__main__":
    unittest.main()
