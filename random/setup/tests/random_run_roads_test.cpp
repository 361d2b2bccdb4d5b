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
#include <ostream>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "random/core/random_core.h"
#include "random/core/tests/random_standin_fixture.h"
#include "random/setup/random_setup.h"
#include "random/setup/tests/random_roads_fixture.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/run_roads.h"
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
  // An abort limit tripped, as the abort checks trip it.
  void AbortFor(int code) {
    p.run.AbortCode = code;
    AbortWithMessage(p);
  }
  void SetDuration(float seconds) { p.setup[TestDuration] = seconds; }

  testing_support::TempFolder folder;
  std::optional<LoggedCard> tap;
};

// ---- every declared road, in the pretest and at full level

class DeclaredRoad : public RandomRoadsOnStandIn {};

const std::vector<std::string> kStages = {"Pretest", "FullLevel"};

std::vector<testing_support::RoadCase> RandomRoads() {
  return testing_support::RoadCasesOf(RandomCoreDescription(), RandomSetupDescription(), kStages);
}

TEST_P(DeclaredRoad, DoesWhatItsRoadDeclares) { TakeAndJudge(); }

// Exit's Yes ends the process; its No changes nothing.
INSTANTIATE_TEST_SUITE_P(Random, DeclaredRoad, ::testing::ValuesIn(testing_support::JudgedAlone(RandomRoads())),
                         testing_support::RoadCaseName);

class NeedsNothingRoads : public RandomRoadsOnStandIn {};

TEST_P(NeedsNothingRoads, TakenInTurnLeaveTheTestAsItWas) {
  TakeInTurnAndJudge(testing_support::InTurnAt(RandomRoads(), GetParam().stage));
}

INSTANTIATE_TEST_SUITE_P(Random, NeedsNothingRoads, ::testing::ValuesIn(testing_support::StagesOf(kStages)),
                         testing_support::StageName);

// The sensitivity and calibration roads of Ch#2 to Ch#4 taken with that
// channel in control beside Ch#1, where a new scale moves the level the
// servo holds: at full level, in a stage named for the channel.
class ChannelInControlRoad : public RandomRoadsOnStandIn {
 protected:
  void BringTo(const std::string& stage) override {
    HandleCommand(p, names::kTestControlChannel[static_cast<std::size_t>(ChannelOf(stage) - 1)]);
    ASSERT_EQ(p.setup[Ch1Control + ChannelOf(stage) - 1], kControlChannel);
    RandomRoadsOnStandIn::BringTo("FullLevel");
  }
  static int ChannelOf(const std::string& stage) { return stage[std::string("FullLevelCh").size()] - '0'; }
};

std::vector<testing_support::RoadCase> ChannelInControlRoads() {
  const char* const calibration[] = {names::kSystemCalCh2Gain, names::kSystemCalCh3Gain, names::kSystemCalCh4Gain};
  std::vector<testing_support::RoadCase> cases;
  for (int ch = 2; ch <= 4; ++ch) {
    const std::string stage = "FullLevelCh" + std::to_string(ch) + "InControl";
    for (const auto& c : testing_support::RoadCasesOf(RandomCoreDescription(), RandomSetupDescription(), {stage})) {
      if (c.name == names::kInputsSensitivity[static_cast<std::size_t>(ch - 1)] || c.name == calibration[ch - 2]) {
        cases.push_back(c);
      }
    }
  }
  return cases;
}

TEST_P(ChannelInControlRoad, DoesWhatItsRoadDeclares) { TakeAndJudge(); }

