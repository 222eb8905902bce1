#!/usr/bin/env bash
# The workbook library's bench: a group list of N students (100,000 by default) as
# openpyxl and LibreOffice Calc save it (.xlsx, .xlsx, .ods; bench/make_table.py),
# each read whole by tests/tools/workbook_tool.cpp, timed on one CPU, with its peak
# memory. Prints a table; not part of the tests.
# Usage: bash bench/workbook.sh [--rows N] [--runs K] [--cpu N]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-tools.sh linux tables >&2
cmake --preset linux >/dev/null
cmake --build --preset linux --target roster_workbook_tool >/dev/null
exec python3 bench/workbook.py --tool build/linux/tests/tools/roster_workbook_tool "$@"
