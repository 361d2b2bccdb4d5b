#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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
  // Steps from just below `point` onto it, a dwell point of `seconds`.
  void StepOntoDwell(float point, float seconds) {
    r.DwellPoints = {point, seconds, 0, 0};
    r.DriveFrequency = point - 0.1f;
    Step();
  }
  // `seconds` of clock time, which a dwell counts on the elapsed time the
  // status panel keeps, then the next step.
  void StepAfter(double seconds) {
    c.clock.Advance(seconds);
    UpdateStatusPanel(c.p);
    Step();
  }
  CoreProgram c;
  RunState& r = c.p.run;
};

TEST_F(Sweep, LogarithmicStepIsThreeOctavesPerMinuteAtFiftyPassesPerSecond) {
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 5 * (1 + 3 * 0.01155f / 50));
  EXPECT_EQ(r.HalfSweeps, 1) << "the start at the lower limit counts as a half sweep";
  Step(3000);  // one minute
  EXPECT_NEAR(std::log2(r.DriveFrequency / 5), 3, 0.01);
}

// The frequency moves by the same factor in the same time however fast the
// sweep: a second at an octave a second is an octave, up or down.
TEST_F(Sweep, LogarithmicStepIsExponentialAtAnyRate) {
  c.p.setup[SweepRate] = 60;
  r.DwellPoints = {0, 0, 0, 0};
  for (const Direction direction : {Direction::kUp, Direction::kDown}) {
    r.DriveFrequency = 1000;
    r.SweepDirection = direction;
    Step(50);
    EXPECT_NEAR(std::fabs(std::log2(r.DriveFrequency / 1000)), 1, 0.002) << static_cast<int>(direction);
  }
}

TEST_F(Sweep, LinearStepIsTheRateTimesThePassTime) {
  c.p.setup[SweepType] = 2;
  c.p.setup[SweepRate] = 10;
  r.DriveFrequency = 100;
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 100.2f);
  r.SweepDirection = Direction::kDown;
  Step();
  EXPECT_FLOAT_EQ(r.DriveFrequency, 100.0f);
}

// A stall (a long print, the process held) moves the sweep by no more than
// a few nominal passes' time a pass, by the sweep type's own law, and the
// set rate holds afterwards; a Mil-167 sweep steps once, by its rate.
struct StallCase {
  const char* name;
  float type, rate;
  Direction direction;
  float from;
  double stallSeconds;
  double mostStep;  // the largest move of a pass: octaves, or Hz
  double in31s;     // what 1550 passes move once it has passed: octaves, or Hz
};

void PrintTo(const StallCase& k, std::ostream* os) { *os << k.name; }

class SweepStall : public Sweep, public ::testing::WithParamInterface<StallCase> {};

TEST_P(SweepStall, SkipsNoBandAndGoesOnAtTheSetRate) {
  const StallCase& k = GetParam();
  c.p.setup[SweepType] = k.type;
  c.p.setup[SweepRate] = k.rate;
  c.p.setup[Mil167DwellTime] = 0.5f;
  r.DwellPoints = {0, 0, 0, 0};
  r.DriveFrequency = k.from;
  r.SweepDirection = k.direction;
  const bool log = k.type == kLogarithmicSweep;
  const auto moved = [log](double from, double to) { return log ? std::fabs(std::log2(to / from)) : std::fabs(to - from); };
  c.Passes(200);
  c.clock.Advance(k.stallSeconds);
  for (int pass = 0; pass < 50; ++pass) {
    const float before = r.DriveFrequency;
    c.Pass();
    ASSERT_LE(moved(before, r.DriveFrequency), k.mostStep * 1.001) << "a band skipped at pass " << pass;
  }
  const float after = r.DriveFrequency;
  c.Passes(1550);
  EXPECT_NEAR(moved(after, r.DriveFrequency), k.in31s, k.in31s * 0.01) << "the rate changed after the stall";
}

