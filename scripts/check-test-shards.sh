#!/usr/bin/env bash
# Runs every test of the test build once through CTest and checks that its
# shards ran each GoogleTest case that the test programs list exactly once:
# none lost between shards, none run twice. Extra arguments go to CTest
# (e.g. -j 4). Run scripts/test.sh (or build the test preset) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The programs CTest runs, as its entries name them.
ctest --test-dir "$build" --show-only=json-v1 |
  python3 -c '
import json, os, sys
programs = {t["command"][0] for t in json.load(sys.stdin)["tests"] if "GTEST_TOTAL_SHARDS" in str(t)}
print("\n".join(sorted(programs)))' >"$work/programs"

# Every case each program lists and runs, as Suite.Case: a disabled case
# (DISABLED_ before its suite or name, run by hand) is listed but not run.
while read -r program; do
  QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests 2>/dev/null |
    awk '/^[^ ]/ { suite = $1; next }
         { name = suite $1; if (name !~ /(^|\/|\.)DISABLED_/) print name }'
done <"$work/programs" | sort >"$work/listed"

# Every case the shards ran.
ctest --test-dir "$build" -LE bench -V "$@" >"$work/run" 2>&1 || { tail -40 "$work/run"; exit 1; }
sed -n 's/^[0-9]*: \[ RUN      \] \([^ ]*\).*/\1/p' "$work/run" | sort >"$work/ran"

echo "listed $(wc -l <"$work/listed"), ran $(wc -l <"$work/ran") in $(grep -c 'Test #' "$work/run") shards"
if ! diff <(uniq -d "$work/ran") /dev/null >/dev/null; then
  echo "run twice:"; uniq -d "$work/ran"; exit 1
fi
if ! diff "$work/listed" "$work/ran"; then
  echo "the shards did not run exactly the listed cases (< listed only, > ran only)"; exit 1
fi
echo "every listed case ran exactly once"
