#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

// The whole of its work is its road's adjustment.
void ClearDriveSpectrum(RandomProgram&) {}

// The run buttons and the Test Run items, Tools > Clear Drive Spectrum and
// the settling timer; beside them the items every window has
// (CommonWindowCommands).
// Beside each, what it does to a test under way: a Start of a running test
// takes it back to the pretest level from the drive it has, a Restart goes
// on with its drive; Equalize and Hold choose what the running
// servo does next; the averages and the drive spectrum start again under
// the running servo.
constexpr NamedCommand<RandomProgram> kCoreCommands[] = {
    {names::kCmdStart, StartTest, kAdjusts<LevelChange>},
    {names::kRunStart, StartTest, kAdjusts<LevelChange>},
    {names::kCmdStop, StopTest, EndsRun(RunEnd::Stop)},
    {names::kRunStop, StopTest, EndsRun(RunEnd::Stop)},
    {names::kCmdPreTest, ChoosePretest, kAdjusts<LevelChange>},
    {names::kRunPretest, ChoosePretest, kAdjusts<LevelChange>},
    {names::kCmdFullTest, ChooseFulltest, kAdjusts<LevelChange>},
    {names::kRunFulltest, ChooseFulltest, kAdjusts<LevelChange>},
    {names::kCmdEqual, SetEqualizeMode, kNeedsNothing},
    {names::kRunEqual, SetEqualizeMode, kNeedsNothing},
    {names::kCmdHold, SetHoldMode, kNeedsNothing},
    {names::kRunHold, SetHoldMode, kNeedsNothing},
    {names::kRunPause, PauseTest, EndsRun(RunEnd::Pause)},
    {names::kRunRestart, RestartTest, kNeedsNothing},
    {names::kRunClear, ClearAverages, kNeedsNothing},
    {names::kClearDrive, ClearDriveSpectrum, kAdjusts<DriveSpectrumReset>},
    {names::kTimerStartupEvent, StartupTimerElapsed, kNeedsNothing},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<RandomProgram>(table, kCoreCommands);
  AddCommands<RandomProgram>(table, setup::CommonWindowCommands<RandomProgram>(
                                        {.colors = names::kFileColorsColors, .monochrome = names::kFileColorsMono}, EndsRun(RunEnd::Abort)));
}

}  // namespace qtx::random
