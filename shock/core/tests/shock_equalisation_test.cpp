// Drive-gain equalisation against a fake shaker: 25 pulses at the
// equalisation level bring the gain into the pass band, a system that does
// not answer trips the open-loop abort, and a pulse that cannot be aimed is
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "shock/core/tests/shock_core_fixture.h"
#include "shared/core/numbers.h"

namespace qtx::shock {
namespace {

class ShockEqualizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prog.Start();
    prog.UseCard();
    prog.card.SetShockSource([this](std::int16_t* buffer, std::int32_t n, std::int32_t) { Respond(buffer, n); });
  }

  // A shaker of `plantGain` G per unit of level x drive gain, as the card's
  // converters were loaded for this pulse, seen through the Ch#1 gain code.
  void Respond(std::int16_t* buffer, std::int32_t n) {
    std::int32_t range = 4000, level = 0, ch1Gain = 4095;
    for (const CardCall& c : prog.card.Calls("LOADMAX532")) {
      if (c.args[1] == 3) range = c.args[2], level = c.args[3];
      if (c.args[1] == 5) ch1Gain = c.args[2];
    }
    const double peakG = plantGain * level * range / 40000.0;
    const double counts = peakG * prog.p.setup[Ch1Sensitivity] / (ch1Gain / 4095.0 * 4.8);
    const auto dev = static_cast<std::int16_t>(std::min(std::lround(counts), 2047L));
    for (int k = 1; k <= 2 * n; ++k) buffer[k] = 2048;
    buffer[300] = static_cast<std::int16_t>(2048 + dev);
    buffer[700] = static_cast<std::int16_t>(2048 - dev);
  }

  CoreProgram prog;
  double plantGain = 1;
};

class ShockPlantTest : public ShockEqualizeTest, public ::testing::WithParamInterface<double> {};

TEST_P(ShockPlantTest, TwentyFivePulsesAtTheEqualisationLevelFindTheSystemGain) {
  plantGain = GetParam();
  EqualizeSystem(prog.p);
  EXPECT_EQ(prog.card.Count("SHOCKSAMPLE"), 25u);
  EXPECT_TRUE(prog.p.run.Equalized);
  EXPECT_NEAR(prog.p.setup[DriveGain] * plantGain, 1, 0.03);
  const float ratio = 3 / prog.p.live.MeasuredPeakG;
  EXPECT_GE(ratio, 0.75f);
  EXPECT_LE(ratio, 1.25f);
  EXPECT_EQ(prog.Caption(names::kLblStatus),
            "EQUALIZATION COMPLETE ,SYSTEM GAIN = " + FormatPattern(33 / prog.p.setup[DriveGain], "##.##") + " G/V-Drive");
  EXPECT_EQ(prog.p.run.PulseCount, 0);
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));
  EXPECT_FALSE(prog.p.window.images[names::kImgSine]);
  EXPECT_TRUE(prog.dialogs.shown.empty());
}

// A shaker a tenth or a twentieth as strong answers its first pulse far
// under its aim too: its pulses grow three times at a time, and its answer
// with them, which no open loop does.
INSTANTIATE_TEST_SUITE_P(ShakerGains, ShockPlantTest, ::testing::Values(0.05, 0.1, 0.5, 1.0, 2.0, 3.0));

// The volts of full swing of each pulse fired: the drive pair's last
// loading before it (10 V x A/4000 x B/4000).
std::vector<double> PulseVolts(const RecordingCard& card) {
  std::vector<double> volts;
  double loaded = 0;
  for (const CardCall& c : card.Calls()) {
    if (c.routine == "LOADMAX532" && c.args[1] == 3) loaded = 10.0 * c.args[2] / 4000 * c.args[3] / 4000;
    if (c.routine == "SHOCKSAMPLE") volts.push_back(loaded);
  }
  return volts;
}

