/*
 * Checks TestClock's total and segment readings through Start, Pause, Restart, Clear and Stop,
 * with every time passed in explicitly so each reading is exact.
 */
#include "shared/core/test_clock.h"

#include <gtest/gtest.h>

namespace qtx {
namespace {

TEST(TestClock, PauseFoldsRestartResumesAndTheSegmentCountsFromTheRestart) {
  TestClock t;
  t.Start(100);
  EXPECT_DOUBLE_EQ(t.Seconds(130), 30);
  t.Pause(130);
  t.Pause(135);  // a repeated pause adds nothing
  EXPECT_DOUBLE_EQ(t.Seconds(500), 30);
  t.Restart(500);
  // 30 seconds banked before the pause plus 10 since the restart at 500; the 370 paused seconds
  // add nothing.
  EXPECT_DOUBLE_EQ(t.Seconds(510), 40);
  EXPECT_DOUBLE_EQ(t.SegmentSeconds(510), 10);
  t.Restart(520);  // while counting: nothing lost
  EXPECT_DOUBLE_EQ(t.Seconds(521), 51);
  EXPECT_DOUBLE_EQ(t.SegmentSeconds(521), 1);
}

TEST(TestClock, ClearAfterAPauseKeepsTheReadingUntilTheNextStart) {
  TestClock t;
  t.Start(0);
  t.Pause(90);
  t.Clear();
  // Clear after a pause still reads 90 at 200; only the Start resets it, so 205 reads 5.
  EXPECT_DOUBLE_EQ(t.Seconds(200), 90);
  t.Start(200);
  EXPECT_DOUBLE_EQ(t.Seconds(205), 5);
}

TEST(TestClock, StopOnlyStopsCountingTheReadingGoesOn) {
  TestClock t;
  t.Start(0);
  t.Stop();
  EXPECT_FALSE(t.Counting());
  EXPECT_DOUBLE_EQ(t.Seconds(70), 70);
  t.Restart(80);  // a stopped clock banks nothing
  EXPECT_DOUBLE_EQ(t.Seconds(81), 1);
}

}  // namespace
}  // namespace qtx
