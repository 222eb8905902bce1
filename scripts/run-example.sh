#!/usr/bin/env bash
# Builds roster when needed and runs it on the example roster in examples/; ends
# with the program's exit code. On a terminal the program's Windows-1251 output is
# shown through iconv; anywhere else its bytes pass unchanged. Like the program, it
# waits for Enter at the end (not when standard input is /dev/null).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

# Only what building and running roster needs; the tests and the packages, whose
# tools this leaves out, are test-all's.
bash scripts/ensure-tools.sh build >&2

build() {
  [ -f build/linux/build.ninja ] || cmake --preset linux || return
  cmake --build --preset linux --target roster
}
# The build's messages are shown only when it fails.
if ! log="$(build 2>&1)"; then
  printf '%s\n' "$log" >&2
  echo "run-example: building roster failed" >&2
  exit 1
fi

cd examples
if [ ! -t 1 ]; then
  exec "$top/build/linux/roster"
fi

# Through a pipe the program's output leaves in 128-byte blocks, the last of them
# when it ends, and iconv shows nothing before its input ends: the roster appears
# only once Enter has been pressed. Said before the run, rather than hidden.
if [ -t 0 ]; then
  echo "run-example: press Enter to see the roster. roster waits for Enter before it" \
       "ends, and on this terminal its output shows only once it has ended (run with" \
       "< /dev/null to skip the wait)." >&2
fi
set +e
"$top/build/linux/roster" | iconv -f CP1251 -t UTF-8
status=${PIPESTATUS[0]}
exit "$status"
