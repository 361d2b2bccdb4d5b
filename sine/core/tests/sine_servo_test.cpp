#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

class Servo : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Start();
    c.p.run.DemoMode = false;
  }
  CoreProgram c;
  RunState& r = c.p.run;
  LiveReadings& l = c.p.live;
  std::array<float, kChannels + 1>& words = c.p.card.InputGainWord;
};

TEST_F(Servo, GainWordsFollowTheReferenceAndTheChannelRole) {
  struct Case {
    const char* name;
    float controlMode, reference, sensitivity;
    float control, monitor;
  };
  const Case cases[] = {
      {"ControlAtReference", 2, 10, 10, 100, 500},
      {"FloorOfFifty", 2, 0.01f, 10, 50, 50},
      {"CeilingOfFourThousand", 2, 100, 100, 4000, 4000},
      {"ManualIgnoresTheReference", 1, 10, 10, 400, 400},
  };
  for (const Case& k : cases) {
    c.p.setup[ControlMode] = k.controlMode;
    for (int slot : {Ch1Sensitivity, Ch2Sensitivity, Ch3Sensitivity, Ch4Sensitivity}) c.p.setup[slot] = k.sensitivity;
    r.ReferenceLevel = k.reference;
    SetInputRangesAndServoSpeed(c.p);
    EXPECT_EQ(words[1], k.control) << k.name;
    EXPECT_EQ(words[2], k.monitor) << k.name;
  }
  EXPECT_EQ(r.ReferenceLevel, 10) << "a reference above the floor is kept";
  r.ReferenceLevel = 0.01f;
  SetInputRangesAndServoSpeed(c.p);
  EXPECT_EQ(r.ReferenceLevel, 0.02f);
}

TEST_F(Servo, SpeedByRateFrequencyAndSweep) {
  struct Case {
    float rate, f;
    bool running;
    float speed;
  };
  const Case cases[] = {{1, 1000, true, 10},  {2, 1000, true, 20}, {3, 1000, true, 25},
                        {7, 1000, true, 25},  {2, 50, true, 10},   {2, 5, true, 1},
                        {2, 1000, false, 6.6f}};
  for (const Case& k : cases) {
    c.p.setup[ServoRate] = k.rate;
    r.DriveFrequency = k.f;
    if (k.running) {
      BeginRun(c.p, RunBegin::SweepRun);
    } else {
      AdjustRun(c.p, SweepHeld{});
    }
    SetInputRangesAndServoSpeed(c.p);
    EXPECT_FLOAT_EQ(r.ServoSpeed, k.speed) << k.rate << " " << k.f << " " << k.running;
  }
}

TEST_F(Servo, SmoothingWeightsChangeAtTheirBoundaries) {
  struct Case {
    float f;
    bool running;
    float fresh;
  };
  const Case cases[] = {{20, true, 0.1f}, {20.01f, true, 0.2f}, {50, false, 0.2f}, {50.01f, true, 0.33f}, {50.01f, false, 0.03f}};
  for (const Case& k : cases) {
    for (auto& level : l.ChannelLevels) level = {};
    c.p.card.InputReadings = {0, 535, 535, 535, 535};
    words = {0, 10, 10, 10, 10};  // 535 counts at word 10 and 10 mV/g: 1 g
    r.DriveFrequency = k.f;
    if (k.running) {
      BeginRun(c.p, RunBegin::SweepRun);
    } else {
      AdjustRun(c.p, SweepHeld{});
    }
    MeasureAndServo(c.p);
    EXPECT_NEAR(l.ChannelLevels[1].Filtered, k.fresh, 1e-6) << k.f << " " << k.running;
    EXPECT_NEAR(l.ChannelLevels[1].Raw, 1.6, 1e-6) << "the predictor";
  }
}

// The servo's level is extrapolated a pass ahead from the last two
// readings: a steady reading predicts itself, a step is carried on by 0.6 of
// it. Extrapolated from its own last prediction, a steady reading would be
// predicted 60 % high, then 36 % low, and so on.
TEST_F(Servo, ThePredictorExtrapolatesTheLastTwoReadings) {
  words = {0, 10, 10, 10, 10};  // 53.5 counts a g at word 10 and 10 mV/g
  r.DriveFrequency = 1000;
  struct Step {
    std::int16_t counts;
    float predicted;
  };
  const Step steps[] = {{535, 1.6f}, {535, 1}, {535, 1}, {1070, 2.6f}, {1070, 2}, {1070, 2}};
  for (const Step& k : steps) {
    c.p.card.InputReadings = {0, k.counts, 0, 0, 0};
    MeasureAndServo(c.p);
    EXPECT_NEAR(l.ChannelLevels[1].Raw, k.predicted, 1e-5) << &k - steps;
  }
}