// Four nominal passes at 50 a second: 0.08 s, at 3 oct/min 0.004 octave.
INSTANTIATE_TEST_SUITE_P(
    Sine, SweepStall,
    ::testing::Values(StallCase{"LogUp", kLogarithmicSweep, 3, Direction::kUp, 8.3f, 20, 0.004, 1.55},
                      StallCase{"LogDown", kLogarithmicSweep, 3, Direction::kDown, 1000, 30, 0.004, 1.55},
                      StallCase{"LinearUp", kLinearSweep, 10, Direction::kUp, 100, 20, 0.8, 310},
                      StallCase{"LinearDown", kLinearSweep, 10, Direction::kDown, 1000, 30, 0.8, 310},
                      StallCase{"Mil167", kMil167Sweep, 10, Direction::kUp, 100, 600, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Late timer events on a busy machine: a pass that comes after more than a
// few nominal passes leaves the rest of its time to the next ones, and the
// sweep keeps its rate.
TEST_F(Sweep, LatePassesKeepTheSetRate) {
  r.DwellPoints = {0, 0, 0, 0};
  r.DriveFrequency = 100;
  const double intervals[] = {0.01, 0.01, 0.1};
  double seconds = 0;
  for (int pass = 0; pass < 900; ++pass) {
    const double dt = intervals[pass % 3];
    c.clock.Advance(dt);
    seconds += dt;
    AdvanceSweepFrequency(c.p);
  }
  EXPECT_NEAR(std::log2(r.DriveFrequency / 100), 3 * seconds / 60, 0.005 * 3 * seconds / 60);
  // What the last late pass left is not swept after a Hold and a Run.
  HoldSweep(c.p);
  RunSweep(c.p);
  const float before = r.DriveFrequency;
  Step();
  EXPECT_NEAR(r.DriveFrequency / before, 1 + 3 * 0.01155 / 50, 1e-5);
}

// A held process stalls the passes again and again (five stalls of 20 s, five
// passes apart): the stalls never come to count as passes the machine
// gives, so none is swept at once; a step stays within a second's sweep.
TEST_F(Sweep, StallsOneAfterAnotherAreNeverSweptAtOnce) {
  r.DwellPoints = {0, 0, 0, 0};
  r.DriveFrequency = 10;
  Step(200);
  for (int pass = 0; pass < 100; ++pass) {
    if (pass % 5 == 0 && pass < 25) c.clock.Advance(20);
    const float before = r.DriveFrequency;
    Step();
    ASSERT_LE(std::log2(r.DriveFrequency / before), 3.0 / 60) << "a stall swept at pass " << pass;
  }
}

// A machine slower than the Update Rate asks: the passes come later than
// their period, or every few passes one takes many times the others, each
// sweeping the time it really took, so the set rate holds within 2 % at
// every rate the box takes; a stall is still not made up in one step, a step
// being at most four of the long passes the machine gives again and again.
struct PaceCase {
  const char* name;
  float updateRate;
  std::vector<double> passSeconds;  // the real passes, in turn
};

void PrintTo(const PaceCase& k, std::ostream* os) { *os << k.name; }

// Runs of passes, {count, seconds} each, the whole `times` over, then `tail`.
std::vector<double> Passes(const std::vector<std::pair<int, double>>& runs, int times = 1,
                           const std::vector<std::pair<int, double>>& tail = {}) {
  std::vector<double> seconds;
  for (int t = 0; t < times; ++t) {
    for (const auto& [count, each] : runs) seconds.insert(seconds.end(), static_cast<std::size_t>(count), each);
  }
  for (const auto& [count, each] : tail) seconds.insert(seconds.end(), static_cast<std::size_t>(count), each);
  return seconds;
}

class SweepPace : public Sweep, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(SweepPace, KeepsThreeOctavesAMinuteAndStepsNoStall) {
  const PaceCase& k = GetParam();
  c.p.setup[UpdateRate] = k.updateRate;
  r.DwellPoints = {0, 0, 0, 0};
  r.DriveFrequency = 10;
  std::size_t next = 0;
  const auto pass = [&] {
    const double seconds = k.passSeconds[next++ % k.passSeconds.size()];
    c.clock.Advance(seconds);
    OnUpdateTimer(c.p);
    return seconds;
  };
  double warmUp = 0;
  while (warmUp < 2) warmUp += pass();
  const float from = r.DriveFrequency;
  double seconds = 0;
  while (seconds < 60) seconds += pass();
  EXPECT_NEAR(std::log2(r.DriveFrequency / from) / (seconds / 60), 3.0, 0.06) << "octaves a minute";

  // Two stalls ten passes apart: the first does not make the second a pass
  // the machine gives again and again.
  const double longest = *std::max_element(k.passSeconds.begin(), k.passSeconds.end());
  const double typical = std::max(1 / static_cast<double>(k.updateRate), longest);
  for (int i = 0; i < 50; ++i) {
    if (i == 0 || i == 10) c.clock.Advance(20);
    const float before = r.DriveFrequency;
    pass();
    EXPECT_LE(std::log2(r.DriveFrequency / before), 4 * typical * 3 / 60 * 1.001) << "a band skipped at pass " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SweepPace,
    ::testing::Values(PaceCase{"Rate50Passes20ms", 50, {0.02}}, PaceCase{"Rate50Passes40ms", 50, {0.04}},
                      PaceCase{"Rate200Passes40ms", 200, {0.04}}, PaceCase{"Rate1000Passes5ms", 1000, {0.005}},
                      PaceCase{"Rate1000Passes20ms", 1000, {0.02}}, PaceCase{"Rate1000Passes40ms", 1000, {0.04}},
                      PaceCase{"Rate1000UnevenPasses", 1000, {0.004, 0.006, 0.005, 0.03}},
                      PaceCase{"Rate1000TwoOf25Take30ms", 1000, Passes({{23, 0.001}, {2, 0.03}})},
                      PaceCase{"Rate1000TwoOf25Take30msApart", 1000, Passes({{11, 0.001}, {1, 0.03}, {12, 0.001}, {1, 0.03}})},
                      PaceCase{"Rate200TwelveOf25Take100ms", 200, Passes({{13, 0.005}, {12, 0.1}})},
                      PaceCase{"Rate200TwelveOf25Take100msInTurn", 200, Passes({{1, 0.005}, {1, 0.1}}, 12, {{1, 0.005}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Limits changed under a running test: a frequency they no longer hold
// moves to the nearer limit and the servo starts again from its start
// drive; the half-sweep count gains the arrival at a limit the sweep was
// heading for, and nothing for one behind it whose start it has counted.
TEST_F(Sweep, AFrequencyOutsideTheLimitsMovesInCountingOnlyAnArrival) {
  struct Case {
    float type;
    Direction direction;
    float from;
    int halfSweeps;
    float to;
    int halfSweepsAfter;
  };
  const Case cases[] = {
      {kLogarithmicSweep, Direction::kUp, 3, 1, 5, 1},       {kLogarithmicSweep, Direction::kUp, 3, 0, 5, 1},
      {kLogarithmicSweep, Direction::kDown, 3, 2, 5, 3},     {kLogarithmicSweep, Direction::kUp, 6000, 1, 5000, 2},
      {kLogarithmicSweep, Direction::kDown, 6000, 2, 5000, 2}, {kLinearSweep, Direction::kUp, 3, 1, 5, 1},
      {kMil167Sweep, Direction::kDown, 3, 2, 5, 3},          {kMil167Sweep, Direction::kUp, 3, 1, 5, 1},
      {kLogarithmicSweep, Direction::kUp, 100, 1, 100, 1},
  };
  c.p.setup[NumberOfSweeps] = 5;
  r.DwellPoints = {0, 0, 0, 0};
  for (const Case& k : cases) {
    c.p.setup[SweepType] = k.type;
    r.SweepDirection = k.direction;
    r.DriveFrequency = k.from;
    r.HalfSweeps = k.halfSweeps;
    r.DriveLevel = 0.02f;
    AdjustRun(c.p, SweepLimits{});
    EXPECT_EQ(r.DriveFrequency, k.to) << k.type << " " << static_cast<int>(k.direction) << " " << k.from;
    EXPECT_EQ(r.DriveLevel, k.to == k.from ? 0.02f : 0.0005f) << k.from;
    Step();
    EXPECT_EQ(r.HalfSweeps, k.halfSweepsAfter)
        << k.type << " " << static_cast<int>(k.direction) << " " << k.from << " " << k.halfSweeps;
  }
}

TEST_F(Sweep, OvershootIsClampedThenTurnsAndCounts) {
  r.DriveFrequency = 4999.9f;
  r.HalfSweeps = 1;
  Step();
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_EQ(r.HalfSweeps, 1);
  Step();
  EXPECT_EQ(r.SweepDirection, Direction::kDown);
  EXPECT_EQ(r.HalfSweeps, 2);
  EXPECT_LT(r.DriveFrequency, 5000);
}

TEST_F(Sweep, OneSweepEndsBackAtTheLowerLimit) {
  c.p.setup[SweepRate] = 600;  // fast enough to cross the band in a few hundred steps
  c.p.run.DwellPoints = {0, 0, 0, 0};
  int steps = 0;
  while (r.SweepRunning() && steps < 100000) {
    Step();
    ++steps;
  }
  ASSERT_FALSE(r.SweepRunning()) << "the test did not end";
  EXPECT_EQ(r.HalfSweeps, 0) << "the end of the test restarts the count";
  EXPECT_EQ(r.DriveFrequency, 5);
  EXPECT_FALSE(r.ServoOn());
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
  const int halfSweeps = r.HalfSweeps;
  c.clock.Advance(30);
  Step();
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_EQ(r.HalfSweeps, halfSweeps + 1);
}

// A step that lands exactly on the limit it is heading for counts, up and
// down; one that stops short does not.
TEST_F(Sweep, Mil167StepOntoALimitCounts) {
  c.p.setup[SweepType] = 3;
  c.p.setup[SweepRate] = 10;
  c.p.setup[Mil167DwellTime] = 0.5f;
  struct Case {
    Direction direction;
    float from, to;
    int counted;
  };
  const Case cases[] = {{Direction::kUp, 4990, 5000, 1}, {Direction::kUp, 4980, 4990, 0},
                        {Direction::kDown, 15, 5, 1}, {Direction::kDown, 25, 15, 0}};
  for (const Case& k : cases) {
    r.SweepDirection = k.direction;
    r.DriveFrequency = k.from;
    const int before = r.HalfSweeps;
    c.clock.Advance(30);
    StepMil167Sweep(c.p);
    EXPECT_EQ(r.DriveFrequency, k.to) << k.from;
    EXPECT_EQ(r.HalfSweeps, before + k.counted) << k.from;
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
    r.Dwelling = false;
    r.SweepDirection = Direction::kUp;
    r.ElapsedSeconds = 10;
    StepOntoDwell(200, k.duration);
    ASSERT_EQ(r.DriveFrequency, 200);
    ASSERT_TRUE(r.Dwelling);
    r.ElapsedSeconds = 10 + k.elapsedAfter;
    Step();
    EXPECT_EQ(r.DriveFrequency == 200, k.held) << k.duration << " " << k.elapsedAfter;
  }
}

// The time a dwell holds is not swept afterwards: the sweep leaves the
// point by one pass's step.
TEST_F(Sweep, TheSweepLeavesADwellByOnePassStep) {
  r.ElapsedSeconds = 10;
  StepOntoDwell(200, 0.5f);
  ASSERT_EQ(r.DriveFrequency, 200);
  Step(25);
  ASSERT_EQ(r.DriveFrequency, 200);
  r.ElapsedSeconds = 10.5f;
  Step();
  EXPECT_NEAR(r.DriveFrequency / 200, 1 + 3 * 0.01155 / 50, 1e-5);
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
  EXPECT_TRUE(r.Dwelling);
  Step(10);
  EXPECT_EQ(r.DriveFrequency, 200) << "held until the elapsed time passes the dwell";
  StepAfter(0.2);
  EXPECT_GT(r.DriveFrequency, 200);
  EXPECT_FALSE(r.Dwelling);

  r.SweepDirection = Direction::kDown;
  r.DriveFrequency = 400.1f;
  Step();
  EXPECT_EQ(r.DriveFrequency, 400);
  EXPECT_TRUE(r.Dwelling);
}

TEST_F(Sweep, DwellAtALimitCountsItsArrivalOnce) {
  r.HalfSweeps = 1;
  StepOntoDwell(5000, 10);
  ASSERT_TRUE(r.Dwelling);
  Step(50);
  EXPECT_EQ(r.HalfSweeps, 1) << "the dwell's passes count nothing";
  StepAfter(11);
  EXPECT_EQ(r.HalfSweeps, 2);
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
  const std::pair<Direction, Direction> directions[] = {{Direction::kUp, Direction::kDown},
                                                         {Direction::kDown, Direction::kUp}};
  for (const auto& [before, after] : directions) {
    r.SweepDirection = before;
    HandleKeyCommand(c.p, 'd');
    EXPECT_EQ(r.SweepDirection, after) << static_cast<int>(before);
  }
  EXPECT_TRUE(c.Ticked(names::kRunDirUp)) << "key D leaves the Direction marks";

  StartServo(c.p);
  r.HalfSweeps = 4;
  r.HistoryIndex = 40;
  HandleKeyCommand(c.p, 'U');
  EXPECT_EQ(r.DriveFrequency, 5000);
  EXPECT_FALSE(r.ServoOn());
  EXPECT_EQ(r.HalfSweeps, 4);
  HandleKeyCommand(c.p, 'l');
  EXPECT_EQ(r.DriveFrequency, 5);
  EXPECT_EQ(r.HalfSweeps, 0);
  EXPECT_EQ(r.HistoryIndex, 1);
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// Up and back for the set number of sweeps, then back at the lower limit
// ready for the next test: a logarithmic test ends there, a Mil-167 test
// at the upper limit on its (N + 1)-th arrival.
TEST(SineDemoSweep, RunsForTheSetNumberOfSweepsAndEndsAtTheLowerLimit) {
  struct Case {
    float type, rate;
    int topArrivals;
  };
  const Case cases[] = {{kLogarithmicSweep, 60, 2}, {kMil167Sweep, 300, 3}};  // an octave a second; 300 Hz a step
  for (const Case& k : cases) {
    CoreProgram c;
    c.Start();
    c.p.setup[NumberOfSweeps] = 2;
    c.p.setup[LowerFreqLimit] = 100;
    c.p.setup[UpperFreqLimit] = 1000;
    c.p.setup[SweepType] = k.type;
    c.p.setup[SweepRate] = k.rate;
    c.p.setup[Mil167DwellTime] = 0.01f;  // a step every 0.6 s
    c.p.run.DriveFrequency = 100;
    // A Mil-167 step that crosses a dwell point onto a limit is held at the
    // point after it counted the limit.
    c.p.run.DwellPoints = {0, 0, 0, 0};
    StartServo(c.p);
    RunSweep(c.p);
    int topArrivals = 0, passes = 0;
    bool atTop = false;
    while (c.p.run.SweepRunning() && passes < 100000) {
      c.Pass();
      ++passes;
      const bool top = c.p.run.DriveFrequency == 1000;
      if (top && !atTop) ++topArrivals;
      atTop = top;
      ASSERT_EQ(c.p.run.AbortCode, 0) << c.p.run.AbortText << " at " << c.p.run.DriveFrequency;
    }
    EXPECT_EQ(topArrivals, k.topArrivals) << k.type;
    EXPECT_FALSE(c.p.run.SweepRunning()) << "the test ended";
    EXPECT_EQ(c.p.run.DriveFrequency, 100) << k.type;
    EXPECT_EQ(c.p.run.HalfSweeps, 0);
    EXPECT_FALSE(c.p.run.ServoOn());
  }
}

}  // namespace
}  // namespace qtx::sine
