#pragma once
// The part every controller program is built on: what the shared glue reads
// of a program (its services, run state, setup, window model, command
// table and what its periodic work took), and the procedures it calls on
// the program, which the program names once, in its core description. A
// program derives from its ProgramBase and adds only what is its own:
//
//   struct MyProgram : ProgramBase<MyProgram, RunState, MyServices, MyCoreDescription> {
//     CardWords card;
//     ...
//   };
#include <concepts>
#include <cstdint>
#include <utility>

#include "shared/core/command_table.h"
#include "shared/core/controller_run_state.h"
#include "shared/core/edition_table.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_services.h"
#include "shared/core/run_roads.h"
#include "shared/core/taken_commands.h"
#include "shared/core/window_model.h"

namespace qtx {

// A procedure a program's description must name. It has no empty value: a
// description that leaves one out, or names one the program lacks, does not
// compile, and says so there.
template <class Signature>
class Procedure;

template <class R, class... Args>
class Procedure<R(Args...)> {
 public:
  // Implicit, so that a description names the procedure as it is spelt.
  Procedure(R (*run)(Args...)) : run_(run) {}  // NOLINT(google-explicit-constructor)
  R operator()(Args... args) const { return run_(std::forward<Args>(args)...); }

 private:
  R (*run_)(Args...);
};

// The procedures the window, the remote control and the shared commands
// call on a program, each under the name it has in every program.
template <class Program>
struct ProgramProcedures {
  Procedure<void(Program&, std::int16_t)> HandleKeyCommand;
  Procedure<void(Program&)> CloseMainWindow;
  Procedure<void(Program&)> ExitProgram;
  Procedure<void(Program&)> AbortTest;
  Procedure<void(Program&)> WriteCardRegisters;
  Procedure<void(Program&, double, double)> ShowCursorReadout;
  Procedure<void(Program&)> RedrawResizedPlot;
  Procedure<void(Program&)> RedrawPlot;
};

// `Program` is the program deriving from it; `Run` its run state, `Services`
// its services; `describe` gives its core description (the view's and the
// core's commands, the procedures; shared/setup/program_description.h).
template <class Program, class Run, class Services, auto describe>
struct ProgramBase {
  static_assert(std::derived_from<Run, ControllerRunState>);
  static_assert(std::derived_from<Services, ControllerServices>);

  // The dealer edition the program is built for; SetDefaultSetup takes it.
  std::int16_t builtEdition = kBuiltEdition;
  ProgramSetup setup;
  Run run;
  WindowModel window;
  Services io;
  // Menu items, run buttons, images and timers by control name
  // (HandleCommand).
  ProgramCommands<Program> commands{describe().viewCommands, describe().coreCommands};
  // The setup's description and its commands, when the program is built
  // with its setup: set where the program is wired (its main, a setup test's
  // fixture).
  SetupCommands<Program> setupCommands;
  // What the program's periodic work (a control tick, a run loop's pass,
  // a poll, a redraw's limit warnings) took for later; the window runs
  // it once the event has returned, so that a box it opens holds no timer.
  TakenCommands<Program> taken;
  // The road of the command the shared glue runs, while its handler runs
  // (test_run.h); null between commands.
  HeldRoad* roadInHand = nullptr;

  static const ProgramProcedures<Program>& Procedures() { return describe().procedures; }
  // The program's core description (its menus, marks, commands, files).
  static decltype(auto) Core() { return describe(); }
};

}  // namespace qtx
