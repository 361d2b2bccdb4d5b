// The System, Inputs, Test Setup, Profile Setup and Help menus as the
// operator clicks them, against a recording card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "random/core/window_names.h"
#include "random/setup/tests/setup_fixture.h"
#include "shared/testing/about_rows.h"

namespace qtx::random {
namespace {

using testing_support::TempFolder;

// One answer typed into the address box, where nullopt means the operator pressed Cancel, and the
// address that must be in force afterwards.
struct AddressCase {
  const char* name;
  std::optional<std::string> answer;
  float address;  // BaseAddress afterwards; the card is set up there
};

class BaseAddressCommand : public ::testing::TestWithParam<AddressCase> {};

// Each case checks that the setup value, the card's base address and INITIALIZECARD's first
// argument agree, and that the box offers 6200 as its default text.
TEST_P(BaseAddressCommand, SetsTheCardUpAtTheAddressInForce) {
  SetupProgram s;
  s.dialogs.inputAnswers = {GetParam().answer};
  s.Click(names::kSystemAddress);
  EXPECT_EQ(s.p.setup[BaseAddress], GetParam().address);
  EXPECT_EQ(s.p.card.CardBaseAddress, static_cast<std::int32_t>(GetParam().address));
  const CardCall* init = s.card.Last("INITIALIZECARD");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->args[0], static_cast<std::int32_t>(GetParam().address));
  EXPECT_FALSE(s.p.run.DemoMode);  // the card answers the bus check
  EXPECT_FALSE(s.p.window.Checked(names::kTestDemo));
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "6200");
  EXPECT_EQ(s.dialogs.shown[0].title, " JWQ System Setup");
  EXPECT_EQ(s.dialogs.shown[0].text,
            "Enter the card address in Hex; for ISA cards the range is 300-340 and 6200 is the "
            "default for PCI cards.\r\nThe QTX-4 default is 6200.");
}

// Hex is read: "6200" is 25088, "300" is 768, and lower-case "62a0" is accepted as 0x62A0. Two or
// five characters, a non-hex digit, or Cancel each leave the default 25088. The case name becomes
// the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, BaseAddressCommand,
                         ::testing::Values(AddressCase{"Pci", "6200", 25088},
                                           AddressCase{"Isa", "300", 768},
                                           AddressCase{"LowerCase", "62a0", 0x62A0},
                                           AddressCase{"TwoCharacters", "62", 25088},
                                           AddressCase{"FiveCharacters", "62000", 25088},
                                           AddressCase{"NotHex", "6G00", 25088},
                                           AddressCase{"Cancel", std::nullopt, 25088}),
                         [](const auto& info) { return std::string(info.param.name); });

// Channel 4 is scripted to read 3000, outside the bus window. The typed address is still stored
// (300 hex is 768), but the check fails, so one message appears and demo mode and its mark are on.
TEST(BaseAddressCommand, CardThatDoesNotAnswerLeavesDemoModeOn) {
  SetupProgram s;
  s.card.SetSample(4, 3000);
  s.dialogs.inputAnswers = {"300"};
  s.Click(names::kSystemAddress);
  EXPECT_EQ(s.p.setup[BaseAddress], 768);
  EXPECT_TRUE(s.p.run.DemoMode);
  EXPECT_TRUE(s.p.window.Checked(names::kTestDemo));
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
}

// The message begins with the last four values of the file's line (0, 98, 0, 0), each after three
// spaces, and names qtxfiler.000.
TEST(AutoDetectCommand, ReadsTheConfiguredInstaCalFile) {
  SetupProgram s;
  TempFolder::Write(s.p.io.paths.instaCalFile, "1,2,3,4,5,6,7,8,0,98,0,0\r\n");
  s.Click(names::kSystemDetect);
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_EQ(s.dialogs.LastMessage()->text.rfind("   0   98   0   0\r\n", 0), 0u);
  EXPECT_NE(s.dialogs.LastMessage()->text.find("qtxfiler.000"), std::string::npos);
}

