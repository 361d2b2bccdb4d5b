/*
 * Checks how Test Run commands, given as button, menu-item or image names through HandleCommand,
 * change the random controller's run state and the window marks that show it. Each test builds a
 * CoreProgram, usually settled first, issues commands, advances its clock and ticks the control
 * loop. It then reads RunState, the Ticked and Red marks, the card's recorded calls, the dialogs
 * shown and answered, and the pictures saved or printed. Several tests pre-set fields by hand
 * before a command so that the expectation can only hold if that command itself reset or kept
 * them.
 */
#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "shared/testing/recorded_printer.h"

namespace qtx::random {
namespace {

// One row of the sequence table: the commands are handled in order, then running, fullTest and
// equalize give the expected state and abortCodeAfter the expected abort code.
struct SequenceCase {
  const char* name;
  std::vector<std::string> commands;
  // Written into run.AbortCode before any command, so the rows can show that Start and Restart
  // clear it while Abort keeps it (3 to 0, 2 to 0, but 5 stays 5).
  int abortCodeBefore;
  bool running, fullTest, equalize;
  int abortCodeAfter;
};

// Names each parameter by its case name in gtest output instead of dumping the struct's bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class RunSequence : public ::testing::TestWithParam<SequenceCase> {};

// Each pair shows its state on both the Test Run marks and the run buttons.
TEST_P(RunSequence, MarksButtonsAndAbortCodeFollowTheCommands) {
  const SequenceCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  c.p.run.AbortCode = tc.abortCodeBefore;
  for (const std::string& command : tc.commands) HandleCommand(c.p, command);

  const RunState& r = c.p.run;
  EXPECT_EQ(TestUnderWay(c.p), tc.running);
  // The test clock counts exactly while a test is under way, so Pause and Stop must also stop it.
  EXPECT_EQ(r.TestTime.Counting(), tc.running);
  EXPECT_EQ(AtFullLevel(c.p), tc.fullTest);
  EXPECT_EQ(r.EqualizeOn, tc.equalize);
  EXPECT_EQ(r.AbortCode, tc.abortCodeAfter);

  // Each mark pair is exclusive: one menu item of the pair is ticked and one button red, and the
  // sine image shows only while running.
  EXPECT_EQ(c.Ticked(names::kRunStart), tc.running);
  EXPECT_EQ(c.Ticked(names::kRunStop), !tc.running);
  EXPECT_EQ(c.Red(names::kCmdStart), tc.running);
  EXPECT_EQ(c.Red(names::kCmdStop), !tc.running);
  EXPECT_EQ(c.p.window.images[names::kImgSine], tc.running);

  EXPECT_EQ(c.Ticked(names::kRunFulltest), tc.fullTest);
  EXPECT_EQ(c.Ticked(names::kRunPretest), !tc.fullTest);
  EXPECT_EQ(c.Red(names::kCmdFullTest), tc.fullTest);
  EXPECT_EQ(c.Red(names::kCmdPreTest), !tc.fullTest);

  EXPECT_EQ(c.Ticked(names::kRunEqual), tc.equalize);
  EXPECT_EQ(c.Ticked(names::kRunHold), !tc.equalize);
  EXPECT_EQ(c.Red(names::kCmdEqual), tc.equalize);
  EXPECT_EQ(c.Red(names::kCmdHold), !tc.equalize);
}

// Pause and the Stop button leave full test set while stopping, the Abort image falls back to
// pretest, the Abort menu keeps Hold, and Hold then Equal works with no test running.
INSTANTIATE_TEST_SUITE_P(
    Random, RunSequence,
    ::testing::Values(
        SequenceCase{"PowerOn", {}, 0, false, false, true, 0},
        SequenceCase{"StartButton", {names::kCmdStart}, 0, true, false, true, 0},
        SequenceCase{"StartMenu", {names::kRunStart}, 0, true, false, true, 0},
        SequenceCase{"StartClearsAbortCode", {names::kCmdStart}, 3, true, false, true, 0},
        SequenceCase{"FullButton", {names::kCmdStart, names::kCmdFullTest}, 0, true, true, true, 0},
        SequenceCase{"FullMenuThenPretestMenu", {names::kCmdStart, names::kRunFulltest, names::kRunPretest}, 0, true, false, true, 0},
        SequenceCase{"Hold", {names::kCmdStart, names::kCmdHold}, 0, true, false, false, 0},
        SequenceCase{"HoldThenEqualMenu", {names::kRunHold, names::kRunEqual}, 0, false, false, true, 0},
        SequenceCase{"StopButton", {names::kCmdStart, names::kCmdFullTest, names::kCmdStop}, 0, false, true, true, 0},
        SequenceCase{"StopMenu", {names::kCmdStart, names::kRunStop}, 0, false, false, true, 0},
        SequenceCase{"Pause", {names::kCmdStart, names::kCmdFullTest, names::kRunPause}, 0, false, true, true, 0},
        SequenceCase{"PauseRestart", {names::kCmdStart, names::kRunPause, names::kRunRestart}, 0, true, false, true, 0},
        SequenceCase{"AbortMenuKeepsHold", {names::kCmdStart, names::kCmdFullTest, names::kCmdHold, names::kRunAbort}, 0, false, false, false, 0},
        SequenceCase{"AbortImage", {names::kCmdStart, names::kCmdFullTest, names::kImgAbort}, 0, false, false, true, 0},
        SequenceCase{"AbortKeepsAbortCode", {names::kRunAbort}, 5, false, false, true, 5},
        SequenceCase{"RestartAfterAnAbortClearsItsCode", {names::kRunRestart}, 2, true, false, true, 0},
        SequenceCase{"UnknownNameDoesNothing", {names::kCmdStart, "mnuNoSuchItem"}, 0, true, false, true, 0}));

TEST(RandomRunCommands, AbortResetsLevelsAndDriveAndClearsTheTestClock) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCmdStart);
  c.clock.Advance(30);
  HandleCommand(c.p, names::kRunPause);
  HandleCommand(c.p, names::kRunRestart);
  // Set after the restart by hand, so every expectation below depends on Abort alone.
  c.p.card.DriveLevelCode = 900;
  c.p.run.LevelFactor = 1.4f;
  c.p.run.ManualLevel = 2;
  c.p.live.MeasuredAccel = 3;
  HandleCommand(c.p, names::kRunAbort);
  EXPECT_EQ(c.p.card.DriveLevelCode, 0);
  EXPECT_EQ(c.p.run.LevelFactor, 1);
  EXPECT_EQ(c.p.run.ManualLevel, 1);
  // The 30 s run before the pause is not kept in the banked time.
  EXPECT_EQ(c.p.run.TestTime.Banked(), 0);
  EXPECT_EQ(c.p.live.MeasuredAccel, 0);
  EXPECT_EQ(c.p.run.Run.phase.drive, RunDrive::Stopped);
}

