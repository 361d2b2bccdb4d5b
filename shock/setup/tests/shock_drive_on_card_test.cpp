// The drive each pulse gets on the stand-in card, every card call logged:
// Max. Drive Level holds it in volts in either drive range; an open loop is
// met near the level that first found nothing, never at full swing; Manual
// pulses teach the automatic drive nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/core/numbers.h"
#include "shock/core/test_run.h"
#include "shock/setup/tests/shock_on_card.h"

namespace qtx::shock {
namespace {

// Level codes at the coarse range per volt of full swing.
constexpr double kCoarseCodesPerVolt = 400;

const std::string& StatusLine(ShockOnCard& c) { return c.Caption(names::kLblStatus); }

class MaxDriveLevelOnCard : public ::testing::TestWithParam<const char*> {};

// The power-on 15 G pulse equalises at 3 G (about 0.08 V) and its pretest
// pulse, 7.5 G, needs about 0.19 V: both are driven in the fine range, and
// 0.5, 1 or 2 V of Max. Drive Level holds neither. At 0.5 V, counted as 200
// fine codes (0.05 V), every equalisation ended not equalized and drive
// limited; at 1 V the pretest pulse was held at 0.1 V and 3.9 G.
TEST_P(MaxDriveLevelOnCard, HoldsVoltsInTheFineRangeToo) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.dialogs.inputAnswers.push_back(GetParam());
  c.Click(names::kTestDrive);
  ASSERT_EQ(p.setup[MaxDriveVolts], std::stof(GetParam()));

  c.Click(names::kCmdEqual);
  c.RunTimers(3);
  ASSERT_TRUE(p.run.Equalized) << StatusLine(c);
  EXPECT_TRUE(StatusLine(c).starts_with("EQUALIZATION COMPLETE ,SYSTEM GAIN = ")) << StatusLine(c);

  const std::size_t before = c.Logged();
  HandleKeyCommand(p, 'P');
  p.taken.RunAll(p);
  const std::vector<double> drives = c.PulseDrives(before);
  ASSERT_EQ(drives.size(), 1u) << StatusLine(c);
  EXPECT_EQ(p.card.DriveRange, 10);
  EXPECT_NEAR(drives[0] / kCoarseCodesPerVolt, 0.19, 0.02);
  EXPECT_NEAR(p.live.MeasuredPeakG / 7.5, 1, 0.1);
  EXPECT_EQ(p.run.DriveHeld, DriveHold::None);
  EXPECT_EQ(StatusLine(c).find("DRIVE LIMITED"), std::string::npos) << StatusLine(c);
  // The panel gives the share of the 10 V full swing driven.
  EXPECT_EQ(c.Caption(names::kLblComp), " DRIVE LEVEL= " + FormatPattern(drives[0] / 40, "###.0") + " %");
}

INSTANTIATE_TEST_SUITE_P(Volts, MaxDriveLevelOnCard, ::testing::Values("0.5", "1", "2"),
                         [](const auto& info) { return "V" + std::to_string(static_cast<int>(std::stof(info.param) * 10)); });

// The accelerometers off the table: the first equalisation pulse answers
// nothing, the next is held to three times its drive, answers nothing
// either, and key E's equalisation aborts as an open loop there. The second
// went out at the full 4 V of Max. Drive Level.
TEST(AnOpenLoopOnCard, AbortsTheEqualisationNearItsLevel) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  HandleKeyCommand(p, 'E');
  p.taken.RunAll(p);
  unsetenv("QTX_CARD_OPEN_LOOP");
  EXPECT_EQ(p.run.AbortCode, 1);
  EXPECT_TRUE(StatusLine(c).starts_with(" ABORTED - OPEN LOOP ACC. = ")) << StatusLine(c);
  const std::vector<double> drives = c.PulseDrives();
  ASSERT_GE(drives.size(), 2u);
  EXPECT_LE(drives.size(), 3u);
  for (double drive : drives) EXPECT_LE(drive, 3 * drives[0]) << "first pulse " << drives[0];
  EXPECT_EQ(c.DriveLoads(0).back(), 0);
}

struct OpenRun {
  const char* name;
  void (*start)(ShockProgram&);
};

class AnOpenLoopInARunOnCard : public ::testing::TestWithParam<OpenRun> {};

// Equalised, then the accelerometers come off during a repetitive run
// whose band tests are off (21 dB): its first pulse answers nothing, the
// next is held to three times its drive, and the run aborts as an open loop
// there. Before, each pulse's drive grew by the gain it learned until the
// drive's own trip at full scale.
TEST_P(AnOpenLoopInARunOnCard, AbortsBeforeThePulsesGrow) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << StatusLine(c);
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 20;
  p.setup[AbortLimitDb] = 21;

  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  const std::size_t before = c.Logged();
  GetParam().start(p);
  c.RunTimers(20);
  unsetenv("QTX_CARD_OPEN_LOOP");
  EXPECT_EQ(p.run.AbortCode, 1);
  EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  EXPECT_FALSE(p.run.Equalized);
  const std::vector<double> drives = c.PulseDrives(before);
  ASSERT_EQ(drives.size(), 2u) << StatusLine(c);
  EXPECT_LE(drives[1], 3 * drives[0]);
}