// Clicking the unit system already in force only sets its mark: nothing is converted and the
// editor is not refilled. Each real switch converts once and refills the editor once. To Metric, a
// profile level of 0.1 becomes 0.1 x 96.16 and the acceleration limit of 100 becomes 100 x 9.807.
// Clicking Metric again leaves the refill count at 1.
TEST(UnitsCommands, ConvertOnceRedrawAndRefillTheEditor) {
  SetupProgram s;
  s.Click(names::kUnitsEnglish);  // already English: marks only
  EXPECT_TRUE(s.p.window.Checked(names::kUnitsEnglish));
  EXPECT_EQ(s.p.setup.Profile[2].Level, 0.1f);
  EXPECT_EQ(s.editorRefilled, 0);
  s.Click(names::kUnitsMetric);
  EXPECT_TRUE(s.p.window.Checked(names::kUnitsMetric));
  EXPECT_FALSE(s.p.window.Checked(names::kUnitsEnglish));
  EXPECT_EQ(s.p.setup[Units], 1);
  EXPECT_EQ(s.p.setup.Profile[2].Level, static_cast<float>(0.1f * 96.16));
  EXPECT_EQ(s.p.setup[MaxAcceleration], static_cast<float>(100.0f * 9.807));
  EXPECT_EQ(s.editorRefilled, 1);
  s.Click(names::kUnitsMetric);
  EXPECT_EQ(s.editorRefilled, 1);
  s.Click(names::kUnitsEnglish);
  // The round trip back to English does not land exactly on 0.1; the value it reaches is pinned
  // within 1e-8.
  EXPECT_NEAR(s.p.setup.Profile[2].Level, 0.1000064, 1e-8);
  EXPECT_EQ(s.editorRefilled, 2);
}

// The system limits are converted each with its own factor, so after a
// switch to Metric the same motion is just inside or just beyond each limit
// as it was in English units.
TEST(UnitsCommands, SystemLimitsHoldTheSameMotionAfterASwitchToMetric) {
  // `reading` is a pointer to a LiveReadings member, so one loop can set the acceleration,
  // displacement or velocity reading in turn.
  struct Case {
    const char* what;
    float LiveReadings::*reading;
    float englishLimit;
    int abortCode;
  };
  // The abort codes match kAccelLimit, kDispLimit and kVelLimit in abort_codes.h.
  const Case cases[] = {{"acceleration, g", &LiveReadings::MeasuredAccel, 100, 2},
                        {"displacement, mils", &LiveReadings::MeasuredDisp, 1000, 3},
                        {"velocity, IPS", &LiveReadings::MeasuredVel, 100, 4}};
  for (const Case& c : cases) {
    // 98% of each English limit must pass with AbortCode 0, and 102% must abort. For acceleration
    // that means readings of 98 and 102 after the switch to Metric.
    for (const float share : {0.98f, 1.02f}) {
      SCOPED_TRACE(std::string(c.what) + (share < 1 ? " inside" : " beyond"));
      SetupProgram s;
      s.Click(names::kUnitsMetric);
      s.p.live.*c.reading = c.englishLimit * share;
      CheckAbortLimits(s.p);
      EXPECT_EQ(s.p.run.AbortCode, share < 1 ? 0 : c.abortCode) << s.p.run.AbortText;
    }
  }
}

// Ch#3's item turns its source on (code 2), which sets bit 64 of the current-source byte. PORTOUT
// goes to 25089, the default base 25088 plus one. The startup timer is enabled to let the input
// settle.
TEST(InputsCommands, CurrentSourceSwitchesTheCardAndStartsSettlingOnce) {
  SetupProgram s;
  ASSERT_FALSE(s.p.window.timers[names::kTimerStartup].enabled);
  s.Click(names::kInputsCurrent[2]);
  EXPECT_EQ(s.p.setup[Ch3Current], 2);
  EXPECT_TRUE(s.p.window.timers[names::kTimerStartup].enabled);
  EXPECT_EQ(s.p.card.CurrentSourceBits & 64, 64);
  const CardCall* port = s.card.Last("PORTOUT");
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->args, (std::vector<std::int32_t>{25089, 2, 64}));
  // A changed interval marks a settling period already under way. The second click turns the
  // source off (code 1) and must not restart that period.
  s.p.window.timers[names::kTimerStartup].intervalMs = 1234;  // a period under way
  s.Click(names::kInputsCurrent[2]);
  EXPECT_EQ(s.p.setup[Ch3Current], 1);
  EXPECT_EQ(s.p.window.timers[names::kTimerStartup].intervalMs, 1234);
}

