#!/usr/bin/env python3
"""Times roster against the floor of its own I/O and prints the table.

bench/run.sh builds roster and calls this. For each size it writes a roster of
that many students, runs roster once to get the expected output, then times
roster and bench/floor.c (which only reads input.txt and writes that output in
the same 128-byte calls) in turn, and the floor once more with the records that
roster's heap and reader build (floor+records), with standard output redirected
to a file, then to a pipe that the timer reads on roster's CPU, then to a pipe
whose reader has a CPU of its own (--to chooses). Instructions and mispredicted
branches per student are simulated by cachegrind at the smaller sizes.
Everything goes into a temporary directory that is removed at the end.

With --check, roster-check runs in every round too, on the same input.txt, and a
row per size compares it with roster: checking a file must not take longer than
roster takes to print it.

With --check, the table commands run too, on a roster of TABLE_ROWS students and
its tables: roster-check --from-table on its CSV, which must take no more than
TABLE_RATIO times roster-check's check of the roster it makes, and on the same list as
an .xlsx and an .ods (bench/make_table.py), each of which must become input.txt in
less than WORKBOOK_TARGET_MS; and --to-csv, beside roster-check reading the same
roster.

With --baseline, a second roster build (an older one, or the same one again to
see the noise) runs in every round too, and a second table compares the two.
--baseline may be given several times (bench/fast_paths.sh does: one build per
fast path taken away), each as EXE or NAME=EXE; every baseline runs in every round.

bench_windows.py measures roster.exe under Wine with the same parts: the timer,
the rosters, the rounds and the table.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Students and timed rounds (each round runs every program once).
SIZES = {30: 401, 10_000: 41, 1_000_000: 61}
MEMORY_ONLY = 100_000  # one more point, to see that memory grows linearly
REGION_KIB = 4096  # the largest region the heap takes from the system at once

# Against the floor, at each size, to a file and to a pipe read on roster's CPU;
# against floor+records at 1,000,000 students; the counts at 10,000 students.
TARGET_RATIO = {1_000_000: 1.10, 30: 1.15}
TARGET_RECORDS_RATIO = {"file": 1.05, "pipe": 1.08}
TARGET_INSTRUCTIONS, TARGET_MISPREDICTS, COUNTED_AT = 800, 3.0, 10_000
# A file; a pipe whose reader (the timer) shares roster's CPU; a pipe whose reader
# runs on a CPU of its own (--reader-cpu).
DESTINATIONS = ("file", "pipe", "pipe-apart")
TABLE_ROWS, TABLE_ROUNDS, TABLE_RATIO, WORKBOOK_TARGET_MS = 100_000, 21, 2.0, 1000
# The list as Excel (openpyxl) and LibreOffice Calc save it, made once into the build
# tree by bench/make_table.py (as bench/workbook.sh makes them).
WORKBOOKS = ("table-openpyxl.xlsx", "table-libreoffice.xlsx", "table-libreoffice.ods")

# All runs on one CPU, by default the last this process may use (--cpu chooses):
# no migrations mid-run, less noise from the rest.
PIN = ["taskset", "-c", str(max(os.sched_getaffinity(0)))] if shutil.which("taskset") else []
READER_CPU = sorted(os.sched_getaffinity(0))[-2] if len(os.sched_getaffinity(0)) > 1 else 0
TARGET_GROWTH = 100  # bytes per student: one 88-byte record and its heap header


def run(argv, **kwargs):
    return subprocess.run(argv, check=True, **kwargs)


def build_tool(tmp, name, compiler=("cc", "-static"), suffix="", libraries=()):
    """Builds bench/<name>.c into tmp; returns the program's path."""
    program = os.path.join(tmp, name + suffix)
    run([*compiler, "-O2", "-Wall", "-Wextra", "-o", program, os.path.join(HERE, name + ".c"),
         *libraries])
    return program


