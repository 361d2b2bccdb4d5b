#pragma once
// One shock controller program: its state and the services through which its
// procedures reach the card, the screen, the operator and the clock. The
// procedures of shock/core are free functions taking a ShockProgram&.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "card/card_driver.h"
#include "shock/core/menu_commands.h"
#include "shock/core/pulse_analysis.h"
#include "shock/core/shock_signals.h"
#include "shock/core/shock_state.h"
#include "shared/core/clock.h"
#include "shared/core/controller_services.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/remote_control.h"
#include "shared/core/system_paths.h"
#include "shared/core/window_model.h"

namespace qtx::shock {

struct ShockServices : ControllerServices {
  // Adds the setup subsystem's menu handlers to the command table, when the
  // program is built with them.
  RegisterCommands<ShockProgram> registerSetupCommands = nullptr;
  // Shows the window's state now, while a long procedure (the 25 pulses of
  // an equalisation) still holds the window thread; handles no events.
  std::function<void()> refreshWindow;
};

struct ShockProgram {
  // The dealer edition the program is built for; SetDefaultSetup takes it.
  std::int16_t builtEdition = kBuiltEdition;
  ShockSetup setup;
  RunState run;
  CardWords card;
  LiveReadings live;
  ShockSignals signals;
  // The last pulse analysed once: what every reader of a pulse reads.
  PulseAnalysis analysis;
  WindowModel window;
  ShockServices io;
  // Menu items, buttons, images and timers by control name (HandleCommand).
  ProgramCommands<ShockProgram> commands{RegisterViewCommands, RegisterCoreCommands};
  // The request the poll tick took from the remote-command file; the window
  // runs it after that tick, as a command of its own, so that a box it
  // opens holds no tick (RunTakenRemoteCommand).
  std::optional<RemoteRequest> remoteTaken;
};

}  // namespace qtx::shock
