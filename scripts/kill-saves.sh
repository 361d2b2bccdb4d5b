#!/usr/bin/env bash
# Kills saves at random moments, by hand: a child process saves a file with
# two hard links in place over and over (two contents of 256 KB taking
# turns; every third child as into a folder that takes no new file) and is
# killed with SIGKILL 200 times at random moments, spread over about three
# saves as long as one takes on this disk. Every kill must leave the file one
# of the two contents, or its complete content kept with the next open,
# through either name, saying so; and the next save leaves no file of the
# killed one. Takes about a minute. The suite checks the same at every step
# of a save, without kills (SaveStoppedInPlace).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset test >/dev/null
cmake --build --preset test --target shared_core_test
build/test/bin/shared_core_test --gtest_also_run_disabled_tests \
  --gtest_filter='WholeFiles.DISABLED_SavesKilledAtRandomMomentsLeaveNoMixedFileUnreported' "$@"
