#!/usr/bin/env python3
"""Runs two builds of roster on the same inputs and stream conditions and compares
what a user sees: standard output, standard error and the exit code, byte for byte.

    scripts/compare-builds.py OLD_EXE NEW_EXE [--rosters N] [--seed S] [--jobs J]
        [--heapfail OLD NEW] [--strace] [--show K]

Inputs: every file of fuzz/corpus/, N generated rosters (tests/e2e/roster_gen.py),
a few large rosters (bench/make_roster.py), and the failure scenarios of the
end-to-end tests (a missing or unreadable input.txt, malformed numbers, standard
streams closed, full or without a reader, size and memory limits), all run through
tests/e2e/roster_run.py once per build. Standard input is /dev/null unless a
scenario says otherwise.

A failure report may differ between the builds only in its 8 location digits, so
reports are compared with the location masked. The locations are checked apart:
each build gives the same location when a run is repeated, and the two builds
group the runs by location in the same way (old and new locations correspond one
to one).

--heapfail OLD NEW: also fail every heap request k in turn, over examples/input.txt
and a roster whose full-name line outgrows its first block, in both heap-sweep
builds (ROSTER_FAIL_HEAP_REQUEST=k).
--strace: also compare the system calls of a few runs under strace, with
addresses, process ids, paths and locations normalised.

Exits 0 when nothing differs.
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import types
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
E2E = os.path.join(ROOT, "tests", "e2e")
sys.path.insert(0, E2E)

LOCATION = re.compile(rb"( at )([0-9A-F]{8})(\.\r\n)")


def load_runner(exe, name):
    """A copy of roster_run of its own, bound to this executable."""
    os.environ["ROSTER_EXE"] = exe
    path = os.path.join(E2E, "roster_run.py")
    module = types.ModuleType(name)
    module.__file__ = path
    sys.modules[name] = module  # its dataclasses look their module up by name
    with open(path) as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module


@dataclass
class Outcome:
    code: int
    out: bytes
    err: bytes

    def location(self):
        found = LOCATION.search(self.err)
        return found.group(2).decode() if found else None

    def masked(self):
        return (self.code, self.out, LOCATION.sub(rb"\1XXXXXXXX\3", self.err, count=1))


@dataclass
class Case:
    name: str
    call: object  # runner -> Outcome
    input_txt: bytes = None  # shown with a difference
    repeat: bool = False  # run twice in each build, to check the location


@dataclass
class Verdict:
    case: Case
    old: list = field(default_factory=list)
    new: list = field(default_factory=list)


def outcome(result):
    return Outcome(result.code, result.out, result.err)


def input_case(name, data, stdout="file", stdin="null", **kwargs):
    return Case(name, lambda r: outcome(r.run(data, stdin=stdin, stdout=stdout, **kwargs)), data)


# Scenarios of the end-to-end tests.

def many(count):
    return b"A B C\r\n1\r\n2\r\n5 4 3 2 1\r\n" * count


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def symlink_to(pointee):
    return lambda work: os.symlink(pointee, os.path.join(work, "input.txt"))


def pipe_closed_early(content):
    """The reader of standard output goes away after 4,096 bytes."""
    def call(r):
        with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(content)
            proc = subprocess.Popen(r.EMULATOR + [r.EXE], cwd=work, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                got = proc.stdout.read(4096)
                proc.stdout.close()
                err = proc.stderr.read()
                code = proc.wait(timeout=r.TIMEOUT)
            finally:
                proc.kill()
                proc.wait()
                proc.stderr.close()
        return Outcome(code, got, err)
    return call


def talk(content, typed):
    """Started with pipes: what arrives before the wait, then after typed is sent."""
    def call(r):
        with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
            proc = r.start(content, work)
            try:
                got = b""
                while select.select([proc.stdout], [], [], 0.5)[0]:
                    chunk = os.read(proc.stdout.fileno(), 65536)
                    if not chunk:
                        break
                    got += chunk
                proc.stdin.write(typed)
                proc.stdin.close()
                rest = proc.stdout.read()
                err = proc.stderr.read()
                code = proc.wait(timeout=r.TIMEOUT)
            finally:
                proc.kill()
                proc.wait()
                proc.stdout.close()
                proc.stderr.close()
        return Outcome(code, got + b"\n--- after the wait ---\n" + rest, err)
    return call


def stdin_from(opener, content):
    """Standard input from a descriptor that opener makes in the run's directory."""
    def call(r):
        with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(content)
            fd = opener(work)
            try:
                proc = subprocess.run(r.EMULATOR + [r.EXE], cwd=work, stdin=fd,
                                      capture_output=True, timeout=r.TIMEOUT)
            finally:
                os.close(fd)
        return Outcome(proc.returncode, proc.stdout, proc.stderr)
    return call


