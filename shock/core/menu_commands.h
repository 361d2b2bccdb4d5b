#pragma once
// Menu, button and spin commands of the shock main window, by control name.
// Each subsystem registers its handlers; the window forwards every click here.
#include "shared/core/command_table.h"

namespace qtx::shock {

struct ShockProgram;
using Command = qtx::Command<ShockProgram>;
using CommandTable = qtx::CommandTable<ShockProgram>;

// Handlers of the View menu and spin buttons (view_menu.cpp).
void RegisterViewCommands(CommandTable& table);
// The core's own: the run buttons and Test Run items, the core's File items,
// the abort image and the three timers (commands.cpp).
void RegisterCoreCommands(CommandTable& table);

}  // namespace qtx::shock
