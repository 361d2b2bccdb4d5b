#include <gtest/gtest.h>

#include <cmath>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

// Power-on setup, servo on and the sweep running, stepped by the sweep alone.
class Sweep : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Start();
    StartServo(c.p);
    RunSweep(c.p);
  }
  // Steps as passes at the pass period do.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      c.clock.Advance(c.p.loop.periodMs / 1000.0);
      AdvanceSweepFrequency(c.p);
    }
  }
  CoreProgram c;
  RunState& r = c.p.run;
};

TEST_F(Sweep, LogarithmicStepIsThreeOctavesPerMinuteAtFiftyPassesPerSecond) {
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 5 * (1 + 3 * 0.01155f / 50));
  EXPECT_EQ(r.SweepCount, 1.0f) << "the start at the lower limit counts as a half sweep";
  Step(3000);  // one minute
  EXPECT_NEAR(std::log2(r.DriveFrequency / 5), 3, 0.01);
}

TEST_F(Sweep, LinearStepIsTheRateTimesThePassTime) {
  c.p.setup[SweepType] = 2;
  c.p.setup[SweepRate] = 10;
  r.DriveFrequency = 100;
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 100.2f);
  r.SweepDirection = 1;
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 100.0f);
}

// A pass held up (a busy machine) moves the sweep by the time it really
// took, and the set rate holds afterwards: three octaves a minute.
TEST_F(Sweep, TheSetRateHoldsAfterAStall) {
  c.p.run.DwellPoints = {0, 0, 0, 0};
  c.Passes(200);
  const float before = r.DriveFrequency;
  c.clock.Advance(10);
  c.Pass();
  EXPECT_NEAR(r.DriveFrequency / before, 1 + 3 * 0.01155 * 10.02, 1e-3) << "the stall's time was not swept";
  const float after = r.DriveFrequency;
  c.Passes(1500);  // half a minute
  EXPECT_NEAR(std::log2(r.DriveFrequency / after), 1.5, 0.01) << "the sweep ran at another rate after the stall";
}

TEST_F(Sweep, OvershootIsClampedThenTurnsAndCounts) {
  r.DriveFrequency = 4999.9f;
  r.SweepCount = 1.0f;
  Step();
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_EQ(r.SweepCount, 1.0f);
  Step();
  EXPECT_EQ(r.SweepDirection, 1);
  EXPECT_EQ(r.SweepCount, 1.5f);
  EXPECT_LT(r.DriveFrequency, 5000);
}

TEST_F(Sweep, OneSweepEndsBackAtTheLowerLimit) {
  c.p.setup[SweepRate] = 600;  // fast enough to cross the band in a few hundred steps
  c.p.run.DwellPoints = {0, 0, 0, 0};
  int steps = 0;
  while (r.SweepRunning == 1.0f && steps < 100000) {
    Step();
    ++steps;
  }
  ASSERT_EQ(r.SweepRunning, 0) << "the test did not end";
  EXPECT_EQ(r.SweepCount, 0.5f) << "the end of the test restarts the count";
  EXPECT_EQ(r.DriveFrequency, 5);
  EXPECT_EQ(r.ServoOn, 0);
}

TEST_F(Sweep, Mil167StepsEveryDwellTimeAndCountsTheLimit) {
  c.p.setup[SweepType] = 3;
  c.p.setup[SweepRate] = 10;
  c.p.setup[Mil167DwellTime] = 0.5f;
  RunSweep(c.p);
  r.DriveFrequency = 100;
  Step();
  EXPECT_EQ(r.DriveFrequency, 100) << "no step before 30 s";
  c.clock.Advance(29.9);
  Step();
  EXPECT_EQ(r.DriveFrequency, 100);
  c.clock.Advance(0.1);
  Step();
  EXPECT_EQ(r.DriveFrequency, 110);
  Step();
  EXPECT_EQ(r.DriveFrequency, 110) << "one step per period";

  r.DriveFrequency = 4995;
  const float count = r.SweepCount;
  c.clock.Advance(30);
  Step();
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_EQ(r.SweepCount, count + 0.5f);
}

// A step that lands exactly on the limit it is heading for counts, up and
// down; one that stops short does not.
TEST_F(Sweep, Mil167StepOntoALimitCounts) {
  c.p.setup[SweepType] = 3;
  c.p.setup[SweepRate] = 10;
  c.p.setup[Mil167DwellTime] = 0.5f;
  struct Case {
    float direction, from, to, counted;
  };
  const Case cases[] = {{2, 4990, 5000, 0.5f}, {2, 4980, 4990, 0}, {1, 15, 5, 0.5f}, {1, 25, 15, 0}};
  for (const Case& k : cases) {
    r.SweepDirection = k.direction;
    r.DriveFrequency = k.from;
    const float before = r.SweepCount;
    c.clock.Advance(30);
    StepMil167Sweep(c.p);
    EXPECT_EQ(r.DriveFrequency, k.to) << k.from;
    EXPECT_EQ(r.SweepCount, before + k.counted) << k.from;
  }
}

// The dwell holds while its end lies ahead of the elapsed time, not on it:
// a dwell time of 0 holds for the one pass that set it.
TEST_F(Sweep, DwellEndsWhenTheElapsedTimeReachesItsEnd) {
  struct Case {
    float duration, elapsedAfter;
    bool held;
  };
  const Case cases[] = {{0, 0, false}, {0.5f, 0.4f, true}, {0.5f, 0.5f, false}};
  for (const Case& k : cases) {
    r.Dwelling = 0;
    r.SweepDirection = 2;
    r.DwellPoints = {200, k.duration, 0, 0};
    r.ElapsedSeconds = 10;
    r.DriveFrequency = 199.9f;
    Step();
    ASSERT_EQ(r.DriveFrequency, 200);
    ASSERT_EQ(r.Dwelling, 1);
    r.ElapsedSeconds = 10 + k.elapsedAfter;
    Step();
    EXPECT_EQ(r.DriveFrequency == 200, k.held) << k.duration << " " << k.elapsedAfter;
  }
}

