"""Runs the built roster in a temporary directory of its own and captures what it does.

The program comes from ROSTER_EXE; ROSTER_EMULATOR is a command prefix (such as
"wine") for a program built for another system, and ROSTER_MODULE the file name
that failure reports give (the program's own file name unless set). ROSTER_HOST is
the Windows parent (tests/windows/roster_host.cpp) that starts roster.exe without
a standard stream, where a POSIX parent would close a descriptor.
"""

import os
import re
import resource
import select
import shlex
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass

EXE = os.path.abspath(os.environ["ROSTER_EXE"])
EMULATOR = shlex.split(os.environ.get("ROSTER_EMULATOR", ""))
MODULE = os.environ.get("ROSTER_MODULE", os.path.basename(EXE)).encode()
UNDER_EMULATOR = bool(EMULATOR)
WINDOWS = EXE.lower().endswith(".exe")
HOST = os.environ.get("ROSTER_HOST")
# Sanitizers reserve terabytes of address space: no address-space limit then.
SANITIZED = bool(os.environ.get("ROSTER_SANITIZED"))
TIMEOUT = 120

LABELS = {
    "count": "Прочитано записей: ".encode("cp1251"),
    "surname": "Фамилия:  ".encode("cp1251"),
    "first": "Имя:      ".encode("cp1251"),
    "patronymic": "Отчество: ".encode("cp1251"),
    "course": "Курс:   ".encode("cp1251"),
    "group": "Группа: ".encode("cp1251"),
    "grades": "Оценки за экзамен: ".encode("cp1251"),
}


@dataclass
class Student:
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


def block(s):
    """What the program prints for one well-formed student."""
    crlf = b"\r\n"
    grades = b"".join(str(g % 256).encode() + b" " for g in s.grades)
    return (LABELS["surname"] + s.surname[:30] + crlf + LABELS["first"] + s.first[:20] + crlf +
            LABELS["patronymic"] + s.patronymic[:20] + crlf +
            LABELS["course"] + str(s.course % 256).encode() + crlf +
            LABELS["group"] + str(s.group % 256).encode() + crlf +
            LABELS["grades"] + grades + crlf + crlf)


def expected_output(students, count=None):
    count = len(students) if count is None else count
    return (LABELS["count"] + str(count).encode() + b"\r\n\r\n" +
            b"".join(block(s) for s in students))


def parse_roster(data):
    """The students of a well-formed input.txt with CR LF line ends."""
    lines = data.split(b"\r\n")
    students = []
    for i in range(0, len(lines) - 3, 4):
        surname, first, patronymic = lines[i].split(b" ", 2)
        grades = tuple(int(g) for g in lines[i + 3].split())
        students.append(Student(surname, first, patronymic, int(lines[i + 1]),
                                int(lines[i + 2]), grades))
    return students


# System error numbers that reach reports, where the two systems differ: Linux's
# through the program's own mapping, and those that Wine's ReadFile and WriteFile
# give roster.exe. Windows starts a program without standard input by giving it a
# null handle, which binds and then fails to read (6, an invalid handle).
SYSTEM_ERRORS = {
    "file too large": 31 if WINDOWS else 27,
    "device full": 112 if WINDOWS else 28,
    "pipe without reader": 233 if WINDOWS else 109,
    "connection reset": 233 if WINDOWS else 10054,
    "no standard input": 6 if WINDOWS else 104,
}


def io_error(what):
    """The message line of the report for a system error of SYSTEM_ERRORS."""
    return b"I/O error %d." % SYSTEM_ERRORS[what]


@dataclass
class Result:
    code: int
    out: bytes
    err: bytes


REPORT_FIRST_LINE = re.compile(
    rb"Exception (EInOutError|EOutOfMemory) in module " + re.escape(MODULE) +
    rb" at ([0-9A-F]{8})\.")


def parse_report(err):
    """(class, location, message) of a failure report, or None when err is no report."""
    lines = err.split(b"\r\n")
    if len(lines) != 4 or lines[2:] != [b"", b""]:
        return None
    match = REPORT_FIRST_LINE.fullmatch(lines[0])
    if not match:
        return None
    return match.group(1).decode(), match.group(2).decode(), lines[1]


