// The limits judged after a full-level pulse, each boundary as one case,
// asserting on the boxes shown and the abort left behind; and the profile
// warnings of the Test Profile view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::shock {
namespace {

struct AbortCase {
  const char* name;
  float mode, units, abortDb;
  std::int16_t drive;
  float accel, vel, disp;
  std::vector<std::string> boxes;
  float code;
};

class ShockAbortLimitTest : public ::testing::TestWithParam<AbortCase> {};

TEST_P(ShockAbortLimitTest, TripsOnTheLimitsOfTheMeasuredPulse) {
  const AbortCase& c = GetParam();
  CoreProgram prog;
  prog.Start();
  prog.UseCard();
  ShockProgram& p = prog.p;
  p.setup[ControlMode] = c.mode;
  p.setup[Units] = c.units;
  p.setup[AbortLimitDb] = c.abortDb;
  // The Test Profile's own warnings belong to the profile check below.
  p.window.Check(names::kViewTest, false);
  p.run.ReferenceAmplitude = 15;
  p.run.PulseLevelFactor = 1;
  p.run.Equalized = 1;
  p.card.DriveLevelCode = c.drive;
  p.live.MeasuredAccel = c.accel;
  p.live.MeasuredVel = c.vel;
  p.live.MeasuredDisp = c.disp;

  CheckAbortLimits(p);
  EXPECT_EQ(prog.dialogs.MessageTexts(), c.boxes);
  EXPECT_EQ(p.run.AbortCode, c.code);
  EXPECT_EQ(p.run.Equalized, c.code > 0 ? 0 : 1);
  if (c.code > 0) {
    EXPECT_EQ(prog.dialogs.LastMessage()->title, " QTX-4 Error Message");
    EXPECT_EQ(p.run.AbortText, c.boxes.back());
    EXPECT_EQ(p.window.Caption(names::kLblStatus), " ABORTED -" + c.boxes.back());
    // Every abort leaves the drive level converter at 0, while the level of
    // the pulse stays what the panel shows (and the export and page repeat).
    const CardCall* last = prog.card.Last("LOADMAX532");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(prog.card.Calls("LOADMAX532")[prog.card.Count("LOADMAX532") - 2].args[3], 0);
    EXPECT_EQ(p.card.DriveLevelCode, c.drive);
    if (c.units == 0) {
      EXPECT_EQ(prog.Caption(names::kLblComp), " DRIVE LEVEL= " + FormatPattern(0.025f * c.drive, "###.0") + " %");
    }
  }
}

// A full-level demand of 15 G; 6 dB makes the band 7.52 to 29.91 G.
INSTANTIATE_TEST_SUITE_P(
    Limits, ShockAbortLimitTest,
    ::testing::Values(
        AbortCase{"inside the band", 0, 0, 6, 150, 15, 20, 100, {}, 0},
        AbortCase{"acceleration at the limit passes", 0, 0, 21, 150, 100, 20, 100, {}, 0},
        AbortCase{"acceleration above the limit", 0, 0, 21, 150, 100.01f, 20, 100, {" A > SYSTEM A LIMIT  "}, 2},
        // The displacement limit is peak to peak: twice the one-sided reading.
        AbortCase{"displacement at the limit passes", 0, 0, 21, 150, 15, 20, 500, {}, 0},
        AbortCase{"displacement above the limit", 0, 0, 21, 150, 15, 20, 500.1f, {" D > SYSTEM D LIMIT  "}, 3},
        AbortCase{"velocity above the limit", 0, 0, 21, 150, 15, 100.1f, 100, {" V > SYSTEM V LIMIT    "}, 4},
        AbortCase{"metric acceleration inside", 0, 1, 21, 150, 10.19f, 20, 100, {}, 0},
        AbortCase{"metric acceleration", 0, 1, 21, 150, 10.2f, 20, 100, {" A > SYSTEM A LIMIT  "}, 2},
        // In cm/s against the limit of 100: 39.3 in/s is 99.8, 39.4 is 100.08.
        AbortCase{"metric velocity inside", 0, 1, 21, 150, 10, 39.3f, 100, {}, 0},
        AbortCase{"metric velocity", 0, 1, 21, 150, 10, 39.4f, 100, {" V > SYSTEM V LIMIT    "}, 4},
        AbortCase{"metric displacement in mm inside", 0, 1, 21, 150, 10, 20, 19600, {}, 0},
        AbortCase{"metric displacement in mm", 0, 1, 21, 150, 10, 20, 19700, {" D > SYSTEM D LIMIT  "}, 3},
        AbortCase{"drive at the open-loop point passes", 0, 0, 6, 3980, 15, 20, 100, {}, 0},
        AbortCase{"drive above the open-loop point", 0, 0, 6, 3981, 15, 20, 100, {" OPEN LOOP"}, 1},
        AbortCase{"open loop also with the band off", 0, 0, 21, 3981, 1, 20, 100, {" OPEN LOOP"}, 1},
        AbortCase{"just inside over-test", 0, 0, 6, 150, 29.9f, 20, 100, {}, 0},
        AbortCase{"over-test", 0, 0, 6, 150, 29.92f, 20, 100, {" OVER-TEST "}, 5},
        AbortCase{"just inside under-test", 0, 0, 6, 150, 7.53f, 20, 100, {}, 0},
        AbortCase{"under-test", 0, 0, 6, 150, 7.52f, 20, 100, {" UNDER-TEST  "}, 6},
        // The under-test's abort clears the drive level on the card: the low-gain
        // test still judges the pulse's own drive and peak.
        AbortCase{"low gain after under-test", 0, 0, 6, 1001, 0.2f, 20, 100, {" UNDER-TEST  ", " LOW GAIN "}, 7},
        AbortCase{"low drive is not low gain", 0, 0, 6, 1000, 0.2f, 20, 100, {" UNDER-TEST  "}, 6},
        AbortCase{"band off above 20 dB", 0, 0, 21, 1001, 0.2f, 20, 100, {}, 0},
        // At exactly 20 dB the band still holds: 15 G / 9.974 = 1.504 G.
        AbortCase{"band still on at 20 dB", 0, 0, 20, 150, 1.5f, 20, 100, {" UNDER-TEST  "}, 6},
        AbortCase{"inside the band at 20 dB", 0, 0, 20, 150, 1.51f, 20, 100, {}, 0},
        AbortCase{"several limits, last code stays", 0, 0, 6, 150, 101, 101, 100,
                  {" A > SYSTEM A LIMIT  ", " V > SYSTEM V LIMIT    ", " OVER-TEST "}, 5},
        AbortCase{"manual control never aborts", 1, 0, 6, 3999, 500, 500, 5000, {}, 0},
        AbortCase{"unknown units skip the system limits", 0, 2, 21, 150, 500, 500, 5000, {}, 0}));

TEST(ShockAbortText, CodesOutsideTheTableLeaveTheText) {
  ShockProgram p;
  p.run.AbortText = " OVER-TEST ";
  p.run.AbortCode = 9;
  AbortWithMessage(p);
  EXPECT_EQ(p.run.AbortText, " OVER-TEST ");
}

struct ProfileCase {
  float units;
  float disp, vel, accel;
  std::vector<std::string> boxes;
};

TEST(ShockProfileLimits, WarnForEachReferencePeakAboveItsLimit) {
  const ProfileCase cases[] = {
      {0, 499, 99, 99, {}},
      {0, 501, 101, 101, {" Test D > System D Limit ", " Test V > System V Limit ", " Test A > System A Limit "}},
      {1, 19700, 39.4f, 10.2f,
       {" Test Displacement > System D Limit ", " Test Velocity > System V Limit ", " Test Acceleration > System A Limit "}},
      {1, 19600, 39.3f, 10.1f, {}},
      {3, 5000, 500, 500, {}},
  };
  for (const ProfileCase& c : cases) {
    CoreProgram prog;
    SetDefaultSetup(prog.p);
    prog.p.setup[Units] = c.units;
    prog.p.live.ReferenceDisp = c.disp;
    prog.p.live.ReferenceVel = c.vel;
    prog.p.live.ReferenceAccel = c.accel;
    CheckProfileLimits(prog.p);
    EXPECT_TRUE(prog.dialogs.MessageTexts().empty()) << "a box inside the redraw that found it";
    prog.p.taken.RunAll(prog.p);
    EXPECT_EQ(prog.dialogs.MessageTexts(), c.boxes) << c.units << " " << c.disp;
  }
}

// Many redraws before the warnings are shown (a window being resized) show
// them once; a redraw after they were shown shows them again.
TEST(ShockProfileLimits, RedrawsShowTheWarningsOnceAfterTheyReturned) {
  CoreProgram prog;
  prog.Start();
  prog.p.setup[MaxAcceleration] = 10;  // the 15 G default pulse exceeds it
  for (int i = 0; i < 5; ++i) RedrawPlot(prog.p);
  EXPECT_TRUE(prog.dialogs.shown.empty());
  prog.p.taken.RunAll(prog.p);
  EXPECT_EQ(prog.dialogs.MessageTexts(), std::vector<std::string>{" Test A > System A Limit "});
  // Redraws while the box is open add none behind it.
  prog.dialogs.whileOpen = [&](const ShownBox&) { RedrawPlot(prog.p); };
  RedrawPlot(prog.p);
  prog.p.taken.RunAll(prog.p);
  EXPECT_EQ(prog.dialogs.MessageTexts().size(), 2u);
  prog.dialogs.whileOpen = nullptr;

  // Resizes one after the other: the first shows them again, the rest not,
  // until another redraw has shown them.
  for (int i = 0; i < 3; ++i) {
    RedrawResizedPlot(prog.p);
    prog.p.taken.RunAll(prog.p);
  }
  EXPECT_EQ(prog.dialogs.MessageTexts().size(), 3u);
  RedrawPlot(prog.p);
  RedrawResizedPlot(prog.p);
  prog.p.taken.RunAll(prog.p);
  EXPECT_EQ(prog.dialogs.MessageTexts().size(), 4u);
  RedrawResizedPlot(prog.p);
  prog.p.taken.RunAll(prog.p);
  EXPECT_EQ(prog.dialogs.MessageTexts().size(), 4u);
}

}  // namespace
}  // namespace qtx::shock
