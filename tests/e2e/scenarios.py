"""The end-to-end scenarios, defined once: each an input.txt (or none) and the
conditions of one run: standard streams, limits, the run's directory, the command
line, what is typed at the wait. The end-to-end tests run them and say what each
must give; scripts/compare-builds.py runs every one of ALL in two builds and
compares what they gave. Nothing here depends on a build: a scenario runs on the
Runner it is given (roster_run.py)."""

import os
import resource
import unittest
from dataclasses import dataclass

from roster_run import EXAMPLE, Student, expected_output, roster_file

with open(EXAMPLE, "rb") as f:
    EXAMPLE_BYTES = f.read()

# "Иванов Иван Иванович", one student.
ONE = roster_file([Student(b"\xc8\xe2\xe0\xed\xee\xe2", b"\xc8\xe2\xe0\xed",
                           b"\xc8\xe2\xe0\xed\xee\xe2\xe8\xf7", 1, 2, (5, 4, 3, 5, 4))])
EMPTY = Student(b"", b"", b"", 0, 0, (0,) * 5)


def __getattr__(name):
    """What the runs of the example and of ONE must print, asked of the plain
    reference (roster_run.expected_output) only when a test uses it."""
    if name == "EXAMPLE_OUTPUT":
        return expected_output(EXAMPLE_BYTES)
    if name == "ONE_OUTPUT":
        return expected_output(ONE)
    if name == "FULL_BLOCKS":  # every full 128-byte block of the example's output
        return len(expected_output(EXAMPLE_BYTES)) // 128 * 128
    raise AttributeError(name)


def many(count):
    return b"A B C\r\n1\r\n2\r\n5 4 3 2 1\r\n" * count


# Room for the program itself beside what a file's content needs.
PROGRAM_ROOM = 16 << 20

