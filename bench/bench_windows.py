#!/usr/bin/env python3
"""Times roster.exe under Wine against a Win32 floor of its own I/O and prints the table.

bench/run.sh --windows builds roster.exe and calls this. The measurement is that of
bench.py, with the same rosters, timer, rounds and table: only the programs differ.
The floor is bench/floor.c built with mingw-w64 as a static program without the C
runtime, so that it loads no DLL but KERNEL32; it makes roster's CreateFileA,
ReadFile and WriteFile calls in the same 128-byte blocks and nothing else.

Every run is started by Wine's loader from the Linux timer. One Wine server, with a
prefix of its own in the temporary directory, is kept up for all the runs, so that
no run pays for starting it; the prefix is made before the first.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import bench

# Students and timed rounds. A run under Wine at 1,000,000 students takes about
# as long as on Linux, at 30 students some 60 ms.
SIZES = {30: 401, 10_000: 41, 1_000_000: 21}

SESSION = os.path.join(bench.HERE, "..", "tests", "windows", "wine_session.sh")
MINGW = ("x86_64-w64-mingw32-gcc-posix", "-static", "-nostdlib", "-e", "FloorStart")

RECORDS_NOTE = ("floor+records: the floor that also builds one linked 88-byte record per "
                "student as roster's heap and reader do (cut from regions of up to 4 MiB taken "
                "with VirtualAlloc, filled as the input is read, read back as the output is "
                "written): the work with memory that any roster needs. ratio to it = roster / "
                "floor+records. Peak RSS is that of the Wine process, Wine's own memory included.")


def wine_loader():
    for candidate in (shutil.which("wine64"), "/usr/lib/wine/wine64"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("bench_windows: no wine64 loader")


def wine_version():
    done = subprocess.run(["wine", "--version"], capture_output=True, text=True)
    return done.stdout.strip() or "Wine"


def main():
    parser = bench.arguments(__doc__.splitlines()[0], SIZES)
    parser.add_argument("--baseline", action="append", default=[], metavar="[NAME=]EXE",
                        help="another roster.exe, timed in the same rounds (repeatable)")
    args = parser.parse_args()
    bench.pin(args)
    roster = os.path.abspath(args.roster)
    sizes = [int(s) for s in args.sizes.split(",")]
    loader = wine_loader()

    tmp = tempfile.mkdtemp(prefix="roster-bench-windows.", dir=args.tmp)
    os.environ.update(WINEPREFIX=os.path.join(tmp, "wine"), WINEDEBUG="-all", WINELOADER=loader)
    session = False
    try:
        floor = bench.build_tool(tmp, "floor", MINGW, ".exe", ["-lkernel32"])
        timer = bench.build_tool(tmp, "timer")
        bench.run(["sh", SESSION, "start"])
        session = True
        print(f"Machine: {bench.machine(tmp)}, {wine_version()}", flush=True)
        baselines = []
        for given in args.baseline:
            name, _, path = given.rpartition("=")
            baselines.append((name or path, [loader, os.path.abspath(path)]))
        rows, rss, paired, _ = bench.measure(tmp, sizes, bench.rounds_of(args, SIZES),
                                             [loader, roster], [loader, floor], timer, args.keep,
                                             baselines=baselines,
                                             destinations=bench.destinations(args))
        ok = bench.report(rows, rss, RECORDS_NOTE)
        if paired:
            bench.report_paired(paired, roster, baselines)
    finally:
        if session:
            subprocess.run(["sh", SESSION, "stop"])
        if not args.keep:
            shutil.rmtree(tmp, ignore_errors=True)
        else:
            print(f"Kept {tmp}", file=sys.stderr)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