TEST_F(Servo, ReadoutsAndTheirCaps) {
  c.p.card.InputReadings = {0, 535, 0, 0, 0};
  words = {0, 400, 50, 50, 50};  // 40 g on Ch#1
  r.DriveFrequency = 2;
  l.ChannelLevels[1].Filtered = 40;
  AdjustRun(c.p, SweepHeld{});
  r.DriveFrequency = 2;
  MeasureAndServo(c.p);
  EXPECT_NEAR(l.MeasuredVel, 0.67f * 0.1f + 0.33f * 999, 1e-3) << "1229 in/s is capped at 999";
  EXPECT_EQ(l.ChannelLevels[2].Filtered, 0.01f) << "levels floor at 0.01 g";
  r.DriveLevel = 1.0f;
  MeasureAndServo(c.p);
  EXPECT_NEAR(l.CompDb, 0, 1e-6);
  r.DriveLevel = 0.0001f;
  MeasureAndServo(c.p);
  EXPECT_EQ(l.CompDb, 70);
}

// Below their caps the readouts follow the g-to-velocity and
// velocity-to-displacement factors exactly (61.45 and 318 at 1 Hz).
TEST_F(Servo, ReadoutsBelowTheirCapsFollowTheirFactors) {
  struct Case {
    float f, accel, vel, disp;
  };
  // From 0.1 in/s and 0.1 mils: vel = 0.67 x 0.1 + 0.33 x 61.45 a / f,
  // disp = 0.8 x 0.1 + 0.2 x 318 vel / f.
  const Case cases[] = {{100, 10, 2.09485f, 1.4123246f}, {10, 1, 2.09485f, 13.403246f}};
  for (const Case& k : cases) {
    l.MeasuredVel = l.MeasuredDisp = 0.1f;
    // Ch#1 reads the same level as before: k.accel g at 10 mV/g.
    c.p.card.InputReadings = {0, 535, 0, 0, 0};
    words = {0, 10 * k.accel, 50, 50, 50};
    l.ChannelLevels[1].Filtered = k.accel;
    r.DriveFrequency = k.f;
    BeginRun(c.p, RunBegin::SweepRun);
    MeasureAndServo(c.p);
    ASSERT_NEAR(l.MeasuredAccel, k.accel, 1e-5) << k.f;
    EXPECT_NEAR(l.MeasuredVel, k.vel, 1e-4) << k.f;
    EXPECT_NEAR(l.MeasuredDisp, k.disp, 1e-4) << k.f;
  }
}

// A response below a tenth of the reference doubles the servo speed of the
// pass; at a tenth it does not.
TEST_F(Servo, LowResponseDoublesTheSpeedBelowATenth) {
  struct Case {
    std::int16_t counts;  // 535 counts on a word of 535 at 10 mV/g: 53.5 g
    float speed;
  };
  const Case cases[] = {{99, 40}, {100, 20}};
  for (const Case& k : cases) {
    BeginRun(c.p, RunBegin::ServoOn);
    BeginRun(c.p, RunBegin::SweepRun);
    r.DriveFrequency = 1000;
    r.ReferenceLevel = 100;
    SetInputRangesAndServoSpeed(c.p);
    ASSERT_EQ(r.ServoSpeed, 20);
    words = {0, 535, 535, 535, 535};
    c.p.card.InputReadings = {0, k.counts, 0, 0, 0};
    l.ChannelLevels[1].Reading = k.counts / 10.0f;  // the same level the pass before
    r.ReadingSetsDrive = false;  // a pass of a servo under way, not its first
    MeasureAndServo(c.p);
    EXPECT_FLOAT_EQ(l.ControlRaw, k.counts / 10.0f);
    EXPECT_FLOAT_EQ(r.ServoSpeed, k.speed) << k.counts;
  }
}

TEST_F(Servo, CorrectionIsProportionalToTheRelativeError) {
  BeginRun(c.p, RunBegin::ServoOn);
  BeginRun(c.p, RunBegin::SweepRun);
  r.DriveFrequency = 1000;
  r.ReferenceLevel = 10;
  r.DriveLevel = 0.1f;
  SetInputRangesAndServoSpeed(c.p);
  // Ch#1 alone controls; 8 g now and before, so the prediction is 8 g too.
  c.p.card.InputReadings = {0, 428, 0, 0, 0};
  l.ChannelLevels[1].Reading = 8;
  r.ReadingSetsDrive = false;  // a pass of a servo under way, not its first
  MeasureAndServo(c.p);
  EXPECT_NEAR(l.ControlRaw, 8, 1e-3);
  EXPECT_NEAR(r.DriveLevel, 0.1f * (1 + 20 * 0.033f * 0.2f), 1e-5);
}

