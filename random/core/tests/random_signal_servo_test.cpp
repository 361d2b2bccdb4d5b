// Drive level servo, clip and gain codes, readouts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

class ServoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSetup(p);
    BuildReferenceSpectrum(p);
    ComputeProfileRms(p);  // 8.0 g rms
    p.run.TargetRms = static_cast<float>(std::pow(10.0, -0.05 * 6) * p.live.ProfileRms);
    p.run.Run.phase.drive = RunDrive::Starting;
  }
  RandomProgram p;
};

struct DriveCase {
  const char* name;
  std::function<void(RandomProgram&)> arrange;
  std::int16_t expectedDrive;
};

class DriveLevelTest : public ServoTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveLevelTest, CodeFollowsTheControlLevel) {
  GetParam().arrange(p);
  UpdateDriveLevel(p);
  EXPECT_EQ(p.card.DriveLevelCode, GetParam().expectedDrive);
}

void Driving(RandomProgram& p, std::int16_t drive, float controlOverTarget) {
  p.run.Run.phase.drive = RunDrive::Driven;
  p.card.DriveLevelCode = drive;
  p.live.ChannelRms[1] = controlOverTarget * p.run.TargetRms;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveLevelTest,
    ::testing::Values(
        // First running tick: rounded(0.501 x 68 x 10 x 8 / 500) = 5, then up by half
        // the relative error of a silent input: 7.5, rounded to 8.
        DriveCase{"FirstTickFromPretestLevel", [](RandomProgram&) {}, 8},
        // 1000 mV/g: rounded(0.501 x 68 x 1000 x 8 / 500) = 545, started at
        // 100 and then up by half the relative error of a silent input.
        DriveCase{"FirstTickStartsAtMost100",
                  [](RandomProgram& p) { p.setup[Ch1Sensitivity] = 1000; }, 150},
        DriveCase{"StoppedIsZero", [](RandomProgram& p) { p.run.Run.phase.drive = RunDrive::Stopped; }, 0},
        DriveCase{"DownByHalfTheErrorOfTheControlLevel", [](RandomProgram& p) { Driving(p, 1000, 2); }, 750},
        DriveCase{"UpByHalfTheErrorOfTheTarget", [](RandomProgram& p) { Driving(p, 1000, 0.5f); }, 1250},
        DriveCase{"OnTargetNoChange", [](RandomProgram& p) { Driving(p, 1234, 1); }, 1234},
        // The target carries the level factor: the servo applies none again.
        DriveCase{"LevelFactorOnlyInTheTarget",
                  [](RandomProgram& p) {
                    Driving(p, 1000, 1);
                    p.run.LevelFactor = 2;
                  },
                  1000},
        DriveCase{"CeilingAt4000", [](RandomProgram& p) { Driving(p, 3000, 0); }, 4000},
        DriveCase{"FloorAt4", [](RandomProgram& p) { Driving(p, 5, 1000); }, 4},
        DriveCase{"ManualFollowsTheManualLevel",
                  [](RandomProgram& p) {
                    Driving(p, 1000, 1);
                    p.setup[ControlMode] = kManualControl;
                    p.run.ManualLevel = 3;  // rounded(0.16 x 20 x 3)
                  },
                  10},
        // Far beyond any 16-bit code: clamped, never wrapped.
        DriveCase{"HugeManualLevelSaturates",
                  [](RandomProgram& p) {
                    Driving(p, 1000, 1);
                    p.setup[ControlMode] = kManualControl;
                    p.run.ManualLevel = 1e7f;
                  },
                  4000},
        DriveCase{"HugeSensitivitySaturates",
                  [](RandomProgram& p) {
                    Driving(p, 1000, 1);
                    p.setup[Ch1Sensitivity] = 1e30f;
                    p.setup[ControlMode] = kManualControl;
                  },
                  4000},
        // A level raised while stopped: the soft start still writes its own
        // first drive, 5 raised by half, and climbs from there.
        DriveCase{"RaisedLevelFactorStartsSoftly", [](RandomProgram& p) { p.run.LevelFactor = 367; }, 8},
        DriveCase{"RaisedManualLevelStartsSoftly",
                  [](RandomProgram& p) {
                    p.setup[ControlMode] = kManualControl;
                    p.run.ManualLevel = 1e7f;
                  },
                  8},
        DriveCase{"SoftStartClimbsByHalfATick",
                  [](RandomProgram& p) {
                    p.run.Run.phase.drive = RunDrive::Climbing;
                    p.card.DriveLevelCode = 100;
                    p.run.LevelFactor = 367;
                  },
                  150},
        DriveCase{"NegativeManualLevelAtFloor",
                  [](RandomProgram& p) {
                    p.setup[ControlMode] = kManualControl;
                    p.run.ManualLevel = -5;
                  },
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

struct ControlCase {
  const char* name;
  float mode;
  std::array<float, 5> control;  // settings of channels 1..4
  float expected;                // with channel levels 0.5, 0.8, 0.3, 0.1
};

class ControlValueTest : public ServoTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlValueTest, ControlChannelsAreCombined) {
  const ControlCase& c = GetParam();
  p.setup[ControlMode] = c.mode;
  for (int ch = 1; ch <= 4; ++ch) p.setup[Ch1Control + ch - 1] = c.control[static_cast<std::size_t>(ch)];
  p.live.ChannelRms = {0, 0.5f, 0.8f, 0.3f, 0.1f};
  UpdateDriveLevel(p);
  EXPECT_FLOAT_EQ(p.live.ControlValue, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, ControlValueTest,
                         ::testing::Values(ControlCase{"Average", 2, {0, 2, 2, 1, 1}, 0.65f},
                                           ControlCase{"Extremal", 3, {0, 2, 2, 1, 1}, 0.8f},
                                           ControlCase{"AverageOfThree", 2, {0, 2, 1, 2, 2}, 0.3f},
                                           ControlCase{"NoControlChannelUsesChannelOne", 2, {0, 1, 1, 0, 3}, 0.5f},
                                           ControlCase{"UnknownModeIsZero", 5, {0, 2, 2, 1, 1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A held UP or DOWN button in Manual control stops where the drive reaches
// full scale or its bottom (20 x 0.16 codes per unit of the manual level):
// the level stays finite and above zero, so the first click the other way
// moves the drive at once.
TEST_F(ServoTest, HeldLevelButtonStopsAtTheDriveLimits) {
  p.setup[ControlMode] = kManualControl;
  p.setup[ManualStep] = 10;
  p.run.Run.phase.drive = RunDrive::Driven;
  struct Case {
    bool up;
    std::int16_t heldDrive, oneBackDrive;
  };
  for (const Case c : {Case{true, 4000, 364}, Case{false, 4, 44}}) {
    SCOPED_TRACE(c.up ? "UP" : "DOWN");
    for (int k = 0; k < 400; ++k) AdjustRun(p, LevelStep{c.up});
    EXPECT_TRUE(std::isfinite(p.run.ManualLevel));
    EXPECT_GT(p.run.ManualLevel, 0);
    UpdateDriveLevel(p);
    EXPECT_EQ(p.card.DriveLevelCode, c.heldDrive);
    AdjustRun(p, LevelStep{!c.up});
    UpdateDriveLevel(p);
    EXPECT_EQ(p.card.DriveLevelCode, c.oneBackDrive);
  }
}

TEST_F(ServoTest, ClipCodesFollowTheClippingRatio) {
  const std::pair<float, std::int16_t> cases[] = {{1, 103}, {2, 78}, {3, 53}, {4, 28}, {5, 25},
                                                  {0, 128}, {40, 25}, {-2000, 32767}};
  for (const auto& [ratio, code] : cases) {
    p.setup[ClippingRatio] = ratio;
    UpdateDriveLevel(p);
    EXPECT_EQ(p.card.DriveClipCode, code) << ratio;
  }
}

TEST_F(ServoTest, GainCodesFollowSensitivityAndChannelRole) {
  struct GainCase {
    float sensitivity, control;
    std::int16_t code;
  };
  // 1.2 x 8 g rms = 9.6 per mV/g; a monitor channel's code is doubled.
  const GainCase cases[] = {{10, 2, 96}, {10, 1, 192}, {1000, 2, 4000}, {300, 1, 4000}, {0, 2, 12},
                            {0, 1, 24},  {1e30f, 1, 4000}, {10, 0, 96}, {-50, 2, 12}};
  for (const GainCase& c : cases) {
    p.setup[Ch3Sensitivity] = c.sensitivity;
    p.setup[Ch3Control] = c.control;
    UpdateDriveLevel(p);
    EXPECT_EQ(p.card.InputGainWord[3], c.code) << c.sensitivity << " " << c.control;
  }
}

TEST_F(ServoTest, PretestSwitchesToFullTestWithinTheTransitionBand) {
  p.run.Run.phase.drive = RunDrive::Driven;
  p.card.DriveLevelCode = 1000;
  p.live.ChannelRms[1] = 0.9f * p.run.TargetRms;  // within 2 dB below the pretest target
  p.run.LoopCount = 12;
  UpdateDriveLevel(p);
  EXPECT_FALSE(AtFullLevel(p)) << "needs more than 12 blocks";
  EXPECT_EQ(p.card.DriveLevelCode, 1050);

  p.run.LoopCount = 13;
  p.card.DriveLevelCode = 1000;
  UpdateDriveLevel(p);
  EXPECT_TRUE(AtFullLevel(p));
  EXPECT_FLOAT_EQ(p.run.TargetRms, p.live.ProfileRms);
  // 1050 raised by a quarter of the 6 dB pretest step.
  EXPECT_EQ(p.card.DriveLevelCode, static_cast<std::int16_t>(std::nearbyint(1050 * std::pow(10.0, 0.075))));
}

TEST_F(ServoTest, TransitionSettingIsLimitedAndBelowOneDbNeverSwitches) {
  p.setup[FulltestTransitionDb] = 20;
  UpdateDriveLevel(p);
  EXPECT_EQ(p.setup[FulltestTransitionDb], 12);

  p.setup[FulltestTransitionDb] = 0.5f;
  p.run.LoopCount = 50;
  p.live.ChannelRms[1] = p.run.TargetRms;
  UpdateDriveLevel(p);
  EXPECT_FALSE(AtFullLevel(p));
}

TEST_F(ServoTest, ReadoutsScaleTheProfileValuesByTheMeasuredLevel) {
  p.live.ChannelAccel = {0, 4, 2, 1, 0.001f};
  p.run.DisplayChannel = 2;
  p.card.DriveLevelCode = 4000;
  ComputeReadouts(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredAccel, 2);
  EXPECT_NEAR(p.live.MeasuredVel, 2 * p.live.ReferenceVel / p.live.ProfileRms, 1e-4);
  EXPECT_NEAR(p.live.MeasuredDisp, 2 * p.live.ReferenceDisp / p.live.ProfileRms, 1e-3);
  EXPECT_NEAR(p.live.CompDb, 0.2036, 1e-3);

  p.run.DisplayChannel = 4;
  p.card.DriveLevelCode = 4;
  ComputeReadouts(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredAccel, 0.01f);
  EXPECT_NEAR(p.live.CompDb, 8.688 * std::log(4095.0 / 4), 1e-3);

  p.run.DisplayChannel = 7;  // not a channel: channel 1
  p.live.ChannelAccel[1] = 1e6f;
  p.card.DriveLevelCode = 0;
  ComputeReadouts(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredVel, 999);
  EXPECT_FLOAT_EQ(p.live.MeasuredDisp, 9999);
  EXPECT_FLOAT_EQ(p.live.CompDb, 70);
}

}  // namespace
}  // namespace qtx::random
