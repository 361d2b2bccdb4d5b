#pragma once
// The shock program's setup menus: the handlers that the main window's
// command table takes from this subsystem.
#include "shock/core/shock_program.h"

namespace qtx::shock {

// System > Base Address and Test Setup > Demo Routine.
void RegisterSetupCommands(CommandTable& table);

void SystemBaseAddress(ShockProgram& p);
void TestDemoRoutine(ShockProgram& p);

}  // namespace qtx::shock
