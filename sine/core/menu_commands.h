#pragma once
// Menu, button and spin commands of the sine main window, by control name.
// Each subsystem registers its handlers; the window forwards every click here.
#include "shared/core/command_table.h"

namespace qtx::sine {

struct SineProgram;
using Command = qtx::Command<SineProgram>;
using CommandTable = qtx::CommandTable<SineProgram>;

// The View items and the spin buttons (spnDirection, spnFreq, spnLevel, each
// <name>_SpinUp and <name>_SpinDown) by control name (view_menu.cpp).
void RegisterViewCommands(CommandTable& table);
// The core's own: the run buttons and Test Run items, the core's File items,
// the abort image and the channel label (commands.cpp).
void RegisterCoreCommands(CommandTable& table);

}  // namespace qtx::sine
