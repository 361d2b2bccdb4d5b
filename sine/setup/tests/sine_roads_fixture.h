#pragma once
// A sine test on the stand-in card for the roads test and the tests built on
// it, on a profile like the ones in the field: how a test is brought to each
// stage (Sweeping; Hold), and how its level is read (the power-on, the
// profile, a pass, the drive and the control label as the random operator
// has them: sine_on_stand_in.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "shared/core/common_window_names.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/profile_file.h"
#include "shared/testing/run_roads.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"
#include "sine/setup/tests/sine_on_stand_in.h"

namespace qtx::sine {

// The logging card, telling the test of each converter load before it and
// counting the sample clock's writes.
class WatchedCard : public LoggedCard {
 public:
  using LoggedCard::LoggedCard;
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override {
    if (beforeLoad) beforeLoad();
    LoggedCard::LOADMAX532(address, chip, a, b);
  }
  void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) override {
    if (reg == Number(CardRegister::SampleClock)) ++clockWrites;
    LoggedCard::PORTOUT(address, reg, value);
  }
  std::function<void()> beforeLoad;
  int clockWrites = 0;
};

// The profile of the tests above, powered on as they are, with the program's
// files in a folder of the test's own (the remote-command file among them).
class SineRoadsOnStandIn : public SineOnStandIn<testing_support::RoadsOnStandIn<SineProgram>> {
 protected:
  void PowerOn() override {
    SineOnStandIn::PowerOn();
    PlaceFieldProfile(p);
    // Rows of their own over the octave the tests sweep through, for the
    // sweep to go on into.
    p.setup.Profile[4] = {450, kAcceleration, 4, 3, 0, ""};
    p.setup.Profile[5] = {550, kAcceleration, 5, 3, 0, ""};
    p.setup.Profile[6] = {700, kAcceleration, 4, 3, 0, ""};
    p.setup.Profile[7] = {900, kAcceleration, 5, 3, 0, ""};
    p.setup.Profile[8] = {2000, kAcceleration, 5, 3, 0, ""};
    p.setup[NumberOfSweeps] = 3;
  }
  void SetUp() override {
    RoadsOnStandIn::SetUp();
    watch.emplace(*tap);
    p.io.card = &*watch;
  }
  // Servo On and Sweep Run at 330 Hz heading up, held there for HOLD, and
  // the servo settled.
  void BringTo(const std::string& stage) override {
    p.run.DriveFrequency = 330;
    StartServo(p);
    RunSweep(p);
    if (stage == "Hold") HoldSweep(p);
    RunFor(kSettleSeconds);
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
    ASSERT_EQ(p.run.SweepRunning(), stage != "Hold");
    ASSERT_TRUE(p.run.ServoOn());
    ASSERT_LT(std::fabs(testing_support::Db(MeterG(p) / p.run.ReferenceLevel)), 0.5) << "the servo had not settled";
    // The stages that drive nothing: the test paused by the Servo Off
    // button (the sweep held with it), and the test aborted.
    if (stage == "ServoOff") HandleCommand(p, names::kCmdServoOff);
    if (stage == "Aborted") HandleCommand(p, names::kRunAbort);
  }
  bool StageHolds(const std::string& stage) override {
    if (stage == "ServoOff") return TestUnderWay(p) && !p.run.ServoOn();
    if (stage == "Aborted") return !TestUnderWay(p) && !p.run.ServoOn();
    return TestUnderWay(p);
  }
  // Servo On (its button, item and key) is the next step of a test paused
  // or ended.
  bool IsNextStep(const testing_support::RoadCase& c) override {
    return c.name == names::kCmdServoOn || c.name == names::kRunServoOn ||
           (c.source == testing_support::RoadSource::Key && c.name == "S");
  }
  // The level of the row the sweep heads for (450 Hz) 1 dB up.
  void UpdateInEditor() override {
    ProfileEditor editor(p);
    editor.Load();
    testing_support::ScaleCell(editor.grid, 4, 3, 1.122);
    if (HasFatalFailure()) return;
    editor.Update();
  }
  // The sweep goes on into its next profile row, Servo On after Servo Off,
  // Servo On and RUN after an end (the remote line let go), RUN after HOLD:
  // watched until the row after the drive frequency is passed and the servo
  // has had its settling time. Manual control has no profile to judge by,
  // nor demo mode, nor the program left.
  double NextStep(const testing_support::RoadCase& c) override {
    if (c.name == common_names::kExit || p.run.DemoMode || p.setup[ControlMode] == kManualControl) return 0;
    unsetenv("QTX_CARD_REMOTE_LINES");
    double settle = 0;
    if (!p.run.ServoOn()) {
      HandleCommand(p, names::kCmdServoOn);
      settle = kNextSettleSeconds;
    }
    if (!p.run.SweepRunning()) HandleCommand(p, names::kCmdRun);
    if (!p.run.ServoOn() || !p.run.SweepRunning()) {
      ADD_FAILURE() << "Servo On and RUN left " << (p.run.ServoOn() ? "no sweep" : "the servo off") << ": "
                    << StatusText();
      return 0;
    }
    const float at = p.run.DriveFrequency;
    float next = 0;
    for (int i = 1; i <= 32; ++i) {
      const float hz = p.setup.Profile[i].Frequency;
      const bool up = p.run.SweepDirection == Direction::kUp;
      if (up ? hz > at && (next == 0 || hz < next) : hz > 0 && hz < at && hz > next) next = hz;
    }
    const double octaves = next > 0 ? std::abs(std::log2(next / at)) : 0;
    const double toRow = p.setup[SweepType] == kLogarithmicSweep ? octaves * 60 / p.setup[SweepRate] : 0;
    return std::min(std::max(settle, toRow + 1), 8.0);
  }
  // The level the servo controls, as the program measures it: a channel's
  // scale changed moves what the shaker gives, not what the servo reads.
  std::optional<double> MeasuredLevel() override { return p.live.ControlValue; }
  // The profile's level at the drive frequency times the level spin's
  // factor, or the remote level taken in its place.
  std::optional<double> LevelShown() override {
    if (p.run.RemoteLevelOn) return p.run.RemoteLevel;
    const std::optional<float> profile = ProfileAccelAt(p, p.run.DriveFrequency);
    if (!profile) return std::nullopt;
    return *profile * p.run.LevelFactor;
  }
  // 10 %.
  double LevelToleranceDb() const override { return 20 * std::log10(1.1); }
  // Servo On starts the servo far below any level: a few codes of the
  // drive's 4095.
  double HighestDriveFromRest() const override { return 3 / 4095.0; }
  // Test Run > Lower and Upper Limit jump the sweep to a limit, where the
  // servo starts again from its start drive: its gain there is unknown.
  bool RestartsServo(const testing_support::RoadCase& c) override {
    return c.name == names::kRunLL || c.name == names::kRunUL;
  }
  std::optional<double> LevelErrorDb() override {
    if (!p.run.ServoOn()) return std::nullopt;
    return testing_support::Db(MeterG(p) / p.run.ReferenceLevel);
  }
  double Reference() override { return p.run.ReferenceLevel; }
  bool AbortTripped() override {
    if (p.run.AbortCode != 0) return true;
    for (const auto& box : dialogs.shown) {
      if (box.kind == ShownBox::Kind::Message && box.text.find("TEST") != std::string::npos) return true;
    }
    return false;
  }
  // The file's level and frequency as the test runs at them.
  // A remote level with no remote frequency is held across the sweep: at
  // 5 Hz the test's 5 g would pass the 1000 mils limit, and the request be
  // refused. A shaker with a longer stroke takes it.
  std::string RemoteOverrideRequest(const testing_support::RoadCase& c) override {
    p.setup[MaxDisplacement] = 20000;
    return OverrideRequest(c, {p.run.ReferenceLevel, p.run.DriveFrequency});
  }
  void Answer(const testing_support::RoadCase& c) override {
    // The profile in force with another frequency range and a higher
    // level, to open; the same file answers the boxes that save.
    const std::string path = folder.File("QTXFileS.001");
    SineSetup other = p.setup;
    other[FrequencyRange] = 1;
    other.Profile[3].Level = 6;
    ASSERT_TRUE(setup::WriteProfileFile(dialogs, path, other.TestSetup, other.Profile, "OTHER", "", ""));
    dialogs.fileAnswers = {path};
    // The limits moved, the sweep within them (a limit moved past the
    // sweep is a jump: see AfterAJumpTheHistoryBeginsOnlyOnceTheLevelIsBack);
    // a rate and a sweep time near the one in force; an address for the card.
    const std::string name = c.name;
    if (name == names::kSweepLL) dialogs.inputAnswers = {"100"};
    if (name == names::kSweepUL) dialogs.inputAnswers = {"1000"};
    if (name == names::kSweepDwellFreq1 || name == names::kSweepDwellFreq2) dialogs.inputAnswers = {"1000"};
    if (name == names::kSweepRateEnter) dialogs.inputAnswers = {"2"};
    if (name == names::kSweepRateTime) dialogs.inputAnswers = {"5"};
    if (name == names::kSystemAddress) dialogs.inputAnswers = {"6200"};
    // Exit asked and answered Yes: the test ends before the program does.
    if (name == common_names::kExit) dialogs.messageAnswers = {MsgAnswer::Yes};
  }
  // The control label after an end, as the operator reads it. The roads
  // that change the profile, the card, an input, the range, the sweep type
  // or the control mode end for that change, whatever their declaration
  // says; the others for the end they declare.
  std::string EndWords(const testing_support::RoadCase& c) override {
    const auto known = OperatorsEnds();
    const bool byName = c.source != testing_support::RoadSource::Key &&
                        c.source != testing_support::RoadSource::RemoteLine &&
                        c.source != testing_support::RoadSource::RemoteFile;
    const auto it = known.find(c.name);
    const RunEnd reason = byName && it != known.end() ? it->second : c.road.Reason<RunEnd>();
    const std::string words = EndWordsOf(reason);
    if (words.empty()) ADD_FAILURE() << "no words written for the end of " << c.name;
    return words;
  }
  static std::map<std::string, RunEnd> OperatorsEnds() {
    std::map<std::string, RunEnd> ends = {
        {common_names::kFileOpenProfile, RunEnd::ProfileOpened},
        {names::kFileNew, RunEnd::NewProfile},
        {names::kSystemAddress, RunEnd::CardChanged},
        {names::kRunDemo, RunEnd::CardChanged},
        {names::kSystemFreq1250, RunEnd::RangeChanged},
        {names::kSystemFreq6250, RunEnd::RangeChanged},
        {names::kSystemFreq10000, RunEnd::RangeChanged},
        {names::kSweepTypeLog, RunEnd::SweepTypeChanged},
        {names::kSweepTypeLinear, RunEnd::SweepTypeChanged},
        {names::kSweepTypeMIL167, RunEnd::SweepTypeChanged},
        {names::kTestControlAverage, RunEnd::ModeChanged},
        {names::kTestControlExtremal, RunEnd::ModeChanged},
        {names::kTestControlManual, RunEnd::ModeChanged},
    };
    for (const char* input : {names::kInputsCh1Current, names::kInputsCh2Current, names::kInputsCh3Current,
                              names::kInputsCh4Current, names::kInputsCh1Sens, names::kInputsCh2Sens,
                              names::kInputsCh3Sens, names::kInputsCh4Sens, names::kSystemCalCh1Gain,
                              names::kSystemCalCh2Gain, names::kSystemCalCh3Gain, names::kSystemCalCh4Gain}) {
      ends[input] = RunEnd::InputChanged;
    }
    return ends;
  }
  std::vector<std::pair<std::string, double>> DriveState() override {
    return {{"reference", p.run.ReferenceLevel}, {"level factor", p.run.LevelFactor}, {"drive", p.run.DriveLevel}};
  }
  // The radio item in force before the road, chosen again, changes nothing
  // (asked after the road, when any item chosen is in force).
  // A radio item refused (the 1250 Hz range under the profile's 2000 Hz
  // Upper Limit) changes nothing either: the road leaves it out of force.
  bool ChangesNothingNow(const testing_support::RoadCase& c) override {
    const bool mark = std::ranges::any_of(SineCoreDescription().marks(),
                                          [&c](const MarkRow& row) { return c.name == row.menu; });
    return inForceBefore || (mark && !MarkedBySetting(p, c.name.c_str()));
  }

