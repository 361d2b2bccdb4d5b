#pragma once
// The program with its setup menus on the stand-in card, every card call
// logged, and what the log tells of the pulses fired and the drive loaded.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "card/testing/standin_card.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/setup_fixture.h"
#include "shared/core/system_paths.h"

namespace qtx::shock {

inline constexpr std::int32_t kDrivePair = Number(ConverterPair::WaveformDrive);

// The program with its setup menus, bound to the stand-in card (its lines
// `activeLines` held) through a log, past System > Base Address 6200.
struct ShockOnCard : SetupProgram {
  std::unique_ptr<CardDriver> standIn;
  std::unique_ptr<LoggedCard> logged;

  explicit ShockOnCard(const char* activeLines = "0") {
    unsetenv("QTX_CARD_SHAKER_GAIN");
    unsetenv("QTX_CARD_OPEN_LOOP");
    Hold(activeLines);
    standIn = LoadFreshStandInCard(ProgramDirectory());
    logged = std::make_unique<LoggedCard>(*standIn);
    p.io.card = logged.get();
    dialogs.inputAnswers.push_back("6200");
    Click(names::kSystemAddress);
  }
  ~ShockOnCard() { unsetenv("QTX_CARD_REMOTE_LINES"); }
  void Hold(const char* activeLines) { setenv("QTX_CARD_REMOTE_LINES", activeLines, 1); }

  // A repetitive run of `pulses` at 1 s, started by the held Start line,
  // until it has fired three.
  void ThreePulsesOfAHeldRun(int pulses) {
    p.setup[RemoteControls] = 1;
    p.setup[RepetitionMode] = 2;
    p.setup[NumberOfPulses] = static_cast<float>(pulses);
    p.setup[RepetitionInterval] = 1;
    for (int second = 0; second < 30 && p.run.PulseCount < 3; ++second) RunTimers(1);
  }

  // The drive of each pulse logged from `from` on, in level codes at the
  // coarse range: the last level on the drive pair before it, times its
  // range (A, 4000 coarse, 400 fine).
  std::vector<double> PulseDrives(std::size_t from = 0) const {
    std::vector<double> drives;
    double level = -1;
    for (std::size_t i = 0; i < logged->Log().size(); ++i) {
      const CardCall& call = logged->Log()[i];
      if (call.routine == "LOADMAX532" && call.args[1] == kDrivePair) level = call.args[3] * call.args[2] / 4000.0;
      if (call.routine == "SHOCKSAMPLE" && i >= from) drives.push_back(level);
    }
    return drives;
  }
  // Every level loaded on the drive pair from `from` on.
  std::vector<std::int32_t> DriveLoads(std::size_t from) const {
    std::vector<std::int32_t> levels;
    for (std::size_t i = from; i < logged->Log().size(); ++i) {
      const CardCall& call = logged->Log()[i];
      if (call.routine == "LOADMAX532" && call.args[1] == kDrivePair) levels.push_back(call.args[3]);
    }
    return levels;
  }
  std::size_t Logged() const { return logged->Log().size(); }
};

}  // namespace qtx::shock
