#pragma once
// The shock program on the stand-in card as the roads test and the random
// operator drive it (RoadsOnStandIn, StandInOperator: `Base`): its power-on,
// the repetitive half-sine run both begin from, how the window's timers
// tick, and how its drives and status are read.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "card/testing/logged_card.h"
#include "shared/core/controller_program.h"
#include "shared/testing/temp_folder.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shock/setup/tests/shock_on_card.h"

namespace qtx::shock {

// The pulses come every half second, so that a second before a road and
// the second after it each hold pulses to judge.
constexpr float kRoadsRepetitionSeconds = 0.5f;

// A half sine over the first 100 of the custom shape's samples.
inline std::string HalfSineWaveshape() {
  std::string text;
  for (int i = 0; i < kWaveshapeSamples; ++i) {
    const double x = i < 100 ? std::sin(3.14159265358979 * i / 100) : 0;
    text += std::to_string(x) + "\r\n";
  }
  return text;
}

template <class Base>
class ShockOnStandIn : public Base {
 public:
  using Base::p;

  void PowerOn() override {
    this->folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(ShockSetupDescription());
    StartController(p);
  }

  // The profile saved to open again, the custom shape's file, and a
  // repetitive run of pulses without end.
  void PlaceRepetitiveRun() {
    profile = this->folder.File("QTXFileC.001");
    this->dialogs.fileAnswers = {profile};
    HandleCommand(p, names::kFileSaveProfile);
    testing_support::TempFolder::Write(this->folder.File("pulse.txt"), HalfSineWaveshape());
    p.setup[RepetitionMode] = kRepetitivePulses;
    p.setup[NumberOfPulses] = 9999;
    p.setup[RepetitionInterval] = kRoadsRepetitionSeconds;
  }

  // The boxes a command opens: the custom shape's file or the profile, the
  // duration's frequency, the card's address.
  void AnswerBoxesOf(const std::string& command) {
    this->dialogs.fileAnswers = {command == names::kShockShapeCustom ? this->folder.File("pulse.txt") : profile};
    this->dialogs.inputAnswers = {command == names::kShockDurationFreq ? "50" : "6200"};
  }

  // The window's timers, a quarter second at a time: the poll's interval,
  // so that every tick polls the remote lines and file.
  void Tick() override {
    this->clock.Advance(TickSeconds());
    for (const char* name : {names::kTmrEqualize, names::kTmrPulse}) {
      TimerState& timer = p.window.timers[name];
      double& due = dueAt[name];
      if (!timer.enabled || timer.intervalMs <= 0) {
        due = 0;
        continue;
      }
      if (due == 0 || armedMs[name] != timer.intervalMs) {
        due = this->clock.MonotonicSeconds() - TickSeconds() + timer.intervalMs / 1000.0;
        armedMs[name] = timer.intervalMs;
      }
      if (this->clock.MonotonicSeconds() + 1e-9 < due) continue;
      due = this->clock.MonotonicSeconds() + timer.intervalMs / 1000.0;
      if (std::string(name) == names::kTmrEqualize) OnEqualizeTimer(p);
      if (std::string(name) == names::kTmrPulse) OnPulseTimer(p);
      p.taken.RunAll(p);
      AfterTimer();
    }
    OnPollTimer(p);
    p.taken.RunAll(p);
  }
  // What a test watches after each timer's work (a pulse fired).
  virtual void AfterTimer() {}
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
  std::string StatusText() override { return p.window.Caption(names::kLblStatus); }
  bool AbortTripped() override { return p.run.AbortCode != 0; }
  void EnableRemoteLines() override { p.setup[RemoteControls] = kShockRemoteLinesOn; }
  void EnableRemoteFile() override { p.setup[SoftwareRemote] = kRemoteFileOn; }

  std::string profile;
  double level = 0;  // the drive pair's last level
  int pulsesFired = 0;
  std::map<std::string, double> dueAt;
  std::map<std::string, int> armedMs;
};

}  // namespace qtx::shock
