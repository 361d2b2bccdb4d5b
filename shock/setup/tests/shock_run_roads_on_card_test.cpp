// Roads into and out of a run against the stand-in card, every converter
// load and pulse logged: every declared road taken into a repetitive
// pretest and full-level run, and into an equalisation waiting for its
// accelerometers, does what it declares (a new Ch#1 scale or
// current source also leaves the next run to equalise first); a Manual
// pulse teaches the automatic gain nothing; a polarity change or key E
// during a run ends it before its equalisation; an ended run leaves the
// drive at 0 until the next pulse loads its own; Demo Routine during a run
// on the card brings the drive to 0 before the card stops being written;
// key P while idle leaves the drive at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "card/testing/standin_card.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/shock_on_card.h"
#include "shared/testing/run_roads.h"
#include "shared/testing/temp_folder.h"
#include "shared/core/numbers.h"
#include "shared/core/system_paths.h"

namespace qtx::shock {
namespace {

// ---- every declared road, in a repetitive pretest and full-level run

// The pulses come every half second, so that a second before a road and
// the second after it each hold pulses to judge.
constexpr float kRoadsRepetitionSeconds = 0.5f;

class DeclaredRoad : public testing_support::RoadsOnStandIn<ShockProgram> {
 protected:
  void PowerOn() override {
    folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(ShockSetupDescription());
    StartController(p);
  }
  // Equalised, then a repetitive run of the stage long enough for the gain
  // to settle, or an equalisation asked for again and waiting for its
  // accelerometers: the settling is the long one, so that the equalisation a
  // road begins fires nothing while its end is judged.
  void BringTo(const std::string& stage) override {
    profile = folder.File("QTXFileC.001");
    dialogs.fileAnswers = {profile};
    HandleCommand(p, names::kFileSaveProfile);
    testing_support::TempFolder::Write(folder.File("pulse.txt"), HalfSineWaveshape());
    p.setup[RepetitionMode] = kRepetitivePulses;
    p.setup[NumberOfPulses] = 9999;
    p.setup[RepetitionInterval] = kRoadsRepetitionSeconds;
    TakeDrives();
    EqualizeSystem(p);
    ASSERT_TRUE(p.run.Equalized) << StatusText();
    undisturbed = TakeDrives();
    p.setup[EqualizeDelay] = kShortSettling + 1;
    if (stage == "Equalizing") {
      HandleCommand(p, names::kCmdEqual);
      ASSERT_EQ(p.run.Run.phase.run, ShockRun::Equalizing) << StatusText();
      return;
    }
    HandleCommand(p, stage == "Pretest" ? names::kCmdPreTest : names::kCmdStart);
    RunFor(3);
    ASSERT_EQ(p.run.Run.phase.run, stage == "Pretest" ? ShockRun::Pretest : ShockRun::FullLevel) << StatusText();
  }
  // The window's timers, a quarter second at a time: the poll's interval,
  // so that every tick polls the remote lines and file.
  void Tick() override {
    clock.Advance(TickSeconds());
    for (const char* name : {names::kTmrEqualize, names::kTmrPulse}) {
      TimerState& timer = p.window.timers[name];
      double& due = dueAt[name];
      if (!timer.enabled || timer.intervalMs <= 0) {
        due = 0;
        continue;
      }
      if (due == 0 || armedMs[name] != timer.intervalMs) {
        due = clock.MonotonicSeconds() - TickSeconds() + timer.intervalMs / 1000.0;
        armedMs[name] = timer.intervalMs;
      }
      if (clock.MonotonicSeconds() + 1e-9 < due) continue;
      due = clock.MonotonicSeconds() + timer.intervalMs / 1000.0;
      if (std::string(name) == names::kTmrEqualize) OnEqualizeTimer(p);
      if (std::string(name) == names::kTmrPulse) OnPulseTimer(p);
      p.taken.RunAll(p);
    }
    OnPollTimer(p);
    p.taken.RunAll(p);
  }
  double TickSeconds() const override { return 0.25; }
  // Every level loaded on the drive pair, and for each pulse fired the
  // level it was fired at, in codes at the coarse range.
  std::vector<double> DrivesSince(const LoggedCard& log) override {
    std::vector<double> drives;
    for (const CardCall& call : log.Log()) {
      if (call.routine == "LOADMAX532" && call.args[1] == kDrivePair) {
        level = call.args[3] * call.args[2] / 4000.0;
        drives.push_back(level);
      }
      if (call.routine == "SHOCKSAMPLE") {
        drives.push_back(level);
        ++pulsesFired;
      }
    }
    return drives;
  }
  std::optional<double> LevelErrorDb() override { return testing_support::Db(p.live.MeasuredPeakG / Reference()); }
  // The peak the pulses in force aim at.
  double Reference() override { return p.run.PulseLevelFactor * p.run.ReferenceAmplitude; }
  std::string StatusText() override { return p.window.Caption(names::kLblStatus); }
  bool AbortTripped() override { return p.run.AbortCode != 0; }
  void EnableRemoteLines() override { p.setup[RemoteControls] = kShockRemoteLinesOn; }
  void EnableRemoteFile() override { p.setup[SoftwareRemote] = kRemoteFileOn; }
  // The file's amplitude as the pulses in force aim at it at full level.
  std::string RemoteOverrideRequest(const testing_support::RoadCase& c) override {
    return OverrideRequest(c, {p.run.ReferenceAmplitude});
  }
  // The test is a pulse run: an equalisation a road begins is not it. In
  // the equalisation's wait, the equalisation is, or the run that a road
  // put in its place.
  bool UnderWay() override {
    const ShockRun run = p.run.Run.phase.run;
    if (GetParam().stage == "Equalizing") return run != ShockRun::Idle;
    return run == ShockRun::Pretest || run == ShockRun::FullLevel;
  }
  double WaitSeconds(const std::string& stage) const override { return stage == "Equalizing" ? 5 : 0; }
  bool WorkDone() override { return !TestUnderWay(p) && p.run.Run.lastEnd == RunEnd::EqualizationDone; }
  // An end with words of its own names the run it ended: key E's and the
  // Equalize button's too, whose equalisation's words follow.
  std::string EndWords(const testing_support::RoadCase& c) override {
    const char* why = RunEndText(c.road.Reason<RunEnd>());
    if (!why) return RoadsOnStandIn::EndWords(c);
    // Key E in the wait runs the equalisation that waits: there is no run
    // for it to end.
    if (c.stage == "Equalizing" && c.road.RunsWithin()) return {};
    const std::string words = RunName(c.stage);
    return *why ? words + " - " + why : words;
  }
  static std::string RunName(const std::string& stage) {
    if (stage == "Equalizing") return " EQUALIZATION ENDED";
    return stage == "Pretest" ? " PRE-TEST LEVEL SHOCK RUN ENDED" : " FULL TEST LEVEL SHOCK RUN ENDED";
  }
  void BeforeTake(const testing_support::RoadCase&) override {
    testDrive = level;
    pulsesFired = 0;
  }
  // Key E's equalisation: its 25 pulses at the equalisation level, far
  // under the test's (in the wait, as the equalisation left alone), and the
  // gain found.
  void JudgeRunWithin(const testing_support::RoadCase& c, const std::vector<double>& drives) override {
    EXPECT_EQ(pulsesFired, 25);
    const double highest = c.stage == "Equalizing" ? *std::ranges::max_element(undisturbed) * 1.12 : testDrive / 2;
    for (const double d : drives) EXPECT_LT(d, highest) << "a pulse above the equalisation's level";
    EXPECT_TRUE(p.run.Equalized) << StatusText();
  }
  void Answer(const testing_support::RoadCase& c) override {
    dialogs.fileAnswers = {c.name == names::kShockShapeCustom ? folder.File("pulse.txt") : profile};
    dialogs.inputAnswers = {c.name == names::kShockDurationFreq ? "50" : "6200"};
    // Exit asked and answered Yes: the run ends before the program does.
    if (c.name == common_names::kExit) dialogs.messageAnswers = {MsgAnswer::Yes};
    const MarkTable marks = ShockCoreDescription().marks();
    const auto row = std::ranges::find_if(marks, [&c](const MarkRow& r) { return c.name == r.menu; });
    itemInForce = row != marks.end() && p.setup[row->slot] == row->code;
  }
  bool ChangesNothingNow(const testing_support::RoadCase& c) override {
    // The radio item in force, and a sampling frequency refused for the pulse.
    if (itemInForce) return true;
    for (const auto& box : dialogs.shown) {
      if (box.kind == ShownBox::Kind::Message && box.title.find("Out Of Bounds") != std::string::npos) return true;
    }
    // Equalize or a new polarity while the equalisation waits: it goes on
    // waiting, for the pulses of the polarity in force.
    if (c.stage == "Equalizing" && (c.road == kEqualizeEndsRun || c.name == names::kShockPolarityNeg ||
                                    c.name == names::kShockPolarityPos)) return true;
    // The held Equalize line while equalised.
    return c.source == testing_support::RoadSource::RemoteLine && c.name == "1" && p.run.Equalized;
  }
  // A new Ch#1 scale or current source ends the run, and the Start line,
  // raised again, gives a run that equalises on the new readings first: the
  // gain learned on the old scale climbed toward the new one at every pulse.
  // Key P's pulse leaves the run going with the gain it had.
  void CheckMore(const testing_support::RoadCase& c) override {
    const bool newScale =
        (c.source == testing_support::RoadSource::Number &&
         (c.name == names::kInputsCh1Sens || c.name == names::kSystemCalCh1Gain)) ||
        (c.source == testing_support::RoadSource::Control && c.name == names::kInputsCh1Current);
    if (newScale) {
      EXPECT_EQ(StatusText(), RunName(c.stage) + " - SETUP CHANGED");
      EXPECT_FALSE(p.run.Equalized);
      EnableRemoteLines();
      setenv("QTX_CARD_REMOTE_LINES", "0x40", 1);
      RunFor(1);
      EXPECT_EQ(p.run.Run.phase.run, ShockRun::Equalizing) << "the held Start line gives a run that equalises first";
    }
    if (c.source == testing_support::RoadSource::Key && c.name == "P") EXPECT_TRUE(p.run.Equalized);
  }

