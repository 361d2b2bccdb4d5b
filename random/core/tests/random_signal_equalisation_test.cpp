// Control spectrum and equalisation of the drive spectrum.
#include <gtest/gtest.h>

#include <cmath>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"

namespace qtx::random {
namespace {

class EqualisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSetup(p);
    BuildReferenceSpectrum(p);
    ComputeProfileRms(p);
    p.signals.ControlChannelCount = 1;
  }
  float Ref(int i) const { return p.signals.ReferenceSpectrum[static_cast<std::size_t>(i)]; }
  float& Drive(int i) { return p.signals.DriveSpectrum[static_cast<std::size_t>(i)]; }
  float& Control(int i) { return p.signals.ControlSpectrum[static_cast<std::size_t>(i)]; }

  RandomProgram p;
};

TEST_F(EqualisationTest, NothingHappensBeforeTheFirstBlock) {
  p.run.LoopCount = 0;
  p.signals.ResponseSum[1].fill(3);
  Control(0) = 5;
  Control(40) = 7;
  ComputeControlSpectrum(p);
  EXPECT_EQ(Control(0), 5);
  EXPECT_EQ(Control(40), 7);
}

TEST_F(EqualisationTest, ControlLinesCombineNeighboursPerBlock) {
  p.run.LoopCount = 4;
  auto& sum = p.signals.ResponseSum[1];
  sum[2] = 8;
  sum[59] = 4, sum[60] = 40, sum[61] = 12;
  ComputeControlSpectrum(p);
  EXPECT_FLOAT_EQ(Control(1), 2);
  EXPECT_FLOAT_EQ(Control(30), (0.1f * 4 + 0.8f * 40 + 0.1f * 12) / 4);
}

struct CombineCase {
  const char* name;
  float mode;
  float ch1Control, ch2Control;
  std::int16_t countFromServo;
  float expected;  // control line 50 with channel 1 at 2 and channel 2 at 5 per block
};

