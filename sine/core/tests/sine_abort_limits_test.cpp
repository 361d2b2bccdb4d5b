/*
 * Checks CheckAbortLimits against one program that is driving the servo and sweeping in card mode,
 * with every reading set inside its limit. Each LimitCase moves one reading or setup value just
 * inside or just beyond a boundary, runs the check once and compares the abort code it leaves (0
 * for none). When a limit fires, the check must show exactly one untitled box with
 * AbortTextFor(code), switch the servo and sweep off and write the drive at 0.0001. The separate
 * tests cover a standing abort code, the low-gain trip floor and the code-to-text table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

// One row of the table. `set` runs after SetUp, so it only has to change what differs from the
// in-limit baseline.
struct LimitCase {
  const char* name;
  std::function<void(CoreProgram&)> set;
  int code;  // 0: no abort
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Servo on and sweeping at 1000 Hz (row 5, 100 g, 6 dB: T = e^0.69 = 1.9937), card mode,
// readings comfortably inside every limit.
class SineAbortLimit : public ::testing::TestWithParam<LimitCase> {
 protected:
  // The readings are written after StartServo and RunSweep, so the check sees these values and not
  // any left by the start. ClearCalls drops the start's card writes, so Last("LOADMAX532") in a
  // test can only come from the check.
  void SetUp() override {
    c.Start();
    c.p.run.DemoMode = false;
    StartServo(c.p);
    RunSweep(c.p);
    c.card.ClearCalls();
    c.p.run.DriveFrequency = 1000;
    c.p.run.ReferenceLevel = 100;
    c.p.run.DriveLevel = 0.1f;
    c.p.live.CompDb = 20.01f;
    c.p.live.ControlValue = 100;
    c.p.live.MeasuredDisp = 10;
    c.p.live.MeasuredVel = 1;
  }
  CoreProgram c;
};

// Each case calls the check once. The message list must then hold exactly that abort's text, which
// rules out one box per limit crossed.
TEST_P(SineAbortLimit, FiresJustBeyondItsBoundaryAndDropsTheDrive) {
  const LimitCase& tc = GetParam();
  tc.set(c);
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.run.AbortCode, tc.code);
  if (tc.code == 0) {
    EXPECT_TRUE(c.dialogs.shown.empty());
    EXPECT_TRUE(c.p.run.ServoOn());
    EXPECT_TRUE(c.p.run.SweepRunning());
    return;
  }
  ASSERT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{AbortTextFor(tc.code)}) << "one box per check";
  EXPECT_EQ(c.dialogs.LastMessage()->title, "");
  EXPECT_FALSE(c.p.run.ServoOn());
  EXPECT_FALSE(c.p.run.SweepRunning());
  ASSERT_NE(c.card.Last("LOADMAX532"), nullptr);
  // These are the same range and code (40, 41) that DriveAmplitudeCode gives for 0.0001 in the
  // card test.
  EXPECT_EQ(c.card.Last("LOADMAX532")->args, (std::vector<std::int32_t>{25089, 2, 40, 41})) << "drive 0.0001";
}

// The over-test cases use the baseline band of 100 × 1.9937 = 199.37, so 199.3 stays inside and
// 199.4 fires code 5. The under-test band is 100 / 1.9937 = 50.16, so 50 fires once the grace
// (between 30 and 30.1 s) has passed, and 50.2 does not. The metric displacement pair straddles 25
// mm = 984.25 mils.
INSTANTIATE_TEST_SUITE_P(
    Sine, SineAbortLimit,
    ::testing::Values(
        LimitCase{"OpenLoopAtTrip", [](CoreProgram& c) { c.p.live.CompDb = 0.5f; }, 0},
        LimitCase{"OpenLoopBelowTrip", [](CoreProgram& c) { c.p.live.CompDb = 0.4f; }, 1},
        LimitCase{"OpenLoopKeepsItsCauseOverAnOverTest",
                  [](CoreProgram& c) { c.p.live.CompDb = 0.4f; c.p.live.ControlValue = 150; }, 1},
        LimitCase{"AccelAtLimit", [](CoreProgram& c) { c.p.run.ReferenceLevel = 150; c.p.live.ControlValue = 200; }, 0},
        LimitCase{"AccelAboveLimit", [](CoreProgram& c) { c.p.run.ReferenceLevel = 150; c.p.live.ControlValue = 201; }, 7},
        // A limit below 1 G (metric 5 m/s^2 switched to English) still acts.
        LimitCase{"AccelLimitOneActs",
                  [](CoreProgram& c) { c.p.setup[MaxAcceleration] = 1; c.p.run.ReferenceLevel = 1; c.p.live.ControlValue = 1.01f; }, 7},
        LimitCase{"AccelLimitBelowOneActs",
                  [](CoreProgram& c) { c.p.setup[MaxAcceleration] = 0.51f; c.p.run.ReferenceLevel = 0.5f; c.p.live.ControlValue = 0.52f; }, 7},
        LimitCase{"DispAtLimit", [](CoreProgram& c) { c.p.live.MeasuredDisp = 1000; }, 0},
        LimitCase{"DispAboveLimit", [](CoreProgram& c) { c.p.live.MeasuredDisp = 1000.1f; }, 2},
        LimitCase{"MetricDisp25mm",
                  [](CoreProgram& c) { c.p.setup[Units] = 1; c.p.setup[MaxAcceleration] = 2000; c.p.setup[MaxDisplacement] = 25; c.p.live.MeasuredDisp = 1000; }, 2},
        LimitCase{"MetricDispJustInside",
                  [](CoreProgram& c) { c.p.setup[Units] = 1; c.p.setup[MaxAcceleration] = 2000; c.p.setup[MaxDisplacement] = 25; c.p.live.MeasuredDisp = 984; }, 0},
        LimitCase{"MetricDispJustAbove",
                  [](CoreProgram& c) { c.p.setup[Units] = 1; c.p.setup[MaxAcceleration] = 2000; c.p.setup[MaxDisplacement] = 25; c.p.live.MeasuredDisp = 985; }, 2},
        LimitCase{"VelAtLimit", [](CoreProgram& c) { c.p.live.MeasuredVel = 100; }, 0},
        LimitCase{"VelAboveLimit", [](CoreProgram& c) { c.p.live.MeasuredVel = 100.01f; }, 3},
        LimitCase{"MetricVelInside", [](CoreProgram& c) { c.p.setup[Units] = 1; c.p.setup[MaxAcceleration] = 2000; c.p.live.MeasuredVel = 39.3f; }, 0},
        LimitCase{"OtherUnitsSkipSystemLimits", [](CoreProgram& c) { c.p.setup[Units] = 2; c.p.live.MeasuredVel = 1000; }, 0},
        LimitCase{"OverTestInside", [](CoreProgram& c) { c.p.live.ControlValue = 199.3f; }, 0},
        LimitCase{"OverTest", [](CoreProgram& c) { c.p.live.ControlValue = 199.4f; }, 5},
        LimitCase{"UnderTestInGrace", [](CoreProgram& c) { c.clock.Advance(30); c.p.live.ControlValue = 50; }, 0},
        LimitCase{"UnderTestAfterGrace", [](CoreProgram& c) { c.clock.Advance(30.1); c.p.live.ControlValue = 50; }, 4},
        LimitCase{"UnderTestGraceSpansMidnight",
                  [](CoreProgram& c) { c.clock.SetTimeOfDay(23, 59, 59); StartServo(c.p); c.card.ClearCalls();
                                           // The servo restarts at 23:59:59, and 20 s later the
                                           // clock has passed midnight. The under-test grace must
                                           // still count those 20 s as inside it, so 50 raises
                                           // nothing.
                                           c.clock.Advance(20); c.p.live.ControlValue = 50; }, 0},
        LimitCase{"UnderTestInsideBand", [](CoreProgram& c) { c.clock.Advance(31); c.p.live.ControlValue = 50.2f; }, 0},
        LimitCase{"ManualSkipsTheBands", [](CoreProgram& c) { c.p.setup[ControlMode] = 1; c.p.live.ControlValue = 199.9f; }, 0},
        // At a breakpoint the segment that starts there sets the band:
        // row 3 (from 44.3 Hz, 1 dB: T = 1.122), not row 2 (6 dB).
        LimitCase{"ToleranceRowAtABreakpoint",
                  [](CoreProgram& c) { c.p.setup.Profile[3].AbortDb = 1; c.p.run.DriveFrequency = 44.3f;
                                           // Row 3's 1 dB band at 10 gives 10 × 1.122 = 11.22, so
                                           // 11.3 is beyond it.
                                           c.p.run.ReferenceLevel = 10; c.p.live.ControlValue = 11.3f; }, 5},
        LimitCase{"ToleranceRowJustBelowABreakpoint",
                  [](CoreProgram& c) { c.p.setup.Profile[3].AbortDb = 1; c.p.run.DriveFrequency = 44.29f;
                                           // Just below the breakpoint, row 2's 6 dB band gives
                                           // 19.94, so the same 11.3 is inside.
                                           c.p.run.ReferenceLevel = 10; c.p.live.ControlValue = 11.3f; }, 0},
        // A gap row (level 0) has no band of its own: its segment takes the
        // band beyond the profile (row 32, 6 dB), not its own -1 dB.
        LimitCase{"GapRowTakesTheBandBeyondTheProfile",
                  [](CoreProgram& c) { c.p.setup.Profile[2].Level = 0; c.p.setup.Profile[2].AbortDb = -1;
                                           c.p.run.DriveFrequency = 30; c.p.run.ReferenceLevel = 10;
                                           // The band beyond the profile (6 dB) reaches 19.94 at
                                           // 10, so 11.3 passes. The gap row's own -1 dB would
                                           // have made 11.3 fire.
                                           c.p.live.ControlValue = 11.3f; }, 0},
        LimitCase{"GapRowJudgedByTheBandBeyondTheProfile",
                  [](CoreProgram& c) { c.p.setup.Profile[2].Level = 0; c.p.setup.Profile[32].AbortDb = 1;
                                           c.p.run.DriveFrequency = 30; c.p.run.ReferenceLevel = 10;
                                           // With row 32 at 1 dB the band is 11.22, so 11.3 fires
                                           // over-test on the gap row's segment.
                                           c.p.live.ControlValue = 11.3f; }, 5},
        LimitCase{"RowBeyondTheProfile",
                  [](CoreProgram& c) { c.p.setup.Profile[32].AbortDb = 1; c.p.run.DriveFrequency = 6000; c.p.live.ControlValue = 113; }, 5},
        LimitCase{"LowGain", [](CoreProgram& c) { c.p.live.CompDb = 19.9f; c.p.run.ReferenceLevel = 0.2f; c.p.live.ControlValue = 0.24f; }, 6},
        LimitCase{"LowGainEnoughResponse", [](CoreProgram& c) { c.p.live.CompDb = 19.9f; c.p.run.ReferenceLevel = 0.25f; c.p.live.ControlValue = 0.25f; }, 0}));

// CompDb 0 would be far below the open-loop trip, yet the standing code 3 must stay and no box may
// appear.
TEST(SineAbortLimits, NothingIsCheckedWhileAnAbortCodeStands) {
  CoreProgram c;
  c.Start();
  c.p.run.AbortCode = 3;
  c.p.live.CompDb = 0;
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.run.AbortCode, 3);
  EXPECT_TRUE(c.dialogs.shown.empty());
}

// A LowGainTrip of 0.5 is replaced by 20 during the check. The readings (control equal to
// reference, CompDb 30) sit inside the other limits.
TEST(SineAbortLimits, TinyLowGainTripIsReplacedByTwenty) {
  CoreProgram c;
  c.Start();
  c.p.run.ReferenceLevel = 1;
  c.p.live.ControlValue = 1;
  c.p.live.CompDb = 30;
  c.p.setup[LowGainTrip] = 0.5f;
  CheckAbortLimits(c.p);
  EXPECT_EQ(c.p.setup[LowGainTrip], 20);
}

// Codes 7, 8 and -1 all map to the same acceleration-limit text. Each text keeps its own leading
// and trailing spaces.
TEST(SineAbortLimits, AbortTextTable) {
  const std::pair<int, const char*> texts[] = {{1, " OPEN LOOP"},   {2, " >D LIMIT  "}, {3, " >V LIMIT  "},
                                                 {4, " UNDER-TEST "}, {5, " OVER-TEST "}, {6, " LOW GAIN  "},
                                                 {7, " >A LIMIT "},   {8, " >A LIMIT "},  {-1, " >A LIMIT "}};
  for (const auto& [code, text] : texts) EXPECT_EQ(AbortTextFor(code), text) << code;
}

}  // namespace
}  // namespace qtx::sine
