/*
 * Describes the shock program to the shared controller glue as one description record, covering
 * its window texts, menus, commands and keys, file letter and demo card, plus the procedures the
 * glue calls back, such as the plot redraws and the cursor read-out. The static_asserts stop the
 * build as soon as ShockProgram no longer meets the requirements the glue reads it through.
 */
#include "shared/core/controller_program.h"
#include "shared/core/test_run.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/shock_program.h"
#include "shock/core/test_run.h"

namespace qtx::shock {

// What the shared glue reads of the program, checked where it is described.
static_assert(ControllerProgram<ShockProgram>);
static_assert(ProgramWithCardWords<ShockProgram>);
static_assert(ProgramWithRun<ShockProgram>);

// The product text of the window titles.
constexpr const char* kProduct = "QTX-4 CLASSICAL SHOCK CONTROLLER";

const CoreDescription<ShockProgram>& ShockCoreDescription() {
  // This is a function-local static, so it is built once on the first call, with initialisation
  // that is thread-safe since C++11. Every call then returns the same object by reference, which
  // callers may keep.
  static const CoreDescription<ShockProgram> description{
      .title = "QTXDMJKQ",
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .keys = KeyCommands,
      .remote = kRemote,
      .files = {.letter = 'C'},  // QTXFileC.*, QTXTestC.*, QTXDataC.*
      .demoCard = ShockDemoCard,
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

}  // namespace qtx::shock
