#!/usr/bin/env bash
# Builds roster and runs every test in four stages: Linux, Windows (roster.exe under
# Wine), sanitized, fuzz. Each stage first installs what it lacks of its own tools.
# Every stage runs even when an earlier one failed; the last line names each stage
# and how it ended, and the exit code is 0 only when all of them passed.
set -uo pipefail
cd "$(dirname "$0")/.."

linux() { bash scripts/ensure-tools.sh linux && cmake --workflow --preset linux; }
# The Windows tests include the reproducibility check, which makes both presets' release.
windows() { bash scripts/ensure-tools.sh windows release && cmake --workflow --preset windows; }
# Every unit and end-to-end test and the heap sweep, sanitized.
asan() { bash scripts/ensure-tools.sh asan && cmake --workflow --preset asan; }
# The fuzz corpus, then a one-minute fuzz session.
fuzz() { bash scripts/ensure-tools.sh fuzz && cmake --workflow --preset fuzz; }

results=()
failed=0
for stage in linux windows asan fuzz; do
  if "$stage"; then
    results+=("$stage passed")
  else
    results+=("$stage failed")
    failed=1
  fi
done

printf -v summary '%s, ' "${results[@]}"
echo "test-all: ${summary%, }"
exit "$failed"