  static std::string HalfSineWaveshape() {
    std::string text;
    for (int i = 0; i < kWaveshapeSamples; ++i) {
      const double x = i < 100 ? std::sin(3.14159265358979 * i / 100) : 0;
      text += std::to_string(x) + "\r\n";
    }
    return text;
  }

  std::string profile;
  double testDrive = 0;
  int pulsesFired = 0;
  bool itemInForce = false;
  double level = 0;
  std::map<std::string, double> dueAt;
  std::map<std::string, int> armedMs;
};

TEST_P(DeclaredRoad, DoesWhatItsRoadDeclares) { TakeAndJudge(); }

INSTANTIATE_TEST_SUITE_P(Shock, DeclaredRoad,
                         ::testing::ValuesIn(testing_support::RoadCasesOf(ShockCoreDescription(),
                                                                          ShockSetupDescription(),
                                                                          {"Pretest", "FullLevel", "Equalizing"})),
                         testing_support::RoadCaseName);

// Equalised at 15 G, then three Manual pulses at about 9.7 G: back in
// Automatic the first pulse fires at the equalised drive, or an
// equalisation comes first. Taught by the Manual pulses, it fired 14 %
// above it after one, and near three times it after seven.
TEST(ManualPulsesOnCard, LeaveTheAutomaticGainAsTheEqualisationFoundIt) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  const double equalised = c.PulseDrives().back();
  ASSERT_GT(equalised, 100);