// The remote item stores the reverse of its mark: ticked gives RemoteControls 0 and unticked gives
// 1. The DLL-control item stores 1 when ticked.
TEST(InputsCommands, RemoteSwitchesStoreTheirOwnSense) {
  SetupProgram s;
  s.Click(names::kInputsRemote);
  s.Click(names::kInputsDllControl);
  EXPECT_EQ(s.p.setup[RemoteControls], 0);  // ticked: the lines are polled
  EXPECT_EQ(s.p.setup[SoftwareRemote], 1);
  s.Click(names::kInputsRemote);
  EXPECT_EQ(s.p.setup[RemoteControls], 1);
}

// With no test running, Extremal leaves TargetRms as it was (3), while Manual sets Manual's 0.1.
// Each channel's control item toggles between 2 and 1, and only the clicked item of a radio group
// is marked.
TEST(TestSetupCommands, RadioGroupsTogglesAndChannelOne) {
  SetupProgram s;
  s.p.run.TargetRms = 3;
  s.Click(names::kTestControlExtremal);
  EXPECT_EQ(s.p.setup[ControlMode], 3);
  EXPECT_EQ(s.p.run.TargetRms, 3);
  s.Click(names::kTestControlManual);
  EXPECT_EQ(s.p.setup[ControlMode], 1);
  EXPECT_EQ(s.p.run.TargetRms, 0.1f);
  EXPECT_TRUE(s.p.window.Checked(names::kTestControlManual));
  EXPECT_FALSE(s.p.window.Checked(names::kTestControlExtremal));
  s.Click(names::kTestControlChannel[0]);
  EXPECT_TRUE(s.p.window.Checked(names::kTestControlChannel[0]));
  EXPECT_EQ(s.p.setup[Ch1Control], 2);
  s.Click(names::kTestControlChannel[1]);
  EXPECT_EQ(s.p.setup[Ch2Control], 2);
  s.Click(names::kTestControlChannel[1]);
  EXPECT_EQ(s.p.setup[Ch2Control], 1);
  s.Click(names::kTestRateFast);
  EXPECT_EQ(s.p.setup[ControlRate], 3);
  s.Click(names::kTestAutoSave);
  EXPECT_EQ(s.p.setup[AutoSave], 1);
}

// During a test Manual takes over at the present drive, and leaving it aims
// the servo at the level in force, also after a pause in Manual; a test not
// running takes Manual's 0.1 g.
TEST(TestSetupCommands, ControlModeDuringATestKeepsTheLevelInForce) {
  // The test is run until it is at full level, so fullTarget and drive are the values in force
  // when Manual takes over.
  SetupProgram s;
  s.Click(names::kCmdStart);
  s.RunFor(4);
  ASSERT_TRUE(AtFullLevel(s.p));
  ASSERT_TRUE(TestUnderWay(s.p));
  const float fullTarget = s.p.run.TargetRms;
  const std::int16_t drive = s.p.card.DriveLevelCode;

  s.Click(names::kTestControlManual);
  EXPECT_TRUE(s.p.window.Checked(names::kTestControlManual));
  EXPECT_EQ(s.p.setup[ControlMode], 1);
  EXPECT_EQ(s.p.run.TargetRms, fullTarget);
  // ManualLevel x 20 x DriveScale gives back the present drive code within half a code, so taking
  // over in Manual does not jump the drive.
  EXPECT_NEAR(s.p.run.ManualLevel * 20 * s.p.run.DriveScale, drive, 0.5);
  s.Click(names::kTestControlAverage);
  EXPECT_EQ(s.p.setup[ControlMode], 2);
  EXPECT_FLOAT_EQ(s.p.run.TargetRms, fullTarget);

  // While paused the test is not counted as running, so Manual takes 0.1. After Restart, Extremal
  // returns to the full target that was remembered.
  s.Click(names::kRunPause);
  s.Click(names::kTestControlManual);
  EXPECT_EQ(s.p.run.TargetRms, 0.1f);
  s.Click(names::kRunRestart);
  s.Click(names::kTestControlExtremal);
  EXPECT_FLOAT_EQ(s.p.run.TargetRms, fullTarget);
}

