/*
 * Checks the captions, gauge and window title that UpdateStatusPanel writes from a program's
 * setup, run and live values, and the titles EditionWindowTitle and SetDealerWindowTitle build
 * from an edition code. Each fixture test starts a settled CoreProgram and sets values directly.
 * It then runs an update, directly or through Show, and reads the labels back, so every value must
 * be set before the update that should show it. The title tests build their own programs, and one
 * drives StartController and a tick to see the start-up title give way to the per-tick one.
 */
#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "shared/core/edition_table.h"

namespace qtx::random {
namespace {

class RandomStatusPanel : public ::testing::Test {
 protected:
  // Every test begins from a settled power-on state, so the expectations below differ from that
  // state only in what each test sets.
  void SetUp() override { c.StartSettled(); }
  // Updates before reading, so the caption reflects whatever was just set; the returned reference
  // points into the window's label state, so a later update changes what it shows.
  const std::string& Show(const char* label) {
    UpdateStatusPanel(c.p);
    return c.Caption(label);
  }
  CoreProgram c;
};

// Nothing is set here: these are the texts that a settled start with default setup writes.
TEST_F(RandomStatusPanel, PowerOnTexts) {
  UpdateStatusPanel(c.p);
  const std::pair<const char*, std::string> expected[] = {
      {names::kLblAbort, " ABORT = 6. DB."},
      {names::kLblPreTest, " PRETEST = -6. DB."},
      {names::kLblFilter, " FILTER = NONE   "},
      {names::kLblLoop, " LOOP # = 0"},
      {names::kLblTest, " Test =  0:00:10:00"},
      {names::kLblTime, " 12:00:00"},
      {names::kLblDate, " 2000-01-01"},
      {names::kLblProfile, " DEFAULT PROFILE"},
      {names::kLblControlMode, " DEMO MODE  "},
      {names::kLblMode, "  MODE "},
      {names::kYAxisUnit, " G^2/Hz"},
      {names::kYAxisUnitSpare, "       "},
      {names::kXAxisNumbers, "1                                      10                                   100                                 1000Hz."},
      {names::kYAxisNumbers[0], "  10. "},
      {names::kYAxisNumbers[2], "      "},
      {names::kYAxisNumbers[9], " 10-4 "},
  };
  // Streaming the label name makes a failing row say which control differs.
  for (const auto& [label, text] : expected) EXPECT_EQ(c.Caption(label), text) << label;
  EXPECT_EQ(c.p.window.gauges[names::kGauge], 70);
  // Stopped: the elapsed-time displays are not written; the label keeps its design caption.
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), "  E.T.=OO:OO:OO");
  EXPECT_EQ(c.Caption(names::kLblFreq), "");
}

// Every filter text is padded to the same width; code 4 and any unlisted code such as 0 both read
// BLACKMAN, without the blank before '='.
TEST_F(RandomStatusPanel, FilterAndTestDuration) {
  const std::pair<float, const char*> filters[] = {
      {1, " FILTER = HAMMING"}, {2, " FILTER = HANNING"}, {3, " FILTER = NONE   "},
      {4, " FILTER= BLACKMAN"}, {0, " FILTER= BLACKMAN"}};
  for (const auto& [type, text] : filters) {
    c.p.setup[WindowType] = type;
    EXPECT_EQ(Show(names::kLblFilter), text) << type;
  }
  // Seconds become days:hours:minutes:seconds, rounded to the nearest second: 90061 = 86400 + 3600
  // + 60 + 1 gives 1:01:01:01, 59.5 rounds up to a minute, and 3599.4 rounds down to 59:59.
  const std::pair<float, const char*> durations[] = {
      {600, " Test =  0:00:10:00"}, {86400, " Test =  1:00:00:00"}, {90061, " Test =  1:01:01:01"},
      {59.5f, " Test =  0:00:01:00"}, {3599.4f, " Test =  0:00:59:59"}};
  for (const auto& [seconds, text] : durations) {
    c.p.setup[TestDuration] = seconds;
    EXPECT_EQ(Show(names::kLblTest), text) << seconds;
  }
}

