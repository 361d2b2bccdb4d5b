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
#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_services.h"
#include "shared/core/system_paths.h"
#include "shared/core/taken_commands.h"
#include "shared/core/window_model.h"
#include "shared/setup/program_description.h"
#include "sine/core/sine_state.h"

namespace qtx::sine {

struct SineProgram;

// The core's tables that the shared glue reads: menu tree, marks, view and
// core commands, remote control, files (program_description.cpp).
const CoreDescription<SineProgram>& SineCoreDescription();

struct SineServices : ControllerServices {
  // Adds the setup menus' handlers (sweep, system, inputs, test setup,
  // files, help) to the command table; set by the program when it is built
  // with its setup.
  RegisterCommands<SineProgram> registerSetupCommands = nullptr;
  // The profile table editor: opens it (or brings it forward), and refills
  // an open one after the table was replaced elsewhere. Empty: no editor.
  std::function<void()> openProfileEditor;
  std::function<void()> refreshProfileEditor;
};

// The run loop between passes: its period.
struct RunLoop {
  int periodMs = 20;
};

struct SineProgram {
  // The dealer edition the program is built for; SetDefaultSetup takes it.
  std::int16_t builtEdition = kBuiltEdition;
  SineSetup setup;
  RunState run;
  CardWords card;
  LiveReadings live;
  SineSignals signals;
  WindowModel window;
  SineServices io;
  // Menu items, buttons, images and timers by control name (HandleCommand).
  ProgramCommands<SineProgram> commands{SineCoreDescription().viewCommands, SineCoreDescription().coreCommands};
  RunLoop loop;
  // What a pass took from the remote lines and the remote-command file; the
  // window runs it after the pass, so that a box it opens holds no pass.
  TakenCommands<SineProgram> taken;
};

}  // namespace qtx::sine
