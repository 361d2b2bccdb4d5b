#!/usr/bin/env bash
# Installs what is missing, builds the programs, the tests and the benchmarks
# under AddressSanitizer and UBSan and runs every test, and every benchmark
# once (their figures come from scripts/bench.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh test
ctest --preset test "$@"
