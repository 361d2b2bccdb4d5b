#pragma once
// The random program on the stand-in card as the roads test and the random
// operator drive it (RoadsOnStandIn, StandInOperator: `Base`): its power-on,
// how its update timer ticks, and how its drive and panel are read.
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "random/core/random_core.h"
#include "random/setup/random_setup.h"
#include "shared/core/controller_program.h"

namespace qtx::random {

template <class Base>
class RandomOnStandIn : public Base {
 public:
  using Base::p;

  void PowerOn() override {
    this->folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(RandomSetupDescription());
    StartController(p);
    StartupTimerElapsed(p);
  }
  // The profile in force saved, to open again.
  std::string SaveProfile() {
    const std::string profile = this->folder.File("QTXFileR.001");
    this->dialogs.fileAnswers = {profile};
    HandleCommand(p, names::kFileSaveProfile);
    return profile;
  }

  void Tick() override {
    this->clock.Advance(0.1);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }
  double TickSeconds() const override { return 0.1; }
  std::vector<double> DrivesSince(const LoggedCard& log) override {
    std::vector<double> d;
    for (const LoggedCard::Load& load : log.Loads(ConverterPair::WaveformDrive)) d.push_back(load.b);
    return d;
  }
  // The mode label, a blank, the control mode label.
  std::string StatusText() override {
    return p.window.Caption(names::kLblMode) + " " + p.window.Caption(names::kLblControlMode);
  }
  void EnableRemoteLines() override { p.setup[RemoteControls] = kRandomRemoteLinesOn; }
  void EnableRemoteFile() override { p.setup[SoftwareRemote] = kRemoteFileOn; }
};

}  // namespace qtx::random