// The caption is set to the warning title here as the spectral check would show it, so unticking
// can be seen to put TestTitle back.
TEST(TestSetupCommands, UntickingSpectralCheckPutsTheTitleBack) {
  SetupProgram s;
  s.p.run.TestTitle = "REAL TITLE";
  s.Click(names::kTestSpectral);
  EXPECT_EQ(s.p.setup[SpectralCheck], 1);
  s.p.window.SetCaption(names::kLblTestTitle, kSpectralWarningTitle);
  s.Click(names::kTestSpectral);
  EXPECT_EQ(s.p.setup[SpectralCheck], 0);
  EXPECT_EQ(s.Title(), "REAL TITLE");
}

// The answers are used in order: an empty one keeps the old title, which is also offered as the
// default text; 70 'T's are cut to 65; and 70 Latin-1 signs are cut to 65 characters, that is 30
// degree signs and 35 micro signs.
TEST(TestSetupCommands, TitleKeepsSixtyFiveCharactersAndAnEmptyAnswerKeepsTheOld) {
  SetupProgram s;
  const std::string old = s.Title();
  // Texts are Latin-1: the degree and micro signs are one character each.
  const std::string latin1 = std::string(30, '\xB0') + std::string(40, '\xB5');
  s.dialogs.inputAnswers = {std::string(), std::string(70, 'T'), latin1};
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), old);
  EXPECT_EQ(s.dialogs.shown[0].defaultText, old);
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), std::string(65, 'T'));
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), latin1.substr(0, 65));
}

// Demo mode is on from start-up. Unticking it runs the bus check through ToggleDemoRoutine: a
// reading of 0 fails, shows one message and turns demo mode back on. A reading of 2048 passes and
// leaves it off. Ticking it again enters demo mode with no check.
TEST(TestSetupCommands, DemoRoutineLeavesDemoOnlyWhenTheCardAnswers) {
  SetupProgram s;
  s.card.SetSample(4, 0);
  s.Click(names::kTestDemo);  // unticked: bus check fails, demo again
  EXPECT_TRUE(s.p.run.DemoMode);
  EXPECT_TRUE(s.p.window.Checked(names::kTestDemo));
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  s.card.SetSample(4, 2048);
  s.Click(names::kTestDemo);
  EXPECT_FALSE(s.p.run.DemoMode);
  EXPECT_FALSE(s.p.window.Checked(names::kTestDemo));
  s.Click(names::kTestDemo);
  EXPECT_TRUE(s.p.run.DemoMode);
}

// LoopCount is reset to 0 only when the setup is applied. The first click on 500 changes the
// range, so LoopCount is reset and XZoom is reset to 1. Clicking the same range again applies
// nothing and leaves LoopCount at 5.
TEST(ProfileSetupCommands, RangeAppliesOnlyWhenItChanges) {
  SetupProgram s;
  s.p.run.LoopCount = 5;
  s.Click(names::kProfileFreq500);
  EXPECT_EQ(s.p.setup[XZoom], 1);
  EXPECT_EQ(s.p.setup[FrequencyRange], 1);
  EXPECT_EQ(s.p.run.LoopCount, 0);  // the setup was applied
  EXPECT_TRUE(s.p.window.Checked(names::kProfileFreq500));
  EXPECT_FALSE(s.p.window.Checked(names::kProfileFreq2000));
  s.p.run.LoopCount = 5;
  s.Click(names::kProfileFreq500);
  EXPECT_EQ(s.p.run.LoopCount, 5);
}

