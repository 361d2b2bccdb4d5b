// Every road into a running random test, against the stand-in card with its
// drive writes recorded: each one adjusts the run and the drive goes on, or
// ends it with the drive at 0 written at once, nothing driven after it, and
// the status panel saying how and why. Then the runs that went wrong: Base
// Address answered during a demo test, Manual chosen while stopped, START
// after the level was raised while stopped, the time a pause banked kept
// past another end, and the level factor held up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "random/core/random_core.h"
#include "random/core/tests/random_standin_fixture.h"
#include "random/setup/random_setup.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/temp_folder.h"

namespace qtx::random {
namespace {

class RoadsTest : public StandInProgramTest {
 public:
  void PowerOn() override {
    folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(RandomSetupDescription());
    StandInProgramTest::PowerOn();
  }
  void SetUp() override {
    StandInProgramTest::SetUp();
    tap.emplace(*card);
    p.io.card = &*tap;
  }

  void Click(const char* control) { HandleCommand(p, control); }
  // One timer tick as the window runs it, with the commands it took.
  void Tick() {
    clock.Advance(0.1);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) Tick();
  }
  // The drive levels written since the last call.
  std::vector<std::int32_t> TakeDrives() {
    std::vector<std::int32_t> d;
    for (const LoggedCard::Load& load : tap->Loads(ConverterPair::WaveformDrive)) d.push_back(load.b);
    tap->ClearLog();
    return d;
  }
  // Boxes shown whose text has `word`.
  int BoxesSaying(const char* word) const {
    int n = 0;
    for (const auto& box : dialogs.shown) {
      n += box.kind == ShownBox::Kind::Message && box.text.find(word) != std::string::npos;
    }
    return n;
  }
  // Boxes shown that name an abort.
  int AbortBoxes() const { return BoxesSaying("TEST"); }
  const std::string& Caption(const char* label) { return p.window.Caption(label); }

  testing_support::TempFolder folder;
  std::optional<LoggedCard> tap;
};

struct Road;

class RunRoad : public RoadsTest, public ::testing::WithParamInterface<Road> {
 public:
  using RoadsTest::p;
  using RoadsTest::RunFor;
  using RoadsTest::Tick;
  // A number-entry item answered with `answer`.
  void Enter(const char* item, const char* answer) {
    dialogs.inputAnswers = {answer};
    HandleCommand(p, item);
  }
  void Key(char k) { HandleKeyCommand(p, k); }
  void RemoteLine(const char* mask) {
    p.setup[RemoteControls] = kRandomRemoteLinesOn;
    setenv("QTX_CARD_REMOTE_LINES", mask, 1);
    Tick();
  }
  void RemoteFile(const char* content) {
    p.setup[SoftwareRemote] = kRemoteFileOn;
    testing_support::TempFolder::Write(p.io.paths.remoteCommandFile, content);
    Tick();
  }

