/*
 * Describes the sine program to the shared glue: its title, menus, marks, commands, keys, remote,
 * file letter, demo card, controller start and the procedures the shared code calls back. The
 * static_asserts check at compile time that SineProgram meets the glue's concepts.
 */
#include "shared/core/controller_program.h"
#include "shared/core/test_run.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// What the shared glue reads of the program, checked where it is described.
static_assert(ControllerProgram<SineProgram>);
static_assert(ProgramWithProfileEditor<SineProgram>);
static_assert(ProgramWithRun<SineProgram>);

const CoreDescription<SineProgram>& SineCoreDescription() {
  // This is built on the first call, and the same object is returned on every call after.
  static const CoreDescription<SineProgram> description{
      .title = "QTXDMJWQ",
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .keys = KeyCommands,
      .remote = kRemote,
      .files = {.letter = 'S'},  // QTXFileS.*, QTXTestS.*, QTXDataS.*
      .demoCard = SineDemoCard,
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

}  // namespace qtx::sine
