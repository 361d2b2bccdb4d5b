#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/testing/recorded_printer.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

class RunCommands : public ::testing::Test {
 protected:
  void SetUp() override { c.Start(); }
  CoreProgram c;
  RunState& r = c.p.run;
};

TEST_F(RunCommands, ElapsedTimeCountsOnlyWhileTheSweepRuns) {
  StartServo(c.p);
  RunSweep(c.p);
  c.clock.Advance(60);
  HoldSweep(c.p);
  EXPECT_EQ(r.AccumulatedSeconds, 60);
  c.clock.Advance(60);
  HoldSweep(c.p);  // a second hold banks nothing
  EXPECT_EQ(r.AccumulatedSeconds, 60);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(r.ElapsedSeconds, 60) << "held time is not sweep time";
  RunSweep(c.p);
  c.clock.Advance(30);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(r.ElapsedSeconds, 90);
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. = 00:01:30");
}

TEST_F(RunCommands, RunOrServoOnWhileRunningThrowsNoTimeAway) {
  StartServo(c.p);
  RunSweep(c.p);
  c.clock.Advance(40);
  RunSweep(c.p);
  c.clock.Advance(10);
  StartServo(c.p);
  c.clock.Advance(10);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(r.ElapsedSeconds, 60);
}

TEST_F(RunCommands, ElapsedTimeRunsThroughMidnight) {
  c.clock.SetTimeOfDay(23, 59, 0);
  StartServo(c.p);
  RunSweep(c.p);
  c.clock.Advance(120);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(r.ElapsedSeconds, 120);
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. = 00:02:00");
  c.clock.Advance(86400);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kLblElapsedTime), " E.T. =  1:00:02:00");
}

TEST_F(RunCommands, ServoButtonsAndMenuDifferInTheSweep) {
  StartServo(c.p);
  RunSweep(c.p);
  EXPECT_TRUE(c.Red(names::kCmdServoOn));
  EXPECT_TRUE(c.Ticked(names::kRunRun));
  EXPECT_TRUE(c.p.window.images[names::kImgSine]);
  HandleKeyCommand(c.p, 'o');
  EXPECT_FALSE(r.ServoOn());
  EXPECT_FALSE(r.SweepRunning());
  EXPECT_TRUE(c.Red(names::kCmdServoOff));
  EXPECT_EQ(r.DriveLevel, 0.0001f);
  EXPECT_EQ(r.ReferenceLevel, 0.01f);
}

// The Servo Off button and key O hold the sweep; the menu item leaves it
// running with the drive at rest.
TEST_F(RunCommands, ServoOffHoldsTheSweepExceptFromTheMenu) {
  struct Case {
    const char* name;
    void (*servoOff)(SineProgram&);
    bool sweepAfter;
  };
  const Case cases[] = {
      {"Button", [](SineProgram& p) { HandleCommand(p, names::kCmdServoOff); }, false},
      {"Key", [](SineProgram& p) { HandleKeyCommand(p, 'O'); }, false},
      {"Menu", [](SineProgram& p) { HandleCommand(p, names::kRunServoOff); }, true},
  };
  for (const Case& k : cases) {
    StartServo(c.p);
    RunSweep(c.p);
    k.servoOff(c.p);
    EXPECT_FALSE(r.ServoOn()) << k.name;
    EXPECT_EQ(r.DriveLevel, 0.0001f) << k.name;
    EXPECT_EQ(r.SweepRunning(), k.sweepAfter) << k.name;
    EXPECT_EQ(c.Ticked(names::kRunRun), k.sweepAfter) << k.name;
    EXPECT_TRUE(c.Ticked(names::kRunServoOff)) << k.name;
  }
}

TEST_F(RunCommands, ServoStartAtALimitClearsTheHistoryAndRewindsIt) {
  for (auto& row : c.p.signals.ResponseHistory) row.fill(3);
  r.HistoryIndex = 77;
  StartServo(c.p);
  EXPECT_EQ(r.HistoryIndex, 1);
  for (int col = 1; col <= 7; ++col) EXPECT_EQ(c.p.signals.ResponseHistory[900][static_cast<std::size_t>(col)], 0) << col;

  AbortTest(c.p);
  r.DriveFrequency = 100;
  r.HistoryIndex = 5;
  StartServo(c.p);
  EXPECT_EQ(r.HistoryIndex, 5) << "in mid-range the history goes on";
}