class CombineTest : public EqualisationTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(CombineTest, ChannelsAreAveragedOrMaximised) {
  const CombineCase& c = GetParam();
  p.setup[ControlMode] = c.mode;
  p.setup[Ch1Control] = c.ch1Control;
  p.setup[Ch2Control] = c.ch2Control;
  p.signals.ControlChannelCount = c.countFromServo;
  p.run.LoopCount = 1;
  for (int k = 99; k <= 101; ++k) {
    p.signals.ResponseSum[1][static_cast<std::size_t>(k)] = 2;
    p.signals.ResponseSum[2][static_cast<std::size_t>(k)] = 5;
  }
  ComputeControlSpectrum(p);
  EXPECT_FLOAT_EQ(Control(50), c.expected);
  EXPECT_TRUE(std::isfinite(Control(51)));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CombineTest,
    ::testing::Values(CombineCase{"AverageOfTwo", 2, 2, 2, 2, 3.5f}, CombineCase{"ExtremalOfTwo", 3, 2, 2, 2, 5},
                      CombineCase{"MonitorIsLeftOut", 2, 2, 1, 1, 2},
                      // No control channel: channel 1, whose item stays ticked, controls.
                      CombineCase{"AverageWithNoControlChannel", 2, 1, 1, 0, 2},
                      CombineCase{"ExtremalWithNoControlChannel", 3, 0, 1, 0, 2},
                      CombineCase{"ManualComputesNothing", 1, 2, 2, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqualisationTest, ControlShapedLikeTheReferenceOnlyNormalisesTheDrive) {
  p.run.LoopCount = 5;
  for (int i = 0; i <= 200; ++i) Control(i) = 0.37f * Ref(i);
  const std::array<float, 257> before = p.signals.DriveSpectrum;
  EqualizeDriveSpectrum(p);
  float driveSum = 0, referenceSum = 0;
  for (int i = 1; i <= 199; ++i) driveSum += before[static_cast<std::size_t>(i)], referenceSum += Ref(i);
  EXPECT_NEAR(p.signals.ReferenceSum, referenceSum, 1e-3);
  for (int i = 1; i <= 199; ++i) {
    ASSERT_NEAR(p.signals.ErrorSpectrum[static_cast<std::size_t>(i)], 0, 1e-4 * Ref(i)) << i;
    ASSERT_NEAR(Drive(i), before[static_cast<std::size_t>(i)] * referenceSum / driveSum, 1e-4 * Drive(i)) << i;
  }
}

// One line's correction: the control spectrum equals the reference except on
// `line`, where it is `controlRatio` times it (before normalisation, which the
// other 198 lines hardly move).
struct CorrectionCase {
  const char* name;
  float rate;
  int line;
  float controlRatio;
  float driveBefore;
  float expectedGrowth;  // drive after / drive before, normalisation taken out
  float expectedDrive;   // or an absolute drive (clamps); 0 = use growth
};

class CorrectionTest : public EqualisationTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionTest, LineIsCorrectedByItsRelativeError) {
  const CorrectionCase& c = GetParam();
  p.setup[ControlRate] = c.rate;
  p.run.LoopCount = 2;
  // Drive equal to the reference, so the drive factor is 1 unless the line is set.
  for (int i = 1; i <= 199; ++i) {
    Drive(i) = Ref(i);
    Control(i) = Ref(i);
  }
  Control(c.line) = c.controlRatio * Ref(c.line);
  if (c.driveBefore > 0) Drive(c.line) = c.driveBefore;
  float controlSum = 0, driveSum = 0, referenceSum = 0;
  for (int i = 1; i <= 199; ++i) controlSum += Control(i), driveSum += Drive(i), referenceSum += Ref(i);
  const float driveBefore = Drive(c.line) * referenceSum / driveSum;
  EqualizeDriveSpectrum(p);
  if (c.expectedDrive > 0) {
    EXPECT_FLOAT_EQ(Drive(c.line), c.expectedDrive);
  } else {
    // The control factor shifts every line's error a little; take it into account.
    const float normalised = c.controlRatio * referenceSum / controlSum;
    const float e = 1 - normalised;
    EXPECT_NEAR(Drive(c.line) / driveBefore, c.expectedGrowth, 0.02) << "plain error " << e;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CorrectionTest,
    ::testing::Values(
        // Lines from 10 up: half the relative error, whatever the rate.
        CorrectionCase{"HighLineHalfError", 2, 50, 0.5f, 0, 1.25f, 0},
        CorrectionCase{"HighLineSlowRate", 1, 50, 0.5f, 0, 1.25f, 0},
        // Fast on line 1 with the control at half: 11 x 0.5 / 2 = 2.75, limited to 2.5.
        CorrectionCase{"FastLineOneLimited", 3, 1, 0.5f, 0, 2.25f, 0},
        CorrectionCase{"NormalLineOne", 2, 1, 0.5f, 0, 1 + 0.5f * 4 * 0.5f / 1.3f, 0},
        CorrectionCase{"SlowLineNine", 1, 9, 0.5f, 0, 1 + 0.5f * 2 * 0.5f / 1.9f, 0},
        // A control three times the reference drops the line to the floor.
        CorrectionCase{"FloorClamp", 2, 60, 4, 0, 0, 0.01f},
        CorrectionCase{"CeilingClamp", 2, 120, 0.1f, 290, 0, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqualisationTest, ZeroControlSpectrumLeavesTheDrive) {
  p.run.LoopCount = 3;
  const std::array<float, 257> before = p.signals.DriveSpectrum;
  ComputeControlSpectrum(p);  // all sums are 0
  EqualizeDriveSpectrum(p);
  EXPECT_EQ(p.signals.DriveSpectrum, before);
}

TEST_F(EqualisationTest, SmoothingRunsOnlyAtCountsOf31Mod32) {
  auto driveAfterPass = [this](int loops) {
    p.run.LoopCount = loops;
    for (int i = 1; i <= 199; ++i) Drive(i) = Control(i) = Ref(i);
    Drive(100) = 3 * Ref(100);
    Drive(10) = 3 * Ref(10);
    EqualizeDriveSpectrum(p);
    return p.signals.DriveSpectrum;
  };
  for (int loops : {30, 32, 1}) {
    const auto d = driveAfterPass(loops);
    EXPECT_NEAR(d[99] / d[98], Ref(99) / Ref(98), 1e-4) << loops;
  }
  for (int loops : {31, 63, 95}) {
    const auto d = driveAfterPass(loops);
    EXPECT_GT(d[99] / d[98], 1.5f * Ref(99) / Ref(98)) << loops;  // the spike spread upwards
    EXPECT_NEAR(d[10] / d[11], 3 * Ref(10) / Ref(11), 1e-3) << loops;  // below line 20: untouched
  }
}

}  // namespace
}  // namespace qtx::random
