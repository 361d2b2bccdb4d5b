#!/usr/bin/env bash
# Checks that the CTest shards ran each GoogleTest case that the test
# programs list exactly once: none lost between shards, none run twice.
# GoogleTest starts a case before the case can skip itself (GTEST_SKIP:
# without root, without a comma-decimal locale, ...): a case is counted
# once it starts, and one that skipped is named, with its reason, as
# skipped rather than as run.
#
#   scripts/check-test-shards.sh [CTEST ARGS]     runs the tests first (e.g. -j 4)
#   scripts/check-test-shards.sh --junit FILE     reads a run already made with
#       ctest --output-junit FILE --test-output-size-passed 100000000
#       (scripts/test.sh makes one), so the suite runs once
#
# Run scripts/test.sh (or build the test preset) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--junit" ]; then
  junit=$2
else
  # Every case a shard ran is in its output, which CTest keeps whole in its
  # JUnit file only when asked to.
  junit=$work/run.xml
  ctest --test-dir "$build" -LE bench --output-junit "$junit" --test-output-size-passed 100000000 "$@" \
    >"$work/run" 2>&1 || { tail -40 "$work/run"; exit 1; }
fi

# The shards: the CTest entries that run a test program in GoogleTest's
# shards, as name and program.
ctest --test-dir "$build" --show-only=json-v1 |
  python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    if "GTEST_TOTAL_SHARDS" in str(t.get("properties")):
        print(t["name"], t["command"][0], sep="\t")' >"$work/shards"
cut -f2 "$work/shards" | sort -u >"$work/programs"

# Every case each program lists and runs, as program:Suite.Case (two
# programs may name cases alike): a disabled case (DISABLED_ before its
# suite or name, run by hand) is listed but not run.
# The programs list in parallel: under the sanitizers each takes a moment to
# start.
xargs -P 4 -I{} sh -c 'ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$1" --gtest_list_tests 2>/dev/null >"$2/list.$(basename "$1")"' _ {} "$work" \
  <"$work/programs"
while read -r program; do
  awk -v program="$(basename "$program")" '/^[^ ]/ { suite = $1; next }
       { name = suite $1; if (name !~ /(^|\/|\.)DISABLED_/) print program ":" name }' "$work/list.$(basename "$program")"
done <"$work/programs" | sort >"$work/listed"

# Every case the shards started, the cases among them that skipped themselves
# with their reasons, and how many shards ran. A shard CTest did not run
# (left out by a filter, or a run cut short) fails the check below.
python3 - "$junit" "$work/shards" "$work/started" "$work/skipped" "$work/count" <<'EOF'
import os, re, sys
import xml.etree.ElementTree as ET
junit, shards, started, skipped, count = sys.argv[1:]
programs = dict(line.rstrip("\n").split("\t") for line in open(shards) if line.strip())
cases, skips, runs = [], [], 0
for test in ET.parse(junit).getroot().iter("testcase"):
    program = programs.get(test.get("name"))
    if program is None or test.get("status") == "notrun":
        continue
    runs += 1
    out = test.findtext("system-out") or ""
    name = os.path.basename(program)
    # Each case's output runs from its "[ RUN      ]" line to the next one.
    # GoogleTest prints that line before a case can skip itself; the case's
    # end line says how it ended. The summary repeats the skipped names
    # without a time, so only an end line, with "(N ms)", counts.
    for said in re.split(r"^(?=\[ RUN      \] )", out, flags=re.M):
        start = re.match(r"\[ RUN      \] (\S+)", said)
        if start is None:
            continue
        case = start.group(1)
        cases.append(name + ":" + case)
        end = re.search(r"^\[  SKIPPED \] " + re.escape(case) + r" \(\d+ ms\)$", said, re.M)
        if end is not None:
            # The reason follows GoogleTest's "FILE:LINE: Skipped" line.
            reason = said[start.end():end.start()]
            reason = " ".join(re.sub(r"^.*?: Skipped\n", "", reason, flags=re.S).split())
            skips.append(name + ":" + case + "\t" + (reason or "no reason given"))
open(started, "w").write("".join(c + "\n" for c in sorted(cases)))
open(skipped, "w").write("".join(c + "\n" for c in sorted(skips)))
open(count, "w").write(f"{runs} of {len(programs)}")
EOF

started=$(wc -l <"$work/started")
skips=$(wc -l <"$work/skipped")
outcome="$((started - skips)) ran, $skips skipped"
echo "listed $(wc -l <"$work/listed"), started $started in $(cat "$work/count") shards: $outcome"
if [ "$skips" -gt 0 ]; then
  echo "skipped (started, then checked nothing):"
  sed 's/\t/: /; s/^/  /' "$work/skipped"
fi
if ! diff <(uniq -d "$work/started") /dev/null >/dev/null; then
  echo "started twice:"; uniq -d "$work/started"; exit 1
fi
if ! diff "$work/listed" "$work/started"; then
  echo "the shards did not start exactly the listed cases (< listed only, > started only)"; exit 1
fi
echo "every listed case started exactly once: $outcome"
