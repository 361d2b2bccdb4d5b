/*
 * Gathers the random program's title, menus, marks, commands, keys, remote settings, file letter,
 * demo card and the procedures the shared glue calls into one description. It also checks at
 * compile time that RandomProgram meets the shared program concepts.
 */
#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "shared/core/controller_program.h"
#include "shared/core/test_run.h"

namespace qtx::random {

// What the shared glue reads of the program, checked where it is described.
static_assert(ControllerProgram<RandomProgram>);
static_assert(ProgramWithCardWords<RandomProgram>);
static_assert(ProgramWithProfileEditor<RandomProgram>);
static_assert(ProgramWithRun<RandomProgram>);

// Built on the first call as a function-local static and returned by reference, so every caller
// shares one description for the program's life.
const CoreDescription<RandomProgram>& RandomCoreDescription() {
  static const CoreDescription<RandomProgram> description{
      .title = "QTXDMJVQ",
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .keys = KeyCommands,
      .remote = kRemote,
      .files = {.letter = 'R'},  // QTXFileR.*, QTXTestR.*, QTXDataR.*
      .demoCard = RandomDemoCard,
      .startController = StartController,
      .procedures = {.HandleKeyCommand = HandleKeyCommand,
                     .CloseMainWindow = CloseMainWindow,
                     .ExitProgram = ExitProgram,
                     .AbortTest = AbortTest,
                     .WriteCardRegisters = WriteCardRegisters,
                     .ShowCursorReadout = ShowCursorReadout,
                     .RedrawResizedPlot = RedrawResizedPlot,
                     .RedrawPlot = RedrawPlot},
  };
  return description;
}

}  // namespace qtx::random
