#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"

namespace qtx::random {
namespace {

struct SequenceCase {
  const char* name;
  std::vector<std::string> commands;
  float abortCodeBefore;
  bool running, fullTest, equalize;
  float abortCodeAfter;
};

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
  EXPECT_EQ(r.Running, tc.running ? 1.0f : 0.0f);
  EXPECT_EQ(r.TimingOn, tc.running ? 1.0f : 0.0f);
  EXPECT_EQ(r.FullTest, tc.fullTest ? 1.0f : 0.0f);
  EXPECT_EQ(r.EqualizeOn, tc.equalize ? 1.0f : 0.0f);
  EXPECT_EQ(r.AbortCode, tc.abortCodeAfter);

  EXPECT_EQ(c.Ticked("mnuRunStart"), tc.running);
  EXPECT_EQ(c.Ticked("mnuRunStop"), !tc.running);
  EXPECT_EQ(c.Red("cmdStart"), tc.running);
  EXPECT_EQ(c.Red("cmdStop"), !tc.running);
  EXPECT_EQ(c.p.window.images["imgSine"], tc.running);

  EXPECT_EQ(c.Ticked("mnuRunFulltest"), tc.fullTest);
  EXPECT_EQ(c.Ticked("mnuRunPretest"), !tc.fullTest);
  EXPECT_EQ(c.Red("cmdFullTest"), tc.fullTest);
  EXPECT_EQ(c.Red("cmdPreTest"), !tc.fullTest);

  EXPECT_EQ(c.Ticked("mnuRunEqual"), tc.equalize);
  EXPECT_EQ(c.Ticked("mnuRunHold"), !tc.equalize);
  EXPECT_EQ(c.Red("cmdEqual"), tc.equalize);
  EXPECT_EQ(c.Red("cmdHold"), !tc.equalize);
}

INSTANTIATE_TEST_SUITE_P(
    Random, RunSequence,
    ::testing::Values(
        SequenceCase{"PowerOn", {}, 0, false, false, true, 0},
        SequenceCase{"StartButton", {"cmdStart"}, 0, true, false, true, 0},
        SequenceCase{"StartMenu", {"mnuRunStart"}, 0, true, false, true, 0},
        SequenceCase{"StartClearsAbortCode", {"cmdStart"}, 3, true, false, true, 0},
        SequenceCase{"FullButton", {"cmdStart", "cmdFullTest"}, 0, true, true, true, 0},
        SequenceCase{"FullMenuThenPretestMenu", {"cmdStart", "mnuRunFulltest", "mnuRunPretest"}, 0, true, false, true, 0},
        SequenceCase{"Hold", {"cmdStart", "cmdHold"}, 0, true, false, false, 0},
        SequenceCase{"HoldThenEqualMenu", {"mnuRunHold", "mnuRunEqual"}, 0, false, false, true, 0},
        SequenceCase{"StopButton", {"cmdStart", "cmdFullTest", "cmdStop"}, 0, false, true, true, 0},
        SequenceCase{"StopMenu", {"cmdStart", "mnuRunStop"}, 0, false, false, true, 0},
        SequenceCase{"Pause", {"cmdStart", "cmdFullTest", "mnuRunPause"}, 0, false, true, true, 0},
        SequenceCase{"PauseRestart", {"cmdStart", "mnuRunPause", "mnuRunRestart"}, 0, true, false, true, 0},
        SequenceCase{"AbortMenuKeepsHold", {"cmdStart", "cmdFullTest", "cmdHold", "mnuRunAbort"}, 0, false, false, false, 0},
        SequenceCase{"AbortImage", {"cmdStart", "cmdFullTest", "Image3"}, 0, false, false, true, 0},
        SequenceCase{"AbortKeepsAbortCode", {"mnuRunAbort"}, 5, false, false, true, 5},
        SequenceCase{"RestartKeepsAbortCode", {"mnuRunRestart"}, 2, true, false, true, 2},
        SequenceCase{"UnknownNameDoesNothing", {"cmdStart", "mnuNoSuchItem"}, 0, true, false, true, 0}));

TEST(RandomRunCommands, AbortResetsLevelsAndDriveAndClearsTheTestClock) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, "cmdStart");
  c.clock.Advance(30);
  HandleCommand(c.p, "mnuRunPause");
  HandleCommand(c.p, "mnuRunRestart");
  c.p.card.DriveLevelCode = 900;
  c.p.run.LevelFactor = 1.4f;
  c.p.run.ManualLevel = 2;
  c.p.live.MeasuredAccel = 3;
  HandleCommand(c.p, "mnuRunAbort");
  EXPECT_EQ(c.p.card.DriveLevelCode, 0);
  EXPECT_EQ(c.p.run.LevelFactor, 1);
  EXPECT_EQ(c.p.run.ManualLevel, 1);
  EXPECT_EQ(c.p.run.TestTime.Banked(), 0);
  EXPECT_EQ(c.p.live.MeasuredAccel, 0);
  EXPECT_EQ(c.p.run.DriveStarted, 0);
}