// A new test averages only its own blocks, whatever the last one left.
TEST(RandomRunCommands, StartClearsTheAveragesOfTheTestBefore) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCmdStart);
  c.RunFor(2);
  HandleCommand(c.p, names::kCmdStop);
  // Guards that the first test really averaged blocks, so the zeros below come from the second
  // Start.
  ASSERT_GT(c.p.run.LoopCount, 0);
  HandleCommand(c.p, names::kCmdStart);
  for (int ch = 1; ch <= 4; ++ch) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(ChannelLoopCount(c.p, ch), 0);
    EXPECT_EQ(c.p.signals.ChannelRmsTotal[static_cast<std::size_t>(ch)], 0);
    // Every response line from 2 to 511 of each of the four channels must be empty.
    for (int j = 2; j <= 511; ++j) ASSERT_EQ(c.p.signals.ResponseSum[static_cast<std::size_t>(ch)][static_cast<std::size_t>(j)], 0) << j;
  }
  // The channel 1 magnitude total restarts at 1, not 0.
  EXPECT_EQ(c.p.signals.Ch1MagnitudeTotal, 1);
}

TEST(RandomRunCommands, PretestTargetIsThePretestStepBelowTheProfile) {
  CoreProgram c;
  c.StartSettled();
  c.p.live.ProfileRms = 2;
  c.p.run.LevelFactor = 1.5f;
  c.p.setup[PretestLevelDb] = 20;
  SetPretestMode(c.p);
  // With a 20 dB pretest step the factor is 0.1, so the target is 0.1 x 1.5 x 2 = 0.3; full test
  // drops the step and gives 3.
  EXPECT_FLOAT_EQ(c.p.run.TargetRms, 0.1f * 1.5f * 2);
  HandleCommand(c.p, names::kCmdFullTest);
  EXPECT_FLOAT_EQ(c.p.run.TargetRms, 1.5f * 2);
}

