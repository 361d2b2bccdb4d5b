#pragma once
// A shock test on the stand-in card for the roads test and the tests built
// on it: how a test is brought to each stage (a repetitive Pretest or
// FullLevel run; an equalisation Equalizing in its accelerometers' wait),
// and how its level is read (the power-on, the timers, the drives and the
// status as the random operator has them: shock_on_stand_in.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "shared/core/numbers.h"
#include "shared/testing/run_roads.h"
#include "shared/testing/temp_folder.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/shock_on_card.h"
#include "shock/setup/tests/shock_on_stand_in.h"

namespace qtx::shock {

class ShockRoadsOnStandIn : public ShockOnStandIn<testing_support::RoadsOnStandIn<ShockProgram>> {
 protected:
  // Equalised, then a repetitive run of the stage long enough for the gain
  // to settle, or an equalisation asked for again and waiting for its
  // accelerometers: the settling is the long one, so that the equalisation a
  // road begins fires nothing while its end is judged.
  // A shaker far weaker or stronger than the one the gain starts from, for
  // the WeakShaker and StrongShaker stages.
  void TearDown() override {
    unsetenv("QTX_CARD_SHAKER_GAIN");
    RoadsOnStandIn::TearDown();
  }
  void BringTo(const std::string& stage) override {
    broughtTo = stage;
    if (stage == "WeakShaker") setenv("QTX_CARD_SHAKER_GAIN", "0.3", 1);
    if (stage == "StrongShaker") setenv("QTX_CARD_SHAKER_GAIN", "3", 1);
    PlaceRepetitiveRun();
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
    // Manual control: pulses at the manual level, the gain as equalised.
    if (stage == "Manual") HandleCommand(p, common_names::kTestControlManual);
    HandleCommand(p, stage == "Pretest" ? names::kCmdPreTest : names::kCmdStart);
    RunFor(3);
    ASSERT_EQ(p.run.Run.phase.run, stage == "Pretest" ? ShockRun::Pretest : ShockRun::FullLevel) << StatusText();
  }
  // The next pulses of the run; after an end, START (the remote lines let
  // go), through the equalisation it asks for first and START again, to
  // pulses at the level shown; in the wait, the equalisation's work done,
  // START. Nothing follows a single pulse, demo mode or the program left.
  double NextStep(const testing_support::RoadCase& c) override {
    if (c.name == common_names::kExit || p.run.DemoMode || p.setup[RepetitionMode] != kRepetitivePulses) return 0;
    unsetenv("QTX_CARD_REMOTE_LINES");
    const auto equalise = [this] {
      for (int i = 0; i < 60 && p.run.Run.phase.run == ShockRun::Equalizing; ++i) Tick();
    };
    equalise();
    const auto pulsing = [this] {
      return p.run.Run.phase.run == ShockRun::Pretest || p.run.Run.phase.run == ShockRun::FullLevel;
    };
    if (!pulsing()) {
      // A run not equalised equalises first, then waits for START again.
      HandleCommand(p, names::kCmdStart);
      bool again = false;
      for (int i = 0; i < 80 && !(pulsing() && p.run.PulseCount > 0); ++i) {
        if (p.run.Run.phase.run == ShockRun::Idle) {
          if (again) break;
          HandleCommand(p, names::kCmdStart);
          again = true;
        }
        Tick();
      }
      // The equalisation's pulses are its own, at its own level.
      TakeDrives();
      // A pulse the setup the road left cannot give is refused with words.
      if (p.run.RefusedRun != ShockRun::Idle) return 0;
    }
    if (p.run.Run.phase.run != ShockRun::FullLevel && p.run.Run.phase.run != ShockRun::Pretest) {
      ADD_FAILURE() << "no pulse run follows: " << StatusText();
      return 0;
    }
    broughtTo = "FullLevel";
    return 2;
  }
  std::optional<double> MeasuredLevel() override { return p.live.MeasuredPeakG; }
  // The peak the pulses aim at; none to judge in Manual control.
  std::optional<double> LevelShown() override {
    if (p.setup[ControlMode] == kManualControl) return std::nullopt;
    return Reference();
  }
  // 10 %.
  double LevelToleranceDb() const override { return 20 * std::log10(1.1); }
  // Manual control aims at no level: its pulses go at the manual level.
  std::optional<double> LevelErrorDb() override {
    if (p.setup[ControlMode] == kManualControl) return std::nullopt;
    return testing_support::Db(p.live.MeasuredPeakG / Reference());
  }
  // The peak the pulses in force aim at, or in Manual control the level
  // they are fired at.
  double Reference() override {
    if (p.setup[ControlMode] == kManualControl) return p.run.ManualLevel;
    return p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
  }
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
    if (broughtTo == "Equalizing") return run != ShockRun::Idle;
    return run == ShockRun::Pretest || run == ShockRun::FullLevel;
  }
  double WaitSeconds(const std::string& stage) const override { return stage == "Equalizing" ? 5 : 0; }
  bool WorkDone() override { return !TestUnderWay(p) && p.run.Run.lastEnd == RunEnd::EqualizationDone; }
  // The status line after an end, as the operator reads it: the run ended
  // and why. Open Profile, Base Address and Equalize end for what they are,
  // whatever their declaration says; the other roads for the end they
  // declare. Key E's and the Equalize button's end has the run's name only,
  // its equalisation's words following; key E in the wait runs the
  // equalisation that waits, with no run for it to end.
  std::string EndWords(const testing_support::RoadCase& c) override {
    using testing_support::RoadSource;
    const bool byName = c.source != RoadSource::Key && c.source != RoadSource::RemoteLine &&
                        c.source != RoadSource::RemoteFile;
    RunEnd reason = c.road.Reason<RunEnd>();
    if (byName && c.name == common_names::kFileOpenProfile) reason = RunEnd::ProfileOpened;
    if (byName && c.name == names::kSystemAddress) reason = RunEnd::BaseAddress;
    if (byName && (c.name == names::kCmdEqual || c.name == names::kRunEqual)) reason = RunEnd::EqualizeAsked;
    if (c.stage == "Equalizing" && c.road.RunsWithin()) return {};
    // An equalisation the end begins says so after it, waiting (the stage's
    // settling delay is the accelerometers').
    const bool equalizing = !c.road.RunsWithin() && p.run.Run.phase.run == ShockRun::Equalizing;
    const std::string then = equalizing ? ": EQUALIZING SYSTEM- ACCELEROMETER SETTLING DELAY" : "";
    switch (reason) {
      case RunEnd::Abort: return " ABORTED";
      case RunEnd::SetupChanged: return RunName(c.stage) + " - SETUP CHANGED" + then;
      case RunEnd::ProfileOpened: return RunName(c.stage) + " - PROFILE OPENED" + then;
      case RunEnd::BaseAddress: return RunName(c.stage) + " - BASE ADDRESS ENTERED" + then;
      case RunEnd::EqualizeAsked: return RunName(c.stage) + then;
      default: ADD_FAILURE() << "no words written for the end of " << c.name; return {};
    }
  }
  // Ch#2 only watches the pulses: its current source goes to the card
  // while the run goes on.
  bool MayWrite(const testing_support::RoadCase& c, const CardCall& call) override {
    return c.name == names::kInputsCh2Current && call.routine == "PORTOUT" &&
           call.args.at(1) == Number(CardRegister::CurrentSources);
  }
  std::vector<std::pair<std::string, double>> DriveState() override {
    return {{"reference", Reference()},
            {"level factor", p.run.PulseLevelFactor},
            {"drive gain", p.setup[DriveGain]},
            {"manual level", p.run.ManualLevel}};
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
    // A strong shaker's test drive is low: the equalisation's first pulses,
    // from the gain it starts at, stay under it.
    const double underTest = c.stage == "StrongShaker" ? testDrive : testDrive / 2;
    const double highest = c.stage == "Equalizing" ? *std::ranges::max_element(undisturbed) * 1.12 : underTest;
    for (const double d : drives) EXPECT_LT(d, highest) << "a pulse above the equalisation's level";
    EXPECT_TRUE(p.run.Equalized) << StatusText();
  }
  void Answer(const testing_support::RoadCase& c) override {
    AnswerBoxesOf(c.name);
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
        (testing_support::ChangesNumber(c) &&
         (c.name == names::kInputsCh1Sens || c.name == names::kSystemCalCh1Gain)) ||
        (c.source == testing_support::RoadSource::Control && c.name == names::kInputsCh1Current);
    if (newScale && p.setup[ControlMode] != kManualControl) {
      EXPECT_EQ(StatusText(), RunName(c.stage) + " - SETUP CHANGED");
      EXPECT_FALSE(p.run.Equalized);
      EnableRemoteLines();
      setenv("QTX_CARD_REMOTE_LINES", "0x40", 1);
      RunFor(1);
      EXPECT_EQ(p.run.Run.phase.run, ShockRun::Equalizing) << "the held Start line gives a run that equalises first";
    }
    if (c.source == testing_support::RoadSource::Key && c.name == "P") EXPECT_TRUE(p.run.Equalized);
  }

  std::string broughtTo;
  double testDrive = 0;
  bool itemInForce = false;
};

}  // namespace qtx::shock