def stdout_read_only(content):
    """Standard output on a descriptor opened for reading only: every write fails."""
    def call(r):
        with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(content)
            with open(os.path.join(work, "input.txt"), "rb") as out:
                proc = subprocess.run(r.EMULATOR + [r.EXE], cwd=work, stdin=subprocess.DEVNULL,
                                      stdout=out, stderr=subprocess.PIPE, timeout=r.TIMEOUT)
        return Outcome(proc.returncode, b"", proc.stderr)
    return call


def unreadable_as_nobody(make):
    """Run as user nobody, where input.txt is made unreadable by make(work)."""
    def call(r):
        with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
            os.chmod(work, 0o755)
            make(work)
            proc = subprocess.run(r.EMULATOR + [r.EXE], cwd=work, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=r.TIMEOUT, user=65534,
                                  group=65534, extra_groups=[])
        return Outcome(proc.returncode, proc.stdout, proc.stderr)
    return call


def locked_file(work):
    path = os.path.join(work, "input.txt")
    with open(path, "wb") as f:
        f.write(many(1))
    os.chmod(path, 0)


def locked_directory(work):
    inner = os.path.join(work, "locked")
    os.mkdir(inner, 0o700)
    with open(os.path.join(inner, "roster.txt"), "wb") as f:
        f.write(many(1))
    os.symlink(os.path.join(inner, "roster.txt"), os.path.join(work, "input.txt"))


