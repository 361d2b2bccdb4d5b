#include "shared/setup/main_window_commands.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

// The run buttons and the Test Run items; beside them the items every
// window has (CommonWindowCommands). The window runs the three timers' work
// itself.
constexpr NamedCommand<ShockProgram> kCoreCommands[] = {
    {names::kCmdEqual, StartEqualize},
    {names::kRunEqual, StartEqualize},
    {names::kCmdPreTest, StartPretest},
    {names::kRunPretest, StartPretest},
    {names::kCmdStart, StartTest},
    {names::kRunStart, StartTest},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<ShockProgram>(table, kCoreCommands);
  AddCommands<ShockProgram>(table, setup::CommonWindowCommands<ShockProgram>(
                                       {.colors = names::kFileColorsColors, .monochrome = names::kFileColorsMono}));
}

}  // namespace qtx::shock
