#!/usr/bin/env bash
# The random operator outside CI (shared/testing/random_operator.h): replays
# one seed, or runs seed after seed for a while, in one program or in each.
#
#   scripts/operator.sh [PROGRAM] SEED          one sequence: its acts, and
#       where it fails, the check, the shrunk acts and how to replay them
#   scripts/operator.sh PROGRAM --acts "Click cmdStart; Wait 3.5; ..."
#       the acts given, as a failure prints them, without shrinking
#   scripts/operator.sh [PROGRAM] --minutes N [--from SEED]
#       sequences from SEED (default: from the time of day) for N minutes;
#       prints the count of sequences and roads taken and every failing seed
#
# PROGRAM is random, sine or shock; without it, each in turn. The test
# programs come from the test preset (scripts/build.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."

programs=()
minutes=""
from=""
seed=""
acts=""
while [ $# -gt 0 ]; do
  case $1 in
    random | sine | shock) programs+=("$1") ;;
    --minutes) minutes=$2; shift ;;
    --from) from=$2; shift ;;
    --acts) acts=$2; shift ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *[!0-9]* | "") echo "operator.sh: what is \"$1\"? (see --help)" >&2; exit 2 ;;
    *) seed=$1 ;;
  esac
  shift
done
[ ${#programs[@]} -gt 0 ] || programs=(random sine shock)
if [ -z "$seed" ] && [ -z "$minutes" ] && [ -z "$acts" ]; then
  echo "operator.sh: a SEED or --minutes N (see --help)" >&2
  exit 2
fi

# The programs write the remote-command file at every tick: a folder in
# memory keeps the disk out of the run.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=0

status=0
for program in "${programs[@]}"; do
  bin=build/test/bin/${program}_setup_test
  if [ ! -x "$bin" ]; then
    echo "operator.sh: $bin is not built (scripts/build.sh test)" >&2
    exit 2
  fi
  if [ -n "$acts" ]; then
    export QTX_OPERATOR_ACTS=$acts
    unset QTX_OPERATOR_SEED QTX_OPERATOR_MINUTES QTX_OPERATOR_FIRST
  elif [ -n "$seed" ]; then
    export QTX_OPERATOR_SEED=$seed
    unset QTX_OPERATOR_MINUTES QTX_OPERATOR_FIRST
  else
    unset QTX_OPERATOR_SEED
    export QTX_OPERATOR_MINUTES=$minutes QTX_OPERATOR_FIRST=$from
  fi
  # Only the operator's own lines: gtest's frame says nothing more.
  set +e
  "$bin" --gtest_also_run_disabled_tests --gtest_filter='*OperatorTest.DISABLED_FromTheEnvironment' 2>&1 |
    grep --line-buffered -v -E '^(Running main|Note: Google Test filter|\[|Google Test trace|/.*: Failure$|Failed$|Expected|  Actual|Value of)'
  rc=${PIPESTATUS[0]}
  set -e
  [ "$rc" -eq 0 ] || status=1
done
exit $status