def scenarios(r_any):
    """The failure scenarios and stream conditions; r_any is either runner, for its helpers."""
    example = read_file(r_any.EXAMPLE)
    one = r_any.roster_file([r_any.Student(b"\xc8\xe2\xe0\xed\xee\xe2", b"\xc8\xe2\xe0\xed",
                                           b"\xc8\xe2\xe0\xed\xee\xe2\xe8\xf7", 1, 2,
                                           (5, 4, 3, 5, 4))])
    example_out = r_any.expected_output(r_any.parse_roster(example))
    room = len(example_out) // 128 * 128
    memory = {resource.RLIMIT_AS: 64 << 20}
    little = {resource.RLIMIT_AS: 16 << 20}
    long_name = bytes(range(33, 127)) * ((6 << 20) // 94)
    long_content = long_name + b" First Patronymic\r\n3\r\n31\r\n5 4 3 2 1\r\n" + example
    skipped = (b"A B C\r\n1 " + b"x" * (4 << 20) + b"\r\n2\r\n" + b"0" * (4 << 20) +
               b"\r\nD E F\r\n3\r\n4\r\n1 2 3 4 5 " + b"y" * (4 << 20))
    bad_course, bad_grade = b"A B C\r\nx\r\n1\r\n1 1 1 1 1\r\n", b"A B C\r\n1\r\n1\r\n1 x\r\n"
    lines = example.split(b"\r\n")
    mixed = b"".join(line + (b"\n" if i % 3 else b"\r\n") for i, line in enumerate(lines[:-1]))
    cases = [
        input_case("missing input.txt", None),
        input_case("input.txt is a directory", None,
                   setup=lambda work: os.mkdir(os.path.join(work, "input.txt"))),
        Case("input.txt without read permission (as nobody)", unreadable_as_nobody(locked_file)),
        Case("input.txt in a directory nobody may enter (as nobody)",
             unreadable_as_nobody(locked_directory)),
        input_case("symlink to a missing file", None, setup=symlink_to("/nonexistent/roster")),
        input_case("symlink to a directory", None, setup=symlink_to("/")),
        input_case("symlink to /dev/null", None, setup=symlink_to("/dev/null")),
        input_case("malformed course", b"A B C\r\nfirst\r\n1\r\n1 1 1 1 1\r\n"),
        input_case("malformed group", b"A B C\r\n1\r\nsecond\r\n1 1 1 1 1\r\n"),
        input_case("grades with commas", b"A B C\r\n1\r\n1\r\n5,4,3,5,4\r\n"),
        input_case("group out of range in the second student",
                   one + b"D E F\r\n1\r\n99999999999\r\n1 1 1 1 1\r\n"),
        input_case("bad third grade", b"A B C\r\n1\r\n1\r\n1 1 x 1 1\r\n"),
        input_case("bad fifth grade", b"A B C\r\n1\r\n1\r\n1 1 1 1 x\r\n"),
        input_case("standard output closed", one, close=[1]),
        input_case("standard input closed after the roster", example, close=[0]),
        input_case("standard error closed", None, close=[2]),
        input_case("standard output and error closed", None, close=[1, 2]),
        input_case("all three streams closed", example, close=[0, 1, 2]),
        input_case("standard output on /dev/full", one, stdout="full"),
        input_case("standard output on /dev/full, large", many(1000), stdout="full"),
        input_case("standard output a pipe without reader", example, stdout="broken"),
        input_case("standard output to /dev/null", example, stdout="null"),
        input_case("standard output a pipe", example, stdout="pipe"),
        input_case("file size limit at the last partial block", example,
                   limits={resource.RLIMIT_FSIZE: room}),
        input_case("file size limit at 1000 bytes", example, limits={resource.RLIMIT_FSIZE: 1000}),
        input_case("file size limit 0", example, limits={resource.RLIMIT_FSIZE: 0}),
        input_case("endless full-name line (/dev/zero) in 64 MiB", None,
                   setup=symlink_to("/dev/zero"), limits=memory),
        input_case("a million records in 64 MiB", many(1_000_000), limits=memory),
        input_case("several-megabyte name line", long_content),
        input_case("several-megabyte name line in twice its size",
                   long_content, limits={resource.RLIMIT_AS: 2 * len(long_content) + (16 << 20)}),
        input_case("200,000 blank lines in 16 MiB", example + b"\r\n" * 200_000, limits=little),
        input_case("long tokens passed over in 16 MiB", skipped, limits=little),
        input_case("command line ignored", one, args=["--help", "other.txt"]),
        input_case("stdin empty", one, stdin=b""),
        input_case("stdin without a line end", one, stdin=b"no line end"),
        input_case("stdin several lines", one, stdin=b"first\nsecond\nthird\n"),
        input_case("stdin ctrl-z", one, stdin=b"\x1a\r\n"),
        input_case("stdin text then ctrl-z", one, stdin=b"text\x1a"),
        Case("stdin a directory", stdin_from(
            lambda work: os.open(work, os.O_RDONLY | os.O_DIRECTORY), example)),
        Case("stdin a write-only descriptor", stdin_from(
            lambda work: os.open(os.path.join(work, "w"), os.O_WRONLY | os.O_CREAT), example)),
        Case("standard output read-only", stdout_read_only(example)),
        Case("pipe closed after 4,096 bytes", pipe_closed_early(example * 200)),
        Case("pipe: blocks before the wait, the rest after Enter", talk(example, b"\r\n")),
        Case("pipe: end of input during the wait", talk(example, b"")),
        input_case("65,536 students", many(65_536)),
        input_case("65,537 students", many(65_537)),
        input_case("byte-order mark", b"\xef\xbb\xbf" + example),
        input_case("carriage returns alone", example.replace(b"\r\n", b"\r")),
        input_case("mixed line ends", mixed),
        input_case("line feeds alone", example.replace(b"\r\n", b"\n")),
        input_case("last line without its line end", example[:-2]),
        input_case("last line ends in a lone CR", example[:-2] + b"\r"),
        input_case("20,000 blank lines", example + b"\r\n" * 20_000),
        input_case("20,000 lines of blanks", example + b" \t \r\n" * 20_000),
        input_case("ctrl-z ends the roster", one + b"\x1a" + example),
        input_case("empty file", b""),
    ]
    for before in (0, 1, 2, 7):
        cases.append(input_case(f"bad course after {before} students", many(before) + bad_course))
        cases.append(input_case(f"bad grade after {before} students", many(before) + bad_grade))
    for case in cases:
        case.repeat = True
    return cases


def corpus_cases():
    directory = os.path.join(ROOT, "fuzz", "corpus")
    cases = []
    for name in sorted(os.listdir(directory)):
        data = read_file(os.path.join(directory, name))
        cases.append(input_case(f"corpus {name}", data))
        cases.append(input_case(f"corpus {name}, output a pipe", data, stdout="pipe"))
    return cases


def generated_cases(seed, count):
    try:
        import roster_gen
    except ImportError:
        sys.exit("compare-builds: roster_gen.py is neither in tests/e2e nor on PYTHONPATH")
    return [input_case(f"generated {seed}/{index:04d}", data)
            for index, data in enumerate(roster_gen.rosters(seed, count))]


def large_cases(sizes):
    cases = []
    for students in sizes:
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "input.txt")
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_roster.py"),
                            str(students), path], check=True)
            data = read_file(path)
        cases.append(input_case(f"bench roster of {students:,} students", data))
    return cases