INSTANTIATE_TEST_SUITE_P(Random, ChannelInControlRoad, ::testing::ValuesIn(ChannelInControlRoads()),
                         testing_support::RoadCaseName);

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
// automatic and in Manual control alike. Manual clicked as high as the drive
// goes asks a drive that, by what the shaker took a moment before, would put
// the level past the abort band less its margin: that START is refused.
TEST_F(RoadsTest, StartAfterLevelClicksWhileStoppedClimbsFromTheSoftStart) {
  TakeDrives();
  Click(names::kCmdStart);
  Tick();
  const auto fresh = TakeDrives();
  ASSERT_FALSE(fresh.empty());
  const std::int32_t softStart = fresh.front();
  ASSERT_GT(softStart, 0);
  Click(names::kRunAbort);

  // Automatic control to the edge of the abort band less its margin (3 dB at
  // the 6 dB band); Manual doubled five times, a drive under the level's,
  // which starts; Manual as high as the drive goes, which is refused.
  struct Case {
    const char* mode;
    const char* step;
    int clicks;
    const char* refusal;
  };
  for (const Case& c : {Case{names::kTestControlAverage, "0.1", 50, nullptr},
                        Case{names::kTestControlManual, "1", 5, nullptr},
                        Case{names::kTestControlManual, "10", 50,
                             "The level asked (Gref = 194.39 G-RMS) lies less than 3 dB inside the abort limits (6 dB): "
                             "the test was not started."}}) {
    SCOPED_TRACE(std::string(c.mode) + " by " + c.step);
    Click(c.mode);
    const bool manual = c.mode == names::kTestControlManual;
    dialogs.inputAnswers = {c.step};
    Click(common_names::kSystemManualSteps);
    // Manual driven a moment first: the drive the shaker needs is known.
    if (manual) {
      Click(names::kCmdStart);
      RunFor(3);
    }
    Click(names::kCmdStop);
    const float before = manual ? p.run.ManualLevel : p.run.LevelFactor;
    for (int i = 0; i < c.clicks; ++i) Click(names::kSpinUp);
    ASSERT_GT(manual ? p.run.ManualLevel : p.run.LevelFactor, before * (manual ? 30 : 1.3f));
    Tick();
    TakeDrives();
    dialogs.shown.clear();

    Click(names::kCmdStart);
    RunFor(5);
    const auto drives = TakeDrives();
    ASSERT_FALSE(drives.empty());
    if (c.refusal) {
      EXPECT_FALSE(TestUnderWay(p));
      EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{c.refusal});
      for (const auto d : drives) ASSERT_EQ(d, 0);
      EXPECT_EQ(AbortBoxes(), 0);
      Click(names::kRunAbort);
      continue;
    }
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
    EXPECT_TRUE(TestUnderWay(p)) << p.run.AbortText;
    EXPECT_EQ(AbortBoxes(), 0);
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
  const char* why = nullptr;     // lblControlMode after it, when a change ended it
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
  if (GetParam().why) EXPECT_EQ(Caption(names::kLblControlMode), GetParam().why);

  Click(names::kCmdStart);
  RunFor(15);
  EXPECT_EQ(TestUnderWay(p), !GetParam().keepsPausedTime) << "after " << TestSecondsSoFar(p) << " s";
  RunFor(10);
  EXPECT_FALSE(TestUnderWay(p)) << "the test time is never over";
  EXPECT_EQ(Caption(names::kLblMode), "FINISHED");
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
                                     [](RoadsTest& t) { t.Click(names::kFileOpenProfile); }, false, "STOPPED",
                                     " PROFILE OPENED"},
                      BankedTimeCase{"FrequencyRangeWhilePaused",
                                     [](RoadsTest& t) { t.Click(names::kProfileFreq1000); }, false, "STOPPED",
                                     " SETUP CHANGED"},
                      BankedTimeCase{"CurrentSourceWhilePaused",
                                     [](RoadsTest& t) { t.Click(names::kInputsCurrent[1]); }, false, "STOPPED",
                                     " INPUTS CHANGED"}),
    [](const ::testing::TestParamInfo<BankedTimeCase>& info) { return std::string(info.param.name); });

// Each end of a test, and each abort limit, on the status panel in the
// operator's words: the mode label and the control mode label.
struct EndWordsCase {
  const char* name;
  std::function<void(RoadsTest&)> end;
  const char* mode;
  const char* controlMode;
};

void PrintTo(const EndWordsCase& c, std::ostream* os) { *os << c.name; }

class EndWords : public RoadsTest, public ::testing::WithParamInterface<EndWordsCase> {};

