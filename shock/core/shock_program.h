#pragma once
// One shock controller program: its state and the services through which its
// procedures reach the card, the screen, the operator and the clock. The
// procedures of shock/core are free functions taking a ShockProgram&.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card/card_driver.h"
#include "shock/core/menu_commands.h"
#include "shock/core/pulse_analysis.h"
#include "shock/core/shock_signals.h"
#include "shock/core/shock_state.h"
#include "shared/core/clock.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_services.h"
#include "shared/core/remote_control.h"
#include "shared/core/system_paths.h"
#include "shared/core/taken_commands.h"
#include "shared/core/window_model.h"
#include "shared/setup/program_description.h"

namespace qtx::shock {

struct ShockProgram;

// The core's tables that the shared glue reads: menu tree, marks, view and
// core commands, remote control, files (program_description.cpp).
const CoreDescription<ShockProgram>& ShockCoreDescription();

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
  // Menu items, buttons and images by control name (HandleCommand).
  ProgramCommands<ShockProgram> commands{ShockCoreDescription().viewCommands, ShockCoreDescription().coreCommands};
  // What the poll took from the remote lines and the remote-command file,
  // and the limit warnings a redraw found: the window runs them once the
  // event has returned, so that a box they open holds no timer and none
  // opens inside a resize or a paint.
  TakenCommands<ShockProgram> taken;
  // A redraw for a new plot size, and the limit warnings such a redraw took:
  // the resizes that follow (a window being dragged larger) do not show them
  // again until another redraw has found them.
  struct ResizeRedraw {
    bool running = false;
    std::vector<std::string> warned;
  } resizeRedraw;
};

}  // namespace qtx::shock
