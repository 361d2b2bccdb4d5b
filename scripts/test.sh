#!/usr/bin/env bash
# Installs what is missing, builds everything (tests under AddressSanitizer,
# benchmarks built but not run) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test "$@"
