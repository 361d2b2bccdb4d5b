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
#include "shared/core/controller_program.h"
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

// The services, with the window's refresh: the 25 pulses of an
// equalisation show the window while they hold the window thread.
struct ShockServices : ControllerServices, WindowRefreshHook {};

struct ShockProgram : ProgramBase<ShockProgram, RunState, ShockServices, ShockCoreDescription> {
  // The run's types (shock_state.h), as every program names them.
  using RunEnd = qtx::shock::RunEnd;
  using RunBegin = qtx::shock::RunBegin;
  using RunChange = qtx::shock::RunChange;

  CardWords card;
  LiveReadings live;
  ShockSignals signals;
  // The last pulse analysed once: what every reader of a pulse reads.
  PulseAnalysis analysis;
  // A redraw for a new plot size, and the limit warnings such a redraw took:
  // the resizes that follow (a window being dragged larger) do not show them
  // again until another redraw has found them.
  struct ResizeRedraw {
    bool running = false;
    std::vector<std::string> warned;
  } resizeRedraw;
};

}  // namespace qtx::shock
