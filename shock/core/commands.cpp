#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

// The poll tick and then what it took from the remote-command file, as the
// window runs them.
void PollThenRunTaken(ShockProgram& p) {
  OnPollTimer(p);
  RunTakenRemoteCommand(p);
}

// The run buttons and the Test Run items, the core's File items, the abort
// image and the three timers.
constexpr NamedCommand<ShockProgram> kCoreCommands[] = {
    {names::kCmdEqual, StartEqualize},
    {names::kRunEqual, StartEqualize},
    {names::kCmdPreTest, StartPretest},
    {names::kRunPretest, StartPretest},
    {names::kCmdStart, StartTest},
    {names::kRunStart, StartTest},
    {names::kRunAbort, AbortTest},
    {names::kImgAbort, AbortTest},
    {names::kFilePrint, PrintReportCommand<ShockProgram>},
    {names::kExit, ExitProgram},
    {names::kFileColorsColors, PrintColorColors},
    {names::kFileColorsMono, PrintColorMonochrome},
    {names::kCopyPlot, CopyPlotToClipboard},
    {names::kTmrEqualizeEvent, OnEqualizeTimer},
    {names::kTmrPulseEvent, OnPulseTimer},
    {names::kTmrPollEvent, PollThenRunTaken},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) { AddCommands<ShockProgram>(table, kCoreCommands); }

}  // namespace qtx::shock
