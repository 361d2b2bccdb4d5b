#pragma once
// Menu, button and spin commands of the random main window, by control name.
// Each subsystem registers its handlers; the window forwards every click here.
#include "shared/core/command_table.h"

namespace qtx::random {

struct RandomProgram;
using Command = qtx::Command<RandomProgram>;
using CommandTable = qtx::CommandTable<RandomProgram>;

// Handlers of the live plot's View menu, zoom and spin buttons.
void RegisterViewCommands(CommandTable& table);
// The core's own: the Test Run items, run buttons, Print Color, Exit, Copy
// Plot, Clear Drive Spectrum, Print Report, the abort image and the settling
// timer (commands.cpp).
void RegisterCoreCommands(CommandTable& table);

}  // namespace qtx::random
