// The status panel's texts from the setup and the readouts, in both unit
// systems, and the menu marks that mirror the setup.
#include <gtest/gtest.h>

#include <cctype>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

// Fixture that starts a fresh program for each test, so every case reads the power-on panel and
// then applies only its own changes.
class ShockPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  CoreProgram prog;
};

// Power-on captions of the started program. The drive-level caption is checked only by its prefix,
// so its number is left free here.
TEST_F(ShockPanelTest, PowerOnTexts) {
  EXPECT_EQ(prog.Caption(names::kLblAbort), " ABORT = 6. DB.");
  EXPECT_EQ(prog.Caption(names::kLblPreTest), " PRETEST = -6. DB.");
  EXPECT_EQ(prog.Caption(names::kLblTestLevel), " LEVEL = 15. G-PK");
  EXPECT_EQ(prog.Caption(names::kLblDuration), " WIDTH = 10. Msec.");
  EXPECT_EQ(prog.Caption(names::kLblShockNo), " SHOCK # = 0");
  EXPECT_EQ(prog.Caption(names::kLblElapsedTime), " POSITIVE POLARITY");
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "  DEMO MODE");
  EXPECT_EQ(prog.Caption(names::kLblMode), " MODE ");
  EXPECT_EQ(prog.Caption(names::kLblProfile), " DEFAULT PROFILE");
  EXPECT_EQ(prog.Caption(names::kLblComp).rfind(" DRIVE LEVEL= ", 0), 0u);
  // The Test Profile view found the reference peaks of the 15 G pulse.
  EXPECT_EQ(prog.Caption(names::kLblAref), " Gref = 15. G-PK  ");
  // The reference velocity and displacement are only required to be positive, not given exact
  // values.
  EXPECT_GT(prog.p.live.ReferenceVel, 0);
  EXPECT_GT(prog.p.live.ReferenceDisp, 0);
  // Only the start of the window caption is compared; what follows the title is not checked here.
  EXPECT_EQ(prog.p.window.caption.rfind("QTX-4 CLASSICAL SHOCK CONTROLLER DEMO     KELBROOK DYNAMICS", 0), 0u);
}

// DRIVE LEVEL is the share of the drive's full swing, 10 V: a code of the
// fine range drives a tenth of the coarse range's.
TEST_F(ShockPanelTest, DriveLevelIsTheShareOfTheFullSwingInEitherRange) {
  // Worked numbers: 150 of 4000 in range 1 is 3.75 %, shown as 3.8. 760 in range 10 counts as 76
  // of 4000, which is 1.9 %. 4000 in range 1 is the full swing, 100.0 %.
  const struct {
    std::int16_t code, range;
    const char* text;
  } cases[] = {{150, 1, " DRIVE LEVEL= 3.8 %"}, {760, 10, " DRIVE LEVEL= 1.9 %"}, {4000, 1, " DRIVE LEVEL= 100.0 %"}};
  for (const auto& c : cases) {
    // The card fields are set directly and only UpdateStatusPanel runs, so this tests the text
    // alone, with no pulse fired.
    prog.p.card.DriveLevelCode = c.code;
    prog.p.card.DriveRange = c.range;
    UpdateStatusPanel(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblComp), c.text) << c.code << " in range " << c.range;
  }
}

// WIDTH keeps the tenth of its pattern: a duration from the Hertz box (12 Hz
// gives 41.67 ms) or a half millisecond shows as the pulse has it.
TEST_F(ShockPanelTest, WidthShowsAFractionalDurationToATenth) {
  // 500/12 is 41.666… ms and shows as 41.7. A half millisecond shows without a leading zero, as
  // ".5".
  const std::pair<float, const char*> cases[] = {
      {12.5f, " WIDTH = 12.5 Msec."}, {500.0f / 12, " WIDTH = 41.7 Msec."}, {0.5f, " WIDTH = .5 Msec."}};
  for (const auto& [ms, text] : cases) {
    prog.p.setup[PulseDuration] = ms;
    UpdateStatusPanel(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblDuration), text) << ms;
  }
}

// One units code, with the label and caption pairs expected under it.
struct UnitsCase {
  float units;
  std::vector<std::pair<const char*, const char*>> captions;
};

