#!/usr/bin/env bash
# Builds roster and runs every test. Installs missing tools first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-tools.sh linux
cmake --workflow --preset linux