TEST(RandomRunCommands, FullTestAgainAfterTwoBlocksOnlyRaisesTheDriveAgain) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCmdStart);
  c.p.card.DriveLevelCode = 1000;
  HandleCommand(c.p, names::kCmdFullTest);
  // 10^(0.0125 x 6) = 1.18850: a quarter of the pretest step.
  EXPECT_EQ(c.p.card.DriveLevelCode, 1189);
  // Only the first entry into full test clears the averages; the second press below keeps them.
  EXPECT_EQ(c.p.run.LoopCount, 0);  // entering full test clears the averages

  // Marks set by hand so the second press can be seen to leave the averages and the target alone.
  c.p.run.LoopCount = 2;
  c.p.run.TargetRms = 0.77f;
  // Read before the 5 s wait; finding it 5 s larger afterwards shows that the second press did not
  // restart the resume clock.
  const double sinceEntry = SecondsSinceResume(c.p);
  c.clock.Advance(5);
  HandleCommand(c.p, names::kCmdFullTest);
  // 1189 x 1.1885 is 1413.1, so the repeated press only raises the drive by another quarter step.
  EXPECT_EQ(c.p.card.DriveLevelCode, 1413);
  EXPECT_EQ(c.p.run.LoopCount, 2);
  EXPECT_EQ(c.p.run.TargetRms, 0.77f);
  EXPECT_DOUBLE_EQ(SecondsSinceResume(c.p), sinceEntry + 5);
}

TEST(RandomRunCommands, FullTestRaiseSaturatesTheDriveCode) {
  CoreProgram c;
  c.StartSettled();
  c.p.card.DriveLevelCode = 32000;
  c.p.setup[PretestLevelDb] = 40;  // a factor of 3.16
  HandleCommand(c.p, names::kCmdFullTest);
  // 32000 x 3.16 is about 101000, past the 16-bit range, so the code stops at 32767.
  EXPECT_EQ(c.p.card.DriveLevelCode, 32767);
}

TEST(RandomRunCommands, StartDuringSettlingWarnsOnceAndStarts) {
  CoreProgram c;
  // StartController without StartSettled leaves the accelerometer still settling.
  StartController(c.p);
  HandleCommand(c.p, names::kCmdStart);
  ASSERT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{"Please wait for the accelerometer to settle"});
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Accelerometer Settling");
  // The warning does not block the start.
  EXPECT_TRUE(TestUnderWay(c.p));

  // The startup timer's event ends settling: it switches its timer off, and a later Start adds no
  // second warning.
  HandleCommand(c.p, names::kTimerStartupEvent);
  EXPECT_FALSE(c.p.window.timers[names::kTimerStartup].enabled);
  HandleCommand(c.p, names::kCmdStart);
  EXPECT_EQ(c.dialogs.MessageTexts().size(), 1u);
}

struct AutoSaveCase {
  const char* name;
  // The save box's reply; std::nullopt is the reply of a cancelled box.
  std::optional<std::string> answer;
  std::string reportFile;  // empty: nothing saved at the end
};

void PrintTo(const AutoSaveCase& c, std::ostream* os) { *os << c.name; }

class AutoSave : public ::testing::TestWithParam<AutoSaveCase> {};

TEST_P(AutoSave, NameAskedAtStartPictureSavedAtTheEnd) {
  const AutoSaveCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  c.p.setup[Slot::AutoSave] = 1;
  // With a duration of 1, the tick 1.5 s later ends the test.
  c.p.setup[TestDuration] = 1;
  c.dialogs.fileAnswers.push_back(tc.answer);
  HandleCommand(c.p, names::kCmdStart);

  // The name is asked once, at Start, before any tick of the loop.
  ASSERT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  const FileDialogRequest& asked = c.dialogs.shown.front().request;
  EXPECT_EQ(asked.title, " QTX-4 Auto-Save Report");
  EXPECT_EQ(asked.filter, " All Reports (QTXTestR.*)| QTXTestR.*| All Files (*.*)| *.* ");
  EXPECT_EQ(asked.fileName, "QTXTestR.*");
  EXPECT_EQ(c.p.run.ReportFileName, tc.reportFile);

  c.clock.Advance(1.5);
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));  // finished
  if (tc.reportFile.empty()) {
    EXPECT_TRUE(c.picture.saved.empty());
  } else {
    EXPECT_EQ(c.picture.saved, std::vector<std::string>{tc.reportFile});
  }
}