TEST(RandomRunCommands, PretestTargetIsThePretestStepBelowTheProfile) {
  CoreProgram c;
  c.StartSettled();
  c.p.live.ProfileRms = 2;
  c.p.run.LevelFactor = 1.5f;
  c.p.setup[PretestLevelDb] = 20;
  SetPretestMode(c.p);
  EXPECT_FLOAT_EQ(c.p.run.TargetRms, 0.1f * 1.5f * 2);
  HandleCommand(c.p, "cmdFullTest");
  EXPECT_FLOAT_EQ(c.p.run.TargetRms, 1.5f * 2);
}

TEST(RandomRunCommands, FullTestAgainAfterTwoBlocksOnlyRaisesTheDriveAgain) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, "cmdStart");
  c.p.card.DriveLevelCode = 1000;
  HandleCommand(c.p, "cmdFullTest");
  // 10^(0.0125 x 6) = 1.18850: a quarter of the pretest step.
  EXPECT_EQ(c.p.card.DriveLevelCode, 1189);
  EXPECT_EQ(c.p.run.LoopCount, 0);  // entering full test clears the averages

  c.p.run.LoopCount = 2;
  c.p.run.TargetRms = 0.77f;
  const double sinceEntry = SecondsSinceResume(c.p);
  c.clock.Advance(5);
  HandleCommand(c.p, "cmdFullTest");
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
  HandleCommand(c.p, "cmdFullTest");
  EXPECT_EQ(c.p.card.DriveLevelCode, 32767);
}

TEST(RandomRunCommands, StartDuringSettlingWarnsOnceAndStarts) {
  CoreProgram c;
  StartController(c.p);
  HandleCommand(c.p, "cmdStart");
  ASSERT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{"Please wait for the accelerometer to settle"});
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Accelerometer Settling");
  EXPECT_EQ(c.p.run.Running, 1.0f);

  HandleCommand(c.p, "TimerStartup_Timer");
  EXPECT_FALSE(c.p.window.timers["TimerStartup"].enabled);
  HandleCommand(c.p, "cmdStart");
  EXPECT_EQ(c.dialogs.MessageTexts().size(), 1u);
}

struct AutoSaveCase {
  const char* name;
  std::optional<std::string> answer;
  std::string reportFile;  // empty: nothing saved at the end
};

void PrintTo(const AutoSaveCase& c, std::ostream* os) { *os << c.name; }

class AutoSave : public ::testing::TestWithParam<AutoSaveCase> {};

TEST_P(AutoSave, NameAskedAtStartPictureSavedAtTheEnd) {
  const AutoSaveCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  c.p.window.Check("mnuTestAutoSave", true);
  c.p.setup[TestDuration] = 1;
  c.dialogs.fileAnswers.push_back(tc.answer);
  HandleCommand(c.p, "cmdStart");

  ASSERT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  const FileDialogRequest& asked = c.dialogs.shown.front().request;
  EXPECT_EQ(asked.title, " QTX-4 Auto-Save Report");
  EXPECT_EQ(asked.filter, " All Reports (QTXTestR.*)| QTXTestR.*| All Files (*.*)| *.* ");
  EXPECT_EQ(asked.fileName, "QTXTestR.*");
  EXPECT_EQ(c.p.run.ReportFileName, tc.reportFile);

  c.clock.Advance(1.5);
  c.Tick();
  EXPECT_EQ(c.p.run.Running, 0);  // finished
  if (tc.reportFile.empty()) {
    EXPECT_TRUE(c.picture.saved.empty());
  } else {
    EXPECT_EQ(c.picture.saved, std::vector<std::string>{tc.reportFile});
  }
}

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
  HandleCommand(c.p, "cmdStart");
  c.RunFor(30);
  HandleCommand(c.p, "cmdStop");
  c.clock.Advance(120);
  c.p.window.Check("mnuTestAutoSave", true);
  int ticksInside = 0;
  c.dialogs.whileOpen = [&](const ShownBox&) {
    for (int i = 0; i < 5; ++i) {
      c.clock.Advance(0.1);
      c.Tick();
      ++ticksInside;
    }
  };
  c.dialogs.fileAnswers.push_back("/tmp/run2.rpt");
  HandleCommand(c.p, "cmdStart");
  EXPECT_EQ(ticksInside, 5);
  EXPECT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  c.dialogs.whileOpen = nullptr;
  c.clock.Advance(0.1);
  c.Tick();
  EXPECT_EQ(c.p.run.Running, 1.0f);
  EXPECT_TRUE(c.Ticked("mnuRunStart"));
  EXPECT_LT(c.p.run.ElapsedSeconds, 1.0f);
  EXPECT_TRUE(c.picture.saved.empty());
}