TEST_F(RandomStatusPanel, ControlModeAbortAndDemo) {
  struct Case {
    float controlMode;
    int abortCode;
    bool demo;
    const char* controlLabel;
    const char* modeLabel;
  };
  // Modes 2 and 3 both read AUTOMATIC. A nonzero abort code puts its abort text in the control
  // label and ABORTED in the mode label. Demo mode takes the control label over either, while the
  // mode label still follows the abort.
  const Case cases[] = {
      {2, 0, 0, "   AUTOMATIC", "  MODE "},      {1, 0, 0, "    MANUAL ", "  MODE "},
      {3, 0, 0, "   AUTOMATIC", "  MODE "},      {2, 7, 0, "   LOW GAIN ", "ABORTED"},
      {1, 2, 0, "   >A LIMIT  ", "ABORTED"},    {2, 7, 1, " DEMO MODE  ", "ABORTED"},
      {1, 0, 1, " DEMO MODE  ", "  MODE "},
  };
  for (const Case& k : cases) {
    c.p.setup[ControlMode] = k.controlMode;
    c.p.run.AbortCode = k.abortCode;
    // Both code and text are set, as an abort would leave them.
    c.p.run.AbortText = AbortTextFor(k.abortCode);
    c.p.run.DemoMode = k.demo;
    EXPECT_EQ(Show(names::kLblControlMode), k.controlLabel) << k.abortCode;
    EXPECT_EQ(c.Caption(names::kLblMode), k.modeLabel);
  }
}

// References are scaled by LevelFactor 2 (Dref 50 to 100, Vref 2 to 4, Gref 5.5 to 11), while
// measured values are shown as read.
TEST_F(RandomStatusPanel, EnglishAndMetricReadouts) {
  LiveReadings& l = c.p.live;
  l.ReferenceDisp = 50;
  l.ReferenceVel = 2;
  l.ProfileRms = 5.5f;
  l.MeasuredDisp = 12.34f;
  l.MeasuredVel = 1.5f;
  l.MeasuredAccel = 1;
  l.ControlValue = 0.25f;
  c.p.run.LevelFactor = 2;
  const std::string profile = "/home/test/profile/QTXFileR.a1";
  // The expected profile captions cut this path at fixed offsets, so its length is pinned first.
  ASSERT_EQ(profile.size(), 30u);
  c.p.run.ProfileName = profile;

  UpdateStatusPanel(c.p);
  const std::pair<const char*, std::string> english[] = {
      {names::kLblDref, " Dref = 100. MILS "},     {names::kLblVref, " Vref = 4. IPS-PK"},
      {names::kLblAref, " Gref = 11. G-RMS "},    {names::kLblDisp, " DISP. = 12.3 MILS "},
      {names::kLblVel, " VEL. = 1.50 IPS-PK"},    {names::kLblAccBottom, " ACC. = 1.00 G-RMS "},
      {names::kLblComp, " RmsCur = .25 Grms"},    {names::kLblAcc, "  1.00"},
      {names::kLblProfile, profile.substr(14)},
  };
  for (const auto& [label, text] : english) EXPECT_EQ(c.Caption(label), text) << label;

  // Unit code 1 converts the same readings: 100 mils to 2.54 mm, 4 in/s to 10.16 cm/s, 11 g to
  // 107.9 m/s^2, and .25 g to 2.45 m/s^2.
  c.p.setup[Units] = 1;
  UpdateStatusPanel(c.p);
  const std::pair<const char*, std::string> metric[] = {
      {names::kLblDref, " Dref = 2.54 MM    "},      {names::kLblVref, " Vref = 10.16 CM/SEC"},
      {names::kLblAref, " Gref = 107.9 M/S^2 "},     {names::kLblDisp, " DISP. = 0.31 MM   "},
      {names::kLblVel, " VEL. = 3.81 CM/SEC"},       {names::kLblAccBottom, " ACC. = 9.81 M/S^2 "},
      {names::kLblComp, " RmsCur = 2.45 M/S^2"},     {names::kLblAcc, "  9.81"},
      {names::kYAxisUnit, "M^2/S^3"},                   {names::kYAxisNumbers[0], " 1000 "},
  };
  for (const auto& [label, text] : metric) EXPECT_EQ(c.Caption(label), text) << label;
  EXPECT_EQ(c.Caption(names::kLblProfile), profile.substr(10));
  // A displacement too small for two places still reads as a number.
  l.MeasuredDisp = 0.1f;
  // 0.1 mils is 0.00254 mm, which rounds to 0.00 at two places.
  EXPECT_EQ(Show(names::kLblDisp), " DISP. = 0.00 MM   ");

  // Any other unit code leaves them as they are.
  c.p.setup[Units] = 2;
  // The acceleration changes but the label keeps the metric 9.81 from the last update, so code 2
  // writes none of these readouts.
  l.MeasuredAccel = 50;
  EXPECT_EQ(Show(names::kLblAcc), "  9.81");
}

