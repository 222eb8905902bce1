#!/usr/bin/env bash
# The benchmark: roster against a floor program that makes only roster's reads and
# writes, on generated rosters of 30, 10,000 and 1,000,000 students. Prints the table.
# With --windows, roster.exe as the release zip holds it, under Wine, against the
# floor built for Windows.
# Usage: bash bench/run.sh [--windows] [--keep] [--tmp DIR] [--sizes 30,10000,1000000]
#                          [--to file,pipe,pipe-apart] [--cpu N] [--reader-cpu M]
#                          [--rounds SIZE=N,...] [--baseline [NAME=]EXE]...
# --to: where standard output goes, a file, a pipe that the timer reads on roster's
# CPU, a pipe whose reader has a CPU of its own, or each in turn.
# --cpu: the CPU that the timed runs are pinned to (by default the last one given);
# --reader-cpu: the apart reader's (by default the one below).
# --baseline EXE: another roster build (roster.exe with --windows) timed in the same
# rounds, with its own table.
# Takes about half an hour on Linux (a file, then the two pipes); not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

system=linux
if [ "${1:-}" = --windows ]; then
  system=windows
  shift
fi

bash scripts/ensure-tools.sh linux >&2
if [ "$system" = windows ]; then bash scripts/ensure-tools.sh windows >&2; fi
bash scripts/ensure-tools.sh bench tables >&2

if [ "$system" = windows ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target roster >/dev/null
  exec python3 bench/bench_windows.py --roster build/windows/roster.exe "$@"
fi
cmake --preset bench >/dev/null
cmake --build --preset bench --target roster roster-check >/dev/null
exec python3 bench/bench.py --roster build/bench/roster --check build/bench/roster-check "$@"
