#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "shared/core/controller_program.h"

namespace qtx::random {

// What the shared glue reads of the program, checked where it is described.
static_assert(ControllerProgram<RandomProgram>);
static_assert(ProgramWithCardWords<RandomProgram>);
static_assert(ProgramWithProfileEditor<RandomProgram>);

namespace {

bool EndRunForRoad(RandomProgram& p, const Road& road) {
  const bool running = TestRunning(p);
  if (road.Ends()) EndRunFor(p, road.Reason<RunEnd>());
  return running && road.Ends();
}

}  // namespace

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
                     .RedrawPlot = RedrawPlot,
                     .EndRunForRoad = EndRunForRoad},
  };
  return description;
}

}  // namespace qtx::random