// Only a real chosen name is saved; a cancelled box, an empty answer and the mask text itself all
// leave the report file name empty.
INSTANTIATE_TEST_SUITE_P(Random, AutoSave,
                         ::testing::Values(AutoSaveCase{"Chosen", "/tmp/run1.rpt", "/tmp/run1.rpt"},
                                           AutoSaveCase{"Cancelled", std::nullopt, ""},
                                           AutoSaveCase{"Empty", "", ""},
                                           AutoSaveCase{"MaskItself", "/tmp/QTXTestR.*", ""}));

// The control loop goes on while the operator answers a command's box; a
// test that ran before must not be judged on its old clock meanwhile.
TEST(RandomRunCommands, TicksWhileTheAutoSaveQuestionIsOpenLeaveTheNewTestToStart) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[TestDuration] = 60;
  HandleCommand(c.p, names::kCmdStart);
  c.RunFor(30);
  HandleCommand(c.p, names::kCmdStop);
  // The old test stopped at 30 s of a 60 s duration; judged on its old clock, 30 + 120 s would
  // already look finished.
  c.clock.Advance(120);
  c.p.setup[Slot::AutoSave] = 1;
  int ticksInside = 0;
  // Runs while the save box is open, ticking the loop five times at 0.1 s, as the control loop
  // would while the operator answers.
  c.dialogs.whileOpen = [&](const ShownBox&) {
    for (int i = 0; i < 5; ++i) {
      c.clock.Advance(0.1);
      c.Tick();
      ++ticksInside;
    }
  };
  c.dialogs.fileAnswers.push_back("/tmp/run2.rpt");
  HandleCommand(c.p, names::kCmdStart);
  EXPECT_EQ(ticksInside, 5);
  EXPECT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  c.dialogs.whileOpen = nullptr;
  c.clock.Advance(0.1);
  c.Tick();
  EXPECT_TRUE(TestUnderWay(c.p));
  EXPECT_TRUE(c.Ticked(names::kRunStart));
  // The new test counts from its own start, not from the old test's clock.
  EXPECT_LT(c.p.run.ElapsedSeconds, 1.0f);
  // Nothing is saved, so no tick judged the new test finished on the old time.
  EXPECT_TRUE(c.picture.saved.empty());
}

TEST(RandomRunCommands, FinishedTestIsPausedPrintedAndCanBeRestarted) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[AutoPrint] = 1;
  c.p.setup[TestDuration] = 2;
  HandleCommand(c.p, names::kCmdStart);
  c.clock.Advance(1);
  c.Tick();
  EXPECT_TRUE(TestUnderWay(c.p));
  // At 1 s of a 2 s test nothing has been printed yet.
  EXPECT_EQ(c.reportsPrinted, 0);
  c.clock.Advance(1.5);
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_TRUE(c.Ticked(names::kRunStop));
  EXPECT_EQ(c.reportsPrinted, 1);
  // Finishing clears the banked test time, and the Restart below still starts a test.
  EXPECT_EQ(c.p.run.TestTime.Banked(), 0);

  HandleCommand(c.p, names::kRunRestart);
  EXPECT_TRUE(TestUnderWay(c.p));
}

TEST(RandomRunCommands, FailedAutoSaveOffersRetry) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[Slot::AutoSave] = 1;
  c.p.setup[TestDuration] = 1;
  c.dialogs.fileAnswers.push_back("/nowhere/run.rpt");
  HandleCommand(c.p, names::kCmdStart);
  // Set only after Start, so the name is taken without trouble and the save at the end fails.
  c.picture.saveError = "Path/File access error";
  c.dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
  c.clock.Advance(2);
  c.Tick();
  // Retry gives one more attempt, then Cancel gives up, so there are two attempts in all.
  EXPECT_EQ(c.picture.saved.size(), 2u);  // tried, retried, then given up
  // The error box's title is compared exactly as the program writes it.
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Error #  75 Occured");
  EXPECT_FALSE(TestUnderWay(c.p));
}