def run_case(case, old, new):
    verdict = Verdict(case)
    for _ in range(2 if case.repeat else 1):
        verdict.old.append(case.call(old))
        verdict.new.append(case.call(new))
    if not case.repeat and (verdict.old[0].code != 0 or verdict.new[0].code != 0):
        verdict.old.append(case.call(old))  # a failure: its location again
        verdict.new.append(case.call(new))
    return verdict


def escaped(data, limit=2000):
    if data is None:
        return "(no input.txt)"
    text = repr(data[:limit])
    return text + (f" ... ({len(data):,} bytes in all)" if len(data) > limit else "")


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def describe(verdict, show):
    old, new = verdict.old[0].masked(), verdict.new[0].masked()
    print(f"DIFFERENT: {verdict.case.name}")
    print(f"  input.txt: {escaped(verdict.case.input_txt)}")
    for what, a, b in (("exit code", old[0], new[0]), ("stdout", old[1], new[1]),
                       ("stderr (location masked)", old[2], new[2])):
        if a == b:
            continue
        if isinstance(a, int):
            print(f"  {what}: old {a}, new {b}")
            continue
        at = first_difference(a, b)
        start = max(0, at - 200)
        print(f"  {what}: old {len(a):,} bytes, new {len(b):,} bytes, first difference at {at:,}")
        print(f"    old from {start:,}: {escaped(a[start:at + show])}")
        print(f"    new from {start:,}: {escaped(b[start:at + show])}")


def summary(result):
    """Exit code, output size and the report's class and message, in a line."""
    report = result.err.split(b"\r\n")
    said = f", {report[0][10:report[0].find(b' ', 10)].decode()} {report[1]!r}" if result.err else ""
    return f"exit {result.code}, {len(result.out):,} bytes out{said}"


def check_locations(verdicts, label):
    """Each build's location is stable per case, and old and new locations correspond
    one to one. Returns the number of problems."""
    problems = 0
    pairs = {}
    for v in verdicts:
        olds = {o.location() for o in v.old}
        news = {o.location() for o in v.new}
        if len(olds) > 1 or len(news) > 1:
            print(f"UNSTABLE LOCATION: {v.case.name}: old {sorted(map(str, olds))}, "
                  f"new {sorted(map(str, news))}")
            problems += 1
            continue
        (o,), (n,) = olds, news
        if o is not None or n is not None:
            pairs.setdefault((o, n), []).append(v.case.name)
    old_to_new, new_to_old = {}, {}
    for o, n in pairs:
        old_to_new.setdefault(o, set()).add(n)
        new_to_old.setdefault(n, set()).add(o)
    for side, mapping in (("old", old_to_new), ("new", new_to_old)):
        for location, others in mapping.items():
            if len(others) > 1:
                problems += 1
                print(f"LOCATION PARTITION DIFFERS: {side} {location} stands for "
                      f"{len(others)} locations of the other build:")
                for pair, names in pairs.items():
                    if (pair[0] if side == "old" else pair[1]) == location:
                        print(f"    {pair[0]} / {pair[1]}: {', '.join(names[:5])}"
                              f"{' ...' if len(names) > 5 else ''}")
    print(f"{label}: {len(old_to_new)} distinct failure locations in old, {len(new_to_old)} in "
          f"new, one to one: {'yes' if problems == 0 else 'NO'}")
    if len(pairs) <= 40:
        for (o, n), names in sorted(pairs.items(), key=lambda p: str(p[0])):
            print(f"    {o} -> {n}: {len(names)} runs, e.g. {names[0]}")
    return problems


