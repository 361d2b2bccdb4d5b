#include "shared/setup/main_window_commands.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"

namespace qtx::shock {

namespace {

// The run buttons and the Test Run items; beside them the items every
// window has (CommonWindowCommands). The window runs the three timers' work
// itself. Beside each, what it does to a run under way: Equalize ends a
// pulse run, whose gain it replaces, and names it while it equalises (so it
// ends the run itself; asked again while it waits, it goes on); Pretest and
// Start take a pulse run on at their own level with the gain found.
constexpr NamedCommand<ShockProgram> kCoreCommands[] = {
    {names::kCmdEqual, StartEqualize, kEqualizeEndsRun},
    {names::kRunEqual, StartEqualize, kEqualizeEndsRun},
    {names::kCmdPreTest, StartPretest, kAdjusts<RunChosen>},
    {names::kRunPretest, StartPretest, kAdjusts<RunChosen>},
    {names::kCmdStart, StartTest, kAdjusts<RunChosen>},
    {names::kRunStart, StartTest, kAdjusts<RunChosen>},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<ShockProgram>(table, kCoreCommands);
  AddCommands<ShockProgram>(table, setup::CommonWindowCommands<ShockProgram>(
                                       {.colors = names::kFileColorsColors, .monochrome = names::kFileColorsMono}, EndsRun(RunEnd::Abort)));
}

}  // namespace qtx::shock