TEST_P(EndWords, SayHowTheTestEnded) {
  const EndWordsCase& c = GetParam();
  const std::string profile = folder.File("QTXFileR.003");
  dialogs.fileAnswers = {profile};
  Click(names::kFileSaveProfile);
  Click(names::kCmdStart);
  RunFor(3);
  ASSERT_TRUE(TestUnderWay(p));
  dialogs.fileAnswers = {profile};
  dialogs.inputAnswers = {"6200"};
  c.end(*this);
  ASSERT_FALSE(TestUnderWay(p));
  UpdateStatusPanel(p);
  EXPECT_EQ(Caption(names::kLblMode), c.mode);
  EXPECT_EQ(Caption(names::kLblControlMode), c.controlMode);

  // With no test under way an end ends nothing: STOP leaves the end and its
  // words as they were, but closes a test paused (or FINISHED) that
  // Restart would take up.
  const bool waits = c.mode == std::string(" PAUSED") || c.mode == std::string("FINISHED");
  Click(names::kCmdStop);
  UpdateStatusPanel(p);
  EXPECT_EQ(Caption(names::kLblMode), waits ? "STOPPED" : c.mode);
}

EndWordsCase AbortLimit(const char* name, int code, const char* words) {
  return {name,
          [code](RoadsTest& t) { t.AbortFor(code); },
          "ABORTED", words};
}

INSTANTIATE_TEST_SUITE_P(
    Random, EndWords,
    ::testing::Values(
        EndWordsCase{"Stop", [](RoadsTest& t) { t.Click(names::kCmdStop); }, "STOPPED", "   AUTOMATIC"},
        EndWordsCase{"Pause", [](RoadsTest& t) { t.Click(names::kRunPause); }, " PAUSED", "   AUTOMATIC"},
        EndWordsCase{"Abort", [](RoadsTest& t) { t.Click(names::kRunAbort); }, "ABORTED", "   AUTOMATIC"},
        EndWordsCase{"SetupChanged", [](RoadsTest& t) { t.Click(names::kProfileFreq500); }, "STOPPED",
                     " SETUP CHANGED"},
        EndWordsCase{"ProfileOpened", [](RoadsTest& t) { t.Click(names::kFileOpenProfile); }, "STOPPED",
                     " PROFILE OPENED"},
        EndWordsCase{"BaseAddress", [](RoadsTest& t) { t.Click(names::kSystemAddress); }, "STOPPED", " BASE ADDRESS"},
        EndWordsCase{"InputsChanged", [](RoadsTest& t) { t.Click(names::kInputsCurrent[0]); }, "STOPPED",
                     " INPUTS CHANGED"},
        // Demo mode entered says so in its own word; left, the test it ran
        // ends for the Demo Routine.
        EndWordsCase{"DemoEntered", [](RoadsTest& t) { t.Click(names::kTestDemo); }, "STOPPED", " DEMO MODE  "},
        EndWordsCase{"DemoLeft",
                     [](RoadsTest& t) {
                       t.Click(names::kRunAbort);
                       t.Click(names::kTestDemo);
                       t.Click(names::kCmdStart);
                       t.RunFor(3);
                       t.Click(names::kTestDemo);
                     },
                     "STOPPED", " DEMO ROUTINE"},
        EndWordsCase{"Finished",
                     [](RoadsTest& t) {
                       t.SetDuration(2);
                       t.RunFor(20);
                     },
                     "FINISHED", "   AUTOMATIC"},
        AbortLimit("OpenLoop", 1, "   OPEN LOOP"), AbortLimit("AccelerationLimit", 2, "   >A LIMIT  "),
        AbortLimit("DisplacementLimit", 3, "   >D LIMIT  "), AbortLimit("VelocityLimit", 4, "   >V LIMIT    "),
        AbortLimit("OverTest", 5, "   OVER-TEST "), AbortLimit("UnderTest", 6, "   UNDER-TEST  "),
        AbortLimit("LowGain", 7, "   LOW GAIN "), AbortLimit("SpectralLimits", 8, "  SPECTRAL LIMITS EXCEEDED")),
    [](const ::testing::TestParamInfo<EndWordsCase>& info) { return std::string(info.param.name); });

// Held UP or DOWN, stopped and running, with small steps and with steps of
// 10: the level factor stays inside the abort band less its margin of 3 dB
// (3 dB at the 6 dB band), every click past it is refused with words on the
// panel, every reference readout stays a number, and the test then runs
// past the under-test grace at the level shown, with no abort.
struct LevelBoundCase {
  const char* name;
  const char* step;
  const char* button;
  int clicks;
  bool running;
};

void PrintTo(const LevelBoundCase& c, std::ostream* os) { *os << c.name; }

class LevelBound : public RoadsTest, public ::testing::WithParamInterface<LevelBoundCase> {};