def _limits(limits, close_fds):
    def apply():
        if UNDER_EMULATOR:  # the emulator, not the program, would get the signal
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        for which, value in limits.items():
            resource.setrlimit(which, (value, value))
        for fd in close_fds:
            os.close(fd)
    return apply


def run(input_txt=None, *, stdin=b"\n", stdout="file", limits=None, close=(), setup=None,
        args=()):
    """Runs roster once in a new directory.

    input_txt: the bytes of input.txt, or None for no such file.
    stdin: bytes to feed, or "null" for /dev/null.
    stdout: "file", "pipe", "null", "full" (/dev/full), "broken" (a pipe nobody reads),
        "reset" (a loopback TCP connection that its peer has reset).
    limits: {resource.RLIMIT_...: value} set in the child.
    close: descriptors (0, 1) closed in the child before it starts.
    setup: called with the directory before the run.
    """
    # Under Wine a run now and then ends with code 1 and nothing on standard error,
    # in about one full test run of four on a fresh Wine prefix, and never when run
    # again. Roster itself ends so only when its standard error is gone, which only
    # the tests that close a stream arrange; in every other test such a run is made
    # once more, and said so on standard error: a fault of roster's shows on both.
    result = _run_once(input_txt, stdin, stdout, limits, close, setup, args)
    if UNDER_EMULATOR and not close and result.code == 1 and result.err == b"":
        print("roster_run: code 1 with nothing on standard error under the emulator; "
              "running once more", file=sys.stderr)
        result = _run_once(input_txt, stdin, stdout, limits, close, setup, args)
    return result


def _run_once(input_txt, stdin, stdout, limits, close, setup, args):
    command = [EXE, *args]
    if WINDOWS and close:
        command, close = _without_streams(close) + command, ()
    with tempfile.TemporaryDirectory(prefix="roster-e2e-") as work:
        if input_txt is not None:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(input_txt)
        if setup:
            setup(work)
        stdin_file = open(os.devnull, "rb") if stdin == "null" else tempfile.TemporaryFile()
        if stdin != "null":
            stdin_file.write(stdin)
            stdin_file.seek(0)
        out_path = os.path.join(work, "stdout.bin")
        reader = None
        if stdout == "file":
            out_target = open(out_path, "wb")
        elif stdout == "pipe":
            out_target = subprocess.PIPE
        elif stdout == "null":
            out_target = open(os.devnull, "wb")
        elif stdout == "full":
            out_target = open("/dev/full", "wb")
        elif stdout == "broken":
            reader, out_target = os.pipe()
            os.close(reader)
        elif stdout == "reset":
            out_target = _reset_connection()
        else:
            raise ValueError(stdout)
        try:
            proc = subprocess.run(EMULATOR + command, cwd=work, stdin=stdin_file,
                                  stdout=out_target, stderr=subprocess.PIPE, timeout=TIMEOUT,
                                  preexec_fn=_limits(limits or {}, close))
        finally:
            stdin_file.close()
            if out_target == subprocess.PIPE:
                pass
            elif isinstance(out_target, int):
                os.close(out_target)
            else:
                out_target.close()
        if stdout == "file":
            with open(out_path, "rb") as f:
                out = f.read()
        else:
            out = proc.stdout or b""
        return Result(proc.returncode, out, proc.stderr)


def _reset_connection():
    """The descriptor of a TCP connection on the loopback whose peer has reset it.

    The peer closes with a zero linger time, which sends a reset at once; the test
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


def _without_streams(fds):
    """The Windows parent that starts roster.exe with null handles for these streams.

    Under Wine a closed descriptor is taken over by Wine's own files before the
    program starts, so it cannot stand for a missing stream there."""
    if not HOST:
        raise unittest.SkipTest("a missing standard stream needs ROSTER_HOST for roster.exe")
    flags = {0: "--no-stdin", 1: "--no-stdout", 2: "--no-stderr"}
    return [HOST] + [flags[fd] for fd in fds] + ["--"]


def start(input_txt, work):
    """Starts roster with pipes on all three streams, for tests that talk to it."""
    with open(os.path.join(work, "input.txt"), "wb") as f:
        f.write(input_txt)
    return subprocess.Popen(EMULATOR + [EXE], cwd=work, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "input.txt")
