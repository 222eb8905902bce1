#!/usr/bin/env python3
"""Runs two builds of roster, and of roster-check, on the same inputs and stream
conditions and compares what a user sees: standard output, standard error and the exit
code, byte for byte, and of roster-check the files it writes.

    scripts/compare-builds.py [OLD_EXE NEW_EXE] [--rosters N] [--seed S] [--jobs J]
        [--heapfail OLD NEW] [--strace] [--wine PREFIX --host EXE] [--show K]
        [--reference-tool EXE] [--check OLD_CHECK NEW_CHECK [--check-rosters N]
        [--check-tables N]]

Inputs: every file of fuzz/corpus/, N generated rosters (tests/e2e/roster_gen.py),
a few large rosters (bench/make_roster.py), and every scenario of the end-to-end
tests (tests/e2e/scenarios.py: a missing or unreadable input.txt, malformed
numbers, standard streams closed, full or without a reader, size and memory
limits, what is typed at the wait), all run through the runner of the end-to-end
tests (tests/e2e/roster_run.py), one per build. A scenario that cannot run here
(one that needs root, say, or an address-space limit under Wine) is listed and left out.

A failure report may differ between the builds only in its 8 location digits, so
reports are compared with the location masked. The locations are checked apart:
each build gives the same location when a run is repeated, and the two builds
group the runs by location in the same way (old and new locations correspond one
to one).

--heapfail OLD NEW: also fail every heap request k in turn, over examples/input.txt
and a roster whose full-name line outgrows its first block, in both heap-sweep
builds (ROSTER_FAIL_HEAP_REQUEST=k).
--strace: also compare the system calls of a few runs under strace, with
addresses, process ids, paths and locations normalised (Linux builds only).
--wine PREFIX: the builds are roster.exe, run under Wine with this prefix and one
Wine session for the whole comparison; --host names roster_host.exe, the Windows
parent that starts a program without a standard stream.

--check OLD_CHECK NEW_CHECK: also compare two Linux builds of roster-check, in English
and in Russian, over the corpus, generated rosters (--check-rosters, as they are and as
UTF-8 and UTF-16), the tables of the end-to-end tests and generated ones
(--check-tables), the converter and the failure scenarios (scripts/compare_check.py).
Either pair of builds may be given alone.

Exits 0 when nothing differs.
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import roster_run  # noqa: E402
import scenarios  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_check  # noqa: E402

LOCATION = re.compile(rb"( at )([0-9A-F]{8})(\.\r\n)")
WINE_SESSION = os.path.join(ROOT, "tests", "windows", "wine_session.sh")


def location_of(result):
    found = LOCATION.search(result.err)
    return found.group(2).decode() if found else None


def masked(result):
    """What a user sees of a run, with the report's location masked."""
    return (result.code, result.before, result.out,
            LOCATION.sub(rb"\1XXXXXXXX\3", result.err, count=1))


@dataclass
class Case:
    name: str
    call: object  # runner -> roster_run.Result
    input_txt: bytes = None  # shown with a difference
    repeat: bool = False  # run twice in each build, to check the location


@dataclass
class Verdict:
    case: Case
    old: list = field(default_factory=list)
    new: list = field(default_factory=list)


