#!/usr/bin/env bash
# Builds roster when needed and runs it on the example roster in examples/.
# The output is Windows-1251; iconv shows it on a UTF-8 terminal. Press Enter to end.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/ensure-tools.sh linux >&2
if [ ! -f build/linux/build.ninja ]; then cmake --preset linux >/dev/null; fi
cmake --build --preset linux --target roster >/dev/null

cd examples
set +e
"$top/build/linux/roster" | iconv -f CP1251 -t UTF-8
status=${PIPESTATUS[0]}
exit "$status"