TEST_F(ShockPanelTest, ReadoutsInEachUnitSystem) {
  LiveReadings& r = prog.p.live;
  r.ReferenceDisp = 10;
  r.ReferenceVel = 20;
  r.ReferenceAccel = 15;
  r.MeasuredDisp = 12.6f;
  r.MeasuredVel = 19.5f;
  r.MeasuredPeakG = 14.96f;
  prog.p.card.DriveLevelCode = 150;
  // Worked conversions from the readings above. Displacement shows at twice its stored value: 10
  // gives 20 MILS and 12.6 gives 25.2. Metric multiplies inches by 25.4 (20 mils is .51 MM), IPS
  // by 2.54 (19.5 gives 49.53) and G by about 9.807 (15 gives 147.1). In metric the drive caption
  // reads DRIVE, not DRIVE LEVEL.
  const UnitsCase cases[] = {
      {0,
       {{names::kLblDref, " Dref = 20. MILS "},
        {names::kLblVref, " Vref = 20. IPS-PK"},
        {names::kLblAref, " Gref = 15. G-PK  "},
        {names::kLblDisp, " DISP. = 25.2 MILS "},
        {names::kLblVel, " VEL. = 19.50 IPS-PK"},
        {names::kLblAccBottom, " ACC. = 14.96 G-PK  "},
        {names::kLblComp, " DRIVE LEVEL= 3.8 %"},
        {names::kLblAcc, "  15.0"},
        {names::kLblTestLevel, " LEVEL = 15. G-PK"}}},
      {1,
       {{names::kLblDref, " Dref = .51 MM    "},
        {names::kLblVref, " Vref = 50.8 CM/SEC"},
        {names::kLblAref, " Gref = 147.1 M/S^2 "},
        {names::kLblDisp, " DISP. = .64 MM   "},
        {names::kLblVel, " VEL. = 49.53 CM/SEC"},
        {names::kLblAccBottom, " ACC. = 146.71 M/S^2 "},
        {names::kLblComp, " DRIVE = 3.8 %"},
        {names::kLblAcc, "  147"},
        {names::kLblTestLevel, " LEVEL = 15. M/S^2"}}},
  };
  // The same readings are formatted once per units code, English first and metric last. The check
  // after the loop relies on that order.
  for (const UnitsCase& c : cases) {
    prog.p.setup[Units] = c.units;
    UpdateStatusPanel(prog.p);
    for (const auto& [label, text] : c.captions) EXPECT_EQ(prog.Caption(label), text) << label;
  }
  // Another units code leaves the readouts as they were.
  prog.p.setup[Units] = 2;
  // A new velocity under units code 2 must not reach the caption, which keeps the metric text of
  // the last pass.
  r.MeasuredVel = 99;
  UpdateStatusPanel(prog.p);
  EXPECT_EQ(prog.Caption(names::kLblVel), " VEL. = 49.53 CM/SEC");
}

TEST_F(ShockPanelTest, LargeReadoutsChangePatternWithTheirSize) {
  // The pulse count sits right-aligned in a four-character field, and a four-digit count fills it.
  const std::pair<int, const char*> counts[] = {{5, "   5"}, {100, " 100"}, {1000, "1000"}};
  for (const auto& [count, text] : counts) {
    prog.p.run.PulseCount = count;
    UpdateStatusPanel(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblFreq), text) << count;
  }
  // 99.96 is below 100, so it keeps the one-decimal pattern and rounds to 100.0. 100 itself drops
  // the decimal. 0.05 shows as .1, with no leading zero.
  const std::pair<float, const char*> peaks[] = {{99.96f, "  100.0"}, {100, "  100"}, {0.05f, "  .1"}};
  for (const auto& [peak, text] : peaks) {
    prog.p.live.MeasuredPeakG = peak;
    UpdateStatusPanel(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblAcc), text) << peak;
  }
}

// Each step adds one condition and keeps the earlier ones: repetitive, then manual control, then
// remote level, then an abort code. Each caption shows that the later rule wins over those set
// before it.
TEST_F(ShockPanelTest, ModeBoxTakesTheLastRuleThatApplies) {
  ShockProgram& p = prog.p;
  p.run.DemoMode = false;
  p.setup[RepetitionMode] = 2;
  UpdateStatusPanel(p);
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "  REPETITIVE ");
  p.setup[ControlMode] = 1;
  UpdateStatusPanel(p);
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "MANUAL MODE");
  p.run.RemoteLevelOn = true;
  UpdateStatusPanel(p);
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "RemoteControl");
  // With an abort code and text, the mode box shows the abort text and the Mode label shows
  // ABORTED.
  p.run.AbortCode = 5;
  p.run.AbortText = " OVER-TEST ";
  UpdateStatusPanel(p);
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "   OVER-TEST ");
  EXPECT_EQ(prog.Caption(names::kLblMode), "ABORTED");
}

// Marks after a plain Start. Only the items in these two lists are checked; other menu items are
// not.
TEST_F(ShockPanelTest, PowerOnMenuMarks) {
  for (const char* on : {names::kTestControlAuto, names::kShockShapeHalfsine, names::kShockPolarityPos, names::kShockRepSingle,
                         names::kShockSample512, names::kUnitsEnglish, names::kViewAcc, names::kViewVel, names::kViewDisp,
                         names::kShockCompAuto, names::kViewPlotBlack, names::kTestComp1, names::kTestDemo, names::kViewTest}) {
    EXPECT_TRUE(prog.Ticked(on)) << on;
  }
  for (const char* off : {names::kTestControlManual, names::kInputsCh1Current, names::kInputsRemote, names::kInputsDllControl,
                          names::kTestAutoPrint, names::kTestAutoSave, names::kRunEqual, names::kRunPretest, names::kRunStart,
                          names::kShockShapeCustom, names::kViewCh1}) {
    EXPECT_FALSE(prog.Ticked(off)) << off;
  }
}