  // What stood before the road, as the card's first load after it finds it.
  void BeforeTake(const testing_support::RoadCase& c) override {
    inForceBefore = MarkedBySetting(p, c.name.c_str());
    const SineSetup before = p.setup;
    const int clockWritesBefore = watch->clockWrites;
    watch->beforeLoad = [this, before, clockWritesBefore] {
      if (changedBeforeLoad) return;
      changedBeforeLoad = p.setup.TestSetup != before.TestSetup || watch->clockWrites != clockWritesBefore;
      for (int i = 1; i <= 32; ++i) {
        changedBeforeLoad = *changedBeforeLoad || p.setup.Profile[i].Frequency != before.Profile[i].Frequency ||
                            p.setup.Profile[i].Level != before.Profile[i].Level;
      }
    };
  }

  void CheckMore(const testing_support::RoadCase& c) override {
    watch->beforeLoad = nullptr;
    if (c.road.Ends() && !TestUnderWay(p)) {
      // The drive at rest before the setup, the profile or the card's clock
      // changes (a remote road: the lines or the file switched on by the
      // test, and the tick's own drive first), and the sweep standing where
      // the test ended.
      using testing_support::RoadSource;
      if (c.source != RoadSource::RemoteLine && c.source != RoadSource::RemoteFile) {
        EXPECT_FALSE(changedBeforeLoad.value_or(true)) << "the setup, the profile or the clock changed under the drive";
      }
      EXPECT_FALSE(p.run.ServoOn());
      EXPECT_FALSE(p.run.SweepRunning());
      const float at = p.run.DriveFrequency;
      RunFor(1);
      EXPECT_EQ(p.run.DriveFrequency, at) << "the sweep went on";
      return;
    }
    if (c.road == Road(kAdjusts<Paused>)) {
      // Servo Off: the test waits, the servo at rest, and nothing driven
      // until the next Servo On.
      EXPECT_FALSE(p.run.ServoOn());
      EXPECT_TRUE(TestUnderWay(p));
      RunFor(1);
      for (const double d : TakeDrives()) ASSERT_TRUE(AtRest(d)) << "driven with the servo off: " << d;
      return;
    }
    EXPECT_TRUE(p.run.ServoOn());
    EXPECT_EQ(StatusText(), " CONTROL");
  }

  std::optional<WatchedCard> watch;
  std::optional<bool> changedBeforeLoad;
  bool inForceBefore = false;
  static constexpr double kSettleSeconds = 6;
  // Within 10 %, not 0.5 dB.
  static constexpr double kNextSettleSeconds = 4;
};

}  // namespace qtx::sine
