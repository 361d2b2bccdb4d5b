#pragma once
// One sine controller program: its state and the services through which its
// procedures reach the card, the screen, the operator and the clock. The
// procedures of sine/core are free functions taking a SineProgram&.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "card/card_driver.h"
#include "sine/core/menu_commands.h"
#include "shared/core/clock.h"
#include "shared/core/controller_program.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_services.h"
#include "shared/core/system_paths.h"
#include "shared/core/taken_commands.h"
#include "shared/core/window_model.h"
#include "shared/setup/program_description.h"
#include "sine/core/sine_state.h"
#include "sine/core/test_run.h"

namespace qtx::sine {

struct SineProgram;

// The core's tables that the shared glue reads: menu tree, marks, view and
// core commands, remote control, files (program_description.cpp).
const CoreDescription<SineProgram>& SineCoreDescription();

// The services, with the profile table editor.
struct SineServices : ControllerServices, ProfileEditorHooks {};

// The run loop between passes: its period.
struct RunLoop {
  int periodMs = 20;
};

struct SineProgram : ProgramBase<SineProgram, RunState, SineServices, SineCoreDescription> {
  using RunEnd = qtx::sine::RunEnd;
  using RunBegin = qtx::sine::RunBegin;
  using RunChange = qtx::sine::RunChange;
  CardWords card;
  LiveReadings live;
  SineSignals signals;
  RunLoop loop;
};

}  // namespace qtx::sine
