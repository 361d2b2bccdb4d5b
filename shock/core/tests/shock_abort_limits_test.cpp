// The limits judged after a full-level pulse, each boundary as one case,
// asserting on the boxes shown and the abort left behind; and the profile
// warnings of the Test Profile view.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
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
  std::vector<std::string> boxes;  // each box's first line, the abort's text
  int code;
  float demand = 15;  // G at full level
};

// The abort's own text, the first line of its box.
std::vector<std::string> FirstLines(const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (const std::string& t : texts) lines.push_back(t.substr(0, t.find('\r')));
  return lines;
}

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
  ShowView(p, names::kViewTest, false);
  p.run.ReferenceAmplitude = c.demand;
  p.run.PulseLevelFactor = 1;
  p.run.Equalized = true;
  p.card.DriveLevelCode = c.drive;
  p.live.MeasuredAccel = c.accel;
  p.live.MeasuredVel = c.vel;
  p.live.MeasuredDisp = c.disp;

  CheckAbortLimits(p);
  EXPECT_EQ(FirstLines(prog.dialogs.MessageTexts()), c.boxes);
  EXPECT_EQ(p.run.AbortCode, c.code);
  EXPECT_EQ(p.run.Equalized, c.code <= 0);
  if (c.code > 0) {
    // One missing abort fails this case alone, not the whole binary.
    ASSERT_NE(prog.dialogs.LastMessage(), nullptr);
    EXPECT_EQ(prog.dialogs.LastMessage()->title, " QTX-4 Error Message");
    EXPECT_EQ(p.run.AbortText, c.boxes.back());
    EXPECT_TRUE(p.window.Caption(names::kLblStatus).starts_with(" ABORTED -" + c.boxes.back()));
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
        // A demand of 0.3 G, 6 dB: the band 0.15 to 0.6 G holds both peaks;
        // the low-gain point is 0.25 G.
        AbortCase{"just above the low-gain point", 0, 0, 6, 1001, 0.26f, 20, 100, {}, 0, 0.3f},
        AbortCase{"just below the low-gain point", 0, 0, 6, 1001, 0.24f, 20, 100, {" LOW GAIN "}, 7, 0.3f},
        AbortCase{"band off above 20 dB", 0, 0, 21, 1001, 0.2f, 20, 100, {}, 0},
        // At exactly 20 dB the band still holds: 15 G / 9.974 = 1.504 G.
        AbortCase{"band still on at 20 dB", 0, 0, 20, 150, 1.5f, 20, 100, {" UNDER-TEST  "}, 6},
        AbortCase{"inside the band at 20 dB", 0, 0, 20, 150, 1.51f, 20, 100, {}, 0},
        AbortCase{"several limits, last code stays", 0, 0, 6, 150, 101, 101, 100,
                  {" A > SYSTEM A LIMIT  ", " V > SYSTEM V LIMIT    ", " OVER-TEST "}, 5},
        AbortCase{"manual control never aborts", 1, 0, 6, 3999, 500, 500, 5000, {}, 0},
        AbortCase{"unknown units skip the system limits", 0, 2, 21, 150, 500, 500, 5000, {}, 0}));

// A trace peak exactly on an edge of the band passes, as a value on a
// system limit does; the next float beyond it aborts. The edges as the band
// is worked out: the demand times and over exp(0.115 x dB).
TEST(ShockAbortBand, APeakOnItsEdgePasses) {
  for (const float db : {1.0f, 6.0f, 20.0f}) {
    const float f = std::exp(static_cast<float>(kNepersPerDb) * db);
    const float high = f * 15, low = 15 / f;
    const struct {
      float accel;
      int code;
    } cases[] = {{high, 0}, {std::nextafter(high, 1e9f), 5}, {low, 0}, {std::nextafter(low, 0.0f), 6}};
    for (const auto& c : cases) {
      CoreProgram prog;
      prog.Start();
      ShockProgram& p = prog.p;
      p.setup[AbortLimitDb] = db;
      p.setup[MaxAcceleration] = 1000;  // 20 dB over 15 G is above the power-on 100 G
      ShowView(p, names::kViewTest, false);
      p.run.ReferenceAmplitude = 15;
      p.run.PulseLevelFactor = 1;
      p.card.DriveLevelCode = 150;
      p.live.MeasuredAccel = c.accel;
      p.live.MeasuredVel = 20;
      p.live.MeasuredDisp = 100;
      CheckAbortLimits(p);
      EXPECT_EQ(p.run.AbortCode, c.code) << db << " dB, peak " << c.accel << " in " << low << " to " << high;
    }
  }
}

