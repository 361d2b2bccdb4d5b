#!/usr/bin/env bash
# Installs what is missing, builds the programs, the tests and the benchmarks
# under AddressSanitizer and UBSan and runs every test, and every benchmark
# once (their figures come from scripts/bench.sh). Extra arguments go to
# CTest. When the whole suite ran, scripts/check-test-shards.sh then checks
# on the same run that its shards ran every listed case exactly once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh test
junit=$PWD/build/test/ctest-run.xml
ctest --preset test --output-junit "$junit" --test-output-size-passed 100000000 "$@"
for arg in "$@"; do
  case $arg in
    -j* | --parallel* | [0-9]*) ;;
    *) echo "tests left out or chosen: shard check skipped"; exit 0 ;;
  esac
done
bash scripts/check-test-shards.sh --junit "$junit"