// Setup codes are changed before a run starts. The run is then ended by the profile-opened path
// and the profile is applied. Each group's mark follows the setup: polarity 2 marks Negative,
// background 1 marks White, sample rate 1 marks 128, and compensation 2.5 leaves Comp1 ticked.
TEST_F(ShockPanelTest, MarksFollowAnOpenedSetupAndUnknownCodesLeaveTheirGroup) {
  ShockProgram& p = prog.p;
  p.setup[PulseShape] = kCustomShape;
  p.setup[PulsePolarity] = 2;
  p.setup[PlotBackground] = 1;
  p.setup[LoadCompensation] = 2.5f;
  p.setup[SampleRate] = 1;
  // A run is started here so the test can show that applying the profile leaves neither the Start
  // mark nor the red Start button.
  StartTest(p);
  // Open Profile's road ends the run before the profile is applied.
  EndRunFor(p, RunEnd::ProfileOpened);
  ApplyOpenedProfile(p);
  EXPECT_TRUE(prog.Ticked(names::kShockShapeCustom));
  EXPECT_FALSE(prog.Ticked(names::kShockShapeHalfsine));
  EXPECT_TRUE(prog.Ticked(names::kShockPolarityNeg));
  EXPECT_FALSE(prog.Ticked(names::kShockPolarityPos));
  EXPECT_TRUE(prog.Ticked(names::kViewPlotWhite));
  EXPECT_TRUE(prog.Ticked(names::kTestComp1));
  EXPECT_TRUE(prog.Ticked(names::kShockSample128));
  EXPECT_FALSE(prog.Ticked(names::kShockSample512));
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
  EXPECT_FALSE(prog.Red(names::kCmdStart));
}

// The window is shown with the start-up title of its edition, which the
// main window's loading keeps; the first status update then names the
// edition's firm and town.
TEST(ShockWindowTitles, StartControllerShowsTheDealerTitleOfItsEdition) {
  // Each edition code, paired with the start of the title expected at the moment the main window
  // is first shown.
  const std::pair<std::int16_t, std::string> editions[] = {
      {3, "QTX-4 CLASSICAL SHOCK CONTROLLER      RUVALO INSTRUMENTS      "},
      {7, "QTX-4 CLASSICAL SHOCK CONTROLLER   SOLMARK PRODUCTS   "},
      {11, "  QTX-4 CLASSICAL SHOCK CONTROLLER"},
  };
  for (const auto& [edition, title] : editions) {
    // A fresh program for each edition, not started through Start(), so StartController runs with
    // the edition already set.
    CoreProgram c;
    c.p.builtEdition = edition;
    std::string shown;
    // The hook copies the caption when the main window is shown, before the first status update
    // replaces it.
    c.p.io.showMainWindow = [&] { shown = c.p.window.caption; };
    StartController(c.p);
    EXPECT_EQ(c.p.run.EditionCode, edition);
    EXPECT_EQ(c.p.setup[EditionCodeCopy], edition);
    EXPECT_EQ(shown.rfind(title, 0), 0u) << edition << ": " << shown;
    // After start, the caption equals what EditionWindowTitle builds from the edition and the base
    // title.
    EXPECT_EQ(c.p.window.caption, EditionWindowTitle(edition, "QTX-4 CLASSICAL SHOCK CONTROLLER"));
  }
}

// The built edition is the maker's own: key W's Origin box names the town
// that ends the window caption.
TEST(ShockWindowTitles, OriginBoxNamesTheTownOfTheCaption) {
  CoreProgram c;
  c.Start();
  HandleKeyCommand(c.p, 'W');
  const ShownBox* box = c.dialogs.LastMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "Origin");
  const std::string& caption = c.p.window.caption;
  // The town ends the caption, after its run of blanks.
  const std::string town = caption.substr(caption.rfind("  ") + 2);
  ASSERT_FALSE(town.empty()) << caption;
  std::string text = box->text;
  // Upper-cased so the box text can be compared with the upper-case caption, whatever case the box
  // uses.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(text.starts_with("THIS PRODUCT WAS DESIGNED AND MANUFACTURED BY TAVRIN OSKEL, INC, ")) << box->text;
  EXPECT_TRUE(text.ends_with(", " + town + ".")) << box->text << " / " << caption;
}

}  // namespace
}  // namespace qtx::shock