TEST_F(Servo, DriveIsClampedAtFullScale) {
  BeginRun(c.p, RunBegin::ServoOn);
  BeginRun(c.p, RunBegin::SweepRun);
  r.DriveFrequency = 1000;
  r.ReferenceLevel = 100;
  r.DriveLevel = 0.99f;
  SetInputRangesAndServoSpeed(c.p);
  c.p.card.InputReadings = {0, 0, 0, 0, 0};  // the loop is open
  for (int pass = 0; pass < 20; ++pass) MeasureAndServo(c.p);
  EXPECT_EQ(r.DriveLevel, kMaxDriveLevel);
  const DriveCode code = DriveAmplitudeCode(r.DriveLevel);
  EXPECT_EQ(code.range, 4000);
  EXPECT_EQ(code.level, 4095);
}

TEST_F(Servo, ExtremalControlsTheLargerChannel) {
  BeginRun(c.p, RunBegin::ServoOn);
  c.p.setup[ControlMode] = 3;
  c.p.setup[Ch2Control] = 2;
  r.ReferenceLevel = 10;
  SetInputRangesAndServoSpeed(c.p);  // both words 100: 53.5 counts per g
  c.p.card.InputReadings = {0, 107, 321, 0, 0};
  r.ReadingSetsDrive = false;  // a pass of a servo under way, not its first
  MeasureAndServo(c.p);
  EXPECT_NEAR(l.ControlRaw, 1.6 * 6, 1e-3);
}

TEST_F(Servo, AverageWithoutAControlChannelHoldsTheDrive) {
  BeginRun(c.p, RunBegin::ServoOn);
  c.p.setup[Ch1Control] = 1;
  r.ReferenceLevel = 10;
  r.DriveLevel = 0.01f;
  SetInputRangesAndServoSpeed(c.p);
  MeasureAndServo(c.p);
  EXPECT_EQ(l.ControlChannelCount, 0);
  EXPECT_EQ(l.ControlRaw, 0);
  EXPECT_EQ(r.DriveLevel, 0.01f);
}

TEST_F(Servo, ZeroSensitivityReadsNothingInsteadOfDividing) {
  c.p.setup[Ch3Sensitivity] = 0;
  c.p.card.InputReadings = {0, 100, 100, 100, 100};
  r.ReferenceLevel = 10;
  SetInputRangesAndServoSpeed(c.p);
  MeasureAndServo(c.p);
  EXPECT_TRUE(std::isfinite(l.ChannelLevels[3].Raw));
  EXPECT_EQ(l.ChannelLevels[3].Filtered, 0.01f);
}

TEST(SineServoDemo, SimulatesTheChannelsFromTheReference) {
  CoreProgram c;
  c.Start();
  RunState& r = c.p.run;
  BeginRun(c.p, RunBegin::ServoOn);
  r.DriveFrequency = 5;
  ComputeReferenceLevel(c.p);
  SetInputRangesAndServoSpeed(c.p);
  MeasureAndServo(c.p);
  const float reference = 25 * 500 / 19560.0f;
  EXPECT_NEAR(c.p.live.ChannelLevels[1].Filtered, 0.1f * reference, 1e-6);
  EXPECT_NEAR(c.p.live.ChannelLevels[2].Filtered, 0.1f * 0.6f * reference, 1e-6);
  EXPECT_NEAR(r.DriveLevel, 0.001f * reference, 1e-7);

  HandleCommand(c.p, names::kRunServoOff);
  ComputeReferenceLevel(c.p);
  SetInputRangesAndServoSpeed(c.p);
  MeasureAndServo(c.p);
  EXPECT_FLOAT_EQ(r.DriveLevel, 0.0025f * 0.02f) << "the servo-off drive stays below the floor";
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

TEST(SineServoInputs, SensitivityThatIsNoNumberGetsTheSmallestRange) {
  CoreProgram c;
  c.Start();
  c.p.run.DemoMode = false;
  c.p.setup[Ch2Sensitivity] = std::numeric_limits<float>::quiet_NaN();
  c.p.setup[Ch3Sensitivity] = 1e30f;
  c.Pass();
  EXPECT_EQ(c.p.card.InputGainWord[2], 50);
  EXPECT_EQ(c.p.card.InputGainWord[3], 4000);
  EXPECT_EQ(c.card.Calls("LOADMAX532")[0].args, (std::vector<std::int32_t>{25089, 5, 50, 50}));
}

}  // namespace
}  // namespace qtx::sine
