#!/usr/bin/env bash
# Builds roster and runs every test, for Linux and then for Windows (roster.exe under
# Wine). Installs missing tools first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-tools.sh linux
cmake --workflow --preset linux

bash scripts/ensure-tools.sh windows
cmake --workflow --preset windows