// The first pulse answers nothing: the second is held to three times its
// drive, answers nothing either, and the equalisation aborts there with both
// answers. Let grow by the gain, the second went out at the full 4 V of Max.
// Drive Level.
TEST_F(ShockEqualizeTest, SystemThatDoesNotAnswerTripsTheOpenLoopAbort) {
  plantGain = 0;
  EqualizeSystem(prog.p);
  EXPECT_EQ(prog.p.run.AbortCode, 1);
  EXPECT_EQ(prog.p.run.AbortText, " OPEN LOOP");
  // No pass number left standing.
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED - OPEN LOOP ACC. = .05 G-PK AT .223 V DRIVE, .05 G-PK AT .075 V BEFORE");
  ASSERT_NE(prog.dialogs.LastMessage(), nullptr);
  EXPECT_EQ(prog.dialogs.LastMessage()->text, " OPEN LOOP\r\n\r\n ACC. = .05 G-PK AT .223 V DRIVE\r\n .05 G-PK AT .075 V BEFORE");
  EXPECT_EQ(prog.dialogs.LastMessage()->title, " QTX-4 Error Message");
  const std::vector<double> volts = PulseVolts(prog.card);
  ASSERT_EQ(volts.size(), 2u);
  EXPECT_DOUBLE_EQ(volts[0], 0.075);
  EXPECT_LE(volts[1], 3 * volts[0]);
  EXPECT_FALSE(prog.p.run.Equalized);
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));
  // The abort leaves the card with no drive level.
  EXPECT_EQ(prog.card.Calls("LOADMAX532").back().args[0], 25089);
  EXPECT_EQ(prog.card.Calls("LOADMAX532")[prog.card.Count("LOADMAX532") - 2].args,
            (std::vector<std::int32_t>{25089, 3, 4000, 0}));
}

TEST_F(ShockEqualizeTest, ResultOutsideThePassBandAsksForAHigherLevel) {
  // A shaker that saturates: every pulse reads the same 1 G.
  prog.card.SetShockSource([](std::int16_t* buffer, std::int32_t n, std::int32_t) {
    for (int k = 1; k <= 2 * n; ++k) buffer[k] = 2048;
    buffer[300] = 2048 + 69;
    buffer[700] = 2048 - 69;
  });
  EqualizeSystem(prog.p);
  EXPECT_FALSE(prog.p.run.Equalized);
  EXPECT_EQ(prog.p.run.AbortCode, 0);
  EXPECT_EQ(prog.Caption(names::kLblStatus).rfind(" SYSTEM NOT EQUALIZED ,SYSTEM GAIN = ", 0), 0u);
  EXPECT_NE(prog.Caption(names::kLblStatus).find(" G/V-Drive - Try A Higher Equalization Level."), std::string::npos);
}

// The verdict on the last pulse: demanded (3 G) over measured within 0.75
// to 1.25. A shaker that always answers with the same peak, whatever the
// drive, leaves that peak as the last pulse's.
TEST_F(ShockEqualizeTest, VerdictIsTheDemandOverTheMeasuredPeak) {
  struct Case {
    int counts;  // 0.0144 G each at the equalisation pulses' input gain
    bool equalized;
  };
  // Both edges within a few hundredths: 276 and 280 counts give 0.755 and
  // 0.744, 168 and 163 give 1.240 and 1.278.
  const Case cases[] = {{271, true},  {160, false}, {208, true},  {300, false}, {236, true}, {178, true},
                        {100, false}, {276, true},  {280, false}, {168, true},  {163, false}};
  for (const Case& c : cases) {
    prog.card.SetShockSource([&c](std::int16_t* buffer, std::int32_t n, std::int32_t) {
      for (int k = 1; k <= 2 * n; ++k) buffer[k] = 2048;
      buffer[300] = static_cast<std::int16_t>(2048 + c.counts);
      buffer[700] = static_cast<std::int16_t>(2048 - c.counts);
    });
    EqualizeSystem(prog.p);
    EXPECT_NEAR(prog.p.live.MeasuredPeakG, 0.0144 * c.counts, 0.01) << c.counts;
    EXPECT_EQ(prog.p.run.Equalized, c.equalized) << c.counts;
  }
}