def input_case(name, data, stdout="file"):
    return Case(name, lambda r: r.run(data, stdin="null", stdout=stdout), data)


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def scenario_cases(runner):
    """Every end-to-end scenario that can run on runner, each run twice; and the
    names of those that cannot, with the reason."""
    cases, left_out = [], []
    for s in scenarios.ALL:
        reason = s.unavailable(runner)
        if reason:
            left_out.append(f"{s.name} ({reason})")
        else:
            cases.append(Case(s.name, s.run, s.input_txt, repeat=True))
    return cases, left_out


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
    old, new = masked(verdict.old[0]), masked(verdict.new[0])
    print(f"DIFFERENT: {verdict.case.name}")
    print(f"  input.txt: {escaped(verdict.case.input_txt)}")
    for what, a, b in (("exit code", old[0], new[0]), ("stdout before the wait", old[1], new[1]),
                       ("stdout", old[2], new[2]), ("stderr (location masked)", old[3], new[3])):
        if a == b:
            continue
        if a is None or b is None or isinstance(a, int):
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
        olds = {location_of(o) for o in v.old}
        news = {location_of(o) for o in v.new}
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
    different = [v for v in verdicts if masked(v.old[0]) != masked(v.new[0])]
    print(f"{label}: {len(verdicts):,} compared, {len(verdicts) - len(different):,} identical, "
          f"{len(different):,} different")
    for v in different[:show]:
        describe(v, 400)
    return verdicts, len(different)


def heap_sweep(old, new, show, jobs):
    """Every heap request failed in turn, in both heap-sweep builds (old and new are
    their runners)."""
    problems, cases = 0, []
    for label, data in (("examples/input.txt", scenarios.EXAMPLE_BYTES),
                        ("long full-name line", scenarios.LONG_NAME_LINE)):
        totals = []
        for r in (old, new):
            with tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "requests")
                r.run(data, stdin="null", env={"ROSTER_HEAP_REQUESTS_FILE": path})
                totals.append(int(read_file(path)))
        print(f"heap sweep over {label}: heap requests of a whole run: old {totals[0]}, "
              f"new {totals[1]}")
        if totals[0] != totals[1]:
            problems += 1
        for k in range(1, max(totals) + 2):
            cases.append(Case(f"heap sweep {label}, request {k} fails",
                              lambda r, data=data, k=k: r.run(
                                  data, stdin="null", env={"ROSTER_FAIL_HEAP_REQUEST": k}),
                              data, repeat=True))
    verdicts, different = compare(cases, old, new, jobs, show, "heap sweep")
    return problems + different + check_locations(verdicts, "heap sweep")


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


def compare_traces(old_exe, new_exe, show):
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "ensure-tools.sh"), "compare"],
                   check=True, stdout=sys.stderr)
    example = scenarios.EXAMPLE_BYTES
    runs = [("examples/input.txt", example, "file"),
            ("corpus long-tokens.txt", read_file(os.path.join(ROOT, "fuzz", "corpus",
                                                               "long-tokens.txt")), "file"),
            ("10,000 students", scenarios.many(10_000), "file"),
            ("long full-name line", b"S" * 100_000 + b" F P\r\n1\r\n2\r\n3 4 5 4 3\r\n", "file"),
            ("malformed grade", scenarios.BAD_GRADE, "file"),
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
    parser.add_argument("old", nargs="?")
    parser.add_argument("new", nargs="?")
    parser.add_argument("--rosters", type=int, default=10_000, help="generated rosters")
    parser.add_argument("--seed", default="compare", help="seed of the generated rosters")
    parser.add_argument("--large", default="100000,1000000",
                        help="comma-separated sizes of bench rosters ('' for none)")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--heapfail", nargs=2, metavar=("OLD", "NEW"),
                        help="the two heap-sweep builds")
    parser.add_argument("--strace", action="store_true", help="compare system calls too")
    parser.add_argument("--wine", metavar="PREFIX", help="run roster.exe builds under Wine")
    parser.add_argument("--host", help="roster_host.exe, for the runs without a standard stream")
    parser.add_argument("--show", type=int, default=5, help="differences shown in full")
    parser.add_argument("--list", action="store_true",
                        help="print what each scenario gave in the new build")
    parser.add_argument("--reference-tool",
                        default=os.path.join(ROOT, "build", "linux", "tests", "tools",
                                             "roster_reference_tool"),
                        help="the plain reference's tool, which sizes the scenarios that need "
                             "the length of what a run prints (default: the linux build's)")
    parser.add_argument("--check", nargs=2, metavar=("OLD_CHECK", "NEW_CHECK"),
                        help="the two builds of roster-check")
    parser.add_argument("--check-rosters", type=int, default=2_000,
                        help="generated rosters for roster-check")
    parser.add_argument("--check-tables", type=int, default=500,
                        help="generated tables for roster-check")
    args = parser.parse_args()
    os.environ.setdefault("ROSTER_REFERENCE_TOOL", os.path.abspath(args.reference_tool))
    if (args.old is None) != (args.new is None) or (args.old is None and not args.check):
        parser.error("give OLD_EXE and NEW_EXE, or --check OLD_CHECK NEW_CHECK, or both")
    pairs = [(os.path.abspath(a), os.path.abspath(b)) for a, b in ((args.old, args.new),
                                                                   args.check or (None, None))
             if a is not None]
    if any(os.path.basename(a) != os.path.basename(b) for a, b in pairs):
        sys.exit("compare-builds: the programs' outputs name their files: give both the same name")
    if args.strace and args.wine:
        sys.exit("compare-builds: --strace compares Linux builds only")
    if args.check and args.wine:
        sys.exit("compare-builds: --check compares Linux builds only")
    old_exe, new_exe = (os.path.abspath(args.old), os.path.abspath(args.new)) if args.old else (
        None, None)

    settings = {}
    if args.wine:
        env = dict(os.environ, WINEPREFIX=os.path.abspath(args.wine), WINEDEBUG="-all")
        settings = {"emulator": ["wine"], "env": env,
                    "host": os.path.abspath(args.host) if args.host else None}
        subprocess.run(["sh", WINE_SESSION, "start"], env=env, check=True)
    try:
        problems = compare_all(args, old_exe, new_exe, settings) if old_exe else 0
        if args.check:
            problems += compare_checker(args)
    finally:
        if args.wine:
            subprocess.run(["sh", WINE_SESSION, "stop"], env=settings["env"])
    print("RESULT: " + ("no difference" if problems == 0 else f"{problems} problems"))
    sys.exit(0 if problems == 0 else 1)


