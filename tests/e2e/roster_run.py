"""Runs a built program in a temporary directory of its own and captures what it does.

A Runner is one build: the program, the emulator that runs it (such as wine), the
module name its failure reports give, the Windows parent that starts it without a
standard stream, and the environment of its runs. Each call says how the run is set
up: input.txt, standard streams, limits, more variables. Nothing is read at import:
from_environment() makes the runner of the tests from the variables CTest sets.

What a run must print comes from the plain reference (expected_run), never from a
printer of the tests' own; roster_file() writes the input.txt of given students.
"""

import atexit
import hashlib
import os
import pty
import re
import resource
import select
import shlex
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest
from dataclasses import dataclass

TIMEOUT = 120
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EXAMPLE = os.path.join(ROOT, "examples", "input.txt")


def release_time(cmake="cmake"):
    """The time that a package made now takes: SOURCE_DATE_EPOCH or the commit's
    (cmake/release-time.cmake decides it)."""
    done = subprocess.run([cmake, "-DSOURCE_DIR=" + ROOT, "-P",
                           os.path.join(ROOT, "cmake", "release-time.cmake")],
                          check=True, capture_output=True, text=True)
    return int(done.stdout)


@dataclass
class Student:
    """A student as a well-formed input.txt gives it: names, and numbers as written."""
    surname: bytes
    first: bytes
    patronymic: bytes
    course: int
    group: int
    grades: tuple


def roster_file(students, line_end=b"\r\n"):
    """The input.txt that holds these students, one field per line."""
    lines = []
    for s in students:
        lines.append(b" ".join([s.surname, s.first, s.patronymic]))
        lines.append(str(s.course).encode())
        lines.append(str(s.group).encode())
        lines.append(" ".join(map(str, s.grades)).encode())
    return b"".join(line + line_end for line in lines)


_EXPECTED = {}


def expected_run(input_txt, environ=os.environ):
    """What a run of roster on input.txt must give when every system call succeeds,
    as the plain reference says (tests/tools/reference_tool.cpp, ROSTER_REFERENCE_TOOL,
    run under ROSTER_EMULATOR when that is set): (standard output, exit code). Each
    answer is kept for the next test that asks."""
    key = hashlib.sha256(input_txt).digest()
    if key not in _EXPECTED:
        tool = environ.get("ROSTER_REFERENCE_TOOL")
        if not tool:
            raise unittest.SkipTest("needs ROSTER_REFERENCE_TOOL, the plain reference's tool")
        runner = Runner(tool, emulator=shlex.split(environ.get("ROSTER_EMULATOR", "")))
        with tempfile.TemporaryDirectory(prefix="roster-expected-") as work:
            os.mkdir(os.path.join(work, "roster"))
            with open(os.path.join(work, "roster", "input.txt"), "wb") as f:
                f.write(input_txt)
            done = runner.run_command(runner.command(args=["."]), cwd=work,
                                      stdin=subprocess.DEVNULL, timeout=TIMEOUT)
            if done.returncode != 0:
                raise AssertionError(f"the reference tool: exit code {done.returncode}, "
                                     f"{done.stderr!r}")
            with open(os.path.join(work, "roster", "expected.out"), "rb") as f:
                out = f.read()
            with open(os.path.join(work, "roster", "expected.code"), "rb") as f:
                code = int(f.read())
        _EXPECTED[key] = (out, code)
    return _EXPECTED[key]


def expected_output(input_txt):
    """The standard output of a run on input.txt that reads it whole (expected_run)."""
    out, code = expected_run(input_txt)
    if code != 0:
        raise AssertionError("the reference stops on this input.txt")
    return out


def output_blocks(output):
    """A run's standard output cut into its head, the count line with its empty line,
    and each student's block of seven lines."""
    lines = output.split(b"\r\n")
    assert lines[-1] == b"", "the output ends with a line end"
    lines = [line + b"\r\n" for line in lines[:-1]]
    return b"".join(lines[:2]), [b"".join(lines[i:i + 7]) for i in range(2, len(lines), 7)]


@dataclass
class Result:
    code: int
    out: bytes
    err: bytes
    # Of a conversation (Runner.converse): what arrived before anything was typed,
    # and whether the program was still waiting then.
    before: bytes = None
    waiting: bool = None


