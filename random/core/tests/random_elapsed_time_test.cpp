#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// The test clock as the status panel computes and shows it.
class ElapsedTime : public ::testing::Test {
 protected:
  void SetUp() override { c.StartSettled(); }

  void Command(const char* name) { HandleCommand(c.p, name); }
  float Elapsed() {
    UpdateStatusPanel(c.p);
    return c.p.run.ElapsedSeconds;
  }

  CoreProgram c;
};

TEST_F(ElapsedTime, CountsAcrossMidnight) {
  c.clock.SetTimeOfDay(23, 59, 0);
  Command(names::kCmdStart);
  c.clock.Advance(120);  // now 00:01:00 the next day
  EXPECT_EQ(c.clock.Today(), (CalendarDate{2000, 1, 2}));
  EXPECT_FLOAT_EQ(Elapsed(), 120);
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. = 00:02:00");
  EXPECT_EQ(c.Caption(names::kLblFreq), "0:02:00");

  // A test with time left does not end at the first tick after midnight
  // (the band tests are off: a first simulated block is far under the level).
  c.p.setup[AbortLimitDb] = 21;
  c.Tick();
  EXPECT_EQ(c.p.run.AbortCode, 0);
  EXPECT_TRUE(TestUnderWay(c.p));
}

TEST_F(ElapsedTime, PausesAndRestartsKeepCounting) {
  Command(names::kCmdStart);
  c.clock.Advance(10);
  Command(names::kRunPause);
  c.clock.Advance(100);  // paused time does not count
  Command(names::kRunRestart);
  c.clock.Advance(5);
  Command(names::kRunPause);
  c.clock.Advance(7);
  Command(names::kRunRestart);
  c.clock.Advance(3);
  EXPECT_FLOAT_EQ(Elapsed(), 18);
}

TEST_F(ElapsedTime, PauseAndRestartAcrossMidnight) {
  c.clock.SetTimeOfDay(23, 59, 50);
  Command(names::kCmdStart);
  c.clock.Advance(5);
  Command(names::kRunPause);
  c.clock.Advance(3600);  // into the next day
  Command(names::kRunRestart);
  c.clock.Advance(20);
  EXPECT_FLOAT_EQ(Elapsed(), 25);
}

TEST_F(ElapsedTime, RepeatedPauseOrRestartNeitherLosesNorDoublesTime) {
  Command(names::kCmdStart);
  c.clock.Advance(10);
  Command(names::kRunPause);
  c.clock.Advance(10);
  Command(names::kRunPause);  // a held remote pause line repeats every tick
  Command(names::kRunRestart);
  c.clock.Advance(10);
  Command(names::kRunRestart);  // a second restart while running
  c.clock.Advance(10);
  EXPECT_FLOAT_EQ(Elapsed(), 30);
}

TEST_F(ElapsedTime, WallClockSetBackChangesNothing) {
  Command(names::kCmdStart);
  c.clock.Advance(30);
  c.clock.SetTimeOfDay(1, 0, 0);
  c.clock.SetToday({1999, 6, 1});
  EXPECT_FLOAT_EQ(Elapsed(), 30);
}

TEST_F(ElapsedTime, FullTestEntryRestartsTheTestClock) {
  Command(names::kCmdStart);
  c.clock.Advance(40);
  Command(names::kCmdFullTest);
  c.clock.Advance(2);
  EXPECT_FLOAT_EQ(Elapsed(), 2);
}

TEST_F(ElapsedTime, StartAfterPauseKeepsTheBankedTimeAbortClearsIt) {
  Command(names::kCmdStart);
  c.clock.Advance(10);
  Command(names::kRunPause);
  Command(names::kCmdStart);
  c.clock.Advance(1);
  EXPECT_FLOAT_EQ(Elapsed(), 11);
  Command(names::kRunAbort);
  Command(names::kCmdStart);
  c.clock.Advance(1);
  EXPECT_FLOAT_EQ(Elapsed(), 1);
}

TEST_F(ElapsedTime, DaysShowInTheLabelNotInTheLargeReadout) {
  Command(names::kCmdStart);
  c.clock.Advance(86400 + 3600 + 61);
  EXPECT_FLOAT_EQ(Elapsed(), 90061);
  EXPECT_EQ(c.p.run.ElapsedDaysText, " 1:");
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. =  1:01:01:01");
  EXPECT_EQ(c.Caption(names::kLblFreq), "1:01:01");
}

TEST_F(ElapsedTime, StoppedClockKeepsItsLastTextButGoesOnComputing) {
  Command(names::kCmdStart);
  c.clock.Advance(65);
  Elapsed();
  Command(names::kCmdStop);
  c.clock.Advance(60);
  EXPECT_FLOAT_EQ(Elapsed(), 125);
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. = 00:01:05");
  EXPECT_EQ(c.Caption(names::kLblFreq), "0:01:05");
}

TEST_F(ElapsedTime, TestEndsInTheFirstTickPastItsDuration) {
  c.p.setup[TestDuration] = 30;
  Command(names::kCmdStart);
  c.clock.Advance(29.9);
  c.Tick();
  EXPECT_TRUE(TestUnderWay(c.p));
  c.clock.Advance(0.2);
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_EQ(c.p.run.TestTime.Banked(), 0);
  c.Tick();
  EXPECT_EQ(c.Caption(names::kLblMode), "FINISHED");
  // Paused, as a test that ran its time is: Restart runs it again, whole.
  Command(names::kRunRestart);
  c.clock.Advance(29.9);
  c.Tick();
  EXPECT_TRUE(TestUnderWay(c.p));
  EXPECT_EQ(c.Caption(names::kLblMode), "  MODE ");
  c.clock.Advance(0.2);
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));
}

}  // namespace
}  // namespace qtx::random
