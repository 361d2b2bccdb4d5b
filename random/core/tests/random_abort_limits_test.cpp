/*
 * Tests the random program's abort checks on a CoreProgram fixture. Each case settles a run, moves
 * one reading or setting, then calls CheckAbortLimits or CheckSpectralLimits or sends a Start or
 * Restart command. It then reads the abort code, the dialogs shown, the title caption and whether
 * the test is still under way. AbortLimit probes each scalar limit just at and just past its
 * bound. SpectralLimits walks the elapsed time through the warning and abort thresholds over a
 * flat reference. StartPastALimit checks that a start landing near or past a limit is refused with
 * words and leaves the drive at 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// `set` moves one reading or setting away from the SetUp baseline; `code` is the abort code
// CheckAbortLimits must leave behind.
struct LimitCase {
  const char* name;
  std::function<void(RandomProgram&)> set;
  int code;  // 0: no abort
};

// gtest prints a parameter through this overload, so a failing case shows its name rather than a
// byte dump of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Power-on limits (100 g, 1000 mils, 100 ips, 6 dB, trips 20 % and 0.5 dB)
// with readings comfortably inside all of them.
class AbortLimit : public ::testing::TestWithParam<LimitCase> {
 protected:
  // ControlValue equal to ProfileRms puts the control on the reference, between the over- and
  // under-test bands. The drive at 0 keeps the open-loop and low-gain checks quiet, so each case
  // trips only what its `set` moves.
  void SetUp() override {
    c.StartSettled();
    RandomProgram& p = c.p;
    p.card.DriveLevelCode = 0;
    p.live.MeasuredAccel = 1;
    p.live.MeasuredDisp = 10;
    p.live.MeasuredVel = 1;
    p.live.ProfileRms = 1;
    p.live.ControlValue = 1;
  }
  // gtest builds a fresh fixture for each parameter, so no case sees the abort state another one
  // left.
  CoreProgram c;
};

// An abort must show exactly one message with an empty title and the code's text, keep that text
// in run.AbortText and stop the test. A case with code 0 must show no dialog at all.
TEST_P(AbortLimit, FiresJustBeyondItsBoundary) {
  const LimitCase& tc = GetParam();
  tc.set(c.p);
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.run.AbortCode, tc.code);
  if (tc.code == 0) {
    EXPECT_TRUE(c.dialogs.shown.empty());
  } else {
    ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
    EXPECT_EQ(c.dialogs.MessageTexts()[0], AbortTextFor(tc.code));
    EXPECT_EQ(c.dialogs.LastMessage()->title, "");
    EXPECT_EQ(c.p.run.AbortText, AbortTextFor(tc.code));
    EXPECT_FALSE(TestUnderWay(c.p));
  }
}

// The drive code alone feeds the open-loop and low-gain checks.
void Drive(RandomProgram& p, std::int16_t code) { p.card.DriveLevelCode = code; }

// The test clock started `seconds` ago; `running` says whether it runs.
void Started(RandomProgram& p, double seconds, bool running = true) {
  // Driven stands for a running servo. Stopped with the clock started lets UnderTestWhileStopped
  // show that the under-test check needs both a running test and elapsed time.
  p.run.Run.phase.drive = running ? RunDrive::Driven : RunDrive::Stopped;
  // Starting the clock `seconds` in the past makes it read that much elapsed at once; the fixture
  // must supply io.clock.
  p.run.TestTime.Start(p.io.clock->MonotonicSeconds() - seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Random, AbortLimit,
    ::testing::Values(
        LimitCase{"OpenLoopAtTrip", [](RandomProgram& p) { Drive(p, 3980); }, 0},
        LimitCase{"OpenLoopAboveTrip", [](RandomProgram& p) { Drive(p, 3981); }, 1},
        LimitCase{"OpenLoopTripHundred", [](RandomProgram& p) { p.setup[OpenLoopTrip] = 100; Drive(p, 1); }, 1},
        LimitCase{"AccelAtLimit", [](RandomProgram& p) { p.live.MeasuredAccel = 100; }, 0},
        LimitCase{"AccelAboveLimit", [](RandomProgram& p) { p.live.MeasuredAccel = 100.01f; }, 2},
        LimitCase{"DispAtLimit", [](RandomProgram& p) { p.live.MeasuredDisp = 1000; }, 0},
        LimitCase{"DispAboveLimit", [](RandomProgram& p) { p.live.MeasuredDisp = 1000.1f; }, 3},
        LimitCase{"VelAtLimit", [](RandomProgram& p) { p.live.MeasuredVel = 100; }, 0},
        LimitCase{"VelAboveLimit", [](RandomProgram& p) { p.live.MeasuredVel = 100.01f; }, 4},
        LimitCase{"MetricAccel11gAgainst100", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredAccel = 11; }, 2},
        LimitCase{"MetricAccelInside", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredAccel = 10.19f; }, 0},
        LimitCase{"MetricDispInside", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredDisp = 39370; }, 0},
        LimitCase{"MetricDispAbove", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredDisp = 39400; }, 3},
        LimitCase{"MetricVelInside", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredVel = 39.3f; }, 0},
        LimitCase{"MetricVelAbove", [](RandomProgram& p) { p.setup[Units] = 1; p.live.MeasuredVel = 39.4f; }, 4},
        LimitCase{"OtherUnitsSkipSystemLimits", [](RandomProgram& p) { p.setup[Units] = 2; p.live.MeasuredAccel = 1000; }, 0},
        // band 10^(6/20) x (1 + 0.01) = 2.0152
        LimitCase{"OverTestInside", [](RandomProgram& p) { p.live.ControlValue = 2.01f; }, 0},
        LimitCase{"OverTest", [](RandomProgram& p) { p.live.ControlValue = 2.02f; }, 5},
        LimitCase{"BandsOffAbove20dB", [](RandomProgram& p) { p.setup[AbortLimitDb] = 21; p.live.ControlValue = 100; }, 0},
        LimitCase{"OpenLoopStillAbove20dB", [](RandomProgram& p) { p.setup[AbortLimitDb] = 21; Drive(p, 3990); }, 1},
        LimitCase{"BandsAt20dB", [](RandomProgram& p) { p.setup[AbortLimitDb] = 20; p.live.ControlValue = 100; }, 5},
        // (1 + 0.01) / 10^(6/20) = 0.5062
        LimitCase{"UnderTest", [](RandomProgram& p) { Started(p, 61); p.live.ControlValue = 0.5f; }, 6},
        LimitCase{"UnderTestInFirstMinute", [](RandomProgram& p) { Started(p, 60); p.live.ControlValue = 0.5f; }, 0},
        LimitCase{"UnderTestWhileStopped", [](RandomProgram& p) { Started(p, 61, false); p.live.ControlValue = 0.5f; }, 0},
        LimitCase{"UnderTestInsideBand", [](RandomProgram& p) { Started(p, 61); p.live.ControlValue = 0.51f; }, 0},
        LimitCase{"LowGain", [](RandomProgram& p) { Drive(p, 801); p.live.MeasuredAccel = 0.24f; }, 7},
        LimitCase{"LowGainAtTrip", [](RandomProgram& p) { Drive(p, 800); p.live.MeasuredAccel = 0.24f; }, 0},
        LimitCase{"LowGainEnoughResponse", [](RandomProgram& p) { Drive(p, 801); p.live.MeasuredAccel = 0.25f; }, 0},
        LimitCase{"LowGainOffAbove20dB", [](RandomProgram& p) { p.setup[AbortLimitDb] = 21; Drive(p, 801); p.live.MeasuredAccel = 0.1f; }, 0}));

// A standing abort code makes the check return first: acceleration five times the limit and a
// drive of 4000 leave code 4 and add no dialog.
TEST(RandomAbortLimits, NothingIsCheckedWhileAnAbortCodeStands) {
  CoreProgram c;
  c.StartSettled();
  c.p.run.AbortCode = 4;
  c.p.live.MeasuredAccel = 500;
  c.p.card.DriveLevelCode = 4000;
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.run.AbortCode, 4);
  EXPECT_TRUE(c.dialogs.shown.empty());
}

// A LowGainTrip of 0.5 is rewritten to 20 in the setup itself. With drive 801 and 1 g of response,
// no low-gain abort follows.
TEST(RandomAbortLimits, TinyLowGainTripIsReplacedByTwenty) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[LowGainTrip] = 0.5f;
  c.p.live.ProfileRms = 1;
  c.p.live.ControlValue = 1;
  c.p.live.MeasuredAccel = 1;
  c.p.card.DriveLevelCode = 801;
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.setup[LowGainTrip], 20);
  EXPECT_EQ(c.p.run.AbortCode, 0);
}

// Both crossed limits are reported in one call, acceleration's message before displacement's. The
// code left is the later one, 3, not the first.
TEST(RandomAbortLimits, LaterTestsSeeTheStateTheAbortLeft) {
  CoreProgram c;
  c.StartSettled();
  c.p.live.ProfileRms = 1;
  c.p.live.ControlValue = 1;
  c.p.live.MeasuredAccel = 200;
  c.p.live.MeasuredDisp = 2000;
  c.p.live.MeasuredVel = 1;
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.dialogs.MessageTexts(), (std::vector<std::string>{" >A LIMIT  ", " >D LIMIT  "}));
  EXPECT_EQ(c.p.run.AbortCode, 3);
}

// Texts are compared exactly, trailing spaces included, so padding matters. Codes 8, 9 and -1
// share the spectral text.
TEST(RandomAbortLimits, AbortTextTable) {
  const std::pair<int, const char*> texts[] = {
      {1, " OPEN LOOP"},   {2, " >A LIMIT  "},    {3, " >D LIMIT  "}, {4, " >V LIMIT    "},
      {5, " OVER-TEST "},  {6, " UNDER-TEST  "},  {7, " LOW GAIN "},  {8, "SPECTRAL LIMITS EXCEEDED"},
      {9, "SPECTRAL LIMITS EXCEEDED"}, {-1, "SPECTRAL LIMITS EXCEEDED"}};
  for (const auto& [code, text] : texts) EXPECT_EQ(AbortTextFor(code), text) << code;
}

// A flat reference over lines 0..10 that ends with a steep edge at 11.
class SpectralLimits : public ::testing::Test {
 protected:
  // Lines past 10 stay 0 in both spectra. MeasuredAccel 1 gives the check a response to judge, and
  // drive Starting counts the test as under way so an abort can stop it. The "marker" caption
  // makes a restored test title visible.
  void SetUp() override {
    c.StartSettled();
    c.p.signals.ReferenceSpectrum.fill(0);
    c.p.signals.ControlSpectrum.fill(0);
    for (int i = 0; i <= 10; ++i) {
      c.p.signals.ReferenceSpectrum[static_cast<std::size_t>(i)] = 100;
      c.p.signals.ControlSpectrum[static_cast<std::size_t>(i)] = 100;
    }
    c.p.live.MeasuredAccel = 1;
    c.p.run.Run.phase.drive = RunDrive::Starting;
    c.p.window.SetCaption(names::kLblTestTitle, "marker");
  }
  // The spectral check reads ElapsedSeconds for its one- and two-minute thresholds, so each call
  // sets it first.
  void Check(float elapsed) {
    c.p.run.ElapsedSeconds = elapsed;
    CheckSpectralLimits(c.p);
  }
  const std::string& Title() { return c.Caption(names::kLblTestTitle); }
  CoreProgram c;
};

// Both thresholds are strict: 60 s shows nothing and 61 s warns. At 120 s there is still no abort;
// at 121 s code 8 is set with a single message and the test stops.
TEST_F(SpectralLimits, WarningAfterOneMinuteAbortAfterTwo) {
  c.p.signals.ControlSpectrum[5] = 300;  // ratio 3 above exp(6 / 8.7) = 1.99
  Check(60);
  EXPECT_EQ(Title(), c.p.run.TestTitle);
  Check(61);
  EXPECT_EQ(Title(), " WARNING- SPECTRAL LIMITS EXCEEDED");
  EXPECT_EQ(c.p.run.AbortCode, 0);
  Check(120);
  EXPECT_EQ(c.p.run.AbortCode, 0);
  Check(121);
  EXPECT_EQ(c.p.run.AbortCode, 8);
  EXPECT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{"SPECTRAL LIMITS EXCEEDED"});
  EXPECT_FALSE(TestUnderWay(c.p));
}

// A line below the band warns as one above does. Raising it to 0.6, above 1/1.99 ≈ 0.503, restores
// the title at the same elapsed time.
TEST_F(SpectralLimits, LowLineAndBackInBand) {
  c.p.signals.ControlSpectrum[7] = 45;  // ratio 0.45 below 1 / 1.99
  Check(90);
  EXPECT_EQ(Title(), " WARNING- SPECTRAL LIMITS EXCEEDED");
  c.p.signals.ControlSpectrum[7] = 60;
  Check(90);
  EXPECT_EQ(Title(), c.p.run.TestTitle);
}

TEST_F(SpectralLimits, CheckEndsAtTheFirstSteepStep) {
  c.p.signals.ReferenceSpectrum[4] = 500;  // 5 times line 3
  c.p.signals.ControlSpectrum[6] = 1000;
  Check(200);
  EXPECT_EQ(c.p.run.AbortCode, 0);
  EXPECT_EQ(Title(), c.p.run.TestTitle);
}

// The check ends where the reference rises or falls by more than 4 times
// from one line to the next; a step of exactly 4 goes on to line 7, where
// the control is 5 times the reference.
TEST_F(SpectralLimits, CheckEndsAtASteepRiseOrFall) {
  struct Case {
    const char* what;
    float after4;  // the reference from line 5 on
    bool aborts;
  };
  for (const Case k : {Case{"fall to a fifth", 20, false}, Case{"fall to a quarter", 25, true},
                       Case{"rise to 4.1 times", 410, false}, Case{"rise to 4 times", 400, true}}) {
    SCOPED_TRACE(k.what);
    // The previous case's abort leaves the code set, the drive stopped and MeasuredAccel at 0, so
    // each case restores all three.
    c.p.run.AbortCode = 0;
    c.p.run.Run.phase.drive = RunDrive::Starting;
    c.p.live.MeasuredAccel = 1;  // an abort leaves 0
    for (int i = 5; i <= 10; ++i) c.p.signals.ReferenceSpectrum[static_cast<std::size_t>(i)] = k.after4;
    c.p.signals.ControlSpectrum[7] = k.after4 * 5;
    Check(200);
    EXPECT_EQ(c.p.run.AbortCode, k.aborts ? 8 : 0);
  }
}

// A zero response skips the judging, yet the title still goes back from "marker" to TestTitle.
TEST_F(SpectralLimits, NoResponseNoCheckButTitleRestored) {
  c.p.signals.ControlSpectrum[5] = 1000;
  c.p.live.MeasuredAccel = 0;
  Check(200);
  EXPECT_EQ(c.p.run.AbortCode, 0);
  EXPECT_EQ(Title(), c.p.run.TestTitle);
}

// Control 1 against reference 100 is a ratio of 0.01, far under the band, yet there is no abort: a
// line at or below 1 counts as in band.
TEST_F(SpectralLimits, LinesAtOrBelowOneCountAsInBand) {
  c.p.signals.ControlSpectrum[5] = 1;
  Check(200);
  EXPECT_EQ(c.p.run.AbortCode, 0);
}

// A start at a level that would pass a limit, or come within the 3 dB the
// level wanders by, is refused with words and changes nothing: no test, no
// drive, the last abort still shown. The words give the level as the panel
// shows it. The profile here: Gref 2 G-RMS, Vref 3 IPS-PK, Dref 40 MILS at
// the level factor 1.
struct LimitedStartCase {
  // The exact message text expected; compared in full, so punctuation and the number format
  // matter.
  const char* name;
  std::function<void(RandomProgram&)> set;
  const char* words;  // nullptr: the test starts
};

void PrintTo(const LimitedStartCase& c, std::ostream* os) { *os << c.name; }

class StartPastALimit : public ::testing::TestWithParam<LimitedStartCase> {};

// Start and Restart each run on a fresh program. The abort preset for the displacement limit shows
// that a refused start leaves ABORTED on the panel. A start that goes through clears the code to 0
// and shows no message.
TEST_P(StartPastALimit, IsRefusedWithWordsByStartAndRestart) {
  const LimitedStartCase& tc = GetParam();
  for (const char* command : {names::kCmdStart, names::kRunRestart}) {
    SCOPED_TRACE(command);
    CoreProgram c;
    c.StartSettled();
    RandomProgram& p = c.p;
    p.live.ProfileRms = 2;
    p.live.ReferenceVel = 3;
    p.live.ReferenceDisp = 40;
    p.run.AbortCode = AbortCodeValue(RandomAbortCode::kDispLimit);
    p.run.AbortText = AbortTextFor(p.run.AbortCode);
    tc.set(p);
    HandleCommand(p, command);
    if (!tc.words) {
      EXPECT_TRUE(TestUnderWay(p));
      EXPECT_EQ(p.run.AbortCode, 0);
      EXPECT_TRUE(c.dialogs.MessageTexts().empty());
      continue;
    }
    EXPECT_FALSE(TestUnderWay(p));
    ASSERT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{tc.words});
    EXPECT_EQ(c.dialogs.LastMessage()->icon, MsgIcon::Warning);
    // A tick after the refusal checks that nothing later raises the drive from 0.
    c.Tick();
    EXPECT_EQ(p.card.DriveLevelCode, 0);
    EXPECT_EQ(c.Caption(names::kLblMode), "ABORTED");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Random, StartPastALimit,
    ::testing::Values(
        // 3 dB is a factor of 1.4125.
        LimitedStartCase{"AccelerationWithinTheMargin", [](RandomProgram& p) { p.setup[MaxAcceleration] = 2.8f; },
                  "The level asked (Gref = 2. G-RMS) would pass the system acceleration limit (2.8 G-RMS): the test "
                  "was not started."},
        LimitedStartCase{"AccelerationClear", [](RandomProgram& p) { p.setup[MaxAcceleration] = 2.83f; }, nullptr},
        LimitedStartCase{"Velocity", [](RandomProgram& p) { p.setup[MaxVelocity] = 4; },
                  "The level asked (Vref = 3. IPS-PK) would pass the system velocity limit (4 IPS-PK): the test was "
                  "not started."},
        LimitedStartCase{"DisplacementPassed", [](RandomProgram& p) { p.setup[MaxDisplacement] = 11.9f; },
                  "The level asked (Dref = 40. MILS) would pass the system displacement limit (11.9 MILS): the test "
                  "was not started."},
        LimitedStartCase{"DisplacementAtTheLevelFactor",
                  [](RandomProgram& p) {
                    // A factor of 1.5 is 3.5 dB over the profile, leaving 6.5 dB inside a 10 dB
                    // band, so displacement decides. 60 × 1.4125 = 84.7 passes 80.
                    p.setup[AbortLimitDb] = 10;
                    p.setup[MaxDisplacement] = 80;
                    p.run.LevelFactor = 1.5f;
                  },
                  "The level asked (Dref = 60. MILS) would pass the system displacement limit (80 MILS): the test was "
                  "not started."},
        LimitedStartCase{"MetricAcceleration",
                  [](RandomProgram& p) {
                    p.setup[Units] = kMetricUnits;
                    p.setup[MaxAcceleration] = 25;
                  },
                  "The level asked (Gref = 19.6 M/S^2) would pass the system acceleration limit (25 M/S^2): the "
                  "test was not started."},
        // The trip at 4 codes: the soft start's first drive passes it.
        LimitedStartCase{"OpenLoopTripAtTheDriveFloor", [](RandomProgram& p) { p.setup[OpenLoopTrip] = 99.9f; },
                  "The level asked (Gref = 2. G-RMS) needs a drive past the open-loop trip point (99.9): the test was "
                  "not started."},
        // 1000 codes a unit of level, the trip at 1200 codes.
        LimitedStartCase{"OpenLoopByTheDriveTheShakerTook",
                  [](RandomProgram& p) {
                    // 2 G at 1000 codes a unit of level is 2000 codes, past the 1200 codes this
                    // trip gives.
                    p.run.HeldDrivePerLevel = 1000;
                    p.setup[OpenLoopTrip] = 70;
                  },
                  "The level asked (Gref = 2. G-RMS) needs a drive past the open-loop trip point (70): the test was "
                  "not started."},
        LimitedStartCase{"OpenLoopClear", [](RandomProgram& p) { p.run.HeldDrivePerLevel = 1000; }, nullptr},
        // Each block's level wanders about the level asked: a band under
        // the margin trips over- or under-test on it.
        LimitedStartCase{"AbortBandUnderTheMargin", [](RandomProgram& p) { p.setup[AbortLimitDb] = 2.9f; },
                         "The level asked (Gref = 2. G-RMS) lies less than 3 dB inside the abort limits (2.9 dB): the "
                         "test was not started."},
        LimitedStartCase{"AbortBandAtTheMargin", [](RandomProgram& p) { p.setup[AbortLimitDb] = 3; }, nullptr},
        LimitedStartCase{"LevelFactorNearTheBand",
                         [](RandomProgram& p) {
                           // A factor of 0.8 is 1.94 dB under the profile, which leaves only 2.06
                           // dB inside a 4 dB band.
                           p.setup[AbortLimitDb] = 4;
                           p.run.LevelFactor = 0.8f;
                         },
                         "The level asked (Gref = 1.6 G-RMS) lies less than 3 dB inside the abort limits (4 dB): the "
                         "test was not started."},
        LimitedStartCase{"AbortBandNotJudged", [](RandomProgram& p) { p.setup[AbortLimitDb] = 21; }, nullptr},
        // What the shaker took under a setup since replaced says nothing of
        // the new one.
        LimitedStartCase{"OpenLoopOfASetupReplaced",
                         [](RandomProgram& p) {
                           // Once the setup is applied, the shaker's held drive no longer counts,
                           // so the same trip of 70 lets the test start.
                           p.run.HeldDrivePerLevel = 1000;
                           p.setup[OpenLoopTrip] = 70;
                           ApplyTestSetup(p);
                         },
                         nullptr},
        // Manual control drives 20 codes a unit of the manual level at this
        // sensitivity: 1500 codes at 1000 a unit of level is 3.5 dB over.
        LimitedStartCase{"ManualDriveNearTheBand",
                         [](RandomProgram& p) {
                           // 75 × 20 = 1500 codes, 1.5 units of level, so Gref is 3 G. That is 3.5
                           // dB over, leaving 2.5 dB inside the 6 dB band.
                           p.setup[Ch1Sensitivity] = 250;
                           p.setup[ControlMode] = kManualControl;
                           p.run.HeldDrivePerLevel = 1000;
                           p.run.ManualLevel = 75;
                         },
                         "The level asked (Gref = 3. G-RMS) lies less than 3 dB inside the abort limits (6 dB): the "
                         "test was not started."},
        LimitedStartCase{"ManualDriveUnderTheBand",
                         [](RandomProgram& p) {
                           p.setup[Ch1Sensitivity] = 250;
                           p.setup[ControlMode] = kManualControl;
                           p.run.HeldDrivePerLevel = 1000;
                           // 5 × 20 = 100 codes, a tenth of a unit of level, which is not refused.
                           p.run.ManualLevel = 5;
                         },
                         nullptr},
        // Nothing driven yet under this setup: the abort limits watch.
        LimitedStartCase{"ManualDriveOfNoKnownShaker",
                         [](RandomProgram& p) {
                           // With no held drive per level, the manual drive cannot be turned into
                           // a level, so the start is not refused.
                           p.setup[Ch1Sensitivity] = 250;
                           p.setup[ControlMode] = kManualControl;
                           p.run.HeldDrivePerLevel = 0;
                           p.run.ManualLevel = 75;
                         },
                         nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::random
