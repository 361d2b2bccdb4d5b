#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh test|release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset "$1" >/dev/null
# The compiler and the linker take their memory in huge pages where the
# kernel gives them on request: far fewer page faults and a shorter build
# (bench/README.md). What is compiled does not change. A build started
# elsewhere (an IDE, plain cmake) lacks this and is slower.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
cmake --build --preset "$1"