TEST_F(Sweep, Mil167StepsAcrossMidnightOnTheMonotonicClock) {
  c.p.setup[SweepType] = 3;
  c.p.setup[SweepRate] = 10;
  c.p.setup[Mil167DwellTime] = 0.5f;
  c.clock.SetTimeOfDay(23, 59, 50);
  RunSweep(c.p);
  r.DriveFrequency = 100;
  c.clock.Advance(30);
  Step();
  EXPECT_EQ(r.DriveFrequency, 110);
}

TEST_F(Sweep, DwellHoldsAtEachPointUpAndDown) {
  r.DriveFrequency = 199.9f;
  Step();
  EXPECT_EQ(r.DriveFrequency, 200);
  EXPECT_EQ(r.Dwelling, 1);
  Step(10);
  EXPECT_EQ(r.DriveFrequency, 200) << "held until the elapsed time passes the dwell";
  c.clock.Advance(0.2);
  UpdateStatusPanel(c.p);
  Step();
  EXPECT_GT(r.DriveFrequency, 200);
  EXPECT_EQ(r.Dwelling, 0);

  r.SweepDirection = 1;
  r.DriveFrequency = 400.1f;
  Step();
  EXPECT_EQ(r.DriveFrequency, 400);
  EXPECT_EQ(r.Dwelling, 1);
}

TEST_F(Sweep, DwellAtALimitCountsItsArrivalOnce) {
  r.DwellPoints = {5000, 10, 0, 0};
  r.DriveFrequency = 4999.9f;
  r.SweepCount = 1.0f;
  Step();
  ASSERT_EQ(r.Dwelling, 1);
  Step(50);
  EXPECT_EQ(r.SweepCount, 1.0f) << "the dwell's passes count nothing";
  c.clock.Advance(11);
  UpdateStatusPanel(c.p);
  Step();
  EXPECT_EQ(r.SweepCount, 1.5f);
  EXPECT_LT(r.DriveFrequency, 5000);
}

TEST_F(Sweep, BothDwellsCrossedInOneStepTakeTheFirst) {
  r.DwellPoints = {200, 0.1f, 201, 0.1f};
  r.DriveFrequency = 199.9f;
  c.p.setup[SweepRate] = 1000;
  Step();
  EXPECT_EQ(r.DriveFrequency, 200);
}

TEST_F(Sweep, UpdateRateZeroStillStepsAtTheTimersPace) {
  c.p.setup[UpdateRate] = 0;
  AbortTest(c.p);
  StartServo(c.p);
  RunSweep(c.p);
  r.DriveFrequency = 100;
  Step();
  EXPECT_TRUE(std::isfinite(r.DriveFrequency));
  EXPECT_GT(r.DriveFrequency, 100);
}

TEST(SineSweepKeys, DirectionAndLimits) {
  CoreProgram c;
  c.Start();
  RunState& r = c.p.run;
  const std::pair<float, float> directions[] = {{2, 1}, {1, 2}, {0, 1}};
  for (const auto& [before, after] : directions) {
    r.SweepDirection = before;
    HandleKeyCommand(c.p, 'd');
    EXPECT_EQ(r.SweepDirection, after) << before;
  }
  EXPECT_TRUE(c.Ticked(names::kRunDirUp)) << "key D leaves the Direction marks";

  StartServo(c.p);
  r.SweepCount = 2.5f;
  r.HistoryIndex = 40;
  HandleKeyCommand(c.p, 'U');
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_EQ(r.ServoOn, 0);
  EXPECT_EQ(r.SweepCount, 2.5f);
  HandleKeyCommand(c.p, 'l');
  EXPECT_EQ(r.DriveFrequency, 5);
  EXPECT_EQ(r.SweepCount, 0.5f);
  EXPECT_EQ(r.HistoryIndex, 1);
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

TEST(SineDemoSweep, RunsUpAndBackForTheSetNumberOfSweeps) {
  CoreProgram c;
  c.Start();
  c.p.setup[NumberOfSweeps] = 2;
  c.p.setup[LowerFreqLimit] = 100;
  c.p.setup[UpperFreqLimit] = 1000;
  c.p.setup[SweepRate] = 60;  // an octave a second
  c.p.run.DriveFrequency = 100;
  StartServo(c.p);
  RunSweep(c.p);
  int topArrivals = 0, passes = 0;
  bool atTop = false;
  while (c.p.run.SweepRunning == 1.0f && passes < 100000) {
    c.Pass();
    ++passes;
    const bool top = c.p.run.DriveFrequency == 1000;
    if (top && !atTop) ++topArrivals;
    atTop = top;
    ASSERT_EQ(c.p.run.AbortCode, 0) << c.p.run.AbortText << " at " << c.p.run.DriveFrequency;
  }
  EXPECT_EQ(topArrivals, 2);
  EXPECT_EQ(c.p.run.SweepRunning, 0) << "the test ended";
  EXPECT_EQ(c.p.run.DriveFrequency, 100);
  EXPECT_EQ(c.p.run.SweepCount, 0.5f);
  EXPECT_EQ(c.p.run.ServoOn, 0);
}

}  // namespace
}  // namespace qtx::sine