  c.Click(names::kTestControlManual);
  p.run.ManualLevel = 0.97f;
  for (int pulse = 0; pulse < 3; ++pulse) {
    StartTest(p);
    OnPulseTimer(p);
  }
  ASSERT_EQ(c.PulseDrives().back(), 97);
  ASSERT_NEAR(p.live.MeasuredPeakG, 9.7, 1);

  c.Click(names::kTestControlAuto);
  const std::size_t before = c.Logged();
  StartTest(p);
  OnPulseTimer(p);
  if (p.run.Run.phase.run == ShockRun::Equalizing) return;
  const std::vector<double> drives = c.PulseDrives(before);
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_NEAR(drives[0], equalised, 0.05 * equalised) << "the gain learned from the Manual pulses";
  EXPECT_NEAR(p.live.MeasuredPeakG / 15, 1, 0.05);
}

struct RunRoad {
  const char* name;
  void (*take)(ShockOnCard&);
  // The status right after, while the change's own equalisation (if any)
  // has yet to run.
  const char* status;
  // The status once the equalisation is done: the run ended, then its verdict.
  const char* verdict;
};

class RoadsIntoAnEqualisationOnCard : public ::testing::TestWithParam<RunRoad> {};

// A held Start line runs a repetitive full-level run. A change that starts
// an equalisation ends the run first and says so: the equalisation runs, and
// no full-level pulse follows while the line stays held; released and
// raised again, the line gives the next run. Left to take over, the
// equalisation went on into full-level pulses without a word.
TEST_P(RoadsIntoAnEqualisationOnCard, EndTheRunTheHeldLineGave) {
  ShockOnCard c("0x40");
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.ThreePulsesOfAHeldRun(200);
  ASSERT_EQ(p.run.PulseCount, 3) << c.Caption(names::kLblStatus);
  const double fullLevel = c.PulseDrives().back();

  const std::size_t before = c.Logged();
  GetParam().take(c);
  EXPECT_TRUE(c.Caption(names::kLblStatus).starts_with(GetParam().status)) << c.Caption(names::kLblStatus);
  EXPECT_FALSE(c.Ticked(names::kRunStart));
  c.RunTimers(15);
  const std::vector<double> drives = c.PulseDrives(before);
  EXPECT_EQ(drives.size(), 25u) << "the equalisation's pulses, and nothing more";
  for (double drive : drives) EXPECT_LT(drive, fullLevel / 2) << "a full-level pulse";
  EXPECT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  EXPECT_TRUE(c.Caption(names::kLblStatus).starts_with(GetParam().verdict)) << c.Caption(names::kLblStatus);
  EXPECT_TRUE(c.Caption(names::kLblStatus).ends_with(" G/V-Drive")) << c.Caption(names::kLblStatus);

  c.Hold("0");
  c.RunTimers(1);
  c.Hold("0x40");
  c.RunTimers(1);
  EXPECT_EQ(c.PulseDrives(before).size(), 26u) << "raised again, the line gives its run";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RoadsIntoAnEqualisationOnCard,
    ::testing::Values(RunRoad{"Polarity", [](ShockOnCard& c) { c.Click(names::kShockPolarityNeg); },
                              " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED: EQUALIZING SYSTEM- PLEASE WAIT ",
                              " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "},
                      RunRoad{"Equalize", [](ShockOnCard& c) { c.Click(names::kCmdEqual); },
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZING SYSTEM- PLEASE WAIT ",
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "},
                      // Key E equalises at once: the status is already its verdict.
                      RunRoad{"KeyE",
                              [](ShockOnCard& c) {
                                HandleKeyCommand(c.p, 'E');
                                c.p.taken.RunAll(c.p);
                              },
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = ",
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "}),
    [](const auto& info) { return std::string(info.param.name); });

// After a run ends the card holds no drive until the next pulse loads its
// own: a setup applied, the card set up again and a current source switched
// load 0, while the panel goes on showing the level the last pulse loaded.
TEST(AnEndedRunOnCard, LeavesTheDriveAtZeroUntilTheNextPulse) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  const double fired = c.PulseDrives().back();
  ASSERT_GT(fired, 100);
  const std::string panel = c.Caption(names::kLblComp);
  ASSERT_EQ(panel, " DRIVE LEVEL= " + FormatPattern(0.025f * static_cast<float>(fired), "###.0") + " %");

  const std::size_t ended = c.Logged();
  c.Click(names::kTestComp3);
  c.dialogs.inputAnswers.push_back("6200");
  c.Click(names::kSystemAddress);
  c.Click(names::kInputsCh1Current);
  c.Click(names::kShockShapeTriangle);
  const std::vector<std::int32_t> loads = c.DriveLoads(ended);
  ASSERT_GE(loads.size(), 4u);
  for (std::int32_t level : loads) EXPECT_EQ(level, 0);
  EXPECT_TRUE(c.PulseDrives(ended).empty());
  EXPECT_EQ(c.Caption(names::kLblComp), panel);

  const std::size_t next = c.Logged();
  EqualizeSystem(p);
  StartTest(p);
  OnPulseTimer(p);
  EXPECT_GT(c.PulseDrives(next).back(), 100) << "the next pulse loads its own level";
}

// Demo Routine ticked during a repetitive run on the card: the drive is at
// 0 on the card before demo mode stops its writes, the run ends, and the
// card is given nothing more.
TEST(DemoRoutineDuringARunOnCard, LeavesTheCardWithTheDriveAtZero) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.Click(names::kTestControlManual);  // pulses without equalising
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 50;
  p.setup[RepetitionInterval] = 1;
  StartTest(p);
  c.RunTimers(2.5);
  ASSERT_EQ(p.run.PulseCount, 3);
  ASSERT_GT(c.PulseDrives().back(), 0);

  const std::size_t before = c.Logged();
  c.Click(names::kTestDemo);
  ASSERT_TRUE(p.run.DemoMode);
  const std::vector<std::int32_t> loads = c.DriveLoads(before);
  ASSERT_FALSE(loads.empty());
  for (const std::int32_t level : loads) EXPECT_EQ(level, 0);
  EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  EXPECT_EQ(c.Caption(names::kLblStatus), " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED");
  const std::size_t inDemo = c.Logged();
  c.RunTimers(5);
  EXPECT_EQ(c.Logged(), inDemo);
}

// Key P while idle fires one pretest pulse; after it the card holds no
// drive, as after a run, whether or not the pulse ends the count of a
// repetitive run. The pulse's level stayed loaded on the card.
TEST(KeyPWhileIdleOnCard, LeavesTheDriveAtZeroAfterItsPulse) {
  for (const float mode : {kSinglePulse, kRepetitivePulses}) {
    ShockOnCard c;
    ShockProgram& p = c.p;
    ASSERT_FALSE(p.run.DemoMode);
    p.setup[RepetitionMode] = mode;
    p.setup[NumberOfPulses] = 10;
    EqualizeSystem(p);
    ASSERT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);

    const std::size_t before = c.Logged();
    HandleKeyCommand(p, 'P');
    p.taken.RunAll(p);
    c.RunTimers(1);
    ASSERT_EQ(c.PulseDrives(before).size(), 1u) << mode;
    EXPECT_GT(c.PulseDrives(before)[0], 30) << mode;
    const std::vector<std::int32_t> loads = c.DriveLoads(before);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), 0) << mode << ": the pulse's level left on the card";
    EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  }
}

}  // namespace
}  // namespace qtx::shock