// Every automatic equalisation starts again from a gain of 1: its first
// pulse asks 3 G x 100 codes in the fine range, whatever gain came before.
TEST_F(ShockEqualizeTest, StartsFromAGainOfOne) {
  for (const float before : {1.0f, 5.0f, 0.2f}) {
    prog.p.setup[DriveGain] = before;
    prog.card.ClearCalls();
    EqualizeSystem(prog.p);
    const auto loads = prog.card.Calls("LOADMAX532");
    const auto drive = std::find_if(loads.begin(), loads.end(), [](const CardCall& c) { return c.args[1] == 3; });
    ASSERT_NE(drive, loads.end());
    EXPECT_EQ(drive->args, (std::vector<std::int32_t>{25089, 3, 400, 300})) << before;
  }
}

TEST_F(ShockEqualizeTest, ManualControlOnlyResetsTheGainAndSaysSo) {
  prog.p.setup[ControlMode] = 1;
  prog.p.setup[DriveGain] = 2.5f;
  StartEqualize(prog.p);
  EqualizeSystem(prog.p);
  EXPECT_EQ(prog.p.setup[DriveGain], 1);
  EXPECT_EQ(prog.card.Count("SHOCKSAMPLE"), 0u);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " MANUAL CONTROL: NOTHING TO EQUALIZE, DRIVE GAIN SET TO 1");
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));
  EXPECT_FALSE(prog.Red(names::kCmdEqual));
}

// Key E equalises at once, and as the Equalize button's run: on every pass
// the equalising phase is in effect (its Test Run mark and the running
// image shown), and it ends, whatever the verdict, as the button's does
// after its settling delay: the same reason, status line, marks and gain.
TEST_F(ShockEqualizeTest, KeyEIsTheButtonsEqualisationWithoutItsDelay) {
  struct Case {
    const char* name;
    char key;
    double plantGain;
    int fixedCounts;  // a shaker that always answers this peak, or 0
    float controlMode;
    RunEnd reason;
  };
  const Case cases[] = {{"equalized", 'E', 1, 0, kAutomaticControl, RunEnd::EqualizationDone},
                        {"outside the pass band", 'e', 1, 69, kAutomaticControl, RunEnd::EqualizationFailed},
                        {"open loop", 'E', 0, 0, kAutomaticControl, RunEnd::Abort},
                        {"manual control", 'e', 1, 0, kManualControl, RunEnd::EqualizationDone}};
  struct Outcome {
    std::string status;
    RunEnd reason;
    bool equalized, ticked, red, image, timer;
    float gain;
    std::size_t pulses, boxes;
    bool operator==(const Outcome&) const = default;
  };
  for (const Case& c : cases) {
    const auto equalise = [&](bool byKey, std::vector<bool>& passesInPhase) {
      prog.Start();
      prog.UseCard();
      plantGain = c.plantGain;
      if (c.fixedCounts) {
        prog.card.SetShockSource([&c](std::int16_t* buffer, std::int32_t n, std::int32_t) {
          for (int k = 1; k <= 2 * n; ++k) buffer[k] = 2048;
          buffer[300] = static_cast<std::int16_t>(2048 + c.fixedCounts);
        });
      }
      prog.p.setup[ControlMode] = c.controlMode;
      // Each pass runs in the equalising phase with the settling timer
      // stopped: no tick may start inside the equalisation.
      prog.p.io.refreshWindow = [&] {
        passesInPhase.push_back(prog.p.run.Run.phase.run == ShockRun::Equalizing && prog.Ticked(names::kRunEqual) &&
                                prog.p.window.images[names::kImgSine] && !prog.Timer(names::kTmrEqualize).enabled);
      };
      if (byKey) {
        HandleKeyCommand(prog.p, c.key);
      } else {
        StartEqualize(prog.p);
        prog.RunTimers(2.5);
      }
      prog.p.io.refreshWindow = nullptr;
      prog.card.SetShockSource([this](std::int16_t* buffer, std::int32_t n, std::int32_t) { Respond(buffer, n); });
      return Outcome{prog.Caption(names::kLblStatus), prog.p.run.Run.lastEnd, prog.p.run.Equalized,
                     prog.Ticked(names::kRunEqual), prog.Red(names::kCmdEqual), prog.p.window.images[names::kImgSine],
                     prog.Timer(names::kTmrEqualize).enabled, prog.p.setup[DriveGain], prog.card.Count("SHOCKSAMPLE"),
                     prog.dialogs.shown.size()};
    };
    std::vector<bool> byButton, byKey;
    const Outcome button = equalise(false, byButton);
    const Outcome key = equalise(true, byKey);
    EXPECT_EQ(button.reason, c.reason) << c.name << ": " << button.status;
    EXPECT_TRUE(key == button) << c.name << ": key " << key.status << ", button " << button.status;
    EXPECT_EQ(byKey, byButton) << c.name;
    EXPECT_EQ(std::count(byKey.begin(), byKey.end(), true), static_cast<long>(key.pulses)) << c.name;
  }
}