  std::int16_t driveBefore = 0;            // on the card when the road was taken
  std::vector<std::int32_t> drivesAfter;  // written in the second after it
};

struct Road {
  const char* name;
  std::function<void(RunRoad&)> take;
  // The end it makes; None: the run is adjusted and goes on.
  RunEnd end;
  // lblControlMode once the run has ended (nullptr: another word has it).
  const char* status;
  // What else an adjusted run must show after its second of running.
  std::function<void(RunRoad&)> check = nullptr;
};

// lblMode once a run has ended for `end`.
const char* ModeWordAfter(RunEnd end) {
  switch (end) {
    case RunEnd::Pause:
      return " PAUSED";
    case RunEnd::Abort:
      return "ABORTED";
    default:
      return "STOPPED";
  }
}

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

TEST_P(RunRoad, AdjustsTheRunOrEndsItWithTheDriveAtZero) {
  const Road& road = GetParam();
  const std::string profile = folder.File("QTXFileR.001");
  dialogs.fileAnswers = {profile};
  Click(names::kFileSaveProfile);
  Click(names::kCmdStart);
  RunFor(3);
  ASSERT_EQ(p.run.Run.phase.drive, RunDrive::Driven);
  ASSERT_GT(p.card.DriveLevelCode, 0);
  dialogs.fileAnswers = {profile};
  dialogs.inputAnswers = {"6200"};
  TakeDrives();
  driveBefore = p.card.DriveLevelCode;

  road.take(*this);
  if (road.end == RunEnd::None) {
    EXPECT_TRUE(TestUnderWay(p));
    RunFor(1);
    ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
    drivesAfter = TakeDrives();
    ASSERT_FALSE(drivesAfter.empty());
    EXPECT_GT(drivesAfter.back(), 0);
    if (road.check) road.check(*this);
    return;
  }
  EXPECT_FALSE(TestUnderWay(p));
  EXPECT_EQ(p.run.Run.lastEnd, road.end);
  EXPECT_FALSE(p.window.images[names::kImgSine]);
  EXPECT_TRUE(p.window.Checked(names::kRunStop));
  // A road taken in a tick (a remote line or file, the time over) comes
  // after that tick's own drive.
  const auto atEnd = TakeDrives();
  ASSERT_FALSE(atEnd.empty()) << "the drive was left on the card";
  EXPECT_EQ(atEnd.back(), 0);
  RunFor(2);
  for (const auto d : TakeDrives()) ASSERT_EQ(d, 0) << "driven after the run ended";
  // Whatever ended it, the panel says how.
  EXPECT_EQ(Caption(names::kLblMode), ModeWordAfter(road.end));
  if (road.status) {
    EXPECT_EQ(Caption(names::kLblControlMode), road.status);
    EXPECT_EQ(AbortBoxes(), 0);
  }
}

// START or Restart of a test under way: the drive goes on from where it
// was, never from the soft start's first drive again. START goes back to
// the pretest level, which the servo reaches step by step.
void KeepsTheDrive(RunRoad& t) {
  const double lowest = t.driveBefore * std::pow(10.0, -(t.p.setup[PretestLevelDb] + 1) / 20);
  for (const auto d : t.drivesAfter) ASSERT_GE(d, lowest) << "the drive was at " << t.driveBefore;
}

// The keys and items the window sends as control names.
Road ClickRoad(const char* name, const char* control, RunEnd end, const char* status = nullptr) {
  return {name, [control](RunRoad& t) { HandleCommand(t.p, control); }, end, status};
}
Road KeyRoad(const char* name, char key, RunEnd end) {
  return {name, [key](RunRoad& t) { t.Key(key); }, end, nullptr};
}
// A number-entry item answered during the test. The limits, durations,
// rate and steps are read by the servo and the abort checks every tick: the
// run needs nothing of them, and must go on.
Road NumberRoad(const char* name, const char* item, const char* answer, RunEnd end = RunEnd::None,
                const char* status = nullptr) {
  return {name, [item, answer](RunRoad& t) { t.Enter(item, answer); }, end, status};
}

// A level against the full level's, in dB.
double LevelDb(const RandomProgram& p, float level) {
  return 20 * std::log10(level / (p.run.LevelFactor * p.live.ProfileRms));
}
// The servo's level, and the readout's average.
double ControlDb(const RandomProgram& p) { return LevelDb(p, p.live.ControlValue); }
double ReadoutDb(const RandomProgram& p) { return LevelDb(p, p.live.ChannelAccel[1]); }

// A new pretest level during the pretest is where the servo goes; at full
// level it waits for the next pretest.
Road PretestLevelRoad(bool atFullLevel) {
  return {atFullLevel ? "PretestLevelAtFullLevel" : "PretestLevelInPretest",
          [atFullLevel](RunRoad& t) {
            if (!atFullLevel) {
              t.Enter(names::kTestFull, "0");
              HandleCommand(t.p, names::kCmdPreTest);
              t.Key('C');
              t.RunFor(2);
              ASSERT_NEAR(ControlDb(t.p), -6, 1.5);
            }
            ASSERT_EQ(AtFullLevel(t.p), atFullLevel);
            t.Enter(names::kTestPretest, "3");
          },
          RunEnd::None, nullptr, [atFullLevel](RunRoad& t) {
            EXPECT_EQ(AtFullLevel(t.p), atFullLevel);
            EXPECT_NEAR(ControlDb(t.p), atFullLevel ? 0 : -3, 1.5);
            // Averaged from the new level on, not with the old one.
            EXPECT_NEAR(ReadoutDb(t.p), atFullLevel ? 0 : -3, 1);
          }};
}

INSTANTIATE_TEST_SUITE_P(
    Random, RunRoad,
    ::testing::Values(
        ClickRoad("StopButton", names::kCmdStop, RunEnd::Stop),
        ClickRoad("StopItem", names::kRunStop, RunEnd::Stop), KeyRoad("KeyO", 'O', RunEnd::Stop),
        ClickRoad("PauseItem", names::kRunPause, RunEnd::Pause), KeyRoad("KeyP", 'p', RunEnd::Pause),
        ClickRoad("AbortItem", names::kRunAbort, RunEnd::Abort), KeyRoad("KeyA", 'a', RunEnd::Abort),
        Road{"RemoteAbortLine", [](RunRoad& t) { t.RemoteLine("0x20"); }, RunEnd::Abort,
             nullptr},
        Road{"RemotePauseLine", [](RunRoad& t) { t.RemoteLine("0x80"); }, RunEnd::Pause,
             nullptr},
        Road{"RemoteFileAbort", [](RunRoad& t) { t.RemoteFile("2\r\n\"\"\r\n"); },
             RunEnd::Abort, nullptr},
        Road{"RemoteFilePauseKey", [](RunRoad& t) { t.RemoteFile("0\r\n\"P\"\r\n"); },
             RunEnd::Pause, nullptr},
        Road{"TestTimeOver",
             [](RunRoad& t) {
               t.p.setup[TestDuration] = 1;
               t.Tick();
             },
             RunEnd::Pause, nullptr},
        ClickRoad("FrequencyRange", names::kProfileFreq1000, RunEnd::SetupChanged, " SETUP CHANGED"),
        Road{"ProfileEditorUpdate", [](RunRoad& t) { ProfileEditor(t.p).Update(); }, RunEnd::SetupChanged,
             " SETUP CHANGED"},
        ClickRoad("OpenProfile", names::kFileOpenProfile, RunEnd::ProfileOpened, " PROFILE OPENED"),
        ClickRoad("BaseAddress", names::kSystemAddress, RunEnd::BaseAddress, " BASE ADDRESS"),
        // Into demo mode, whose own word the panel shows.
        ClickRoad("DemoRoutine", names::kTestDemo, RunEnd::DemoRoutine),
        ClickRoad("LevelUp", names::kSpinUp, RunEnd::None), ClickRoad("LevelDown", names::kSpinDown, RunEnd::None),
        ClickRoad("Manual", names::kTestControlManual, RunEnd::None),
        ClickRoad("Extremal", names::kTestControlExtremal, RunEnd::None),
        ClickRoad("Average", names::kTestControlAverage, RunEnd::None),
        ClickRoad("FullButton", names::kCmdFullTest, RunEnd::None), KeyRoad("KeyF", 'F', RunEnd::None),
        ClickRoad("PretestButton", names::kCmdPreTest, RunEnd::None),
        ClickRoad("HoldButton", names::kCmdHold, RunEnd::None), KeyRoad("KeyE", 'E', RunEnd::None),
        KeyRoad("KeyC", 'C', RunEnd::None),
        Road{"StartAgain", [](RunRoad& t) { HandleCommand(t.p, names::kCmdStart); }, RunEnd::None, nullptr,
             KeepsTheDrive},
        Road{"RestartItem", [](RunRoad& t) { HandleCommand(t.p, names::kRunRestart); }, RunEnd::None, nullptr,
             KeepsTheDrive},
        Road{"KeyS", [](RunRoad& t) { t.Key('s'); }, RunEnd::None, nullptr, KeepsTheDrive},
        Road{"RemoteRestartLine", [](RunRoad& t) { t.RemoteLine("0x40"); }, RunEnd::None, nullptr, KeepsTheDrive},
        // The readings and the input gains on another scale, or an
        // accelerometer that must settle again.
        NumberRoad("Sensitivity1", names::kInputsSensitivity[0], "50", RunEnd::InputsChanged, " INPUTS CHANGED"),
        NumberRoad("Sensitivity4", names::kInputsSensitivity[3], "5", RunEnd::InputsChanged, " INPUTS CHANGED"),
        NumberRoad("CalibrationFactor1", common_names::kSystemCalCh1Gain, "1.2", RunEnd::InputsChanged,
                   " INPUTS CHANGED"),
        NumberRoad("CalibrationFactor3", names::kSystemCalCh3Gain, "0.8", RunEnd::InputsChanged,
                   " INPUTS CHANGED"),
        ClickRoad("Current1", names::kInputsCurrent[0], RunEnd::InputsChanged, " INPUTS CHANGED"),
        ClickRoad("Current4", names::kInputsCurrent[3], RunEnd::InputsChanged, " INPUTS CHANGED"),
        // The value it has: nothing changed.
        NumberRoad("SameSensitivity", names::kInputsSensitivity[0], "10"),
        NumberRoad("SameCalibrationFactor", common_names::kSystemCalCh1Gain, "1"),
        PretestLevelRoad(false), PretestLevelRoad(true),
        Road{"UpdateRate",
             [](RunRoad& t) { t.Enter(names::kSystemUpdate, "2"); },
             RunEnd::None, nullptr,
             [](RunRoad& t) { EXPECT_EQ(t.p.window.timers[names::kTmrUpdate].intervalMs, 500); }},
        NumberRoad("ManualSteps", common_names::kSystemManualSteps, "1"),
        NumberRoad("MaxDisplacement", common_names::kSystemMaxD, "2000"),
        NumberRoad("MaxVelocity", common_names::kSystemMaxV, "200"),
        NumberRoad("MaxAcceleration", common_names::kSystemMaxA, "200"),
        NumberRoad("LowGainTrip", common_names::kSystemLowGain, "90"),
        NumberRoad("OpenLoopTrip", common_names::kSystemOpenLoop, "5"),
        NumberRoad("TestDuration", names::kTestDuration, "5000"),
        NumberRoad("FulltestTransition", names::kTestFull, "0"),
        NumberRoad("AbortLimits", names::kTestAbort, "6"),
        NumberRoad("ClippingRatio", names::kProfileClip, "3"),
        NumberRoad("TestTitle", common_names::kTestTitle, "Bracket"),
        // The readings stay in g whatever the units shown.
        ClickRoad("MetricUnits", names::kUnitsMetric, RunEnd::None)),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// The drive the simulated plant taught the demo must never reach the card.
TEST_F(RoadsTest, BaseAddressDuringADemoTestEndsItBeforeTheCardIsDriven) {
  Click(names::kTestDemo);
  ASSERT_TRUE(p.run.DemoMode);
  Click(names::kCmdStart);
  RunFor(10);
  ASSERT_TRUE(AtFullLevel(p));
  ASSERT_GT(p.card.DriveLevelCode, 0);
  TakeDrives();

  dialogs.inputAnswers = {"6200"};
  Click(names::kSystemAddress);
  ASSERT_FALSE(p.run.DemoMode);
  EXPECT_FALSE(TestUnderWay(p));
  RunFor(15);
  const auto drives = TakeDrives();
  ASSERT_FALSE(drives.empty());
  for (const auto d : drives) ASSERT_EQ(d, 0);
  EXPECT_EQ(AbortBoxes(), 0);
  EXPECT_EQ(p.run.AbortCode, 0);
  EXPECT_EQ(Caption(names::kLblControlMode), " BASE ADDRESS");
}

// Stopped or paused in the pretest, the readings of the test stay: the
// switch to full level must not take them for a test reaching its level.
TEST_F(RoadsTest, NoSwitchToFullLevelWhileStopped) {
  for (const char* end : {names::kCmdStop, names::kRunPause}) {
    SCOPED_TRACE(end);
    p.setup[FulltestTransitionDb] = 0;
    Click(names::kCmdStart);
    RunFor(3);
    ASSERT_FALSE(AtFullLevel(p));
    Click(end);
    TakeDrives();
    const int loops = p.run.LoopCount;
    const double clock = TestSecondsSoFar(p);
    ASSERT_GT(loops, 12);
    dialogs.inputAnswers = {"2"};
    Click(names::kTestFull);
    RunFor(2);
    EXPECT_FALSE(AtFullLevel(p));
    EXPECT_TRUE(p.window.Checked(names::kRunPretest));
    // The averages stay for the export, the clock where the test left it.
    EXPECT_EQ(p.run.LoopCount, loops);
    if (end == names::kRunPause) EXPECT_EQ(TestSecondsSoFar(p), clock);
    for (const auto d : TakeDrives()) ASSERT_EQ(d, 0);
    Click(names::kRunAbort);
  }
}

// A Manual session long over must not be the first drive of a new test.
TEST_F(RoadsTest, ManualChosenWhileStoppedStartsAtThePowerOnLevel) {
  Click(names::kTestControlManual);
  Click(names::kCmdStart);
  Tick();
  const auto fresh = TakeDrives();
  ASSERT_FALSE(fresh.empty());
  const std::int32_t freshDrive = fresh.back();
  ASSERT_GT(freshDrive, 0);
  Click(names::kRunAbort);

  Click(names::kTestControlAverage);
  Click(names::kCmdStart);
  RunFor(5);
  Click(names::kTestControlManual);
  RunFor(1);
  Click(names::kTestControlAverage);
  RunFor(1);
  Click(names::kCmdStop);
  const std::int16_t sessionDrive = p.card.DriveLevelCode;
  Click(names::kTestControlManual);
  EXPECT_EQ(p.run.TargetRms, kManualTargetRms);
  TakeDrives();
  Click(names::kCmdStart);
  Tick();
  const auto first = TakeDrives();
  ASSERT_FALSE(first.empty());
  EXPECT_GT(first.back(), 0);
  EXPECT_LE(first.back(), 2 * freshDrive) << "the session before ended at " << sessionDrive;
}

// A pretest far below what the drive's floor gives: the drive waits on its
// floor, and neither the switch to full level nor FULL clicked at full level
// may throw it past the full level.
TEST_F(RoadsTest, DeepPretestRisesToTheFullLevelWithoutOvershoot) {
  dialogs.inputAnswers = {"200"};
  Click(names::kTestPretest);
  ASSERT_EQ(p.setup[PretestLevelDb], 200);
  Click(names::kCmdStart);
  RunFor(20);
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  ASSERT_TRUE(AtFullLevel(p));
  const auto drives = TakeDrives();
  ASSERT_FALSE(drives.empty());
  const std::int32_t settled = drives.back();
  for (const auto d : drives) ASSERT_LE(d, settled * 3 / 2) << "settled at " << settled;

  // FULL again at full level: the level is reached, nothing more to rise.
  Click(names::kCmdFullTest);
  RunFor(2);
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  for (const auto d : TakeDrives()) ASSERT_LE(d, settled * 3 / 2) << "settled at " << settled;
}

// Level clicks while stopped do not make START jump: the first drive is the
// soft start's, and the drive climbs from there by half at most a tick, in
// automatic and in Manual control alike.
TEST_F(RoadsTest, StartAfterLevelClicksWhileStoppedClimbsFromTheSoftStart) {
  TakeDrives();
  Click(names::kCmdStart);
  Tick();
  const auto fresh = TakeDrives();
  ASSERT_FALSE(fresh.empty());
  const std::int32_t softStart = fresh.front();
  ASSERT_GT(softStart, 0);
  Click(names::kRunAbort);

  for (const char* mode : {names::kTestControlAverage, names::kTestControlManual}) {
    SCOPED_TRACE(mode);
    Click(mode);
    dialogs.inputAnswers = {"10"};
    Click(common_names::kSystemManualSteps);
    Click(names::kCmdStop);
    for (int i = 0; i < 50; ++i) Click(names::kSpinUp);
    ASSERT_GT(p.setup[ControlMode] == kManualControl ? p.run.ManualLevel : p.run.LevelFactor, 100);
    Tick();
    TakeDrives();
    dialogs.shown.clear();

    Click(names::kCmdStart);
    RunFor(5);
    const auto drives = TakeDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_LE(drives.front(), softStart);
    std::int32_t last = drives.front();
    std::int32_t highest = 0;
    for (const auto d : drives) {
      EXPECT_LE(d, std::max(last * 3 / 2 + 1, 4)) << "jumped from " << last;
      last = d;
      highest = std::max(highest, d);
    }
    // On the way to the level asked, which the abort limits watch over.
    EXPECT_GT(highest, 10 * softStart);
    EXPECT_EQ(BoxesSaying("LOW GAIN"), 0);
    EXPECT_EQ(BoxesSaying("OPEN LOOP"), 0);
    Click(names::kRunAbort);
  }
}

// Every end but a pause drops the time a pause banked: the next test runs
// its whole duration. A pause keeps it for Start as for Restart.
struct BankedTimeCase {
  const char* name;
  std::function<void(RoadsTest&)> afterPause;
  bool keepsPausedTime;
  const char* word = "STOPPED";  // lblMode after it: the latest end
};

class PausedTime : public RoadsTest, public ::testing::WithParamInterface<BankedTimeCase> {};

void PrintTo(const BankedTimeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PausedTime, IsDroppedByEveryEndButAPause) {
  const std::string profile = folder.File("QTXFileR.002");
  p.setup[TestDuration] = 20;
  dialogs.fileAnswers = {profile};
  Click(names::kFileSaveProfile);
  Click(names::kCmdStart);
  RunFor(9);
  Click(names::kRunPause);
  ASSERT_GT(p.run.TestTime.Banked(), 5);
  dialogs.fileAnswers = {profile};
  GetParam().afterPause(*this);
  ASSERT_FALSE(TestUnderWay(p));
  Tick();
  EXPECT_EQ(Caption(names::kLblMode), GetParam().word);

  Click(names::kCmdStart);
  RunFor(15);
  EXPECT_EQ(TestUnderWay(p), !GetParam().keepsPausedTime) << "after " << TestSecondsSoFar(p) << " s";
  RunFor(10);
  EXPECT_FALSE(TestUnderWay(p)) << "the test time is never over";
  EXPECT_EQ(p.run.Run.lastEnd, RunEnd::Pause);
}

void RestartThen(RoadsTest& t, const char* end) {
  t.Click(names::kRunRestart);
  t.RunFor(1);
  t.Click(end);
}

INSTANTIATE_TEST_SUITE_P(
    Random, PausedTime,
    ::testing::Values(BankedTimeCase{"PauseThenStart", [](RoadsTest&) {}, true, " PAUSED"},
                      BankedTimeCase{"AbortedWhilePaused", [](RoadsTest& t) { t.Click(names::kRunAbort); }, false,
                                     "ABORTED"},
                      BankedTimeCase{"RestartedThenStopped",
                                     [](RoadsTest& t) { RestartThen(t, names::kCmdStop); }, false},
                      BankedTimeCase{"RestartedThenProfileOpened",
                                     [](RoadsTest& t) { RestartThen(t, names::kFileOpenProfile); }, false},
                      BankedTimeCase{"RestartedThenFrequencyRange",
                                     [](RoadsTest& t) { RestartThen(t, names::kProfileFreq1000); }, false},
                      BankedTimeCase{"RestartedThenCurrentSource",
                                     [](RoadsTest& t) { RestartThen(t, names::kInputsCurrent[1]); }, false},
                      BankedTimeCase{"StoppedWhilePaused", [](RoadsTest& t) { t.Click(names::kCmdStop); }, false},
                      BankedTimeCase{"ProfileOpenedWhilePaused",
                                     [](RoadsTest& t) { t.Click(names::kFileOpenProfile); }, false}),
    [](const ::testing::TestParamInfo<BankedTimeCase>& info) { return std::string(info.param.name); });

// Held UP with big steps, stopped and running, the level factor stops where
// its drive would reach full scale; Gref stays a number.
TEST_F(RoadsTest, LevelFactorStopsWhereItsDriveReachesFullScale) {
  p.setup[ManualStep] = 10;
  for (int i = 0; i < 50; ++i) Click(names::kSpinUp);
  Tick();
  EXPECT_TRUE(std::isfinite(p.run.LevelFactor));
  EXPECT_GT(p.run.LevelFactor, 1);
  EXPECT_EQ(Caption(names::kLblAref).find("nan"), std::string::npos) << Caption(names::kLblAref);
  EXPECT_EQ(Caption(names::kLblAref).find("inf"), std::string::npos) << Caption(names::kLblAref);

  Click(names::kRunAbort);
  Click(names::kCmdStart);
  RunFor(4);
  ASSERT_EQ(p.run.Run.phase.drive, RunDrive::Driven);
  const double drivePerFactor = p.card.DriveLevelCode * p.run.TargetRms / p.live.ControlValue;
  for (int i = 0; i < 50; ++i) Click(names::kSpinUp);
  EXPECT_TRUE(std::isfinite(p.run.LevelFactor));
  EXPECT_LE(p.run.LevelFactor * drivePerFactor, kDriveFullScale * 1.01);
  EXPECT_GT(p.run.LevelFactor * drivePerFactor, kDriveFullScale * 0.5);
  for (int i = 0; i < 500; ++i) Click(names::kSpinDown);
  EXPECT_GT(p.run.LevelFactor, 0);
}

}  // namespace
}  // namespace qtx::random