# System error numbers that reach reports, where the two systems differ: Linux's
# through the program's own mapping, and those that Wine's ReadFile and WriteFile
# give roster.exe. Windows starts a program without standard input by giving it a
# null handle, which binds and then fails to read (6, an invalid handle).
SYSTEM_ERRORS = {
    "file too large": (27, 31),
    "device full": (28, 112),
    "pipe without reader": (109, 233),
    "connection reset": (10054, 233),
    "no standard input": (104, 6),
}

# The bytes that a reader of a closing pipe takes before it closes its end.
CLOSING_PIPE_READS = 4096


# What Wine's own loader prints when it trips over itself as the process ends, after
# the program's work is done: the exit code is then lost (127).
LOADER_FAILURE = b"Inconsistency detected by ld.so: "


def silent_failure(code, out, err, reports_on_stderr=True):
    """Whether a run failed the way a run under Wine now and then does, through no
    fault of the program's: code 1 and nothing on standard error (nor on standard
    output, for a program that reports there), which happens in about one full test
    run of four on a fresh Wine prefix; or the loader's own assertion at the end of
    the process, in about one run of a few thousand. Neither happens when the run is
    made again, so such a run is made once more and said so on standard error: a
    fault of the program's shows on both runs."""
    if code == 127 and err.rstrip(b"\n").rsplit(b"\n", 1)[-1].startswith(LOADER_FAILURE):
        return True
    return code == 1 and err == b"" and (reports_on_stderr or out == b"")


def once_more_when_silent(run_once, reports_on_stderr=True):
    """run_once(), a run under Wine that answers a Result or a CompletedProcess, made
    once more when Wine failed it (see silent_failure). The one place that decides
    it: every run of the tests under the emulator comes through here."""
    done = run_once()
    code, out, err = _outcome(done)
    if silent_failure(code, out, err, reports_on_stderr):
        print("roster_run: code %d, %r on standard error under the emulator, which Wine "
              "fails now and then; running once more" % (code, err[:80]), file=sys.stderr)
        done = run_once()
    return done


def _outcome(done):
    if isinstance(done, subprocess.CompletedProcess):
        return done.returncode, done.stdout, done.stderr
    return done.code, done.out, done.err