// A new profile, frequency range or card mode makes the running test
// meaningless: each stops it.
TEST(ProfileSetupCommands, ChangesAppliedDuringATestStopIt) {
  // Each case holds one change as a callable, so every change runs against a fresh program with a
  // test under way.
  struct Case {
    const char* what;
    std::function<void(SetupProgram&)> change;
  };
  const Case cases[] = {
      {"frequency range", [](SetupProgram& s) { s.Click(names::kProfileFreq1000); }},
      {"Demo Routine", [](SetupProgram& s) { s.Click(names::kTestDemo); }},
      {"Open Profile", [](SetupProgram& s) { s.Click(names::kFileOpenProfile); }},
      {"profile editor's Update", [](SetupProgram& s) { ProfileEditor(s.p).Update(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupProgram s;
    // A profile is saved first so that Open Profile has a file to open. The same path answers both
    // file dialogs.
    const std::string path = s.File("QTXFileR.001");
    s.dialogs.fileAnswers = {path, path};
    s.Click(names::kFileSaveProfile);
    s.Click(names::kCmdStart);
    s.RunFor(1);
    ASSERT_TRUE(TestUnderWay(s.p));
    // After every change the test has stopped, its clock is stopped and Stop is marked.
    c.change(s);
    EXPECT_FALSE(TestUnderWay(s.p));
    EXPECT_FALSE(s.p.run.TestTime.Counting());
    EXPECT_TRUE(s.p.window.Checked(names::kRunStop));
  }
}

// A sentinel of -7 at WindowTable[512] shows whether the window was rebuilt. Clicking Rect while
// type 3 is in force leaves the sentinel in place. Hann (type 2) rebuilds the table and overwrites
// it.
TEST(ProfileSetupCommands, WindowIsRebuiltOnlyWhenItChanges) {
  SetupProgram s;
  ASSERT_EQ(s.p.setup[WindowType], 3);
  s.p.signals.WindowTable[512] = -7;
  s.Click(names::kProfileFilterRect);
  EXPECT_EQ(s.p.signals.WindowTable[512], -7);
  s.Click(names::kProfileFilterHann);
  EXPECT_EQ(s.p.setup[WindowType], 2);
  EXPECT_NE(s.p.signals.WindowTable[512], -7);
  EXPECT_TRUE(s.p.window.Checked(names::kProfileFilterHann));
  EXPECT_FALSE(s.p.window.Checked(names::kProfileFilterRect));
  // Modify only opens the editor, which the fixture counts.
  s.Click(names::kProfileModify);
  EXPECT_EQ(s.editorOpened, 1);
}

// Four items are clicked but only three boxes appear: Help opens the help file instead of a
// message box.
TEST(HelpCommands, AboutAndKeyboardOfTheDefaultEdition) {
  SetupProgram s;
  s.Click(names::kHelpAboutSoftware);
  s.Click(names::kHelpKeyboard);
  s.Click(names::kHelpNew);
  s.Click(names::kHelpHelp);
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 3u);
  const ShownBox& about = s.dialogs.shown[0];
  EXPECT_EQ(about.title, "About the QTX-4 Digital Random Controller");
  // DllVersion is still 0 because the default edition's About box reads no version from the card.
  EXPECT_EQ(about.text.rfind("   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 \r\n"
                             "   DLL Version 0\r\n",
                             0),
            0u)
      << about.text;
  EXPECT_NE(about.text.find("\r\nFor Support Contact:\r\n\r\nTavrin Oskel, Inc.\r\n"),
            std::string::npos);
  EXPECT_NE(about.text.find("\r\nSoftware updates: "), std::string::npos);
  EXPECT_NE(about.text.find("\r\nApplication Help @ "), std::string::npos);

  const ShownBox& keys = s.dialogs.shown[1];
  EXPECT_EQ(keys.title, " Keyboard Access Keys");
  // The padding aligns the second column. It differs per row because the left entries have
  // different lengths.
  EXPECT_EQ(keys.text,
            " Keyboard Access Keys\r\n\r\n"
            "A = Abort" +
                std::string(19, ' ') +
                "H = Hold\r\n"
                "C = Clear Average" +
                std::string(5, ' ') +
                "J = Refresh Screen\r\n"
                "E = Equalize" +
                std::string(14, ' ') +
                "P = Pause\r\n"
                "F = Full Test" +
                std::string(14, ' ') +
                "R = Restart\r\n"
                "O = Servo Off" +
                std::string(12, ' ') +
                "S = Start\r\n"
                "T = Toggle Ch#1 through Ch#4\r\nX, x = X-axis zoom-in, out\r\n"
                "Y, y = Y-axis zoom-in, out");
  EXPECT_EQ(s.dialogs.shown[2].title, "What's New");
  // What's New ends with four blank line breaks.
  EXPECT_EQ(s.dialogs.shown[2].text.substr(s.dialogs.shown[2].text.size() - 8), "\r\n\r\n\r\n\r\n");
  ASSERT_EQ(s.dialogs.helpFiles.size(), 1u);
  EXPECT_EQ(s.dialogs.helpFiles[0], s.p.io.paths.helpDir + "/QTX32JVQ.html");

  // Edition code 13 shows no About box at all. Code 3 shows the card's DLL version and puts the
  // update and help lines on one line, as the third row of the table below does.
  s.dialogs.shown.clear();
  s.p.card.DllVersion = 4.2f;
  s.p.run.EditionCode = 13;
  s.Click(names::kHelpAboutSoftware);
  EXPECT_TRUE(s.dialogs.shown.empty());
  s.p.run.EditionCode = 3;
  s.Click(names::kHelpAboutSoftware);
  EXPECT_NE(s.dialogs.shown[0].text.find("   DLL Version 4.2\r\n"), std::string::npos);
  EXPECT_NE(s.dialogs.shown[0].text.find("Software updates: Application Help @ "),
            std::string::npos);
}

// This passes only when the help folder has been installed next to the program directory.
TEST(HelpFile, IsInstalledBesideThePrograms) {
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(ProgramDirectory()) / "help" / kHelpFileName));
}