def make_roster(students, directory):
    os.makedirs(directory, exist_ok=True)
    run([sys.executable, os.path.join(HERE, "make_roster.py"), str(students),
         os.path.join(directory, "input.txt")])


def time_runs(timer, directory, rounds, programs, to="file"):
    """Runs the programs (argument lists) in turn, rounds times each, standard output
    to a file or a pipe (to). Returns the timings of each and the median peak RSS in
    KiB of the first."""
    output = {"pipe": "-", "pipe-apart": f"-@{READER_CPU}"}.get(to)
    argv = PIN + [timer, str(rounds), output or os.path.join(directory, "out.txt")]
    for program in programs:
        argv += ["--"] + program
    result = run(argv, cwd=directory, stdout=subprocess.PIPE, text=True)
    times, rss = [[] for _ in programs], [[] for _ in programs]
    for line in result.stdout.splitlines():
        which, microseconds, peak = line.split()
        times[int(which)].append(float(microseconds) / 1000)
        rss[int(which)].append(int(peak))
    timings = [Timing(t) for t in times]
    for timing, peaks in zip(timings, rss):
        timing.peak = statistics.median(peaks)
    return timings, timings[0].peak


class Timing:
    """The runs of one program in ms (or the ratios of two, round by round): their
    median, quartiles and smallest."""

    def __init__(self, runs):
        self.runs = runs  # in the order run: the i-th of each program is of round i
        self.median = statistics.median(runs)
        self.fastest = min(runs)
        quartiles = statistics.quantiles(runs, n=4) if len(runs) > 1 else [runs[0]] * 3
        self.low, self.high = quartiles[0], quartiles[2]


def write_expected(roster, directory):
    """Runs roster (an argument list) once; what it writes is what the floor writes."""
    with open(os.path.join(directory, EXPECTED), "wb") as out:
        run(roster, cwd=directory, stdin=subprocess.DEVNULL, stdout=out)


EXPECTED = "expected.txt"  # in the directory of each size, where every program runs


def measure(tmp, sizes, rounds_of, roster, floor, timer, keep, count=None, baselines=(),
            checker=None, destinations=DESTINATIONS):
    """Times roster against the floor and floor+records at each size, standard output
    to each of the destinations in turn. roster and floor are argument lists,
    baselines (name, argument list) pairs; count(argv, directory, students) gives the
    instructions and mispredicted branches per student of one program, as a pair of
    texts, or None where they are not counted. The
    baselines, and roster-check (checker) when given, run in the same rounds (roster-
    check in those of the first destination only). Returns the table's rows, the peak
    RSS of roster at each size, the baselines' pairings: (name, students, destination,
    rounds, roster's timing, the baseline's, instruction counts), and roster-check's
    timings beside roster's."""
    rows, rss, paired, checked = [], {}, [], []
    for students in sizes:
        directory = os.path.join(tmp, str(students))
        make_roster(students, directory)
        write_expected(roster, directory)
        rounds = rounds_of.get(students, 11)
        programs = [roster, floor + [EXPECTED], floor + [EXPECTED, str(students)]]
        for _, baseline in baselines:
            same_output(baseline, directory)
            programs.append(baseline)
        # The counts hardly depend on where the output goes: counted once, to a file.
        # roster's, then floor+records': the work that is roster's own lies between.
        def counted(argv):
            return (count(argv, directory, students) if count else None) or ("-", "-")
        instructions = (counted(programs[0]), counted(programs[2]))
        counts = [(instructions[0], counted(b)) for _, b in baselines]
        for to in destinations:
            checks = bool(checker) and to == destinations[0]
            times, peak = time_runs(timer, directory, rounds, programs + [checker] * checks, to)
            rss.setdefault(students, peak)
            if checks:
                checked.append((students, rounds, times[0], times.pop()))
            for (name, _), timing, pair in zip(baselines, times[3:], counts):
                paired.append((name, students, to, rounds, times[0], timing, pair, times[1:3]))
            rows.append((students, to, os.path.getsize(os.path.join(directory, "input.txt")),
                         os.path.getsize(os.path.join(directory, EXPECTED)), rounds, times[:3],
                         instructions))
        if not keep:
            shutil.rmtree(directory)
        print(f"  {students:,} students done", file=sys.stderr, flush=True)
    return rows, rss, paired, checked


