#!/usr/bin/env bash
# Builds the optimised programs and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release
for b in build/release/bin/bench_*; do
  "$b" "$@"
done