def compare(cases, old, new, jobs, show, label):
    """Runs the cases in both builds; prints counts and the first differences."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        verdicts = list(pool.map(lambda c: run_case(c, old, new), cases))
    different = [v for v in verdicts if v.old[0].masked() != v.new[0].masked()]
    print(f"{label}: {len(verdicts):,} compared, {len(verdicts) - len(different):,} identical, "
          f"{len(different):,} different")
    for v in different[:show]:
        describe(v, 400)
    return verdicts, len(different)


def heap_sweep(old_exe, new_exe, show):
    """Every heap request failed in turn, in both heap-sweep builds. Runs one at a time:
    the plan goes through the environment."""
    old = load_runner(old_exe, "roster_run_heap_old")
    new = load_runner(new_exe, "roster_run_heap_new")
    long_name = old.roster_file([old.Student(b"S" * 150, b"F" * 90, b"P" * 80, 3, 31,
                                             (5, 5, 4, 4, 3)),
                                 old.Student(b"A", b"B", b"C", 1, 1, (1, 2, 3, 4, 5))])
    problems, verdicts = 0, []
    for label, data in (("examples/input.txt", read_file(old.EXAMPLE)),
                        ("long full-name line", long_name)):
        totals = []
        for r in (old, new):
            with tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "requests")
                os.environ["ROSTER_HEAP_REQUESTS_FILE"] = path
                try:
                    r.run(data, stdin="null")
                finally:
                    del os.environ["ROSTER_HEAP_REQUESTS_FILE"]
                totals.append(int(read_file(path)))
        print(f"heap sweep over {label}: heap requests of a whole run: old {totals[0]}, "
              f"new {totals[1]}")
        if totals[0] != totals[1]:
            problems += 1
        for k in range(1, max(totals) + 2):
            os.environ["ROSTER_FAIL_HEAP_REQUEST"] = str(k)
            try:
                case = Case(f"heap sweep {label}, request {k} fails",
                            lambda r: outcome(r.run(data, stdin="null")), data, repeat=True)
                verdicts.append(run_case(case, old, new))
            finally:
                del os.environ["ROSTER_FAIL_HEAP_REQUEST"]
    different = [v for v in verdicts if v.old[0].masked() != v.new[0].masked()]
    print(f"heap sweep: {len(verdicts):,} compared, {len(verdicts) - len(different):,} identical, "
          f"{len(different):,} different")
    for v in different[:show]:
        describe(v, 400)
    return problems + len(different) + check_locations(verdicts, "heap sweep")


STRACE_SET = "trace=%file,read,write,close,mmap,munmap,madvise,exit_group"


def normalise_trace(text, work):
    text = text.replace(work, "WORK")
    text = re.sub(r"^\d+ +", "", text, flags=re.M)  # process ids
    text = re.sub(r"0x[0-9a-f]+", "0xADDR", text)
    text = re.sub(r"(set_tid_address\(0xADDR\)) += \d+", r"\1 = TID", text)
    text = re.sub(r'getrandom\("[^"]*"', 'getrandom("RANDOM"', text)
    text = re.sub(r"(in module \S+ at )[0-9A-F]{8}", r"\1XXXXXXXX", text)
    return re.sub(r" +=", " =", text)  # the column strace aligns results to


def trace(exe, data, stdout, expression):
    with tempfile.TemporaryDirectory(prefix="roster-cmp-") as work:
        work = os.path.realpath(work)
        if data is not None:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(data)
        # Run from the same path in both builds, so that paths in the trace agree.
        program = os.path.join(work, os.path.basename(exe))
        shutil.copy(exe, program)
        log = os.path.join(work, "strace.log")
        argv = ["strace", "-f", "-o", log] + (["-e", expression] if expression else []) + [program]
        out = open(os.path.join(work, "out.txt"), "wb") if stdout == "file" else open(stdout, "wb")
        with out:
            subprocess.run(argv, cwd=work, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.DEVNULL, timeout=300)
        return normalise_trace(read_file(log).decode("utf-8", "replace"), work)


def ensure_strace():
    if shutil.which("strace"):
        return
    print("Installing strace", file=sys.stderr)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", "strace"],
                   check=True, env=env, stdout=subprocess.DEVNULL)


def compare_traces(old_exe, new_exe, runner, show):
    ensure_strace()
    example = read_file(runner.EXAMPLE)
    runs = [("examples/input.txt", example, "file"),
            ("corpus long-tokens.txt", read_file(os.path.join(ROOT, "fuzz", "corpus",
                                                               "long-tokens.txt")), "file"),
            ("10,000 students", many(10_000), "file"),
            ("long full-name line", b"S" * 100_000 + b" F P\r\n1\r\n2\r\n3 4 5 4 3\r\n", "file"),
            ("malformed grade", b"A B C\r\n1\r\n1\r\n1 x\r\n", "file"),
            ("missing input.txt", None, "file"),
            ("standard output on /dev/full", example, "/dev/full")]
    problems = 0
    for expression, label in ((STRACE_SET, STRACE_SET), (None, "every system call")):
        same = 0
        for name, data, stdout in runs:
            old, new = (trace(exe, data, stdout, expression) for exe in (old_exe, new_exe))
            if old == new:
                same += 1
                continue
            problems += 1
            print(f"SYSTEM CALLS DIFFER ({label}): {name}")
            old_lines, new_lines = old.splitlines(), new.splitlines()
            at = first_difference(old_lines, new_lines)
            print("  old: " + "\n  old: ".join(old_lines[max(0, at - 3):at + show]))
            print("  new: " + "\n  new: ".join(new_lines[max(0, at - 3):at + show]))
        print(f"system calls ({label}): {len(runs)} runs compared, {same} the same, "
              f"{len(runs) - same} different")
        if expression:
            sample = trace(new_exe, example, "file", expression).splitlines()
            digest = hashlib.sha256("\n".join(sample).encode()).hexdigest()[:12]
            print(f"  (examples/input.txt: {len(sample)} lines of trace, sha256 {digest})")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--rosters", type=int, default=10_000, help="generated rosters")
    parser.add_argument("--seed", default="compare", help="seed of the generated rosters")
    parser.add_argument("--large", default="100000,1000000",
                        help="comma-separated sizes of bench rosters ('' for none)")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--heapfail", nargs=2, metavar=("OLD", "NEW"),
                        help="the two heap-sweep builds")
    parser.add_argument("--strace", action="store_true", help="compare system calls too")
    parser.add_argument("--show", type=int, default=5, help="differences shown in full")
    parser.add_argument("--list", action="store_true",
                        help="print what each scenario gave in the new build")
    args = parser.parse_args()
    old_exe, new_exe = os.path.abspath(args.old), os.path.abspath(args.new)
    if os.path.basename(old_exe) != os.path.basename(new_exe):
        sys.exit("compare-builds: the reports name the program's file: give both the same name")
    old = load_runner(old_exe, "roster_run_old")
    new = load_runner(new_exe, "roster_run_new")

    sizes = [int(s) for s in args.large.split(",") if s]
    groups = [("corpus", corpus_cases()), ("scenarios", scenarios(new)),
              ("generated", generated_cases(args.seed, args.rosters)),
              ("large", large_cases(sizes))]
    problems, every = 0, []
    for label, cases in groups:
        verdicts, different = compare(cases, old, new, args.jobs, args.show, label)
        problems += different
        every += verdicts
        if args.list and label == "scenarios":
            for v in verdicts:
                print(f"    {v.case.name}: {summary(v.new[0])}")
    total = len(every)
    identical = sum(v.old[0].masked() == v.new[0].masked() for v in every)
    print(f"all inputs and scenarios: {total:,} compared, {identical:,} identical, "
          f"{total - identical:,} different")
    problems += check_locations(every, "failure locations")
    if args.heapfail:
        problems += heap_sweep(*map(os.path.abspath, args.heapfail), args.show)
    if args.strace:
        problems += compare_traces(old_exe, new_exe, new, 10)
    print("RESULT: " + ("no difference" if problems == 0 else f"{problems} problems"))
    sys.exit(0 if problems == 0 else 1)


if __name__ == "__main__":
    main()
