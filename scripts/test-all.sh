#!/usr/bin/env bash
# Builds roster and runs every test, for Linux and then for Windows (roster.exe under
# Wine). Installs missing tools first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-tools.sh linux asan fuzz
cmake --workflow --preset linux

bash scripts/ensure-tools.sh windows
cmake --workflow --preset windows

cmake --workflow --preset asan   # every unit and end-to-end test and the heap sweep, sanitized
cmake --workflow --preset fuzz   # the fuzz corpus, then a one-minute fuzz session