INSTANTIATE_TEST_SUITE_P(Runs, AnOpenLoopInARunOnCard,
                         ::testing::Values(OpenRun{"Pretest", StartPretest}, OpenRun{"FullLevel", StartTest}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shaker a tenth as strong as the one the gain was found on: its pulses
// answer far under their aim, grow three times at a time, and land on the
// level; nothing is taken for an open loop.
TEST(AWeakShakerOnCard, EqualisesThroughTheGrowthBound) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  setenv("QTX_CARD_SHAKER_GAIN", "0.1", 1);
  EqualizeSystem(p);
  unsetenv("QTX_CARD_SHAKER_GAIN");
  EXPECT_EQ(p.run.AbortCode, 0) << StatusLine(c);
  EXPECT_TRUE(p.run.Equalized) << StatusLine(c);
}

// A shaker a twentieth as strong (1.6 G/V), equalised at the lowest
// levels at the default Max. Drive Level and others: its drive climbs
// through the fine range toward the level and the equalisation finds the
// gain. The open-loop trip is a drive in volts (1.25 V at the default Low
// Gain Trip Point) with under half a G; taken as a code, a fine range drive
// of an eighth of a volt with 0.25 G measured aborted it as an open loop.
TEST(AWeakShakerOnCard, EqualisesAtTheLowLevelsWhateverTheMaxDriveLevel) {
  for (const float maxDrive : {0.5f, 4.0f, 10.0f}) {
    for (const float level : {0.5f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << "Max. Drive Level " << maxDrive << " V, Equalization Level " << level << " G");
      ShockOnCard c;
      ShockProgram& p = c.p;
      p.setup[MaxDriveVolts] = maxDrive;
      p.setup[EqualizeLevel] = level;
      setenv("QTX_CARD_SHAKER_GAIN", "0.05", 1);
      EqualizeSystem(p);
      unsetenv("QTX_CARD_SHAKER_GAIN");
      EXPECT_EQ(p.run.AbortCode, 0) << StatusLine(c);
      EXPECT_TRUE(StatusLine(c).starts_with("EQUALIZATION COMPLETE ,SYSTEM GAIN = ")) << StatusLine(c);
      EXPECT_EQ(c.PulseDrives().size(), 25u);
    }
  }
}

// Equalised, then the shaker loses nine tenths of its gain: the first
// pretest pulse answers far under its 7.5 G, and the gain it teaches would
// drive the next more than three times harder. That one is held to three
// times, says so, and teaches nothing: it fell short for want of drive.
TEST(AHeldPulseOnCard, SaysSoAndTeachesTheGainNothing) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << StatusLine(c);
  setenv("QTX_CARD_SHAKER_GAIN", "0.1", 1);
  RunPretestPulse(p);
  ASSERT_LT(p.live.MeasuredPeakG, 2.5f);
  EXPECT_EQ(p.run.DriveHeld, DriveHold::None);
  const float taught = p.setup[DriveGain];
  const double first = c.PulseDrives().back();
  RunPretestPulse(p);
  unsetenv("QTX_CARD_SHAKER_GAIN");
  EXPECT_EQ(p.run.DriveHeld, DriveHold::Growth);
  EXPECT_LE(c.PulseDrives().back(), 3 * first);
  EXPECT_GT(c.PulseDrives().back(), 2.9 * first);
  EXPECT_EQ(p.setup[DriveGain], taught);
  EXPECT_EQ(StatusLine(c), " PRE-TEST LEVEL SHOCK RUN ENDED - DRIVE HELD TO 3 X THE LAST: IT ANSWERED FAR UNDER ITS LEVEL");
  EXPECT_EQ(p.run.AbortCode, 0) << StatusLine(c);
}

// Equalised at 15 G, then three Manual pulses at about 9.7 G: back in
// Automatic the first pulse fires at the equalised drive, at once, with no
// equalisation first. Taught by the Manual pulses, it fired 14 % above it
// after one, and near three times it after seven.
TEST(ManualPulsesOnCard, GiveTheAutomaticDriveBackAsEqualised) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << StatusLine(c);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  const double equalised = c.PulseDrives().back();
  ASSERT_GT(equalised, 100);

  c.Click(names::kTestControlManual);
  p.run.ManualLevel = 0.97f;
  for (int pulse = 0; pulse < 3; ++pulse) {
    StartTest(p);
    OnPulseTimer(p);
  }
  ASSERT_EQ(c.PulseDrives().back(), 97);
  ASSERT_NEAR(p.live.MeasuredPeakG, 9.7, 1);

  c.Click(names::kTestControlAuto);
  const std::size_t before = c.Logged();
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_NE(p.run.Run.phase.run, ShockRun::Equalizing) << StatusLine(c);
  const std::vector<double> drives = c.PulseDrives(before);
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_NEAR(drives[0], equalised, 0.05 * equalised) << "the gain learned from the Manual pulses";
  EXPECT_NEAR(p.live.MeasuredPeakG / 15, 1, 0.05);
}

}  // namespace
}  // namespace qtx::shock
