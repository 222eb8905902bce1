#!/usr/bin/env bash
# The benchmark: roster against a floor program that makes only roster's reads and
# writes, on generated rosters of 30, 10,000 and 1,000,000 students. Prints the table.
# Usage: bash bench/run.sh [--keep] [--tmp DIR] [--sizes 30,10000,1000000] [--baseline EXE]
# --baseline EXE: another roster build timed in the same rounds, with its own table.
# Takes about nine minutes; not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-tools.sh linux >&2
# The floor is C, linked statically; callgrind counts instructions where perf cannot.
missing=()
command -v cc >/dev/null 2>&1 || missing+=(gcc)
command -v valgrind >/dev/null 2>&1 || missing+=(valgrind)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset bench >/dev/null
cmake --build --preset bench --target roster >/dev/null
exec python3 bench/bench.py --roster build/bench/roster "$@"
