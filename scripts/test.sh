#!/usr/bin/env bash
# Installs what is missing, builds the programs and the tests under
# AddressSanitizer and UBSan (the benchmarks are left to scripts/bench.sh) and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test "$@"
