// One pulse: the card words computed for it, the capture (simulated in demo
// mode, through SHOCKSAMPLE on the card) and its reduction to one calibrated
// peak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shock/core/tests/shock_core_fixture.h"

namespace qtx::shock {
namespace {

struct DriveCase {
  const char* name;
  float mode, amplitude, levelFactor, gain, maxVolts, manualLevel, ch1Sens, ch2Sens;
  std::int16_t code, range, ch1Gain, ch2Gain;
  DriveHold hold = DriveHold::None;  // what held the code below the one asked for
};
constexpr DriveHold kLimited = DriveHold::MaxDriveLevel;

class ShockDriveLevelTest : public ::testing::TestWithParam<DriveCase> {};

TEST_P(ShockDriveLevelTest, CodesFollowLevelGainAndLimits) {
  const DriveCase& c = GetParam();
  CoreProgram prog;
  ShockProgram& p = prog.p;
  SetDefaultSetup(p);
  p.setup[ControlMode] = c.mode;
  p.setup[DriveGain] = c.gain;
  p.setup[MaxDriveVolts] = c.maxVolts;
  p.setup[Ch1Sensitivity] = c.ch1Sens;
  p.setup[Ch2Sensitivity] = c.ch2Sens;
  p.setup[PulseAmplitude] = c.amplitude;
  p.run.PulseLevelFactor = c.levelFactor;
  p.run.ManualLevel = c.manualLevel;
  p.card.DriveLevelCode = 321;
  p.card.DriveRange = 10;
  EXPECT_EQ(ComputeDriveLevels(p), c.hold);
  EXPECT_EQ(p.card.DriveLevelCode, c.code);
  EXPECT_EQ(p.card.DriveRange, c.range);
  EXPECT_EQ(p.card.InputGainWord[1], c.ch1Gain);
  EXPECT_EQ(p.card.InputGainWord[2], c.ch2Gain);
  EXPECT_EQ(p.card.InputGainWord[3], c.ch1Gain);
  EXPECT_EQ(p.card.InputGainWord[4], c.ch1Gain);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShockDriveLevelTest,
    ::testing::Values(
        // mode, amplitude, level, gain, max V, manual, sens 1, sens 2 -> code, range, gains
        DriveCase{"full level coarse range", 0, 15, 1, 1, 4, 1, 10, 10, 150, 1, 614, 614},
        DriveCase{"equalising fine range", 0, 15, 0.2f, 1, 4, 1, 10, 10, 300, 10, 123, 123},
        // The ranges meet at 10 units of level x gain (a quarter volt).
        DriveCase{"level x gain 10 coarse", 0, 10, 1, 1, 4, 1, 10, 10, 100, 1, 410, 409},
        DriveCase{"level x gain just under 10 fine", 0, 10, 1, 0.9999f, 4, 1, 10, 10, 1000, 10, 410, 409},
        DriveCase{"max drive caps automatic", 0, 15, 1, 10, 2, 1, 10, 10, 800, 1, 614, 614, kLimited},
        DriveCase{"max drive caps manual", 1, 15, 1, 1, 2, 9, 10, 10, 800, 1, 614, 614, kLimited},
        // Max. Drive Level is volts in the fine range too: the 7.5 G pretest
        // pulse at 0.19 V passes 0.5, 1 and 2 V, and 0.1 V holds it at 400
        // fine codes (0.1 V).
        DriveCase{"fine range under 0.5 V", 0, 15, 0.5f, 1, 0.5f, 1, 10, 10, 750, 10, 307, 307},
        DriveCase{"fine range under 1 V", 0, 15, 0.5f, 1, 1, 1, 10, 10, 750, 10, 307, 307},
        DriveCase{"fine range under 2 V", 0, 15, 0.5f, 1, 2, 1, 10, 10, 750, 10, 307, 307},
        DriveCase{"fine range held at 0.1 V", 0, 15, 0.5f, 1, 0.1f, 1, 10, 10, 400, 10, 307, 307, kLimited},
        DriveCase{"never above 4000", 0, 200, 1, 10, 20, 1, 1, 1, 4000, 1, 819, 819, kLimited},
        DriveCase{"huge gain clamps, not wraps", 0, 15, 1, 1e9f, 10, 1, 10, 10, 4000, 1, 614, 614, kLimited},
        DriveCase{"negative gain gives no drive", 0, 15, 1, -1, 4, 1, 10, 10, 0, 10, 614, 614},
        DriveCase{"manual level", 1, 15, 1, 1, 4, 1, 10, 10, 100, 1, 614, 614},
        DriveCase{"unknown mode keeps the code", 2, 15, 1, 1, 4, 1, 10, 10, 321, 10, 614, 614},
        DriveCase{"over 1 V: both gains at full scale", 0, 15, 1, 1, 4, 1, 100, 100, 150, 1, 4095, 4095},
        // Ch#2's gain by its own sensitivity: 20 x 4.095 x 15 = 1228.5.
        DriveCase{"Ch#2 gain by its own sensitivity", 0, 15, 1, 1, 4, 1, 10, 20, 150, 1, 614, 1228}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

struct RefusalCase {
  const char* name;
  float shape, durationMs, sampleRate, units, amplitude, maxAccel;
  const char* refusal;  // empty: the pulse may be fired
};

class ShockPulseRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Before any pulse: a synthesised pulse must fit its record at the rate in
// force (the refusal names the highest rate that holds it; a custom shape
// is not judged by the duration it does not use), and the test pulse's peak
// must stay within the system limits in the units in force.
TEST_P(ShockPulseRefusalTest, JudgesTheFitAndTheSystemLimits) {
  const RefusalCase& c = GetParam();
  ShockProgram p;
  SetDefaultSetup(p);
  p.setup[PulseShape] = c.shape;
  p.setup[PulseDuration] = c.durationMs;
  p.setup[SampleRate] = c.sampleRate;
  p.setup[Units] = c.units;
  p.setup[PulseAmplitude] = c.amplitude;
  p.setup[MaxAcceleration] = c.maxAccel;
  BuildPulseAndDrive(p);
  const std::string refusal = PulseRefusal(p);
  EXPECT_EQ(refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShockPulseRefusalTest,
    ::testing::Values(
        // shape, ms, rate, units, amplitude, max A -> refusal
        RefusalCase{"FitsAtItsRate", 1, 16, 4, 0, 15, 100, ""},
        RefusalCase{"TooLongNamesTheNextRateFirst", 1, 18, 4, 0, 15, 100,
                    " NO PULSE: 18 ms fits at 5.12 kHz, not at 10.24 kHz (at most 16 ms there)"},
        RefusalCase{"TooLongNamesARateThatHoldsIt", 2, 40, 4, 0, 15, 100,
                    " NO PULSE: 40 ms fits at 2.56 kHz, not at 10.24 kHz (at most 16 ms there)"},
        // As a profile may hold it: no rate holds it.
        RefusalCase{"TooLongAtTheLowestRateNamesNone", 1, 140, 1, 0, 15, 5000,
                    " NO PULSE: 140 ms fits at no sampling frequency (at most 128.1 ms at 1.28 kHz)"},
        RefusalCase{"CustomShapeNotJudgedByTheSlot", 9, 20, 4, 0, 15, 100, ""},
        RefusalCase{"WithinTheAccelerationLimit", 1, 10, 3, 0, 15, 15.1f, ""},
        // The value with as many decimals as show it above its limit.
        RefusalCase{"BeyondTheAccelerationLimit", 1, 10, 3, 0, 15, 14.9f, " NO PULSE: Test A 15 G > System A Limit 14.9 G"},
        RefusalCase{"JustBeyondTheAccelerationLimit", 1, 10, 3, 0, 15, 14.99f,
                    " NO PULSE: Test A 15 G > System A Limit 14.99 G"},
        RefusalCase{"MetricLimitInMetricUnits", 1, 10, 3, 1, 40, 39.9f, " NO PULSE: Test A 40 M/S^2 > System A Limit 39.9 M/S^2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Power-on defaults limit the drive to 4 V: 1600 codes, whatever is asked.
TEST(ShockDriveLevel, PowerOnMaximumDriveIsFourVolts) {
  ShockProgram p;
  SetDefaultSetup(p);
  p.setup[PulseAmplitude] = 200;
  p.setup[DriveGain] = 10;
  p.run.PulseLevelFactor = 1;
  ComputeDriveLevels(p);
  EXPECT_EQ(p.card.DriveLevelCode, 1600);
}

class ShockCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSetup(p);
    p.run.InputLevelFraction = 0.15f;
    std::fill(p.signals.IoBuffer.begin(), p.signals.IoBuffer.end(), std::int16_t{2048});
  }
  void Set(int k, std::int16_t v) { p.signals.IoBuffer[static_cast<std::size_t>(k)] = v; }
  ShockProgram p;
};

TEST_F(ShockCaptureTest, FlatRecordGivesTheFloorPeak) {
  AnalyseCapture(p);
  EXPECT_EQ(p.signals.ResponseZero, 2048);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.05f);
}

TEST_F(ShockCaptureTest, PeakIsTheLargerExcursionFromTheMeanInEitherDirection) {
  Set(300, 2048 + 600);
  Set(700, 2048 - 600);
  AnalyseCapture(p);
  EXPECT_EQ(p.signals.ResponseZero, 2048);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.15f * 4.8f * 600 / 10);

  Set(300, 2048 + 100);
  Set(700, 2048 - 500);
  Set(701, 2048 + 400);  // keeps the mean on 2048
  AnalyseCapture(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.15f * 4.8f * 500 / 10);
}

TEST_F(ShockCaptureTest, FirstAndLastElementAreNotPartOfTheRecord) {
  Set(0, 4095);
  Set(1024, 0);
  AnalyseCapture(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.05f);
}

TEST_F(ShockCaptureTest, CalibrationFactorScalesTheDeviation) {
  Set(300, 2048 + 600);
  Set(700, 2048 - 600);
  p.setup.Calibration[kCalibrationBlock] = 1.1f;
  AnalyseCapture(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.15f * 4.8f * 660 / 10);
}

TEST_F(ShockCaptureTest, SensitivityOfZeroMeasuresNothingInsteadOfDividingByZero) {
  Set(300, 2048 + 600);
  p.setup[Ch1Sensitivity] = 0;
  AnalyseCapture(p);
  EXPECT_FLOAT_EQ(p.live.MeasuredPeakG, 0.05f);
}

class ShockFireTest : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  CoreProgram prog;
};

struct DemoCase {
  const char* name;
  float mode, levelFactor, gain, maxVolts, manualLevel;
  float peakG;
};

class ShockDemoReadingTest : public ::testing::TestWithParam<DemoCase> {};

// The demo table answers the drive level loaded for the pulse, as the card's
// shaker does (0.1 G per code at the coarse range): a pretest reads its
// level, a drive gain off its value misses the demand, Manual reads its
// drive, the maximum drive caps the pulse. Ch#2 reads what Ch#1 reads.
TEST_P(ShockDemoReadingTest, ReadingFollowsTheDriveLevel) {
  const DemoCase& c = GetParam();
  CoreProgram prog;
  prog.Start();
  ShockProgram& p = prog.p;
  p.setup[ControlMode] = c.mode;
  p.setup[DriveGain] = c.gain;
  p.setup[MaxDriveVolts] = c.maxVolts;
  p.setup[Ch2Sensitivity] = 20;
  p.run.PulseLevelFactor = c.levelFactor;
  p.run.ManualLevel = c.manualLevel;
  FireShockAndSample(p);
  EXPECT_NEAR(p.live.MeasuredPeakG / c.peakG, 1, 0.04) << p.live.MeasuredPeakG;
  EXPECT_NEAR(p.signals.ResponseZero, 2048, 1);
  EXPECT_NEAR(p.analysis.ch2.peakAccel / p.analysis.ch1.peakAccel, 1, 0.04);
  EXPECT_EQ(prog.card.Count("SHOCKSAMPLE"), 0u);
  EXPECT_EQ(prog.card.Count("LOADMAX532"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShockDemoReadingTest,
    ::testing::Values(
        // mode, level, gain, max V, manual -> peak G
        DemoCase{"FullLevel", 0, 1, 1, 4, 1, 15},
        DemoCase{"PretestSixDbDown", 0, static_cast<float>(1 / std::exp(0.115 * 6)), 1, 4, 1, 7.52f},
        DemoCase{"EqualisingFineRange", 0, 0.2f, 1, 4, 1, 3},
        DemoCase{"HalfTheGainHalfThePeak", 0, 1, 0.5f, 4, 1, 7.5f},
        DemoCase{"ManualTwoAndAHalfPercent", 1, 1, 1, 4, 1, 10},
        DemoCase{"ManualTenPercent", 1, 1, 1, 4, 4, 40},
        DemoCase{"MaximumDriveCaps", 0, 1, 1, 0.2f, 1, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShockFireTest, DemoSamplesStayInsideTheConverterRange) {
  prog.p.setup[DriveGain] = 100;
  prog.p.setup[MaxDriveVolts] = 10;
  for (const float polarity : {1.0f, 2.0f}) {
    prog.p.setup[PulsePolarity] = polarity;
    ApplyTestSetup(prog.p);
    prog.p.run.PulseLevelFactor = 1;
    FireShockAndSample(prog.p);
    const auto& b = prog.p.signals.IoBuffer;
    const auto [lo, hi] = std::minmax_element(b.begin(), b.begin() + kRecordPoints);
    EXPECT_EQ(polarity == 1 ? *hi : *lo, polarity == 1 ? 4095 : 0) << polarity;
    EXPECT_GE(*lo, 0);
    EXPECT_LE(*hi, 4095);
  }
}

TEST_F(ShockFireTest, CardPulseLoadsTheConvertersThenPlaysTheDriveThroughShockSample) {
  prog.UseCard();
  prog.card.SetShockSource([](std::int16_t* buffer, std::int32_t n, std::int32_t) {
    for (int k = 1; k <= 2 * n; ++k) buffer[k] = 2048;
    buffer[400] = 2048 + 500;
    buffer[401] = 2048 - 500;
  });
  prog.p.run.PulseLevelFactor = 1;
  FireShockAndSample(prog.p);
  // The capture's spectrum is transformed once, with its analysis.
  EXPECT_EQ(prog.card.Routines(), (std::vector<std::string>{"PORTOUT", "LOADMAX532", "LOADMAX532", "LOADMAX532",
                                                            "LOADMAX532", "SHOCKSAMPLE", "TBFFTDLL"}));
  const CardCall* shot = prog.card.Last("SHOCKSAMPLE");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->args, (std::vector<std::int32_t>{25088, 1024, 2}));
  ASSERT_EQ(shot->data.size(), 1025u);
  EXPECT_TRUE(std::equal(shot->data.begin(), shot->data.end(), prog.p.signals.DriveWaveform.begin()));
  EXPECT_EQ(prog.card.Calls("LOADMAX532")[2].args, (std::vector<std::int32_t>{25089, 3, 4000, 150}));
  EXPECT_EQ(prog.p.card.ChannelCount, 2);
  EXPECT_FLOAT_EQ(prog.p.live.MeasuredPeakG, 0.15f * 4.8f * 500 / 10);
}

}  // namespace
}  // namespace qtx::shock
