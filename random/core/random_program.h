#pragma once
// One random controller program: its state and the services through which
// its procedures reach the card, the screen, the operator and the clock. The
// procedures of random/core are free functions taking a RandomProgram&.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "card/card_driver.h"
#include "random/core/menu_commands.h"
#include "random/core/plot_state.h"
#include "random/core/random_signals.h"
#include "random/core/random_state.h"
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

namespace qtx::random {

struct RandomProgram;

// The core's tables that the shared glue reads: menu tree, marks, view and
// core commands, remote control, files (program_description.cpp).
const CoreDescription<RandomProgram>& RandomCoreDescription();

struct RandomServices : ControllerServices {
  // The profile table editor frmProfile (random/setup/qt): shows it without
  // waiting, or brings an open one forward. Empty when no window exists.
  std::function<void()> openProfileEditor;
  // Refills an open profile table editor after the table was replaced, reset
  // or converted; does nothing while the editor is closed.
  std::function<void()> refreshProfileEditor;
  // Adds the setup subsystem's menu handlers (File profiles and reports,
  // System, Inputs, Profile Setup, Test Setup, Tools, Help) to the command
  // table; the program sets it when it is built with that subsystem.
  RegisterCommands<RandomProgram> registerSetupCommands = nullptr;
};

struct RandomProgram {
  // The dealer edition the program is built for; SetDefaultSetup takes it.
  std::int16_t builtEdition = kBuiltEdition;
  RandomSetup setup;
  RunState run;
  CardWords card;
  LiveReadings live;
  RandomSignals signals;
  PlotState plot;
  WindowModel window;
  RandomServices io;
  // Menu items, run buttons, images and timers by control name
  // (HandleCommand).
  ProgramCommands<RandomProgram> commands{RandomCoreDescription().viewCommands, RandomCoreDescription().coreCommands};
  // What a tick took from the remote lines and the remote-command file; the
  // window runs it after the tick, so that a box it opens holds no tick.
  TakenCommands<RandomProgram> taken;
};

}  // namespace qtx::random