def same_output(baseline, directory):
    """The baseline must write what roster wrote, or the two are not comparable."""
    with open(os.path.join(directory, "baseline.txt"), "wb") as out:
        run(baseline, cwd=directory, stdin=subprocess.DEVNULL, stdout=out)
    with open(os.path.join(directory, "baseline.txt"), "rb") as a, \
            open(os.path.join(directory, EXPECTED), "rb") as b:
        if a.read() != b.read():
            sys.exit(f"bench: {baseline[-1]} writes other output than roster")


def report_paired(paired, roster, baselines):
    """Roster against each baseline build, timed in the same rounds, and each against
    the two floors of those rounds."""
    for name, baseline in baselines:
        rows = [p[1:] for p in paired if p[0] == name]
        print()
        print(f"roster: {roster}")
        print(f"baseline {name}: {baseline[-1]}")
        print("| students | to | runs | roster ms | baseline ms | ratio of medians "
              "| ratio within rounds: median (middle half) | fastest: ratio "
              "| roster / floor, / floor+records | baseline / floor, / floor+records "
              "| roster instr, mispredicts /student | baseline instr, mispredicts /student |")
        print("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for students, to, rounds, new, old, counts, floors in rows:
            within = Timing([n / o for n, o in zip(new.runs, old.runs)])
            floor, records = (f.median for f in floors)
            print(f"| {students:,} | {to} | {rounds} | {new.median:.3f} | {old.median:.3f} "
                  f"| {new.median / old.median:.3f} "
                  f"| {within.median:.3f} ({within.low:.3f} to {within.high:.3f}) "
                  f"| {new.fastest / old.fastest:.3f} "
                  f"| {new.median / floor:.3f}, {new.median / records:.3f} "
                  f"| {old.median / floor:.3f}, {old.median / records:.3f} "
                  f"| {', '.join(counts[0])} | {', '.join(counts[1])} |")
        print("Ratio = roster / baseline; both ran in every round, the order rotating. Middle "
              "half of the runs, ms: " + "; ".join(
                  f"{s:,} to a {to}: roster {n.low:.3f} to {n.high:.3f}, baseline {o.low:.3f} "
                  f"to {o.high:.3f}" for s, to, _, n, o, _, _ in rows) + f". {COUNTS_NOTE}")
    if len(baselines) < 2:
        return
    columns = list(dict.fromkeys((p[1], p[2]) for p in paired))
    print()
    print("Each baseline against roster, in the same rounds: baseline / roster within each "
          "round, median (middle half); instructions and mispredicted branches per student, "
          "baseline / roster.")
    print("| baseline | " + " | ".join(f"{s:,}, {to}" for s, to in columns)
          + " | instr/student | mispredicts/student |")
    print("|---|" + "---:|" * (len(columns) + 2))
    for name, _ in baselines:
        cells, instr, missed = [], [], []
        for _, students, to, _, new, old, counts, _ in (p for p in paired if p[0] == name):
            within = Timing([o / n for n, o in zip(new.runs, old.runs)])
            cells.append(f"{within.median:.3f} ({within.low:.3f} to {within.high:.3f})")
            if counts[1][0] != "-" and to == columns[0][1]:
                instr.append(f"{counts[1][0]} / {counts[0][0]}")
                missed.append(f"{counts[1][1]} / {counts[0][1]}")
        print(f"| {name} | " + " | ".join(cells)
              + f" | {'; '.join(instr) or '-'} | {'; '.join(missed) or '-'} |")


def report_checked(checked):
    """roster-check beside roster on the same files, timed in the same rounds."""
    print()
    print("| students | runs | roster ms | roster-check ms | roster-check / roster "
          "| within rounds: median (middle half) |")
    print("|---:|---:|---:|---:|---:|---:|")
    for students, rounds, roster, check in checked:
        within = Timing([c / r for c, r in zip(check.runs, roster.runs)])
        print(f"| {students:,} | {rounds} | {roster.median:.2f} | {check.median:.2f} "
              f"| {check.median / roster.median:.3f} "
              f"| {within.median:.3f} ({within.low:.3f} to {within.high:.3f}) |")
    ok = True
    for students, _, roster, check in checked:
        if students == max(TARGET_RATIO):
            ok &= verdict(f"roster-check at {students:,} students no slower than roster",
                          check.median <= roster.median, f"{check.median / roster.median:.3f}")
    return ok


def make_workbooks(directory):
    """The list of TABLE_ROWS students as each program saves it, in directory."""
    made = os.path.join(HERE, "..", "build", "bench-workbook", str(TABLE_ROWS))
    if not all(os.path.exists(os.path.join(made, name)) for name in WORKBOOKS):
        run(["/usr/bin/python3", os.path.join(HERE, "make_table.py"), str(TABLE_ROWS), made])
    for name in WORKBOOKS:
        shutil.copy(os.path.join(made, name), os.path.join(directory, name))


def measure_tables(tmp, timer, checker, keep):
    """roster-check's table commands on TABLE_ROWS students, beside its check of the
    same roster, in the same rounds; prints their rows. True when the import of the
    CSV takes no more than TABLE_RATIO times the check of the roster it makes, and each
    workbook's less than WORKBOOK_TARGET_MS."""
    directory = os.path.join(tmp, "table")
    make_roster(TABLE_ROWS, directory)
    run(checker + ["--to-csv", "input.txt", "table.csv"], cwd=directory, stdout=subprocess.DEVNULL)
    make_workbooks(directory)
    programs = [checker + ["--from-table", "table.csv", "made.txt"], checker,
                checker + ["--to-csv", "--replace", "input.txt", "made.csv"]]
    programs += [checker + ["--from-table", name, "made-" + name + ".txt"] for name in WORKBOOKS]
    times, rss = time_runs(timer, directory, TABLE_ROUNDS, programs)
    table_bytes = os.path.getsize(os.path.join(directory, "table.csv"))
    sizes = {name: os.path.getsize(os.path.join(directory, name)) for name in WORKBOOKS}
    if not keep:
        shutil.rmtree(directory)
    print()
    print("| students | table | runs | roster-check ms | --from-table ms | --to-csv ms "
          "| --from-table / roster-check | --from-table peak RSS |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|")
    made, check, back = times[:3]
    ratio = made.median / check.median
    print(f"| {TABLE_ROWS:,} | {size(table_bytes)} | {TABLE_ROUNDS} | {check.median:.2f} "
          f"| {made.median:.2f} | {back.median:.2f} | {ratio:.3f} | {int(rss):,} KiB |")
    print("Middle half of the runs, ms: " + ", ".join(
        f"{name} {t.low:.2f} to {t.high:.2f}"
        for name, t in (("roster-check", check), ("--from-table", made), ("--to-csv", back))) + ".")
    print()
    print("| workbook | size | runs | --from-table ms (middle half) | peak RSS |")
    print("|---|---:|---:|---:|---:|")
    for name, timing in zip(WORKBOOKS, times[3:]):
        print(f"| {name} | {size(sizes[name])} | {TABLE_ROUNDS} | {timing.median:.2f} "
              f"({timing.low:.2f} to {timing.high:.2f}) | {int(timing.peak):,} KiB |")
    ok = verdict(f"--from-table of a CSV of {TABLE_ROWS:,} rows within {TABLE_RATIO}x the check",
                 ratio <= TABLE_RATIO, f"{ratio:.3f}x")
    for name, timing in zip(WORKBOOKS, times[3:]):
        ok &= verdict(f"--from-table of {name} < {WORKBOOK_TARGET_MS} ms",
                      timing.median < WORKBOOK_TARGET_MS, f"{timing.median:.2f} ms")
    return ok


def count_run(argv, directory):
    """User-space instructions and mispredicted branches of one run, simulated by
    cachegrind, standard output to a file as in the timed runs (/dev/null is a
    character device, on which roster writes out at every end line)."""
    command = ["valgrind", "--tool=cachegrind", "--cache-sim=no", "--branch-sim=yes",
               "--cachegrind-out-file=/dev/null"] + argv
    with open(os.path.join(directory, "counted.txt"), "wb") as out:
        done = run(command, cwd=directory, stdin=subprocess.DEVNULL, stdout=out,
                   stderr=subprocess.PIPE, text=True)
    def total(pattern):
        return int(re.search(pattern, done.stderr, re.M).group(1).replace(",", ""))
    return total(r"I\s+refs:\s+([\d,]+)"), total(r"Mispredicts:\s+([\d,]+)")


COUNTS_NOTE = ("Instructions and mispredicted branches: user space, simulated by cachegrind "
               "(--branch-sim=yes), with the output to a file, divided by the students.")


def machine(tmp):
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    fs = subprocess.run(["findmnt", "-n", "-o", "FSTYPE", "--target", tmp],
                        capture_output=True, text=True)
    return f"{cpu}, {os.cpu_count()} cores, Linux {os.uname().release}, output on {fs.stdout.strip()}"


def arguments(description, sizes):
    """The command-line parser that both benches share."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--roster", required=True, help="the roster executable")
    parser.add_argument("--tmp", help="where the temporary directory goes")
    parser.add_argument("--keep", action="store_true", help="keep the temporary directory")
    parser.add_argument("--sizes", default=",".join(map(str, sizes)),
                        help="comma-separated student counts")
    parser.add_argument("--to", default=",".join(DESTINATIONS),
                        help="where standard output goes, in turn: file, pipe or both")
    parser.add_argument("--cpu", type=int,
                        help="the CPU that every timed run is pinned to (builds may run elsewhere)")
    parser.add_argument("--reader-cpu", type=int,
                        help="the CPU of the pipe's reader to a pipe-apart (by default the "
                             "last but one that this process may use, or the one below --cpu)")
    parser.add_argument("--rounds", default="",
                        help="timed rounds by size, as SIZE=ROUNDS,... (21 or more to compare)")
    return parser


def rounds_of(args, defaults):
    """The rounds of each size: the defaults, with those that --rounds gives."""
    rounds = dict(defaults)
    for given in filter(None, args.rounds.split(",")):
        students, _, count = given.partition("=")
        rounds[int(students)] = int(count)
    return rounds


def pin(args):
    """Pins the timed runs to the CPU that the command line names, if any."""
    global PIN, READER_CPU
    if args.cpu is not None:
        PIN = ["taskset", "-c", str(args.cpu)]
        READER_CPU = args.cpu - 1 if args.cpu > 0 else args.cpu + 1
    if args.reader_cpu is not None:
        READER_CPU = args.reader_cpu


def destinations(args):
    chosen = tuple(args.to.split(","))
    if not chosen or set(chosen) - set(DESTINATIONS):
        sys.exit(f"bench: --to takes {' or '.join(DESTINATIONS)}, comma-separated")
    return chosen


def main():
    parser = arguments(__doc__.splitlines()[0], SIZES)
    parser.add_argument("--count-max", type=int, default=10_000,
                        help="largest size at which cachegrind counts")
    parser.add_argument("--baseline", action="append", default=[], metavar="[NAME=]EXE",
                        help="another roster executable, timed in the same rounds (repeatable)")
    parser.add_argument("--check", help="roster-check, timed in the same rounds on the same files")
    args = parser.parse_args()
    pin(args)
    roster = os.path.abspath(args.roster)
    baselines = []
    for given in args.baseline:
        name, _, path = given.rpartition("=")
        baselines.append((name or path, [os.path.abspath(path)]))
    checker = [os.path.abspath(args.check)] if args.check else None
    sizes = [int(s) for s in args.sizes.split(",")]

    tmp = tempfile.mkdtemp(prefix="roster-bench.", dir=args.tmp)
    try:
        floor, timer = build_tool(tmp, "floor"), build_tool(tmp, "timer")

        def count(argv, directory, students):
            if students > args.count_max:
                return None
            instructions, missed = count_run(argv, directory)
            return f"{instructions / students:,.0f}", f"{missed / students:.2f}"

        print(f"Machine: {machine(tmp)}", flush=True)
        rows, rss, paired, checked = measure(tmp, sizes, rounds_of(args, SIZES), [roster],
                                             [floor], timer,
                                             args.keep, count, baselines, checker,
                                             destinations(args))

        if 10_000 in rss and 1_000_000 in rss:
            directory = os.path.join(tmp, str(MEMORY_ONLY))
            make_roster(MEMORY_ONLY, directory)
            rss[MEMORY_ONLY] = time_runs(timer, directory, 3, [[roster]])[1]
            if not args.keep:
                shutil.rmtree(directory)

        ok = report(rows, rss, RECORDS_NOTE,
                    f"{COUNTS_NOTE} Counted at sizes up to {args.count_max:,}.")
        if paired:
            report_paired(paired, roster, baselines)
        if checked:
            ok &= report_checked(checked)
        if checker:
            ok &= measure_tables(tmp, timer, checker, args.keep)
    finally:
        if not args.keep:
            shutil.rmtree(tmp, ignore_errors=True)
        else:
            print(f"Kept {tmp}", file=sys.stderr)
    sys.exit(0 if ok else 1)


RECORDS_NOTE = ("floor+records: the floor that also builds one linked 88-byte record per "
                "student as roster's heap and reader do (cut from regions of up to 4 MiB in huge "
                "pages, filled as the input is read, read back as the output is written): the "
                "work with memory that any roster needs. ratio to it = roster / floor+records.")
PIPES_NOTE = ("To a pipe the timer reads it on roster's CPU; to a pipe-apart, on CPU {reader} of "
              "its own.")


def size(count):
    return f"{count / 1e6:.1f} MB" if count >= 1e6 else f"{count / 1e3:.1f} kB"


def growth(rss, small, large):
    return (rss[large] - rss[small]) * 1024 / (large - small)


def report(rows, rss, records_note, instructions_note=None):
    """Prints the table, its notes and the verdicts; True when every target holds."""
    print()
    print("| students | to | input | output | runs | roster ms | floor ms | ratio "
          "| floor+records ms | ratio to it | roster instr/student | roster mispredicts/student "
          "| floor+records instr/student | floor+records mispredicts/student "
          "| roster peak RSS |")
    print("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    ratios, to_records, counted, spreads, fastest, paired = {}, {}, {}, [], [], []
    for students, to, input_bytes, output_bytes, rounds, timings, instr in rows:
        roster, floor, records = (t.median for t in timings)
        ratios[students, to] = roster / floor
        to_records[students, to] = roster / records
        counted[students] = instr[0]
        print(f"| {students:,} | {to} | {size(input_bytes)} | {size(output_bytes)} "
              f"| {rounds} | {roster:.2f} | {floor:.2f} | {ratios[students, to]:.3f} "
              f"| {records:.2f} | {roster / records:.3f} "
              f"| {' | '.join(instr[0])} | {' | '.join(instr[1])} | {rss[students]:,} KiB |")
        spreads.append(f"{students:,} to a {to}: " + ", ".join(
            f"{name} {t.low:.2f} to {t.high:.2f}"
            for name, t in zip(("roster", "floor", "floor+records"), timings)))
        fastest.append(f"{students:,} to a {to}: roster {timings[0].fastest:.2f}, floor "
                       f"{timings[1].fastest:.2f} ({timings[0].fastest / timings[1].fastest:.3f})")
        within = Timing([r / f for r, f in zip(timings[0].runs, timings[1].runs)])
        paired.append(f"{students:,} to a {to}: {within.median:.3f} ({within.low:.3f} to "
                      f"{within.high:.3f})")
    print()
    print("Median wall time of each over the runs, the programs in turn"
          f"{' on one CPU' if PIN else ''}; ratio = roster / floor.")
    print(records_note)
    if any(row[1] == "pipe-apart" for row in rows):
        print(PIPES_NOTE.format(reader=READER_CPU))
    print("Middle half of the runs, ms: " + "; ".join(spreads) + ".")
    # Whatever else the machine does only ever adds time, so the fastest runs show
    # the programs' own cost with the least noise; the targets are on the medians.
    print("Fastest run, ms (ratio): " + "; ".join(fastest) + ".")
    # The machine's pace drifts over a run; the two runs of one round see nearly the
    # same machine, so the ratio within each round is steadier than that of medians.
    print("Ratio within each round, roster / floor: median (middle half): "
          + "; ".join(paired) + ".")
    if instructions_note:
        print(instructions_note)

    ok = True
    if all(n in rss for n in (10_000, MEMORY_ONLY, 1_000_000)):
        low, high = growth(rss, 10_000, MEMORY_ONLY), growth(rss, MEMORY_ONLY, 1_000_000)
        whole = growth(rss, 10_000, 1_000_000)
        # The heap takes memory from the system in regions of up to 4 MiB, so the
        # peak moves in steps: linear means the middle point lies within one region
        # of the straight line between the two ends.
        line = rss[10_000] + whole * (MEMORY_ONLY - 10_000) / 1024
        off = rss[MEMORY_ONLY] - line
        print(f"Peak RSS growth per student: {whole:.1f} bytes from 10,000 to 1,000,000 "
              f"({low:.1f} up to {MEMORY_ONLY:,}, {high:.1f} beyond; at {MEMORY_ONLY:,} "
              f"students {off:+,.0f} KiB off the straight line).")
        linear = abs(off) <= REGION_KIB
        ok &= verdict(f"growth <= {TARGET_GROWTH} bytes per student, linear",
                      whole <= TARGET_GROWTH and linear, f"{whole:.1f}")
    for (students, to), ratio in ratios.items():
        if students in TARGET_RATIO and to in TARGET_RECORDS_RATIO:
            limit = TARGET_RATIO[students]
            ok &= verdict(f"ratio at {students:,} students to a {to} <= {limit:.2f}",
                          ratio <= limit, f"{ratio:.3f}")
    for (students, to), ratio in to_records.items():
        if students == max(TARGET_RATIO) and to in TARGET_RECORDS_RATIO:
            limit = TARGET_RECORDS_RATIO[to]
            ok &= verdict(f"ratio to floor+records at {students:,} students to a {to} "
                          f"<= {limit:.2f}", ratio <= limit, f"{ratio:.3f}")
    if counted.get(COUNTED_AT, ("-", "-"))[0] != "-":
        instructions, missed = counted[COUNTED_AT]
        ok &= verdict(f"instructions per student at {COUNTED_AT:,} <= {TARGET_INSTRUCTIONS}",
                      int(instructions.replace(",", "")) <= TARGET_INSTRUCTIONS, instructions)
        ok &= verdict(f"mispredicted branches per student at {COUNTED_AT:,} "
                      f"<= {TARGET_MISPREDICTS:g}", float(missed) <= TARGET_MISPREDICTS, missed)
    return ok


def verdict(what, holds, value):
    print(f"Target {what}: {value}, {'met' if holds else 'MISSED'}")
    return holds


if __name__ == "__main__":
    main()
