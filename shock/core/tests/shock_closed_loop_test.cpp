// The shock controller against the stand-in card library and its simulated
// shaker: equalisation must bring a full-level half-sine to its demanded
// peak, as a meter of the test's own reads it from the card's raw samples;
// without equalisation a shaker of another gain misses it; a disconnected
// accelerometer must abort, the drive that found no response still shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "card/card_driver.h"
#include "card/testing/standin_card.h"
#include "shock/core/shock_core.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::shock {
namespace {

// The stand-in's documented input scale: 10 mV/g accelerometers, and a full
// scale of 2048 codes either side of mid-scale at gain code x 10 V / 4096.
constexpr double kCodesPerGTimesGain = 0.010 * 2048.0 * 4096.0 / 10.0;

// The peak acceleration of the last capture's Ch#1 record in G, read from
// the raw samples with the gain code the card was loaded with.
double MeteredPeakG(const ShockProgram& p) {
  int largest = 0;
  for (int k = 1; k <= kRecordPoints; ++k) {
    largest = std::max(largest, std::abs(p.signals.IoBuffer[static_cast<std::size_t>(k)] - 2048));
  }
  return largest * p.card.InputGainWord[1] / kCodesPerGTimesGain;
}

// The shock program bound to the stand-in card at power-up, started and past
// System > Base Address with the card present.
struct StandInShock {
  std::unique_ptr<CardDriver> card = LoadFreshStandInCard(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;

  StandInShock() {
    p.io.card = card.get();
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    StartController(p);
    InitializeCard(p);
    CheckCardBus(p);
  }
};

// The shaker's gain for the card made after it (the stand-in reads its
// environment at every call).
struct ShakerGain {
  explicit ShakerGain(double gain) {
    setenv("QTX_CARD_SHAKER_GAIN", std::to_string(gain).c_str(), 1);
    unsetenv("QTX_CARD_OPEN_LOOP");
  }
};

class ShockClosedLoopTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override { ASSERT_EQ(p.run.DemoMode, 0) << "the stand-in card did not pass the bus check"; }
  void TearDown() override {
    unsetenv("QTX_CARD_SHAKER_GAIN");
    unsetenv("QTX_CARD_OPEN_LOOP");
  }

  // One full-level pulse as the pulse timer fires it.
  void FullLevelPulse() {
    p.setup[RepetitionMode] = 1;
    StartTest(p);
    OnPulseTimer(p);
  }

  ShakerGain gain{GetParam()};
  StandInShock rig;
  ShockProgram& p = rig.p;
  ScriptedDialogs& dialogs = rig.dialogs;
};

TEST_P(ShockClosedLoopTest, EqualisedHalfSineHitsItsPeak) {
  EqualizeSystem(p);
  ASSERT_EQ(p.run.Equalized, 1) << "status: " << p.window.Caption(names::kLblStatus);
  EXPECT_NEAR(p.setup[DriveGain] * GetParam(), 1, 0.2);

  FullLevelPulse();
  ASSERT_EQ(p.run.PulseCount, 1) << p.window.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  const double peak = MeteredPeakG(p);
  EXPECT_NEAR(peak / 15, 1, 0.1) << "metered " << peak << " G, controller " << p.live.MeasuredPeakG << " G";
  EXPECT_NEAR(p.live.MeasuredPeakG / peak, 1, 0.05);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_P(ShockClosedLoopTest, WithoutEqualisationOnlyTheNominalShakerHitsThePeak) {
  // The drive level code that automatic control gives 15 G at the start
  // gain of 1, fired without equalising.
  p.setup[ControlMode] = 1;
  p.run.ManualLevel = 1.5f;
  FullLevelPulse();
  ASSERT_EQ(p.card.DriveLevelCode, 150);
  const double off = std::fabs(MeteredPeakG(p) / 15 - 1);
  if (GetParam() == 1.0) {
    EXPECT_LT(off, 0.1);
  } else {
    EXPECT_GT(off, 0.1) << "metered " << MeteredPeakG(p) << " G";
  }
}

INSTANTIATE_TEST_SUITE_P(ShakerGains, ShockClosedLoopTest, ::testing::Values(1.0, 0.5, 2.0));

TEST(ShockOpenLoop, DisconnectedAccelerometerAbortsShowingTheDriveThatFoundNothing) {
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  StandInShock rig;
  ASSERT_EQ(rig.p.run.DemoMode, 0);
  EqualizeSystem(rig.p);
  unsetenv("QTX_CARD_OPEN_LOOP");
  EXPECT_EQ(rig.p.run.AbortCode, 1);
  EXPECT_TRUE(rig.dialogs.ShowedMessage(" OPEN LOOP"));
  // Above the trip point of 25 codes per unit of the default 1; the card
  // itself is left at 0 (ShockAbortLimitTest).
  EXPECT_GT(rig.p.card.DriveLevelCode, 25);
}

class ShockShapesOnCardTest : public ::testing::TestWithParam<int> {};

// Every built-in shape equalises on the stand-in and fires its full-level
// pulse inside the tolerance band, in single and in repetitive runs.
TEST_P(ShockShapesOnCardTest, EqualisesAndFiresWithoutAbort) {
  StandInShock rig;
  ShockProgram& p = rig.p;
  ASSERT_EQ(p.run.DemoMode, 0);
  p.setup[PulseShape] = static_cast<float>(GetParam());
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 3;
  ApplyTestSetup(p);
  EqualizeSystem(p);
  ASSERT_EQ(p.run.Equalized, 1) << p.window.Caption(names::kLblStatus);
  StartTest(p);
  for (int i = 0; i < 3; ++i) OnPulseTimer(p);
  EXPECT_NEAR(MeteredPeakG(p) / 15, 1, 0.1) << "shape " << GetParam();
  EXPECT_EQ(p.run.PulseCount, 3);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  EXPECT_FALSE(p.window.timers[names::kTmrPulse].enabled);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShockShapesOnCardTest, ::testing::Range(1, 9));

}  // namespace
}  // namespace qtx::shock