// Each edition's version line and update line as the program has always
// shown them.
TEST(RandomHelpMenu, AboutRowOfEveryEdition) {
  using setup::UpdatesLine;
  // Each row gives an edition's version line and how its update line is shown; row n matches
  // edition code n, as the edition codes used above bear out.
  testing_support::ExpectAboutRows(kRandomHelp, {{
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ", UpdatesLine::FirmWebRunTogether},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.001 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.11, 9/1/2003 ", UpdatesLine::MakerWeb},
  }});
}

// A new setup during a test (another frequency range, the profile editor's
// Update): the card's drive is at rest before it takes the new setup's
// current sources and sample clock, and the range in force chosen again
// leaves the test on.
TEST(NewSetupDuringATest, TheDriveIsAtRestBeforeTheCardTakesTheNewSetup) {
  using Args = std::vector<std::int32_t>;
  // The four frequency-range items; exactly one is marked by the setting in force.
  const char* ranges[] = {names::kProfileFreq500, names::kProfileFreq1000, names::kProfileFreq2000,
                          names::kProfileFreq4000};
  for (const bool editorUpdate : {false, true}) {
    SCOPED_TRACE(editorUpdate ? "Update" : "Frequency Range");
    SetupProgram s;
    // Demo mode is turned off so the card is written. A nonzero drive code makes resting the drive
    // a visible step.
    s.p.run.DemoMode = false;
    StartTest(s.p);
    s.p.card.DriveLevelCode = 1500;
    // The range item marked by the setting in force is looked up; clicking it again must leave the
    // test running.
    const char* const* inForce = std::ranges::find_if(ranges, [&s](const char* r) { return MarkedBySetting(s.p, r); });
    ASSERT_NE(inForce, std::end(ranges));
    s.Click(*inForce);
    ASSERT_TRUE(TestUnderWay(s.p)) << "the range in force chosen again";
    // Clearing the calls leaves only those made by the new setup to be checked.
    s.card.ClearCalls();
    ProfileEditor editor(s.p);
    if (editorUpdate) {
      editor.Load();
      editor.Update();
    } else {
      // The change is any range other than the one in force: the first item, or the second if the
      // first is in force.
      s.Click(*inForce == ranges[0] ? ranges[1] : ranges[0]);
    }
    EXPECT_FALSE(TestUnderWay(s.p));
    const std::vector<std::string> routines = s.card.Routines();
    // The first six routines follow the WriteRegisterWords order: the current sources by PORTOUT,
    // then SHOCKTEST, then the four converter pairs.
    ASSERT_GE(routines.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(routines.begin(), routines.begin() + 6),
                ::testing::ElementsAre("PORTOUT", "SHOCKTEST", "LOADMAX532", "LOADMAX532", "LOADMAX532",
                                       "LOADMAX532"))
        << "the drive at rest first";
    const std::vector<CardCall> loads = s.card.Calls("LOADMAX532");
    // The drive load is the LOADMAX532 call whose second argument is 3; it must go to base plus
    // one with the words shown.
    const auto drive = std::ranges::find_if(loads, [](const CardCall& c) { return c.args[1] == 3; });
    ASSERT_NE(drive, loads.end());
    EXPECT_EQ(drive->args, (Args{25089, 3, 4000, 0}));
    const std::vector<CardCall> ports = s.card.Calls("PORTOUT");
    EXPECT_TRUE(std::ranges::any_of(ports, [](const CardCall& c) { return c.args[1] == 6; }))
        << "the new setup's sample clock";
  }
}