// The y axis labels follow YZoom and the units, and the x axis labels follow XZoom.
TEST_F(RandomStatusPanel, AxisNumbersFollowTheZoomCodes) {
  c.p.setup[YZoom] = 2;
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[0]), "  1.0 ");
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[1]), "      ");
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[2]), "  0.1 ");
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[7]), " 10-3 ");

  c.p.setup[Units] = 1;
  c.p.setup[YZoom] = -1;
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[0]), "   10.");
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[9]), " 10-4 ");

  // A zoom of 2.5 matches no column, so the labels keep what the previous update wrote.
  c.p.setup[YZoom] = 2.5f;  // no column: labels stay
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kYAxisNumbers[0]), "   10.");

  c.p.setup[XZoom] = 1;
  // Show runs twice here, and each call updates; the second only supplies the length used to take
  // the last three characters.
  EXPECT_EQ(Show(names::kXAxisNumbers).substr(Show(names::kXAxisNumbers).size() - 3), "500");
  c.p.setup[XZoom] = 0;
  // XZoom 0 ends the axis at 500 just as XZoom 1 does.
  EXPECT_EQ(Show(names::kXAxisNumbers).substr(Show(names::kXAxisNumbers).size() - 3), "500");
}

TEST_F(RandomStatusPanel, GaugeAndCursorHiding) {
  c.p.live.CompDb = 12.5f;
  UpdateStatusPanel(c.p);
  // CompDb 12.5 shows on the gauge as 12.
  EXPECT_EQ(c.p.window.gauges[names::kGauge], 12);

  LabelState& cursor = c.p.window.Label(names::kLblCursor);
  cursor.visible = true;
  // The cursor's shown time is read from the test clock, so advancing that clock ages it.
  c.p.run.CursorShownAt = c.clock.MonotonicSeconds();
  c.clock.Advance(3);
  UpdateStatusPanel(c.p);
  // At exactly 3 seconds the cursor is still shown; 10 ms later the next update hides it.
  EXPECT_TRUE(cursor.visible);
  c.clock.Advance(0.01);
  UpdateStatusPanel(c.p);
  EXPECT_FALSE(cursor.visible);
}