def compare_all(args, old_exe, new_exe, settings):
    old = roster_run.Runner(old_exe, **settings)
    new = roster_run.Runner(new_exe, **settings)
    sizes = [int(s) for s in args.large.split(",") if s]
    scenario_list, left_out = scenario_cases(new)
    groups = [("corpus", corpus_cases()), ("scenarios", scenario_list),
              ("generated", generated_cases(args.seed, args.rosters)),
              ("large", large_cases(sizes))]
    problems, every = 0, []
    for label, cases in groups:
        verdicts, different = compare(cases, old, new, args.jobs, args.show, label)
        problems += different
        every += verdicts
        if label == "scenarios" and left_out:
            print(f"scenarios left out here ({len(left_out)}): {'; '.join(left_out)}")
        if args.list and label == "scenarios":
            for v in verdicts:
                print(f"    {v.case.name}: {summary(v.new[0])}")
    total = len(every)
    identical = sum(masked(v.old[0]) == masked(v.new[0]) for v in every)
    print(f"all inputs and scenarios: {total:,} compared, {identical:,} identical, "
          f"{total - identical:,} different")
    problems += check_locations(every, "failure locations")
    if args.heapfail:
        heap_old, heap_new = (roster_run.Runner(os.path.abspath(exe), **settings)
                              for exe in args.heapfail)
        problems += heap_sweep(heap_old, heap_new, args.show, args.jobs)
    if args.strace:
        problems += compare_traces(old_exe, new_exe, 10)
    return problems


def compare_checker(args):
    old, new = (compare_check.runners(os.path.abspath(exe)) for exe in args.check)
    groups, left_out = compare_check.all_cases(new["en"], args.seed, args.check_rosters,
                                               args.check_tables)
    problems = compare_check.compare(groups, old, new, args.jobs, args.show)
    if left_out:
        print(f"roster-check scenarios left out here ({len(left_out)}): {'; '.join(left_out)}")
    return problems


if __name__ == "__main__":
    main()