# Lines that the tests and the comparison both need as they are.
LONG_STUDENT = Student(b"S" * 40, b"F" * 25, b"P" * 21, 300, 256, (-1, 0, 255, 7, 1000))
LONG_NAME = bytes(range(33, 127)) * ((6 << 20) // 94)
LONG_NAME_CONTENT = LONG_NAME + b" First Patronymic\r\n3\r\n31\r\n5 4 3 2 1\r\n" + EXAMPLE_BYTES
LONG_TOKENS = (b"A B C\r\n1 " + b"x" * (4 << 20) + b"\r\n2\r\n" + b"0" * (4 << 20) +
               b"\r\nD E F\r\n3\r\n4\r\n1 2 3 4 5 " + b"y" * (4 << 20))
BAD_COURSE = b"A B C\r\nx\r\n1\r\n1 1 1 1 1\r\n"
BAD_GRADE = b"A B C\r\n1\r\n1\r\n1 x\r\n"
# One student whose block is exactly the first 128 bytes of output.
EXACT_BLOCK = roster_file([Student("Петров".encode("cp1251"), "Пётр".encode("cp1251"),
                                   "Ива".encode("cp1251"), 1, 2, (5,) * 5)])
# A full-name line longer than the first heap block of a text, so that it is
# lengthened: the heap sweep's second roster.
LONG_NAME_LINE = roster_file([Student(b"S" * 150, b"F" * 90, b"P" * 80, 3, 31, (5, 5, 4, 4, 3)),
                              Student(b"A", b"B", b"C", 1, 1, (1, 2, 3, 4, 5))])

ALL = []


@dataclass(frozen=True, eq=False)
class Scenario:
    name: str
    input_txt: bytes = None
    stdin: object = b"\n"
    stdout: str = "file"
    limits: tuple = ()  # (resource.RLIMIT_..., value) pairs; a value may be a function
    close: tuple = ()
    setup: object = None  # called with the run's directory before the run
    args: tuple = ()
    user: int = None
    # At the wait, with pipes on every stream: typed after the output has come to
    # a stop; standard input closed after it, or kept open.
    typed: bytes = None
    keep_input_open: bool = False
    needs: tuple = ()  # of NEEDS

    def unavailable(self, runner):
        """Why this scenario cannot run on runner, or None."""
        for need in self.needs:
            if not NEEDS[need][0](runner):
                return NEEDS[need][1]
        return None

    def run(self, runner):
        if self.typed is not None:
            return runner.converse(self.input_txt, self.typed, not self.keep_input_open)
        limits = {which: value() if callable(value) else value for which, value in self.limits}
        return runner.run(self.input_txt, stdin=self.stdin, stdout=self.stdout,
                          limits=limits, close=self.close, setup=self.setup,
                          args=self.args, user=self.user)


def run_or_skip(scenario, runner):
    """For a test: the scenario run on runner, or the test skipped where it cannot run."""
    reason = scenario.unavailable(runner)
    if reason:
        raise unittest.SkipTest(reason)
    return scenario.run(runner)


NEEDS = {
    "address-space limit": (lambda r: not (r.sanitized or r.under_emulator),
                            "needs an address-space limit on the program"),
    "the host's errors": (lambda r: not r.under_emulator, "the error number is the host's"),
    "not root": (lambda r: os.geteuid() != 0, "root reads every file"),
    "root": (lambda r: os.geteuid() == 0, "needs root to run as another user"),
}


def scenario(name, input_txt=None, **conditions):
    """A Scenario, listed in ALL."""
    made = Scenario(name, input_txt, **conditions)
    assert all(s.name != name for s in ALL), name
    ALL.append(made)
    return made


def symlink_to(pointee):
    return lambda work: os.symlink(pointee, os.path.join(work, "input.txt"))


def _elsewhere(name, content):
    """A file in a directory of its own beside the run's, and input.txt a link to it."""
    def setup(work):
        elsewhere = os.path.join(work, "elsewhere")
        os.mkdir(elsewhere)
        if content is not None:
            with open(os.path.join(elsewhere, "roster.txt"), "wb") as f:
                f.write(content)
        os.symlink(os.path.join(elsewhere, name), os.path.join(work, "input.txt"))
    return setup


def _locked_file(work):
    os.chmod(work, 0o755)
    path = os.path.join(work, "input.txt")
    with open(path, "wb") as f:
        f.write(many(1))
    os.chmod(path, 0)


def _locked_directory(work):
    os.chmod(work, 0o755)
    inner = os.path.join(work, "locked")
    os.mkdir(inner, 0o700)
    with open(os.path.join(inner, "roster.txt"), "wb") as f:
        f.write(many(1))
    os.symlink(os.path.join(inner, "roster.txt"), os.path.join(work, "input.txt"))


NOBODY = 65534
FSIZE = resource.RLIMIT_FSIZE
AS = resource.RLIMIT_AS

# A normal run, and what it writes where.
EXAMPLE_TO_A_FILE = scenario("example roster to a file", EXAMPLE_BYTES)
ONE_STUDENT = scenario("one student", ONE)
TO_A_PIPE = scenario("standard output a pipe", EXAMPLE_BYTES, stdout="pipe")
TO_THE_NULL_DEVICE = scenario("standard output to /dev/null", EXAMPLE_BYTES, stdout="null")
COMMAND_LINE = scenario("command line ignored", ONE, args=("--help", "other.txt"))
ENTER_AT_THE_WAIT = scenario("pipe: blocks before the wait, the rest after Enter",
                             EXAMPLE_BYTES, typed=b"\r\n")
END_OF_INPUT_AT_THE_WAIT = scenario("pipe: end of input during the wait", EXAMPLE_BYTES, typed=b"")

# The wait for Enter.
TYPED_WITH_INPUT_OPEN = [
    scenario("Enter ends the wait", ONE, typed=b"\r\n", keep_input_open=True),
    scenario("only the first typed line is read", ONE, typed=b"first\nsecond\nthird\n",
             keep_input_open=True),
    scenario("ctrl-z and Enter end the wait", ONE, typed=b"\x1a\r\n", keep_input_open=True),
    scenario("text and ctrl-z end the wait", ONE, typed=b"text\x1a", keep_input_open=True),
]
END_OF_INPUT = [
    scenario("stdin /dev/null", ONE, stdin="null"),
    scenario("stdin empty", ONE, stdin=b""),
    scenario("stdin without a line end", ONE, stdin=b"no line end"),
]
STDIN_SEVERAL_LINES = scenario("stdin several lines", ONE, stdin=b"first\nsecond\nthird\n")
STDIN_CTRL_Z = scenario("stdin ctrl-z", ONE, stdin=b"\x1a\r\n")
STDIN_TEXT_CTRL_Z = scenario("stdin text then ctrl-z", ONE, stdin=b"text\x1a")

# Input files of every shape.
EMPTY_FILE = scenario("empty file", b"")
LINE_FEEDS_ALONE = scenario("line feeds alone", EXAMPLE_BYTES.replace(b"\r\n", b"\n"))
CTRL_Z_ENDS_THE_ROSTER = scenario("ctrl-z ends the roster", ONE + b"\x1a" + EXAMPLE_BYTES)
NAMES_CUT = scenario("names cut to their fields", roster_file([LONG_STUDENT]))
BYTE_ORDER_MARK = scenario("byte-order mark", b"\xef\xbb\xbf" + EXAMPLE_BYTES)
CARRIAGE_RETURNS_ALONE = scenario("carriage returns alone", EXAMPLE_BYTES.replace(b"\r\n", b"\r"))
MIXED_LINE_ENDS = scenario("mixed line ends", b"".join(
    line + (b"\n" if i % 3 else b"\r\n") for i, line in enumerate(EXAMPLE_BYTES.split(b"\r\n")[:-1])))
TAB_BETWEEN_NAMES = scenario("tab between names",
                             b"Ivanov\tIvan Ivanovich Petrov\r\n1\r\n2\r\n5 4 3 5 4\r\n")
NO_FINAL_LINE_END = [
    scenario("last line without its line end", EXAMPLE_BYTES[:-2]),
    scenario("last line ends in a lone CR", EXAMPLE_BYTES[:-2] + b"\r"),
]
BLANK_LINES_AT_THE_END = [
    scenario("20,000 blank lines", EXAMPLE_BYTES + b"\r\n" * 20_000),
    scenario("20,000 blank lines, LF", EXAMPLE_BYTES + b"\n" * 20_000),
]
LINES_OF_BLANKS_AT_THE_END = scenario("20,000 lines of blanks", EXAMPLE_BYTES + b" \t \r\n" * 20_000)
EMPTY_AND_BLANK_FILES = [
    EMPTY_FILE,
    scenario("file of one line end", b"\r\n"),
    scenario("file of a byte 26", b"\x1a"),
    scenario("file of 1,000 line ends", b"\r\n" * 1000),
]
FILE_OF_BLANKS = scenario("file of blanks and empty lines", b"   \r\n\r\n\t\r\n")
SEVERAL_MEGABYTE_NAME = scenario("several-megabyte name line", LONG_NAME_CONTENT)
SEVERAL_MEGABYTE_NAME_IN_LITTLE_MEMORY = scenario(
    "several-megabyte name line in twice its size", LONG_NAME_CONTENT,
    limits=((AS, 2 * len(LONG_NAME_CONTENT) + PROGRAM_ROOM),), needs=("address-space limit",))
BLANK_LINES_IN_LITTLE_MEMORY = scenario(
    "200,000 blank lines in 16 MiB", EXAMPLE_BYTES + b"\r\n" * 200_000,
    limits=((AS, PROGRAM_ROOM),), needs=("address-space limit",))
LONG_TOKENS_IN_LITTLE_MEMORY = scenario("long tokens passed over in 16 MiB", LONG_TOKENS,
                                        limits=((AS, PROGRAM_ROOM),),
                                        needs=("address-space limit",))
def _beside(work):
    with open(os.path.join(work, "real.txt"), "wb") as f:
        f.write(ONE)
    os.symlink("real.txt", os.path.join(work, "input.txt"))


SYMLINK_FOLLOWED = scenario("symlink to a file beside it", setup=_beside)
SYMLINKS_ELSEWHERE = [
    scenario("symlink to a file elsewhere", setup=_elsewhere("roster.txt", EXAMPLE_BYTES)),
    scenario("symlink to a missing file elsewhere", setup=_elsewhere("missing.txt", None)),
    scenario("symlink to a directory elsewhere", setup=_elsewhere("", None)),
]
SYMLINK_TO_A_MISSING_PATH = scenario("symlink to a missing path",
                                     setup=symlink_to("/nonexistent/roster"))
SYMLINK_TO_THE_ROOT = scenario("symlink to /", setup=symlink_to("/"))
SYMLINK_TO_THE_NULL_DEVICE = scenario("symlink to /dev/null", setup=symlink_to("/dev/null"))
STUDENTS_65536 = scenario("65,536 students", many(65_536))
STUDENTS_65537 = scenario("65,537 students", many(65_537))

# Failures while input.txt is read.
MISSING_INPUT = scenario("missing input.txt")
INPUT_IS_A_DIRECTORY = scenario("input.txt is a directory",
                                setup=lambda work: os.mkdir(os.path.join(work, "input.txt")))
INPUT_WITHOUT_PERMISSION = scenario("input.txt without read permission", setup=_locked_file,
                                    needs=("not root",))
INPUT_WITHOUT_PERMISSION_AS_NOBODY = scenario(
    "input.txt without read permission (as nobody)", setup=_locked_file, stdin="null",
    user=NOBODY, needs=("root", "the host's errors"))
INPUT_IN_A_LOCKED_DIRECTORY_AS_NOBODY = scenario(
    "input.txt in a directory nobody may enter (as nobody)", setup=_locked_directory,
    stdin="null", user=NOBODY, needs=("root", "the host's errors"))
MALFORMED_COURSE = scenario("malformed course", b"A B C\r\nfirst\r\n1\r\n1 1 1 1 1\r\n")
MALFORMED_GROUP = scenario("malformed group", b"A B C\r\n1\r\nsecond\r\n1 1 1 1 1\r\n")
GRADES_WITH_COMMAS = scenario("grades with commas", b"A B C\r\n1\r\n1\r\n5,4,3,5,4\r\n")
GROUP_OUT_OF_RANGE = scenario("group out of range in the second student",
                              ONE + b"D E F\r\n1\r\n99999999999\r\n1 1 1 1 1\r\n")
BAD_THIRD_GRADE = scenario("bad third grade", b"A B C\r\n1\r\n1\r\n1 1 x 1 1\r\n")
BAD_FIFTH_GRADE = scenario("bad fifth grade", b"A B C\r\n1\r\n1\r\n1 1 1 1 x\r\n")
MALFORMED = [MALFORMED_COURSE, GRADES_WITH_COMMAS, GROUP_OUT_OF_RANGE]
BAD_COURSE_AFTER = [scenario(f"bad course after {n} students", many(n) + BAD_COURSE)
                    for n in (0, 1, 2, 7)]
BAD_GRADE_AFTER = [scenario(f"bad grade after {n} students", many(n) + BAD_GRADE)
                   for n in (0, 1, 2, 7)]

# Standard streams missing, full, broken or failing.
STDOUT_CLOSED = scenario("standard output closed", ONE, close=(1,))
STDIN_CLOSED = scenario("standard input closed after the roster", EXAMPLE_BYTES, close=(0,))
STDERR_CLOSED = [
    scenario("standard error closed", close=(2,)),
    scenario("standard output and error closed", close=(1, 2)),
]
ALL_STREAMS_CLOSED = scenario("all three streams closed", EXAMPLE_BYTES, close=(0, 1, 2))
FULL_DEVICE = scenario("standard output on /dev/full", ONE, stdout="full")
FULL_DEVICE_LARGE = scenario("standard output on /dev/full, large", many(1000), stdout="full")
PIPE_WITHOUT_READER = scenario("standard output a pipe without reader", EXAMPLE_BYTES,
                               stdout="broken")
PIPE_CLOSED_EARLY = scenario("pipe closed after 4,096 bytes", EXAMPLE_BYTES * 200,
                             stdout="closing")
CONNECTION_RESET = [
    scenario("connection reset, one block of 128 bytes", EXACT_BLOCK, stdout="reset"),
    scenario("connection reset, more to write", EXAMPLE_BYTES, stdout="reset"),
]
STDOUT_READ_ONLY = scenario("standard output read-only", EXAMPLE_BYTES, stdout="read-only",
                            stdin="null")
STDIN_A_DIRECTORY = scenario("stdin a directory", EXAMPLE_BYTES, stdin="directory",
                             needs=("the host's errors",))
STDIN_WRITE_ONLY = scenario("stdin a write-only descriptor", EXAMPLE_BYTES, stdin="write-only")
# Room for every full block of the example's output but not for the last partial one.
FINAL_WRITE_OUT_FAILS = scenario("file size limit at the last partial block", EXAMPLE_BYTES,
                                 limits=((FSIZE, lambda: __getattr__("FULL_BLOCKS")),))
FILE_SIZE_LIMIT_1000 = scenario("file size limit at 1000 bytes", EXAMPLE_BYTES,
                                limits=((FSIZE, 1000),))
FILE_SIZE_LIMIT_0 = scenario("file size limit 0", EXAMPLE_BYTES, limits=((FSIZE, 0),))

# The heap exhausted.
ENDLESS_NAME_LINE = scenario("endless full-name line (/dev/zero) in 64 MiB",
                             setup=symlink_to("/dev/zero"), limits=((AS, 64 << 20),),
                             needs=("address-space limit",))
MILLION_RECORDS = scenario("a million records in 64 MiB", many(1_000_000),
                           limits=((AS, 64 << 20),), needs=("address-space limit",))