TEST_P(LevelBound, ClicksPastTheBandAreRefusedWithWords) {
  const LevelBoundCase& c = GetParam();
  dialogs.inputAnswers = {c.step};
  Click(common_names::kSystemManualSteps);
  if (c.running) {
    Click(names::kCmdStart);
    RunFor(8);
    ASSERT_TRUE(AtFullLevel(p));
  }
  for (int i = 0; i < c.clicks; ++i) Click(c.button);
  Tick();
  const double reach = std::pow(10.0, 3.0 / 20);
  EXPECT_LE(p.run.LevelFactor, reach);
  EXPECT_GE(p.run.LevelFactor, 1 / reach);
  // The small steps go to the last one inside the band.
  if (std::string(c.step) == "0.1") EXPECT_GT(std::fabs(std::log(p.run.LevelFactor)), std::log(reach / 1.1));
  EXPECT_EQ(Caption(names::kLblControlMode), " LEVEL AT LIMIT");
  for (const char* label : {names::kLblDref, names::kLblVref, names::kLblAref}) {
    EXPECT_NE(Caption(label).find_first_of("123456789"), std::string::npos) << Caption(label);
  }

  if (!c.running) Click(names::kCmdStart);
  Tick();
  if (!c.running) EXPECT_EQ(Caption(names::kLblControlMode), "   AUTOMATIC") << "a start says the test";
  // Past the under-test grace; at the bound itself, for three minutes.
  RunFor(std::string(c.step) == "0.1" ? 180 : 70);
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  EXPECT_EQ(AbortBoxes(), 0);
  const std::string& gref = Caption(names::kLblAref);
  const double shown = std::atof(gref.c_str() + gref.find('=') + 1);
  // The level averaged since the last click, as each block's wanders.
  EXPECT_NEAR(testing_support::Db(p.live.ChannelAccel[1] / shown), 0, 0.5) << gref;
}

INSTANTIATE_TEST_SUITE_P(Random, LevelBound,
                         ::testing::Values(LevelBoundCase{"SixtyDownBy10Stopped", "10", names::kSpinDown, 60, false},
                                           LevelBoundCase{"FiftyUpBy10Stopped", "10", names::kSpinUp, 50, false},
                                           LevelBoundCase{"SixtyDownBy10Running", "10", names::kSpinDown, 60, true},
                                           LevelBoundCase{"FiftyUpBy10Running", "10", names::kSpinUp, 50, true},
                                           LevelBoundCase{"FiftyUpStopped", "0.1", names::kSpinUp, 50, false},
                                           LevelBoundCase{"SixtyDownRunning", "0.1", names::kSpinDown, 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A weak shaker, that takes most of the drive for the full level: held UP
// at full level stops short of asking for a drive within 3 dB of the
// open-loop trip, with words, and the test runs on without an open loop.
TEST_F(RoadsTest, LevelFactorStopsShortOfTheOpenLoopTrip) {
  setenv("QTX_CARD_SHAKER_GAIN", "0.08", 1);
  struct Restore {
    ~Restore() { unsetenv("QTX_CARD_SHAKER_GAIN"); }
  } restore;
  Click(names::kCmdStart);
  RunFor(10);
  ASSERT_TRUE(AtFullLevel(p)) << p.run.AbortText;
  const double drivePerFactor = p.card.DriveLevelCode * p.live.ProfileRms / p.live.ControlValue;
  const double highest = (kDriveFullScale - 40 * p.setup[OpenLoopTrip]) / std::pow(10.0, 3.0 / 20);
  // Above the profile's level, inside the band's 3 dB: the drive is the
  // bound here.
  ASSERT_GT(highest / drivePerFactor, 1.1);
  ASSERT_LT(highest / drivePerFactor, std::pow(10.0, 3.0 / 20));
  for (int i = 0; i < 50; ++i) Click(names::kSpinUp);
  EXPECT_LE(p.run.LevelFactor * drivePerFactor, highest * 1.02);
  EXPECT_GT(p.run.LevelFactor * 1.1 * drivePerFactor, highest / 1.02);
  Tick();
  EXPECT_EQ(Caption(names::kLblControlMode), " LEVEL AT LIMIT");
  RunFor(10);
  EXPECT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  EXPECT_LT(p.card.DriveLevelCode, highest * 1.1);
}

}  // namespace
}  // namespace qtx::random