TEST(RandomWindowTitles, TitleByEditionInEveryTickAndAtStartUp) {
  struct Case {
    int code;
    std::string prefix;  // up to the firm's name and the blanks after it
  };
  const std::string p = "QTX-4 DIGITAL RANDOM CONTROLLER";
  // Each prefix is the product text, a pad, the firm's name and the pad after it; the padding
  // differs from one code to another.
  const Case cases[] = {
      {1, p + std::string(9, ' ') + "TAMARIX LABORATORIES" + std::string(13, ' ')},
      {4, p + std::string(12, ' ') + "RUVALO INSTRUMENTS" + std::string(14, ' ')},
      {5, p + std::string(7, ' ') + "OQUIRRA APPARATUS LTD." + std::string(3, ' ')},
      {8, p + std::string(8, ' ') + "SOLMARK PRODUCTS" + std::string(5, ' ')},
      {10, p + " DEMO" + std::string(5, ' ') + "KELBROOK DYNAMICS" + std::string(14, ' ')},
      {12, p + std::string(3, ' ') + "PENDRY ASSOCIATES, INC." + std::string(2, ' ')},
  };
  for (const Case& k : cases) {
    const std::string title = EditionWindowTitle(k.code, kProduct);
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_EQ(title.rfind(k.prefix, 0), 0u) << k.code << ": " << title;
    EXPECT_GT(title.size(), k.prefix.size()) << "a location follows";
  }
  // Codes outside 1 to 12 give no title at all.
  EXPECT_EQ(EditionWindowTitle(0, kProduct), "");
  EXPECT_EQ(EditionWindowTitle(13, kProduct), "");

  CoreProgram c;
  c.StartSettled();
  UpdateStatusPanel(c.p);
  // A settled test program runs as edition 10, so its per-tick title is that edition's.
  EXPECT_EQ(c.p.window.caption, EditionWindowTitle(10, kProduct));

  // The start-up title for codes 2, 3, 6 and 7 pads the firm's name differently from the per-tick
  // title.
  const std::pair<int, std::string> startUp[] = {
      {2, p + "    TAMARIX LABORATORIES    "}, {3, p + "      RUVALO INSTRUMENTS      "},
      {6, p + "   OQUIRRA APPARATUS LTD.   "}, {7, p + "   SOLMARK PRODUCTS   "}};
  for (const auto& [code, prefix] : startUp) {
    c.p.window.caption = "form caption";
    c.p.run.EditionCode = static_cast<std::int16_t>(code);
    SetDealerWindowTitle(c.p);
    EXPECT_EQ(c.p.window.caption.rfind(prefix, 0), 0u) << code;
  }
  // For these codes the start-up step leaves the caption as it was.
  for (const int code : {9, 10, 11, 12, 0, 99}) {
    c.p.window.caption = "form caption";
    c.p.run.EditionCode = static_cast<std::int16_t>(code);
    SetDealerWindowTitle(c.p);
    EXPECT_EQ(c.p.window.caption, "form caption") << code;
  }
  c.p.run.EditionCode = 99;
  // An edition with no title leaves the caption unchanged on status updates too.
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.p.window.caption, "form caption");
}

// The start-up title survives the main window's loading, which happens later
// in StartController, and holds until the first status update.
TEST(RandomWindowTitles, StartControllerShowsTheDealerTitleOfItsEdition) {
  // Edition 11 keeps only the designed caption at start-up.
  const std::pair<std::int16_t, std::string> editions[] = {
      {3, "QTX-4 DIGITAL RANDOM CONTROLLER      RUVALO INSTRUMENTS      "},
      {7, "QTX-4 DIGITAL RANDOM CONTROLLER   SOLMARK PRODUCTS   "},
      {11, "QTX-4 DIGITAL RANDOM CONTROLLER "},
  };
  for (const auto& [edition, title] : editions) {
    CoreProgram c;
    // StartController copies the built edition into EditionCode, as the check below shows.
    c.p.builtEdition = edition;
    StartController(c.p);
    EXPECT_EQ(c.p.run.EditionCode, edition);
    EXPECT_EQ(c.p.window.caption.rfind(title, 0), 0u) << edition << ": " << c.p.window.caption;
    // One tick replaces the start-up title with the edition's per-tick title.
    c.Tick();
    EXPECT_EQ(c.p.window.caption, EditionWindowTitle(edition, kProduct));
  }
}

}  // namespace
}  // namespace qtx::random