TEST_F(ShockEqualizeTest, PulseAmplitudeOfZeroRefusesToEqualize) {
  prog.p.setup[PulseAmplitude] = 0;
  RedrawPlot(prog.p);
  StartEqualize(prog.p);
  EXPECT_FALSE(prog.Timer(names::kTmrEqualize).enabled);
  EqualizeSystem(prog.p);
  EXPECT_EQ(prog.card.Count("SHOCKSAMPLE"), 0u);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " EQUALIZE - NO PULSE: THE PULSE AMPLITUDE MUST BE ABOVE 0");
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));
  EXPECT_TRUE(std::isfinite(prog.p.run.PulseLevelFactor));
}

TEST_F(ShockEqualizeTest, SettlingDelayOfTheStartCommand) {
  const std::tuple<float, const char*, int> delays[] = {
      {1, "EQUALIZING SYSTEM- PLEASE WAIT ", 2000},
      {2, "EQUALIZING SYSTEM- ACCELEROMETER SETTLING DELAY", 5000},
      {0, "EQUALIZING SYSTEM- ACCELEROMETER SETTLING DELAY", 5000}};
  for (const auto& [code, text, ms] : delays) {
    prog.p.setup[EqualizeDelay] = code;
    StartEqualize(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblStatus), text);
    EXPECT_EQ(prog.Timer(names::kTmrEqualize).intervalMs, ms);
    EXPECT_TRUE(prog.Timer(names::kTmrEqualize).enabled);
    EXPECT_TRUE(prog.Ticked(names::kRunEqual));
    EXPECT_TRUE(prog.Red(names::kCmdEqual));
    EXPECT_FALSE(prog.Red(names::kCmdStart));
  }
}

struct GainCase {
  float gain, target, measured, expected;
};

TEST(ShockDriveGainUpdate, MovesAQuarterOfTheWayToTheExactGain) {
  // A pulse that measured nothing, or a gain already at its bounds, leaves
  // a finite gain within them.
  const GainCase cases[] = {{1, 3, 3, 1},
                            {1, 3, 1.5f, 1.2481203f},
                            {2, 15, 30, 1.7518797f},
                            {1, 15, 0.05f, 75.18797f},
                            {1, 15, 0, kHighestDriveGain},
                            {900, 15, 0.05f, kHighestDriveGain},
                            {0.001f, 1, 100, kLowestDriveGain}};
  for (const GainCase& c : cases) {
    ShockProgram p;
    p.setup[DriveGain] = c.gain;
    p.run.PulseLevelFactor = 1;
    p.run.ReferenceAmplitude = c.target;
    p.live.MeasuredPeakG = c.measured;
    UpdateDriveGain(p);
    EXPECT_FLOAT_EQ(p.setup[DriveGain], c.expected) << c.target << " / " << c.measured;
  }
  EXPECT_EQ(FormatPattern(33 / 1.0f, "##.##"), "33.");
}

}  // namespace
}  // namespace qtx::shock