TEST(RandomRunCommands, FinishedTestIsPausedPrintedAndCanBeRestarted) {
  CoreProgram c;
  c.StartSettled();
  c.p.window.Check("mnuTestAutoPrint", true);
  c.p.setup[TestDuration] = 2;
  HandleCommand(c.p, "cmdStart");
  c.clock.Advance(1);
  c.Tick();
  EXPECT_EQ(c.p.run.Running, 1.0f);
  EXPECT_EQ(c.reportsPrinted, 0);
  c.clock.Advance(1.5);
  c.Tick();
  EXPECT_EQ(c.p.run.Running, 0);
  EXPECT_TRUE(c.Ticked("mnuRunStop"));
  EXPECT_EQ(c.reportsPrinted, 1);
  EXPECT_EQ(c.p.run.TestTime.Banked(), 0);

  HandleCommand(c.p, "mnuRunRestart");
  EXPECT_EQ(c.p.run.Running, 1.0f);
}

TEST(RandomRunCommands, FailedAutoSaveOffersRetry) {
  CoreProgram c;
  c.StartSettled();
  c.p.window.Check("mnuTestAutoSave", true);
  c.p.setup[TestDuration] = 1;
  c.dialogs.fileAnswers.push_back("/nowhere/run.rpt");
  HandleCommand(c.p, "cmdStart");
  c.picture.saveError = "Path/File access error";
  c.dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
  c.clock.Advance(2);
  c.Tick();
  EXPECT_EQ(c.picture.saved.size(), 2u);  // tried, retried, then given up
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Error #  75 Occured");
  EXPECT_EQ(c.p.run.Running, 0);
}

TEST(RandomRunCommands, PrintColorPairActsAsOneToggle) {
  CoreProgram c;
  c.StartSettled();
  struct Step {
    const char* click;
    bool colors;
    std::int16_t mode;
  };
  const Step steps[] = {{"mnuFileColorsColors", true, 2},
                        {"mnuFileColorsColors", false, 1},
                        {"mnuFileColorsMono", true, 2},  // a click on the unticked item switches too
                        {"mnuFileColorsMono", false, 1}};
  for (const Step& s : steps) {
    HandleCommand(c.p, s.click);
    EXPECT_EQ(c.Ticked("mnuFileColorsColors"), s.colors) << s.click;
    EXPECT_EQ(c.Ticked("mnuFileColorsMono"), !s.colors) << s.click;
    EXPECT_EQ(c.p.run.PrintColorMode, s.mode) << s.click;
  }
}

TEST(RandomRunCommands, ExitAnsweredNoLeavesTheTestRunning) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, "cmdStart");
  c.dialogs.messageAnswers = {MsgAnswer::No};
  HandleCommand(c.p, "mnuExit");
  EXPECT_EQ(c.dialogs.LastMessage()->text, "Exit JVQ Program?");
  EXPECT_EQ(c.dialogs.LastMessage()->buttons, MsgButtons::YesNo);
  EXPECT_EQ(c.dialogs.LastMessage()->icon, MsgIcon::Stop);
  EXPECT_EQ(c.p.run.Running, 1.0f);
  EXPECT_EQ(c.quits, 0);
  EXPECT_EQ(c.card.Count("PORTOUT"), 0u);
}

TEST(RandomRunCommands, ExitAndCloseStopTheTestAndSwitchTheCurrentSourcesOff) {
  for (const bool viaExit : {true, false}) {
    CoreProgram c;
    c.StartSettled();
    c.p.setup[Ch1Current] = 2;
    SetInputCurrentBits(c.p);
    HandleCommand(c.p, "cmdStart");
    c.card.ClearCalls();
    if (viaExit) {
      c.dialogs.messageAnswers = {MsgAnswer::Yes};
      HandleCommand(c.p, "mnuExit");
      EXPECT_EQ(c.quits, 1);
    } else {
      CloseMainWindow(c.p);
    }
    EXPECT_EQ(c.p.run.Running, 0);
    EXPECT_EQ(c.p.card.CurrentSourceBits, 0);
    ASSERT_NE(c.card.Last("PORTOUT"), nullptr);
    EXPECT_EQ(c.card.Last("PORTOUT")->args, (std::vector<std::int32_t>{25089, 2, 0}));
  }
}

TEST(RandomRunCommands, CopyPlotExplainsThenCopiesThePicture) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, "mnuCut");
  ASSERT_NE(c.dialogs.LastMessage(), nullptr);
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Copy To Clipboard");
  EXPECT_EQ(c.dialogs.LastMessage()->text.rfind(" This menu command copies the plot", 0), 0u);
  EXPECT_EQ(c.picture.clipboardCopies, 1);
}

TEST(RandomRunCommands, PrintReportMenuPrints) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, "mnuFilePrint");
  EXPECT_EQ(c.reportsPrinted, 1);
}

}  // namespace
}  // namespace qtx::random
