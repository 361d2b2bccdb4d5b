#pragma once
// A random test on the stand-in card for the roads test and the tests built
// on it: how a test is brought to each stage (Pretest, held there until FULL;
// FullLevel), and how its level is read (the power-on, the tick, the drive
// and the panel as the random operator has them: random_on_stand_in.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "random/core/random_core.h"
#include "random/setup/random_setup.h"
#include "random/setup/tests/random_on_stand_in.h"
#include "shared/core/units.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/run_roads.h"

namespace qtx::random {

class RandomRoadsOnStandIn : public RandomOnStandIn<testing_support::RoadsOnStandIn<RandomProgram>> {
 protected:
  using RoadSource = testing_support::RoadSource;
  void BringTo(const std::string& stage) override {
    // A level click of 2.9 dB, which its next step shows if it is taken
    // twice, and inside the abort band's margin.
    p.setup[ManualStep] = 0.4f;
    transition = p.setup[FulltestTransitionDb];
    // Held in the pretest until FULL, as a transition of 0 asks.
    if (stage == "Pretest") p.setup[FulltestTransitionDb] = 0;
    HandleCommand(p, names::kCmdStart);
    RunFor(stage == "FullLevel" ? 2 : 4);
    if (stage == "FullLevel") {
      HandleCommand(p, names::kCmdFullTest);
      RunFor(3);
    }
    ASSERT_EQ(AtFullLevel(p), stage == "FullLevel");
  }
  // A tick measures the block the last drive gave, then drives.
  bool DrivesBeforeMeasuring() const override { return false; }
  std::optional<double> LevelErrorDb() override {
    return testing_support::Db(p.live.ControlValue / p.run.TargetRms);
  }
  double Reference() override { return p.run.TargetRms; }
  bool AbortTripped() override {
    if (p.run.AbortCode != 0) return true;
    for (const auto& box : dialogs.shown) {
      if (box.kind == ShownBox::Kind::Message && box.text.find("TEST") != std::string::npos) return true;
    }
    return false;
  }
  void Answer(const testing_support::RoadCase& c) override {
    // The profile of the test, saved, to open again.
    const std::string profile = folder.File("QTXFileR.001");
    if (c.name == common_names::kFileOpenProfile) SaveProfile();
    dialogs.fileAnswers = {profile};
    dialogs.inputAnswers = {"6200"};
    // Exit asked and answered Yes: the test ends before the program does.
    if (c.name == common_names::kExit) dialogs.messageAnswers = {MsgAnswer::Yes};
  }
  // The panel after an end, as the operator reads it: the mode label, a
  // blank, the control mode label. A road that changes the setup, the
  // profile, the inputs or the card says so in the control mode label (demo
  // mode entered, in its own word); a run command says how the test
  // stopped, the control mode shown as it was (automatic in every stage).
  std::string EndWords(const testing_support::RoadCase& c) override {
    const auto changed = OwnEndWords();
    if (const auto it = changed.find(c.name); it != changed.end() && c.source != RoadSource::Key &&
                                              c.source != RoadSource::RemoteLine && c.source != RoadSource::RemoteFile) {
      return it->second;
    }
    switch (c.road.Reason<RunEnd>()) {
      case RunEnd::Stop: return "STOPPED    AUTOMATIC";
      case RunEnd::Pause: return " PAUSED    AUTOMATIC";
      case RunEnd::Abort: return "ABORTED    AUTOMATIC";
      default: ADD_FAILURE() << "no words written for the end of " << c.name; return {};
    }
  }
  // The second row's level 2 dB up.
  void UpdateInEditor() override {
    ProfileEditor editor(p);
    editor.Load();
    testing_support::ScaleCell(editor.grid, 2, 2, 1.585);
    if (HasFatalFailure()) return;
    editor.Update();
  }
  static std::map<std::string, std::string> OwnEndWords() {
    std::map<std::string, std::string> words = {
        {common_names::kFileOpenProfile, "STOPPED  PROFILE OPENED"},
        {names::kFileNew, "STOPPED  SETUP CHANGED"},
        {names::kSystemAddress, "STOPPED  BASE ADDRESS"},
        {names::kTestDemo, "STOPPED  DEMO MODE  "},
        {names::kProfileFreq500, "STOPPED  SETUP CHANGED"},
        {names::kProfileFreq1000, "STOPPED  SETUP CHANGED"},
        {names::kProfileFreq2000, "STOPPED  SETUP CHANGED"},
        {names::kProfileFreq4000, "STOPPED  SETUP CHANGED"},
        {names::kSystemCalCh1Gain, "STOPPED  INPUTS CHANGED"},
        {names::kSystemCalCh2Gain, "STOPPED  INPUTS CHANGED"},
        {names::kSystemCalCh3Gain, "STOPPED  INPUTS CHANGED"},
        {names::kSystemCalCh4Gain, "STOPPED  INPUTS CHANGED"},
        {"Update", "STOPPED  SETUP CHANGED"},
    };
    for (int i = 0; i < 4; ++i) {
      words[names::kInputsCurrent[i]] = "STOPPED  INPUTS CHANGED";
      words[names::kInputsSensitivity[i]] = "STOPPED  INPUTS CHANGED";
    }
    return words;
  }
  // The pretest goes on to full level by itself, at the transition in
  // force before the stage held it; a test stopped or ended goes on with
  // START, a paused one with Restart, through the pretest to full level.
  // Manual control has no level to judge by, nor demo mode, nor the
  // program left.
  double NextStep(const testing_support::RoadCase& c) override {
    if (c.name == common_names::kExit || p.run.DemoMode || p.setup[ControlMode] == kManualControl) return 0;
    p.setup[FulltestTransitionDb] = transition;
    // The remote line let go, as the operator does to go on.
    unsetenv("QTX_CARD_REMOTE_LINES");
    if (TestUnderWay(p)) return AtFullLevel(p) ? 4 : 8;
    HandleCommand(p, p.run.Run.lastEnd == RunEnd::Pause ? names::kRunRestart : names::kCmdStart);
    return 12;
  }
  std::optional<double> MeasuredLevel() override { return p.live.ControlValue; }
  // Gref as the panel shows it, less the pretest level in the pretest.
  std::optional<double> LevelShown() override {
    const std::string gref = p.window.Caption(names::kLblAref);
    const auto at = gref.find('=');
    if (at == std::string::npos) return std::nullopt;
    // Metric units show it in m/s^2.
    const double metres = gref.find("M/S^2") != std::string::npos ? kMetresPerSecondSquaredPerG<double> : 1;
    const double full = std::stod(gref.substr(at + 1)) / metres;
    return AtFullLevel(p) ? full : full * std::pow(10.0, -p.setup[PretestLevelDb] / 20);
  }
  float transition = 0;
  std::vector<std::pair<std::string, double>> DriveState() override {
    return {{"reference", p.run.TargetRms},
            {"level factor", p.run.LevelFactor},
            {"manual level", p.run.ManualLevel},
            {"drive", p.card.DriveLevelCode}};
  }
  // The range in force, clicked again, samples the test as it did.
  void BeforeTake(const testing_support::RoadCase& c) override {
    const MarkTable marks = RandomCoreDescription().marks();
    const auto row = std::ranges::find_if(marks, [&c](const MarkRow& r) { return c.name == r.menu; });
    rangeInForce = row != marks.end() && row->slot == FrequencyRange && p.setup[FrequencyRange] == row->code;
  }
  bool ChangesNothingNow(const testing_support::RoadCase&) override { return rangeInForce; }
  bool rangeInForce = false;
  void CheckMore(const testing_support::RoadCase& c) override {
    if (c.road.Ends() && !TestUnderWay(p)) {
      // Whatever ended it, nothing shows it running.
      EXPECT_FALSE(p.window.images[names::kImgSine]);
      EXPECT_TRUE(p.window.Checked(names::kRunStop));
    }
    if (testing_support::ChangesNumber(c) && c.name == names::kTestPretest) {
      // The servo goes to a new pretest level in the pretest only, and the
      // averages restart there; at full level the next pretest takes it.
      const double expected = AtFullLevel(p) ? 0 : -p.setup[PretestLevelDb];
      const double full = p.run.LevelFactor * p.live.ProfileRms;
      EXPECT_NEAR(testing_support::Db(p.live.ControlValue / full), expected, 1.5);
      EXPECT_NEAR(testing_support::Db(p.live.ChannelAccel[1] / full), expected, 1);
    }
    if (testing_support::ChangesNumber(c) && c.name == names::kSystemUpdate) {
      EXPECT_EQ(p.window.timers[names::kTmrUpdate].intervalMs,
                static_cast<int>(std::lround(1000 / p.setup[UpdateRate])));
    }
  }
};

}  // namespace qtx::random
