#!/usr/bin/env python3
"""Times the workbook library's read of large spreadsheets (bench/workbook.sh): each
file read K times by the workbook tool on one CPU, the median and the fastest wall
time, and the peak resident memory of a run, beside what the file holds."""

import argparse
import os
import statistics
import subprocess
import sys
import time


def run(tool, path, cpu):
    """One read: (wall seconds, peak resident kilobytes, the tool's line of counts)."""
    start = time.perf_counter()
    process = subprocess.Popen(["taskset", "-c", str(cpu), tool, "--count", path],
                               stdout=subprocess.PIPE)
    out = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"workbook tool failed on {path}: {out}")
    return wall, usage.ru_maxrss, out.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    folder = os.path.join("build", "bench-workbook", str(args.rows))
    files = ["table-openpyxl.xlsx", "table-libreoffice.xlsx", "table-libreoffice.ods"]
    if not all(os.path.exists(os.path.join(folder, f)) for f in files):
        subprocess.run(["/usr/bin/python3", "bench/make_table.py", str(args.rows), folder],
                       check=True)
    print(f"{args.rows} students, {args.runs} runs each on CPU {args.cpu}")
    print(f"{'file':<24} {'size':>8} {'median':>8} {'fastest':>8} {'peak memory':>12}  read")
    for name in files:
        path = os.path.join(folder, name)
        runs = [run(args.tool, path, args.cpu) for _ in range(args.runs)]
        walls = [wall for wall, _, _ in runs]
        peak = max(rss for _, rss, _ in runs)
        size = os.path.getsize(path) / 1e6
        print(f"{name:<24} {size:>6.1f}MB {statistics.median(walls) * 1000:>6.0f}ms "
              f"{min(walls) * 1000:>6.0f}ms {peak / 1024:>10.0f}MB  {runs[0][2]}")


if __name__ == "__main__":
    main()