class Runner:
    """One build of a program and how to run it."""

    def __init__(self, exe, emulator=(), module=None, host=None, env=None, sanitized=False,
                 reports_on_stderr=True):
        # A bare name is a program that the emulator finds itself (Wine's cmd).
        self.exe = os.path.abspath(exe) if os.path.dirname(exe) else exe
        # Whether every failure of the program says so on standard error, as roster's
        # do; roster-check says it on standard output.
        self.reports_on_stderr = reports_on_stderr
        self.emulator = list(emulator)
        self.module = (module or os.path.basename(self.exe)).encode()
        self.host = host  # the Windows parent, tests/windows/roster_host.cpp
        self.env = dict(os.environ if env is None else env)
        self.sanitized = sanitized  # sanitizers reserve terabytes: no address-space limit
        self.windows = self.exe.lower().endswith(".exe")
        self._copy = None  # of the program, for runs as another user
        self._copying = threading.Lock()  # runs on threads wait for the whole copy
        self._report = re.compile(
            rb"Exception (EInOutError|EOutOfMemory) in module " + re.escape(self.module) +
            rb" at ([0-9A-F]{8})\.")

    @property
    def under_emulator(self):
        return bool(self.emulator)

    def command(self, program=None, args=()):
        """The command line that runs program (this build's by default)."""
        return self.emulator + [program or self.exe, *args]

    def run_command(self, command, **options):
        """subprocess.run(command, capture_output=True, **options) for a command made
        with command(); under the emulator, made once more when it failed silently."""
        def run_once():
            return subprocess.run(command, capture_output=True, **options)
        if self.under_emulator:
            return once_more_when_silent(run_once, self.reports_on_stderr)
        return run_once()

    def environment(self, env=None):
        return {**self.env, **{name: str(value) for name, value in (env or {}).items()}}

    def path_with_program(self):
        """The variables that put the program's folder first on the PATH that it sees,
        as for a program installed for its users: PATH, or under Wine WINEPATH, which
        Wine puts in front of the Windows PATH."""
        folder = os.path.dirname(self.exe)
        if self.under_emulator:
            return {"WINEPATH": "Z:" + folder.replace("/", "\\")}
        return {"PATH": folder + os.pathsep + self.env.get("PATH", "")}

    def io_error(self, what):
        """The message line of the report for a system error of SYSTEM_ERRORS."""
        return b"I/O error %d." % SYSTEM_ERRORS[what][self.windows]

    def parse_report(self, err):
        """(class, location, message) of a failure report, or None when err is no report."""
        lines = err.split(b"\r\n")
        if len(lines) != 4 or lines[2:] != [b"", b""]:
            return None
        match = self._report.fullmatch(lines[0])
        if not match:
            return None
        return match.group(1).decode(), match.group(2).decode(), lines[1]

    def run(self, input_txt=None, *, stdin=b"\n", stdout="file", limits=None, close=(),
            setup=None, args=(), env=None, user=None, work=None, host_options=()):
        """Runs the program once, in a new directory (or in work, as it is).

        input_txt: the bytes of input.txt, or None for no such file.
        stdin: bytes to feed, "null" (/dev/null), "directory" (the run's directory,
            open for reading) or "write-only" (a file opened for writing only).
        stdout: "file", "pipe", "null", "full" (/dev/full), "broken" (a pipe nobody
            reads), "closing" (a pipe whose reader goes away after CLOSING_PIPE_READS
            bytes), "reset" (a loopback TCP connection that its peer has reset),
            "read-only" (a file opened for reading only).
        limits: {resource.RLIMIT_...: value} set in the child.
        close: descriptors (0, 1, 2) closed in the child before it starts.
        setup: called with the directory before the run.
        env: variables added to the runner's environment for this run.
        user: the user id (and group id) to run as, running a copy of the program
            that any user may reach.
        host_options: options of the Windows parent, which then starts the program
            (tests/windows/roster_host.cpp: --lock FILE, --debug LOG, ...).
        """
        def run_once():
            with tempfile.TemporaryDirectory(prefix="roster-e2e-") as fresh:
                directory = work or fresh
                if input_txt is not None:
                    with open(os.path.join(directory, "input.txt"), "wb") as f:
                        f.write(input_txt)
                if setup:
                    setup(directory)
                return self._run_in(directory, stdin, stdout, limits or {}, close, args,
                                    self.environment(env), user, host_options)
        # roster itself ends with code 1 and nothing on standard error only when its
        # standard error is gone, which only the runs without a standard stream arrange.
        missing_stream = close or any(o.startswith("--no-std") for o in host_options)
        if self.under_emulator and not missing_stream:
            return once_more_when_silent(run_once, self.reports_on_stderr)
        return run_once()

    def _run_in(self, work, stdin, stdout, limits, close, args, env, user, host_options):
        command = self.command(args=args)
        if user is not None:
            command = self.emulator + [self._reachable_by_anyone(), *args]
        if self.windows and close:
            host_options, close = self._without_streams(close) + list(host_options), ()
        if host_options:
            command = self.emulator + self._host() + list(host_options) + ["--", self.exe, *args]
        stdin_file = self._standard_input(stdin, work)
        out_path = os.path.join(work, "stdout.bin")
        out_target = self._standard_output(stdout, out_path, work)
        ids = {} if user is None else {"user": user, "group": user, "extra_groups": []}
        try:
            proc = subprocess.Popen(command, cwd=work, stdin=stdin_file, stdout=out_target,
                                    stderr=subprocess.PIPE, env=env,
                                    preexec_fn=self._limits(limits, close), **ids)
        finally:
            if not isinstance(stdin_file, int):
                stdin_file.close()
            else:
                os.close(stdin_file)
            if out_target == subprocess.PIPE:
                pass
            elif isinstance(out_target, int):
                os.close(out_target)
            else:
                out_target.close()
        try:
            if stdout == "closing":
                out = proc.stdout.read(CLOSING_PIPE_READS)
                proc.stdout.close()
                err = proc.stderr.read()
            else:
                out, err = proc.communicate(timeout=TIMEOUT)
            code = proc.wait(timeout=TIMEOUT)
        finally:
            proc.kill()
            proc.wait()
            for stream in (proc.stdout, proc.stderr):
                if stream and not stream.closed:
                    stream.close()
        if stdout == "file":
            with open(out_path, "rb") as f:
                out = f.read()
        return Result(code, out or b"", err)

    @staticmethod
    def _standard_input(stdin, work):
        if stdin == "null":
            return open(os.devnull, "rb")
        if stdin == "directory":  # opens for reading on Linux; reading it fails
            return os.open(work, os.O_RDONLY | os.O_DIRECTORY)
        if stdin == "write-only":
            return os.open(os.path.join(work, "stdin-write-only"), os.O_WRONLY | os.O_CREAT)
        stdin_file = tempfile.TemporaryFile()
        stdin_file.write(stdin)
        stdin_file.seek(0)
        return stdin_file

    @staticmethod
    def _standard_output(stdout, out_path, work):
        if stdout == "file":
            return open(out_path, "wb")
        if stdout in ("pipe", "closing"):
            return subprocess.PIPE
        if stdout == "null":
            return open(os.devnull, "wb")
        if stdout == "full":
            return open("/dev/full", "wb")
        if stdout == "broken":
            reader, writer = os.pipe()
            os.close(reader)
            return writer
        if stdout == "reset":
            return _reset_connection()
        if stdout == "read-only":
            path = os.path.join(work, "stdout-read-only")
            open(path, "wb").close()
            return open(path, "rb")
        raise ValueError(stdout)

    def _limits(self, limits, close_fds):
        """What the child does before the program starts; None when it does nothing,
        which lets Python start the program without running code in the child, several
        times faster."""
        under_emulator = self.under_emulator
        if not (under_emulator or limits or close_fds):
            return None

        def apply():
            if under_emulator:  # the emulator, not the program, would get the signal
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            for which, value in limits.items():
                resource.setrlimit(which, (value, value))
            for fd in close_fds:
                os.close(fd)
        return apply

    def _without_streams(self, fds):
        """The Windows parent's options that start roster.exe with null handles for
        these streams.

        Under Wine a closed descriptor is taken over by Wine's own files before the
        program starts, so it cannot stand for a missing stream there."""
        flags = {0: "--no-stdin", 1: "--no-stdout", 2: "--no-stderr"}
        return [flags[fd] for fd in fds]

    def _reachable_by_anyone(self):
        """A copy of the program that any user may run: a run as another user cannot
        reach the build tree of a clone in a folder that only its owner may enter (as
        /root, or what mktemp -d makes). Made once, in a folder of its own that goes
        when the tests end; it keeps the program's file name, which its reports give."""
        with self._copying:
            if self._copy is None:
                folder = tempfile.mkdtemp(prefix="roster-for-any-user-")
                atexit.register(shutil.rmtree, folder, True)
                os.chmod(folder, 0o755)
                copy = os.path.join(folder, os.path.basename(self.exe))
                shutil.copy(self.exe, copy)
                os.chmod(copy, 0o755)
                self._copy = copy
            return self._copy

    def _host(self):
        if not self.host:
            raise unittest.SkipTest("needs the Windows parent (ROSTER_HOST)")
        return [self.host]

    def start(self, input_txt, work, env=None):
        """Starts the program with pipes on all three streams, for runs that talk to it."""
        with open(os.path.join(work, "input.txt"), "wb") as f:
            f.write(input_txt)
        return subprocess.Popen(self.command(), cwd=work, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=self.environment(env))

    def converse(self, input_txt, typed, close_input=True, quiet=0.5, env=None):
        """Starts the program with pipes, takes what it writes until it has been quiet
        for `quiet` seconds, notes whether it is still running, types typed and then
        closes its standard input (or leaves it open), and takes the rest."""
        with tempfile.TemporaryDirectory(prefix="roster-e2e-") as work:
            proc = self.start(input_txt, work, env)
            try:
                before = b""
                while select.select([proc.stdout], [], [], quiet)[0]:
                    chunk = os.read(proc.stdout.fileno(), 65536)
                    if not chunk:
                        break
                    before += chunk
                waiting = proc.poll() is None
                proc.stdin.write(typed)
                proc.stdin.flush()
                if close_input:
                    proc.stdin.close()
                after = _read_to_end(proc.stdout, time.time() + TIMEOUT)
                err = proc.stderr.read()
                code = proc.wait(timeout=TIMEOUT)
            finally:
                proc.kill()
                proc.wait()
                for stream in (proc.stdin, proc.stdout, proc.stderr):
                    if not stream.closed:
                        stream.close()
        return Result(code, before + after, err, before=before, waiting=waiting)


    def on_terminal(self, work, command=None, keyboard="pipe", raw=True, stderr=None,
                    stdout=None):
        """Starts the program (or another command) in work with a terminal of its own
        as standard output: see Terminal."""
        return Terminal(command or self.command(), work, self.environment(), keyboard, raw,
                        stderr, stdout)


