// Update Profile while the servo runs, against the stand-in card: the test
// goes on at the frequency it had, on the new profile from the next pass,
// with its traces kept on the plot; moved to the first point it would run
// there at the drive the servo found for the old frequency and abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "shared/core/palette.h"
#include "shared/testing/recording_surface.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {
namespace {

struct UpdateCase {
  const char* name;
  float fromHz;
  Direction direction;
  int halfSweeps;
  float updateAtHz;  // sweeping toward it from fromHz
  bool held;         // the sweep held before the update
  int row;           // the grid row whose cell changes (0: none)
  int column;        // 1 frequency, 3 level
  const char* cell;
  float hzAfter;     // where the sweep stands after the update: 0 where it was
};

void PrintTo(const UpdateCase& k, std::ostream* os) { *os << k.name; }

class SineUpdateDuringTest : public SineStandIn, public ::testing::WithParamInterface<UpdateCase> {
 protected:
  RecordingSurface plot;
};

// Power-on profile: 5 Hz D 500 mils, 20 Hz A 10 g, 44.3 Hz D 100 mils,
// 144 Hz A 100 g to 5000 Hz; three octaves a minute.
TEST_P(SineUpdateDuringTest, TheTestGoesOnOnTheNewProfileWithNoAbort) {
  const UpdateCase& k = GetParam();
  p.io.plot = &plot;
  p.run.DriveFrequency = k.fromHz;
  p.run.SweepDirection = k.direction;
  StartServo(p);
  RunSweep(p);
  p.run.HalfSweeps = k.halfSweeps;
  // As if the sweep had come this way: the history records from here on.
  p.run.LastRecordedFreq = k.fromHz;
  for (int pass = 0; pass < 2000; ++pass) {
    Pass();
    const float f = p.run.DriveFrequency;
    if (pass >= 250 && (k.direction == Direction::kUp ? f >= k.updateAtHz : f <= k.updateAtHz)) break;
  }
  if (k.held) {
    HoldSweep(p);
    for (int pass = 0; pass < 50; ++pass) Pass();
  }
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_NEAR(LevelRatio(), 1, 0.05) << "the servo had not settled";
  const float before = p.run.DriveFrequency;
  const std::size_t traces = plot.CountLines(PaletteColor(12));
  ASSERT_GE(traces, 5u);

  ProfileEditor editor(p);
  editor.Load();
  if (k.row > 0) editor.grid.SetCell(k.row, k.column, k.cell);
  editor.Update();

  const float at = k.hzAfter > 0 ? k.hzAfter : before;
  EXPECT_EQ(p.run.DriveFrequency, at);
  const auto shown = plot.SinceLastErase();
  EXPECT_GE(std::count_if(shown.begin(), shown.end(),
                          [](const DrawRecord& r) { return r.kind == DrawRecord::Kind::Line && r.color == PaletteColor(12); }),
            static_cast<std::ptrdiff_t>(traces) / 2)
      << "the test's traces were wiped";
  double worstOff = 0;
  for (int pass = 0; pass < 500; ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, pass " << pass;
    ASSERT_TRUE(p.run.ServoOn()) << "the test stopped at pass " << pass;
    if (pass == 0) {
      EXPECT_NEAR(p.run.DriveFrequency, at, at * 0.01) << "the sweep jumped";
    }
    if (pass >= 250) worstOff = std::max(worstOff, std::fabs(LevelRatio() - 1));
  }
  EXPECT_EQ(p.run.SweepRunning(), !k.held);
  EXPECT_EQ(p.run.HalfSweeps, k.halfSweeps) << "the update counted a half sweep";
  EXPECT_LT(worstOff, 0.05) << "the servo did not follow the new profile";
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineUpdateDuringTest,
    ::testing::Values(
        UpdateCase{"NoChange", 90, Direction::kUp, 1, 121, false, 0, 0, "", 0},
        UpdateCase{"LevelLoweredWithTheSweepHeld", 90, Direction::kUp, 1, 121, true, 3, 3, "  90", 0},
        UpdateCase{"LevelRaisedSweepingDown", 50.5f, Direction::kDown, 2, 42.5f, false, 2, 3, "  12.5", 0},
        // The profile now ends at 144 Hz, and the upper limit with it.
        UpdateCase{"UpperLimitLoweredBelowTheSweep", 260, Direction::kDown, 2, 190, false, 5, 1, "  0", 144}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// A level changed by Update at the frequency the shaker is driven at, long
// after Servo On: the servo settles on it as it settles at Servo On, the
// under-test check waiting again, so any level the editor takes is reached
// without an abort and without the drive swinging.
struct LevelCase {
  const char* name;
  float fromHz;
  Direction direction;
  float rate;
  int row;
  const char* level;
  const char* band;  // the row's abort band, or nothing to keep it
};

void PrintTo(const LevelCase& k, std::ostream* os) { *os << k.name; }

class SineLevelUpdatedDuringTest : public SineStandIn, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SineLevelUpdatedDuringTest, IsReachedAsAtServoOnWithNoAbort) {
  const LevelCase& k = GetParam();
  // 25 G at 20 Hz stand 1222 mils pk-pk: a shaker with the stroke for it.
  p.setup[MaxDisplacement] = 2000;
  p.setup[SweepRate] = k.rate;
  p.run.DwellPoints = {0, 0, 0, 0};
  p.run.DriveFrequency = k.fromHz;
  p.run.SweepDirection = k.direction;
  StartServo(p);
  RunSweep(p);
  for (int pass = 0; pass < 1750; ++pass) Pass();  // 35 s: the grace after Servo On is over
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_NEAR(LevelRatio(), 1, 0.05) << "the servo had not settled";
  const double before = p.live.ProfileAccel;

  ProfileEditor editor(p);
  editor.Load();
  editor.grid.SetCell(k.row, 3, k.level);
  if (k.band) editor.grid.SetCell(k.row, 4, k.band);
  editor.Update();

  std::vector<double> drive;
  double worstOff = 0;
  for (int pass = 0; pass < 1600; ++pass) {  // 32 s: past the grace again
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, pass " << pass;
    if (pass >= 150) drive.push_back(p.run.DriveLevel);
    if (pass >= 250) worstOff = std::max(worstOff, std::fabs(LevelRatio() - 1));
  }
  ASSERT_NE(p.live.ProfileAccel, before) << "the level did not change";
  int steps = 0;
  for (std::size_t i = 1; i < drive.size(); ++i) {
    if (std::fabs(20 * std::log10(drive[i] / drive[i - 1])) > 3) ++steps;
  }
  EXPECT_LT(steps, static_cast<int>(drive.size()) / 50) << "passes whose drive stepped by more than 3 dB from 3 s on";
  EXPECT_LT(worstOff, 0.05) << "the new level was not held";
}

// Power-on profile: 20 Hz A 10 g, 144 Hz A 100 g; bands of 6 dB.
INSTANTIATE_TEST_SUITE_P(
    Sine, SineLevelUpdatedDuringTest,
    ::testing::Values(LevelCase{"Raised3DbInA3DbBandSweepingUp", 370, Direction::kUp, 0.5f, 4, "  141.25", "  3"},
                      LevelCase{"Raised3DbInA3DbBandSweepingDown", 440, Direction::kDown, 0.25f, 4, "  141.25", "  3"},
                      LevelCase{"Raised8Db", 20.5f, Direction::kUp, 0.8f, 2, "  25", nullptr},
                      LevelCase{"Lowered8Db", 20.5f, Direction::kUp, 0.8f, 2, "  4", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// Test Run > Servo Off leaves the sweep running, the Servo Off button holds
// it: an Update then keeps the sweep where it is, as with the servo on, and
// never finishes the test; a profile whose check moves the lower limit onto
// a sweep heading down for its last arrival ends the test there, and the
// panel says so.
class SineUpdateWithTheServoOff : public SineStandIn {
 protected:
  void SweepDownWithTheServoOff(int halfSweeps, bool holdToo = false) {
    p.run.DwellPoints = {0, 0, 0, 0};
    p.run.DriveFrequency = 394;
    p.run.SweepDirection = Direction::kDown;
    StartServo(p);
    RunSweep(p);
    p.run.HalfSweeps = halfSweeps;
    for (int pass = 0; pass < 100; ++pass) Pass();
    if (holdToo) HoldSweep(p);
    HandleCommand(p, names::kRunServoOff);
    Pass();
  }
  int printed = 0;
};

TEST_F(SineUpdateWithTheServoOff, KeepsTheSweepWhereItIs) {
  p.io.printReport = [this] { ++printed; };
  for (const bool held : {false, true}) {
    SweepDownWithTheServoOff(2, held);
    const float before = p.run.DriveFrequency;
    ProfileEditor editor(p);
    editor.Load();
    editor.Update();
    if (held) RunSweep(p);
    for (int pass = 0; pass < 30; ++pass) Pass();
    EXPECT_NEAR(p.run.DriveFrequency, before, before * 0.05) << "the sweep jumped; held " << held;
    EXPECT_TRUE(p.run.SweepRunning()) << held;
    EXPECT_EQ(p.run.HalfSweeps, 2) << held;
    EXPECT_EQ(printed, 0) << "the test was finished; held " << held;
    EXPECT_EQ(p.window.Caption(names::kLblControl), " CONTROL") << held;
    AbortTest(p);
  }
}

TEST_F(SineUpdateWithTheServoOff, ALowerLimitThatEndsTheCountSaysTheTestEnded) {
  SweepDownWithTheServoOff(2);
  ProfileEditor editor(p);
  editor.Load();
  editor.grid.SetCell(1, 1, "  400");  // the lower limit follows the first point up
  editor.Update();
  EXPECT_EQ(p.setup[LowerFreqLimit], 400);
  for (int pass = 0; pass < 30; ++pass) Pass();
  EXPECT_FALSE(p.run.SweepRunning()) << "the last sweep's arrival did not end the test";
  EXPECT_EQ(p.window.Caption(names::kLblControl), kFinishedText);
  EXPECT_EQ(p.window.Caption(names::kLblSweepNumber), " SWEEP# 1 OF 1");
}

}  // namespace
}  // namespace qtx::sine