TEST_F(RunCommands, AbortResetsTheTestButKeepsCountAndFrequency) {
  StartServo(c.p);
  RunSweep(c.p);
  r.HalfSweeps = 2;
  r.DriveFrequency = 300;
  r.LevelFactor = 2;
  r.Dwelling = true;
  c.clock.Advance(10);
  HandleKeyCommand(c.p, 'A');
  EXPECT_EQ(r.HalfSweeps, 2);
  EXPECT_EQ(r.DriveFrequency, 300);
  EXPECT_EQ(r.LevelFactor, 1);
  EXPECT_FALSE(r.Dwelling);
  EXPECT_EQ(r.AccumulatedSeconds, 0);
  EXPECT_FALSE(TestUnderWay(c.p));
}

TEST_F(RunCommands, AutoSaveAsksAtServoOnAndSavesAtTheEnd) {
  c.p.setup[Slot::AutoSave] = 1;
  c.dialogs.fileAnswers.push_back(std::string("/tmp/run1.rpt"));
  StartServo(c.p);
  ASSERT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  EXPECT_EQ(c.dialogs.shown[0].request.title, " QTX-4 Auto-Save Report");
  EXPECT_EQ(c.dialogs.shown[0].request.filter, " All QTXTestS (QTXTestS.*)| QTXTestS.*| All Files (*.*)| *.* ");
  StartServo(c.p);  // in effect already: asks nothing and keeps the name
  EXPECT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u);
  FinishTest(c.p);
  EXPECT_EQ(c.picture.saved, std::vector<std::string>{"/tmp/run1.rpt"});
  EXPECT_EQ(r.HalfSweeps, 0);
  EXPECT_EQ(r.HistoryIndex, 1);
}

TEST_F(RunCommands, AutoSaveWithoutANameIsSkippedWithAWordAndAFailureShowsTheErrorBox) {
  c.p.setup[Slot::AutoSave] = 1;
  StartServo(c.p);  // the dialog is cancelled: no name
  FinishTest(c.p);
  EXPECT_TRUE(c.picture.saved.empty());
  ASSERT_TRUE(c.dialogs.ShowedMessage("no report name has been chosen: the plot of this test was not saved"));
  EXPECT_EQ(c.dialogs.LastMessage()->title, " QTX-4 Auto-Save Report");

  r.ReportFileName = "/nowhere/run.rpt";
  c.picture.saveError = "Path not found";
  c.dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
  FinishTest(c.p);
  ASSERT_EQ(c.picture.saved.size(), 1u);
  ASSERT_NE(c.dialogs.LastMessage(), nullptr);
  EXPECT_EQ(c.dialogs.LastMessage()->text, "Path not found");
  EXPECT_EQ(c.dialogs.LastMessage()->buttons, MsgButtons::RetryCancel);
}

// Servo On after Servo Off in the same test shows the live plot again: an
// opened report picture no longer holds it.
TEST_F(RunCommands, ServoOnAfterServoOffLeavesTheOpenedReportPicture) {
  StartServo(c.p);
  HandleCommand(c.p, names::kRunServoOff);
  ASSERT_TRUE(TestUnderWay(c.p));
  r.ReportShown = true;  // File > Open Report
  StartServo(c.p);
  EXPECT_FALSE(r.ReportShown);
}

// A name cancelled at the next Servo On is no name: the last test's report
// stays as it was and the end of the test says so.
TEST_F(RunCommands, AutoSaveAfterACancelledNameKeepsTheLastReport) {
  c.p.setup[Slot::AutoSave] = 1;
  c.dialogs.fileAnswers.push_back(std::string("/tmp/first.rpt"));
  StartServo(c.p);
  FinishTest(c.p);
  ASSERT_EQ(c.picture.saved, std::vector<std::string>{"/tmp/first.rpt"});
  StartServo(c.p);  // the dialog is cancelled
  FinishTest(c.p);
  EXPECT_EQ(c.picture.saved, std::vector<std::string>{"/tmp/first.rpt"});
  EXPECT_TRUE(r.ReportFileName.empty());
  ASSERT_NE(c.dialogs.LastMessage(), nullptr);
  EXPECT_NE(c.dialogs.LastMessage()->text.find("the plot of this test was not saved"), std::string::npos);
}

// The passes go on behind Servo On's auto-save dialog; nothing is driven,
// and no limit judged, until the operator has answered it, and the window
// then shows what the program really does.
struct AskedCase {
  const char* name;
  // What happens while the dialog is open, after some passes.
  void (*meanwhile)(SineProgram&);
  bool servoOnAfter;
};

void PrintTo(const AskedCase& k, std::ostream* os) { *os << k.name; }

class ServoOnWithAutoSave : public ::testing::TestWithParam<AskedCase> {};