TEST(RandomRunCommands, PrintColorPairActsAsOneToggle) {
  CoreProgram c;
  c.StartSettled();
  struct Step {
    const char* click;
    bool colors;
    PrintColor mode;
  };
  // Each click toggles the mode whichever item of the pair is clicked.
  const Step steps[] = {{names::kFileColorsColors, true, PrintColor::kColors},
                        {names::kFileColorsColors, false, PrintColor::kMonochrome},
                        {names::kFileColorsMono, true, PrintColor::kColors},  // a click on the unticked item switches too
                        {names::kFileColorsMono, false, PrintColor::kMonochrome}};
  for (const Step& s : steps) {
    HandleCommand(c.p, s.click);
    EXPECT_EQ(c.Ticked(names::kFileColorsColors), s.colors) << s.click;
    EXPECT_EQ(c.Ticked(names::kFileColorsMono), !s.colors) << s.click;
    EXPECT_EQ(c.p.run.PrintColorMode, s.mode) << s.click;
  }
}

TEST(RandomRunCommands, ExitAnsweredNoLeavesTheTestRunning) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCmdStart);
  c.dialogs.messageAnswers = {MsgAnswer::No};
  HandleCommand(c.p, names::kExit);
  // Exit asks first with a Yes/No box and a Stop icon; No leaves the test running, no quit happens
  // and no port write reaches the card.
  EXPECT_EQ(c.dialogs.LastMessage()->text, "Exit JVQ Program?");
  EXPECT_EQ(c.dialogs.LastMessage()->buttons, MsgButtons::YesNo);
  EXPECT_EQ(c.dialogs.LastMessage()->icon, MsgIcon::Stop);
  EXPECT_TRUE(TestUnderWay(c.p));
  EXPECT_EQ(c.quits, 0);
  EXPECT_EQ(c.card.Count("PORTOUT"), 0u);
}

TEST(RandomRunCommands, ExitAndCloseStopTheTestAndSwitchTheCurrentSourcesOff) {
  // The same checks run once for Exit answered Yes and once for closing the main window.
  for (const bool viaExit : {true, false}) {
    CoreProgram c;
    c.StartSettled();
    c.p.setup[Ch1Current] = 2;
    // Sets the current-source bits from the channel 1 current setting before the test starts, so
    // the shutdown has bits to clear.
    SetInputCurrentBits(c.p);
    HandleCommand(c.p, names::kCmdStart);
    // Clears the start-up calls, so Last finds the shutdown's own port write.
    c.card.ClearCalls();
    if (viaExit) {
      c.dialogs.messageAnswers = {MsgAnswer::Yes};
      HandleCommand(c.p, names::kExit);
      EXPECT_EQ(c.quits, 1);
    } else {
      CloseMainWindow(c.p);
    }
    EXPECT_FALSE(TestUnderWay(c.p));
    EXPECT_EQ(c.p.card.CurrentSourceBits, 0);
    ASSERT_NE(c.card.Last("PORTOUT"), nullptr);
    // The bits are back to 0 and the last port write ends in 0.
    EXPECT_EQ(c.card.Last("PORTOUT")->args, (std::vector<std::int32_t>{25089, 2, 0}));
  }
}

// The printer is left as the program found it at start-up: both ways out
// give back its orientation, closing the window its font size too.
TEST(RandomRunCommands, ExitAndCloseGiveThePrinterBackAsFound) {
  for (const bool viaExit : {true, false}) {
    CoreProgram c;
    RecordedPrinter printer;
    // Connected before StartSettled so that the printer is there when the program finds its state
    // at start-up.
    printer.Connect(c.p.io);
    c.StartSettled();
    if (viaExit) {
      c.dialogs.messageAnswers = {MsgAnswer::Yes};
      HandleCommand(c.p, names::kExit);
    } else {
      CloseMainWindow(c.p);
    }
    // Both ways restore the orientation once; only closing the window also sets a font size of 12.
    EXPECT_EQ(printer.orientationsSet, std::vector<std::int16_t>{2});
    EXPECT_EQ(printer.fontSizesSet, viaExit ? std::vector<float>{} : std::vector<float>{12});
  }
}

TEST(RandomRunCommands, CopyPlotExplainsThenCopiesThePicture) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCopyPlot);
  ASSERT_NE(c.dialogs.LastMessage(), nullptr);
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Copy To Clipboard");
  // rfind at position 0 makes this a prefix check on the explanation's text.
  EXPECT_EQ(c.dialogs.LastMessage()->text.rfind(" This menu command copies the plot", 0), 0u);
  // The picture is copied once, after the explanation.
  EXPECT_EQ(c.picture.clipboardCopies, 1);
}

TEST(RandomRunCommands, PrintReportMenuPrints) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kFilePrint);
  // The Print menu item prints one report straight away.
  EXPECT_EQ(c.reportsPrinted, 1);
}

}  // namespace
}  // namespace qtx::random
