#!/usr/bin/env bash
# The Windows stage of the tests: builds roster.exe, runs its tests under Wine and
# makes the zip. The Wine prefix lives in the build directory. One persistent
# wineserver serves every test, and Wine's own services are started before the tests,
# away from any pipe: they keep the standard handles that they inherit.
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEDEBUG=-all
export WINEPREFIX="$PWD/build/windows/wine"
mkdir -p "$WINEPREFIX"
wineserver -k </dev/null >/dev/null 2>&1 || true  # one left over from an earlier run
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init </dev/null >/dev/null 2>&1

cmake --workflow --preset windows
