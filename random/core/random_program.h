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

namespace qtx::random {

struct RandomProgram;

// The core's tables that the shared glue reads: menu tree, marks, view and
// core commands, remote control, files (program_description.cpp).
const CoreDescription<RandomProgram>& RandomCoreDescription();

// The services, with the profile table editor frmProfile (random/setup/qt).
struct RandomServices : ControllerServices, ProfileEditorHooks {};

struct RandomProgram : ProgramBase<RandomProgram, RunState, RandomServices, RandomCoreDescription> {
  // The run's types (test_run.h), for the shared contract of a run.
  using RunEnd = qtx::random::RunEnd;
  using RunBegin = qtx::random::RunBegin;
  using RunChange = qtx::random::RunChange;

  CardWords card;
  LiveReadings live;
  RandomSignals signals;
  PlotState plot;
};

}  // namespace qtx::random
