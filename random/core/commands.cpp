#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

// The run buttons and the Test Run items, Tools > Clear Drive Spectrum and
// the settling timer; beside them the items every window has
// (CommonWindowCommands).
constexpr NamedCommand<RandomProgram> kCoreCommands[] = {
    {names::kCmdStart, StartTest},
    {names::kRunStart, StartTest},
    {names::kCmdStop, StopTest},
    {names::kRunStop, StopTest},
    {names::kCmdPreTest, SetPretestMode},
    {names::kRunPretest, SetPretestMode},
    {names::kCmdFullTest, SetFulltestMode},
    {names::kRunFulltest, SetFulltestMode},
    {names::kCmdEqual, SetEqualizeMode},
    {names::kRunEqual, SetEqualizeMode},
    {names::kCmdHold, SetHoldMode},
    {names::kRunHold, SetHoldMode},
    {names::kRunPause, PauseTest},
    {names::kRunRestart, RestartTest},
    {names::kRunClear, ClearAverages},
    {names::kClearDrive, ResetDriveSpectrum},
    {names::kTimerStartupEvent, StartupTimerElapsed},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<RandomProgram>(table, kCoreCommands);
  AddCommands<RandomProgram>(table, setup::CommonWindowCommands<RandomProgram>(
                                        {.colors = names::kFileColorsColors, .monochrome = names::kFileColorsMono}));
}

}  // namespace qtx::random