// The box and the status line give the value the abort judged (the Ch#1
// trace, not the panel's ACC. reading) and the bound it crossed, in the
// units the panel shows: the box a line each under the abort's text, the
// status line all on one.
struct JudgementCase {
  const char* name;
  float units, abortDb;
  float accel, vel, disp;
  std::string abort, judged, bound;
};

std::ostream& operator<<(std::ostream& os, const JudgementCase& c) { return os << c.name; }

class ShockAbortJudgementTest : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(ShockAbortJudgementTest, MessageGivesTheJudgedValueAndItsBound) {
  const JudgementCase& c = GetParam();
  CoreProgram prog;
  prog.Start();
  ShockProgram& p = prog.p;
  p.setup[Units] = c.units;
  p.setup[AbortLimitDb] = c.abortDb;
  ShowView(p, names::kViewTest, false);
  p.run.ReferenceAmplitude = 15;
  p.run.PulseLevelFactor = 1;
  p.card.DriveLevelCode = 150;
  p.live.MeasuredAccel = c.accel;
  p.live.MeasuredVel = c.vel;
  p.live.MeasuredDisp = c.disp;
  p.live.MeasuredPeakG = 2 * c.accel;  // the panel's reading is not what is judged
  CheckAbortLimits(p);
  ASSERT_NE(prog.dialogs.LastMessage(), nullptr);
  EXPECT_EQ(prog.dialogs.LastMessage()->text, c.abort + "\r\n\r\n" + c.judged + "\r\n" + c.bound);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED -" + c.abort + c.judged + "," + c.bound);
}

// 15 G at 1 dB: the band is 13.37 to 16.83 G.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShockAbortJudgementTest,
    ::testing::Values(
        JudgementCase{"under-test", 0, 1, 12.24f, 20, 100, " UNDER-TEST  ", " TRACE PEAK = 12.24 G-PK",
                      " BAND = 13.37 TO 16.83 G-PK"},
        JudgementCase{"over-test", 0, 1, 17, 20, 100, " OVER-TEST ", " TRACE PEAK = 17.00 G-PK",
                      " BAND = 13.37 TO 16.83 G-PK"},
        // Metric: the same band in m/s^2 (x 9.807).
        JudgementCase{"metric under-test", 1, 1, 12.24f, 20, 100, " UNDER-TEST  ", " TRACE PEAK = 120.04 M/S^2",
                      " BAND = 131.12 TO 165.03 M/S^2"},
        JudgementCase{"acceleration limit", 0, 21, 100.5f, 20, 100, " A > SYSTEM A LIMIT  ",
                      " TRACE PEAK = 100.50 G-PK", " LIMIT = 100.00 G-PK"},
        // The displacement limit is peak to peak.
        JudgementCase{"displacement limit", 0, 21, 15, 20, 510, " D > SYSTEM D LIMIT  ",
                      " TRACE DISP. = 1020.0 MILS P-P", " LIMIT = 1000.0 MILS P-P"},
        JudgementCase{"metric velocity limit", 1, 21, 10, 40, 100, " V > SYSTEM V LIMIT    ",
                      " TRACE VEL. = 101.60 CM/SEC", " LIMIT = 100.00 CM/SEC"}),
    [](const ::testing::TestParamInfo<JudgementCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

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