// The glue carries a road out: a kind with no value it sends itself, once,
// and records; a kind handed back that the road does not declare, or a kind
// with values declared where the handler, having made its change, hands
// none back, is a fault of the declaration that fails loudly.
TEST(RoadGlue, SendsTheDeclaredKindAndRefusesAnother) {
  SetupProgram s;
  const RoadChangeRecord before = s.p.run.roadChanges;
  // DriveSpectrumReset carries no value, so the glue sends it itself, once. lastKind records its
  // index among the alternatives of RunChange.
  RunUnderRoad(s.p, Road(kAdjusts<DriveSpectrumReset>), "Clear Drive Spectrum", [](RandomProgram&) {});
  EXPECT_EQ(s.p.run.roadChanges.sent, before.sent + 1);
  EXPECT_EQ(s.p.run.roadChanges.lastKind, static_cast<int>(RunChange(DriveSpectrumReset{}).index()));
  // On a change only: nothing sent when the box changed nothing.
  RunUnderRoad(s.p, Road(kAdjusts<DriveSpectrumReset>.OnChange()), "a box", [](RandomProgram&) {});
  EXPECT_EQ(s.p.run.roadChanges.sent, before.sent + 1);
  // A LevelStep handed back under a LevelStep road is sent, which brings the count to two.
  RunUnderRoad(s.p, Road(kAdjusts<LevelStep>), "spin", [](RandomProgram& p) { HandBack(p, LevelStep{true}); });
  EXPECT_EQ(s.p.run.roadChanges.sent, before.sent + 2);
  EXPECT_EQ(s.p.run.roadChanges.lastKind, static_cast<int>(RunChange(LevelStep{true}).index()));

  // Each of the three runs below throws RoadMismatch. The count stays at two, so a refused change
  // is never sent.
  EXPECT_THROW(RunUnderRoad(s.p, Road(kAdjusts<LevelStep>), "spin",
                            [](RandomProgram& p) { HandBack(p, ControlChannelsChange{}); }),
               RoadMismatch);
  EXPECT_THROW(RunUnderRoad(s.p, Road(kNeedsNothing), "a view", [](RandomProgram& p) { HandBack(p, LevelStep{true}); }),
               RoadMismatch);
  EXPECT_THROW(RunUnderRoad(s.p, Road(kAdjusts<LevelStep>.OnChange()), "a box",
                            [](RandomProgram& p) { AnswerChanges(p); }),
               RoadMismatch);
  EXPECT_EQ(s.p.run.roadChanges.sent, before.sent + 2);
  // The held road is released even when the run inside it threw.
  EXPECT_EQ(s.p.roadInHand, nullptr) << "a road left held after its command";
}

}  // namespace
}  // namespace qtx::random
