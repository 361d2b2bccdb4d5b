// Sweep Setup changes made while the shaker is driven, against the stand-in
// card: a limit moved past the running sweep (or Test Run > Upper Limit)
// takes the sweep along and starts the servo again as Servo On starts it, so the drive settles at once
// on the new frequency and no trace joins the old frequency to the new one;
// a sweep count lowered below the sweeps done ends the test and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "shared/core/palette.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/recording_surface.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {
namespace {

// The stand-in program with its Sweep Setup menu.
class SineSetupStandIn : public SineStandIn {
 protected:
  void PowerOn() override {
    p.setupCommands = SetupCommandsOf(SineSetupDescription());
    SineStandIn::PowerOn();
  }

  // The item clicked, its box (if any) answered with `answer`.
  void Enter(const char* item, const char* answer) {
    if (answer) dialogs.inputAnswers = {answer};
    HandleCommand(p, item);
  }

  // Servo On and Sweep Run at `hz`, heading `direction`, the servo settled.
  void StartTestAt(float hz, Direction direction) {
    p.run.DwellPoints = {0, 0, 0, 0};
    p.run.DriveFrequency = hz;
    p.run.SweepDirection = direction;
    StartServo(p);
    RunSweep(p);
    for (int pass = 0; pass < 250; ++pass) Pass();
  }
};

struct LimitCase {
  const char* name;
  float fromHz;
  Direction direction;
  float changeAtHz;  // sweeping toward it from fromHz
  const char* item;
  const char* answer;  // nothing for an item without a box
  float hzAfter;
  float flatG;  // a profile of this acceleration throughout; 0: the power-on profile
};

void PrintTo(const LimitCase& k, std::ostream* os) { *os << k.name; }

class SineLimitMovedPastTheSweep : public SineSetupStandIn, public ::testing::WithParamInterface<LimitCase> {
 protected:
  RecordingSurface plot;
};

// Ten octaves a minute, on a profile of 2 g throughout, where the drive
// restarts a few times below the level and a servo that kept what it had
// measured at the old frequency swings for as long as the test runs, or on
// the power-on profile (100 g from 144 Hz).
TEST_P(SineLimitMovedPastTheSweep, TheServoStartsAgainAndSettlesWithNoStrokeAcross) {
  const LimitCase& k = GetParam();
  p.io.plot = &plot;
  p.setup[SweepRate] = 10;
  p.setup[NumberOfSweeps] = 5;
  if (k.flatG > 0) {
    for (int i = 1; i <= 32; ++i) p.setup.Profile[i] = {};
    p.setup.Profile[1] = {5, kAcceleration, k.flatG, 3, 0, ""};
    p.setup.Profile[2] = {5000, kAcceleration, k.flatG, 3, 0, ""};
  }
  StartTestAt(k.fromHz, k.direction);
  while (k.direction == Direction::kUp ? p.run.DriveFrequency < k.changeAtHz : p.run.DriveFrequency > k.changeAtHz) Pass();
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_NEAR(LevelRatio(), 1, 0.05) << "the servo had not settled";
  const double oldX = p.signals.Pens.x;
  dialogs.shown.clear();

  Enter(k.item, k.answer);
  EXPECT_EQ(p.run.DriveFrequency, k.hzAfter) << "the sweep was left outside its limits";

  std::vector<double> drive;
  double newX = 0;
  double worstOff = 0;
  for (int pass = 0; pass < 650; ++pass) {  // 13 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, pass " << pass;
    // The pens are first placed at the new frequency once the level is back.
    if (newX == 0 && p.signals.Pens.x != oldX) newX = p.signals.Pens.x;
    if (pass >= 150) drive.push_back(p.run.DriveLevel);
    if (pass >= 250) worstOff = std::max(worstOff, std::fabs(LevelRatio() - 1));
  }
  EXPECT_TRUE(dialogs.MessageTexts().empty()) << dialogs.MessageTexts().front();
  int steps = 0;
  for (std::size_t i = 1; i < drive.size(); ++i) {
    if (std::fabs(20 * std::log10(drive[i] / drive[i - 1])) > 3) ++steps;
  }
  EXPECT_LT(steps, static_cast<int>(drive.size()) / 50) << "passes whose drive stepped by more than 3 dB from 3 s on";
  EXPECT_LT(worstOff, 0.05) << "the level left the profile";

  // Live, and redrawn from the history at a resize: each trace segment
  // covers a stretch swept, never the way from the old frequency to the new.
  const double across = std::fabs(newX - oldX) / 4;
  const auto widest = [&](const std::vector<DrawRecord>& lines) {
    double most = 0;
    for (const DrawRecord& line : lines) {
      if (line.color == PaletteColor(12)) most = std::max(most, std::fabs(line.x2 - line.x1));
    }
    return most;
  };
  EXPECT_LT(widest(plot.Lines()), across) << "a live trace joined the old frequency to the new";
  plot.ClearRecords();
  RedrawResizedPlot(p);
  EXPECT_LT(widest(plot.Lines()), across) << "the redrawn history joined the old frequency to the new";
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineLimitMovedPastTheSweep,
    ::testing::Values(LimitCase{"UpperLimitLoweredBelowTheSweep", 300, Direction::kUp, 555, names::kSweepUL, "200", 200, 2},
                      LimitCase{"LowerLimitRaisedAboveTheSweep", 40, Direction::kUp, 80, names::kSweepLL, "150", 150, 2},
                      LimitCase{"LowerLimitRaisedSweepingDown", 900, Direction::kDown, 400, names::kSweepLL, "700", 700, 0},
                      LimitCase{"UpperLimitLoweredSweepingDown", 1500, Direction::kDown, 1000, names::kSweepUL, "250", 250, 0},
                      LimitCase{"RunMenuUpperLimitWhileSweeping", 300, Direction::kUp, 555, names::kRunUL, nullptr, 5000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Sweep 3 of 3 with # of Sweeps lowered to 1: the test ends at once, and
// the panel says so without counting beyond the total.
TEST_F(SineSetupStandIn, ASweepCountBelowTheSweepsDoneEndsTheTestAndSaysSo) {
  p.setup[NumberOfSweeps] = 3;
  StartTestAt(36, Direction::kUp);
  p.run.HalfSweeps = 5;
  Enter(names::kSweepNumber, "1");
  EXPECT_FALSE(p.run.ServoOn()) << "the test went on past its count";
  EXPECT_FALSE(p.run.SweepRunning());
  EXPECT_EQ(p.run.DriveLevel, 0.0001f);
  for (int pass = 0; pass < 30; ++pass) Pass();
  EXPECT_EQ(p.window.Caption(names::kLblControl), kFinishedText);
  EXPECT_EQ(p.window.Caption(names::kLblSweepNumber), " SWEEP# 1 OF 1");
}

}  // namespace
}  // namespace qtx::sine