ESCAPE = re.compile(rb"\x1b\[[?0-9;]*[A-Za-z]")


def as_text(drawn, line_ends=True):
    """What a terminal received, without its control sequences: with its lines'
    trailing spaces taken off, or without line ends at all when line_ends is false
    (a console wraps long lines, anywhere in a word or a space)."""
    text = ESCAPE.sub(b"", drawn)
    if not line_ends:
        return text.replace(b"\r", b"").replace(b"\n", b"")
    return b"\r\n".join(line.rstrip(b" ") for line in text.split(b"\r\n"))


class Terminal:
    """A command run with a pseudo-terminal as its standard output, as on a console.

    Its standard error is the terminal too, or what stderr names (subprocess.DEVNULL,
    subprocess.PIPE); its standard output, what stdout names (a file), when that is
    not None. What is typed goes to its standard input: the terminal itself
    (keyboard="terminal"), or a pipe (keyboard="pipe"), for a Windows program under
    Wine, whose console reads a terminal's keys on its own; keyboard="null" gives it
    /dev/null. raw: the terminal passes bytes as they are, with no line discipline.
    Use it in a with statement: it ends the command and closes the terminal at the
    end."""

    def __init__(self, command, cwd, env, keyboard="pipe", raw=True, stderr=None, stdout=None):
        self.master, slave = pty.openpty()
        if raw:
            tty.setraw(slave)
        self.keyboard = self.master
        typed = slave
        if keyboard == "pipe":
            typed, self.keyboard = os.pipe()
        elif keyboard == "null":
            typed = os.open(os.devnull, os.O_RDONLY)
        self.drawn = b""
        try:
            self.proc = subprocess.Popen(command, cwd=cwd, env=env, stdin=typed,
                                         stdout=slave if stdout is None else stdout,
                                         stderr=slave if stderr is None else stderr)
        finally:
            os.close(slave)
            if typed != slave:
                os.close(typed)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()
        if self.keyboard != self.master:
            os.close(self.keyboard)
        os.close(self.master)
        if self.proc.stderr:
            self.proc.stderr.close()

    def read_until(self, done, seconds=60):
        """Reads what the terminal shows until done(drawn) holds of all that it has
        shown, or the time is up; answers all that it has shown."""
        deadline = time.time() + seconds
        while not done(self.drawn) and time.time() < deadline:
            if select.select([self.master], [], [], 0.5)[0]:
                try:
                    self.drawn += os.read(self.master, 65536)
                except OSError:  # the terminal's last user has gone
                    break
        return self.drawn

    def type(self, keys):
        os.write(self.keyboard, keys)

    def wait(self, timeout=TIMEOUT):
        return self.proc.wait(timeout=timeout)