TEST_P(ServoOnWithAutoSave, NothingIsDrivenUntilTheNameIsGiven) {
  const AskedCase& k = GetParam();
  CoreProgram c;
  c.Start();
  RunState& r = c.p.run;
  c.p.setup[Slot::AutoSave] = 1;
  int passesInside = 0, opened = 0;
  c.dialogs.whileOpen = [&](const ShownBox& box) {
    if (box.kind != ShownBox::Kind::SaveFile || ++opened > 1) return;
    for (int i = 0; i < 30; ++i, ++passesInside) {
      c.Pass();
      EXPECT_FALSE(r.ServoOn());
      EXPECT_LE(r.DriveLevel, 0.0001f);
      EXPECT_TRUE(c.Red(names::kCmdServoOff));
      EXPECT_FALSE(c.Ticked(names::kRunServoOn));
    }
    if (k.meanwhile) k.meanwhile(c.p);
  };
  c.dialogs.fileAnswers.push_back(std::string("/tmp/run1.rpt"));
  StartServo(c.p);
  c.dialogs.whileOpen = nullptr;

  EXPECT_EQ(passesInside, 30);
  EXPECT_EQ(c.dialogs.Count(ShownBox::Kind::SaveFile), 1u) << "one question for one start";
  EXPECT_EQ(c.dialogs.Count(ShownBox::Kind::Message), 0u) << "no limit was judged behind the dialog";
  EXPECT_EQ(r.ReportFileName, "/tmp/run1.rpt");
  EXPECT_EQ(r.ServoOn(), k.servoOnAfter);
  const bool on = k.servoOnAfter;
  EXPECT_EQ(c.Ticked(names::kRunServoOn), on);
  EXPECT_EQ(c.Ticked(names::kRunServoOff), !on);
  EXPECT_EQ(c.Red(names::kCmdServoOn), on);
  EXPECT_EQ(c.Red(names::kCmdServoOff), !on);
  EXPECT_EQ(c.p.window.images[names::kImgSine], on);
  EXPECT_EQ(TestUnderWay(c.p), k.servoOnAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sine, ServoOnWithAutoSave,
    ::testing::Values(AskedCase{"NameGiven", nullptr, true},
                      AskedCase{"RemoteAbortMeanwhile", [](SineProgram& p) { AbortTest(p); }, false},
                      AskedCase{"RemoteServoOnMeanwhile", [](SineProgram& p) { StartServo(p); }, true}));

// Wherever the servo starts - the first Servo On, one after Servo Off, one
// with a remote level in force, a jump within a test - the level it is
// about to drive is judged against the system limits (x0.9) at the
// frequency it drives: one beyond is refused with words, nothing driven; a
// test the servo drove ends at rest, as the limit's abort would end it. A
// Servo On where the profile holds no level (below its first point, in a
// gap row) is refused too: the servo would hold the level of a servo at
// rest and trip the over-test with its start drive.
TEST_F(RunCommands, AServoStartBeyondASystemLimitIsRefusedWithWords) {
  struct Case {
    const char* name;
    std::function<void(CoreProgram&)> arrange;
    std::function<void(CoreProgram&)> start;
    const char* words;  // nothing: the start is not refused
    bool testLeft;      // a test still under way (paused) after a refusal
  };
  const auto servoOn = [](CoreProgram& k) { StartServo(k.p); };
  const Case cases[] = {
      {"FirstServoOn", [](CoreProgram& k) { k.p.setup[MaxAcceleration] = 100; k.p.run.DriveFrequency = 1000; },
       servoOn, "The level of 100 G at 1000 Hz. would pass the system acceleration limit: the servo was not started.",
       false},
      {"WithinTheMargin", [](CoreProgram& k) { k.p.setup[MaxAcceleration] = 112; k.p.run.DriveFrequency = 1000; },
       servoOn, nullptr, true},
      {"AfterServoOff",
       [](CoreProgram& k) {
         k.p.run.DriveFrequency = 1000;
         StartServo(k.p);
         HandleCommand(k.p, names::kRunServoOff);
         k.p.setup[MaxVelocity] = 5;
       },
       servoOn, "The level of 100 G at 1000 Hz. would pass the system velocity limit: the servo was not started.", true},
      {"RemoteLevelInForce",
       [](CoreProgram& k) {
         k.p.run.DriveFrequency = 20;
         k.p.run.RemoteLevelOn = true;
         k.p.run.RemoteLevel = 20;
       },
       servoOn, "The level of 20 G at 20 Hz. would pass the system displacement limit: the servo was not started.",
       false},
      {"AJumpWithinATest",
       [](CoreProgram& k) {
         k.p.run.DriveFrequency = 1000;
         StartServo(k.p);
         k.p.setup[MaxDisplacement] = 500;
       },
       [](CoreProgram& k) { HandleCommand(k.p, names::kRunLL); },
       "The level of 0.64 G at 5 Hz. would pass the system displacement limit: the servo was not started.", false},
      {"BelowTheProfilesFirstPoint", [](CoreProgram& k) { k.p.run.DriveFrequency = 3.9f; }, servoOn,
       "The profile holds no level at 3.9 Hz.: the servo was not started.", false},
      {"InAGapRow",
       [](CoreProgram& k) {
         k.p.setup.Profile[3].Level = 0;
         k.p.run.DriveFrequency = 100;
       },
       servoOn, "The profile holds no level at 100 Hz.: the servo was not started.", false},
      {"ARemoteLevelBesideTheProfile",
       [](CoreProgram& k) {
         k.p.run.DriveFrequency = 3.9f;
         k.p.run.RemoteLevelOn = true;
         k.p.run.RemoteLevel = 0.1f;
       },
       servoOn, nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CoreProgram c;
    c.Start();
    k.arrange(c);
    c.dialogs.shown.clear();
    k.start(c);
    if (!k.words) {
      EXPECT_TRUE(c.p.run.ServoOn());
      EXPECT_TRUE(c.dialogs.MessageTexts().empty());
      continue;
    }
    EXPECT_EQ(c.dialogs.MessageTexts(), (std::vector<std::string>{k.words}));
    EXPECT_FALSE(c.p.run.ServoOn());
    EXPECT_EQ(TestUnderWay(c.p), k.testLeft);
    c.Passes(10);
    EXPECT_FALSE(c.p.run.ServoOn());
    EXPECT_LE(c.p.run.DriveLevel, 0.0001f) << "driven after the refusal";
  }
}

TEST_F(RunCommands, AutoPrintAtTheEnd) {
  c.p.setup[Slot::AutoPrint] = 1;
  FinishTest(c.p);
  EXPECT_EQ(c.reportsPrinted, 1);
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

TEST(SineWindowCommands, PrintColorItemsActAsOneToggle) {
  CoreProgram c;
  c.Start();
  EXPECT_TRUE(c.Ticked(names::kFileColorMono));
  HandleCommand(c.p, names::kFileColorColors);
  EXPECT_TRUE(c.Ticked(names::kFileColorColors));
  EXPECT_FALSE(c.Ticked(names::kFileColorMono));
  EXPECT_EQ(c.p.run.PrintColorMode, PrintColor::kColors);
  HandleCommand(c.p, names::kFileColorMono);
  EXPECT_EQ(c.p.run.PrintColorMode, PrintColor::kMonochrome);
}

TEST(SineWindowCommands, ExitAsksThenLeavesTheCardQuiet) {
  CoreProgram c;
  c.Start();
  HandleCommand(c.p, names::kExit);
  EXPECT_EQ(c.dialogs.LastMessage()->text, "Exit JWQ Program?");
  EXPECT_EQ(c.quits, 0) << "No keeps the program";

  c.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
  HandleCommand(c.p, names::kExit);
  EXPECT_EQ(c.quits, 1);
  EXPECT_TRUE(c.card.Calls().empty()) << "demo mode writes nothing to the card";

  c.p.run.DemoMode = false;
  c.p.card.CurrentSourceBits = 48;
  CloseMainWindow(c.p);
  EXPECT_EQ(c.card.Calls("PORTOUT")[0].args, (std::vector<std::int32_t>{25089, 2, 0}));
  EXPECT_EQ(c.card.Calls("LOADMAX532")[0].args, (std::vector<std::int32_t>{25089, 5, 1000, 1000}));
  EXPECT_EQ(c.card.Calls("LOADMAX532")[1].args, (std::vector<std::int32_t>{25089, 4, 0, 1000}));
  EXPECT_EQ(c.card.Calls("LOADMAX532")[3].args, (std::vector<std::int32_t>{25089, 2, 40, 41}));
}

// The printer is left as the program found it at start-up: Exit gives back
// its orientation, closing the window its font size.
TEST(SineWindowCommands, ExitAndCloseGiveThePrinterBackAsFound) {
  for (const bool viaExit : {true, false}) {
    CoreProgram c;
    RecordedPrinter printer;
    printer.Connect(c.p.io);
    c.Start();
    if (viaExit) {
      c.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
      HandleCommand(c.p, names::kExit);
      EXPECT_EQ(printer.orientationsSet, std::vector<std::int16_t>{2});
      EXPECT_TRUE(printer.fontSizesSet.empty());
    } else {
      CloseMainWindow(c.p);
      EXPECT_TRUE(printer.orientationsSet.empty());
      EXPECT_EQ(printer.fontSizesSet, std::vector<float>{12});
    }
  }
}

}  // namespace
}  // namespace qtx::sine
