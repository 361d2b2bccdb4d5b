#pragma once
// The sine program on the stand-in card as the roads test and the random
// operator drive it (RoadsOnStandIn, StandInOperator: `Base`): its power-on,
// how a pass runs, how its drive and control label are read, and the
// profile both run.
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "shared/core/controller_program.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

// A profile like the ones in the field: rows at 2 to 5 g, a displacement
// segment below 16 Hz, bands of 3 dB; and its limits.
inline void PlaceFieldProfile(SineProgram& p) {
  for (int i = 1; i <= 32; ++i) p.setup.Profile[i] = {0, kAcceleration, 1, 3, 0, ""};
  // 154 mils pk-pk meets 2 g at 15.92 Hz.
  p.setup.Profile[1] = {5, kDisplacement, 154, 3, 0, ""};
  p.setup.Profile[2] = {15.92f, kAcceleration, 2, 3, 0, ""};
  p.setup.Profile[3] = {100, kAcceleration, 5, 3, 0, ""};
  p.setup.Profile[4] = {2000, kAcceleration, 5, 3, 0, ""};
  p.setup[LowerFreqLimit] = 5;
  p.setup[UpperFreqLimit] = 2000;
  p.run.ProfileEndFreq = 2000;
  p.run.DwellPoints = {0, 0, 0, 0};
}

// The control label's words for an end, as the operator reads them; empty
// where the end has words of its own (an abort limit's) or none.
inline std::string EndWordsOf(RunEnd reason) {
  switch (reason) {
    case RunEnd::None:
    case RunEnd::AbortLimit: return "";
    case RunEnd::Operator: return " ABORTED";
    case RunEnd::SweepsDone: return " FINISHED";
    case RunEnd::CardChanged: return " CARD CHANGED";
    case RunEnd::InputChanged: return " INPUT CHANGED";
    case RunEnd::ModeChanged: return " MODE CHANGED";
    case RunEnd::ProfileOpened: return " PROFILE OPENED";
    case RunEnd::NewProfile: return " NEW PROFILE";
    case RunEnd::RangeChanged: return " RANGE CHANGED";
    case RunEnd::SweepTypeChanged: return " TYPE CHANGED";
  }
  return "";
}

template <class Base>
class SineOnStandIn : public Base {
 public:
  using Base::p;

  // No calibration file: its box cancelled.
  void PowerOn() override {
    this->folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(SineSetupDescription());
    this->dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    StartController(p);
  }

  void Tick() override {
    this->clock.Advance(p.loop.periodMs / 1000.0);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }
  double TickSeconds() const override { return p.loop.periodMs / 1000.0; }
  // The drive as a fraction of full scale, from its range and its level.
  std::vector<double> DrivesSince(const LoggedCard& log) override {
    std::vector<double> d;
    for (const LoggedCard::Load& load : log.Loads(ConverterPair::SineDrive)) {
      const double perCode = load.a == 40 ? 1 / 409500.0 : load.a == 400 ? 1 / 40950.0 : 1 / 4095.0;
      d.push_back(load.b * perCode);
    }
    return d;
  }
  // At rest: 0.0001 of full scale as the servo off writes it, the card's
  // start word (1 code of full scale) as a card set up again has it, or
  // nothing as demo mode leaves the card.
  bool AtRest(double drive) const override { return drive <= 1 / 4095.0; }
  std::string StatusText() override { return p.window.Caption(names::kLblControl); }
  void EnableRemoteLines() override { p.setup[RemoteControls] = kSineRemoteLinesOn; }
  void EnableRemoteFile() override { p.setup[SoftwareRemote] = kRemoteFileOn; }
};

}  // namespace qtx::sine