def from_environment(environ=os.environ):
    """The runner of the tests, from what CTest sets: ROSTER_EXE, the program;
    ROSTER_EMULATOR, a command prefix (such as "wine") for a program built for
    another system; ROSTER_MODULE, the file name that failure reports give (the
    program's own unless set); ROSTER_HOST, the Windows parent that starts roster.exe
    without a standard stream; ROSTER_SANITIZED, set for a sanitized build."""
    return Runner(environ["ROSTER_EXE"], emulator=shlex.split(environ.get("ROSTER_EMULATOR", "")),
                  module=environ.get("ROSTER_MODULE"), host=environ.get("ROSTER_HOST"),
                  sanitized=bool(environ.get("ROSTER_SANITIZED")))


def _read_to_end(stream, deadline):
    got = b""
    while time.time() < deadline:
        if not select.select([stream], [], [], 1)[0]:
            continue
        chunk = os.read(stream.fileno(), 65536)
        if not chunk:
            return got
        got += chunk
    raise AssertionError("the program's output did not end")


def _reset_connection():
    """The descriptor of a TCP connection on the loopback whose peer has reset it.

    The peer closes with a zero linger time, which sends a reset at once; the run
    waits until it has arrived, so the first write on the connection fails."""
    with socket.create_server(("127.0.0.1", 0)) as listener:
        connection = socket.create_connection(listener.getsockname())
        peer, _ = listener.accept()
    peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    peer.close()
    # Waiting for the error does not take it: the program's first write does.
    poll = select.poll()
    poll.register(connection, select.POLLERR)
    if not poll.poll(TIMEOUT * 1000):
        raise AssertionError("the reset never arrived")
    return connection.detach()
