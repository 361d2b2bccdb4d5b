#pragma once
// How the window shows the run state: the Test Run marks, the run buttons'
// colours, the running image and the status line. Shared by the run
// commands and the equalisation.
#include "shock/core/shock_program.h"

namespace qtx::shock {

// The one active item of Equalize, Pretest and Start ticked and its button
// red, the other two unticked and black; the running image shown.
void ShowRunState(ShockProgram& p, const char* activeMenu, const char* activeButton);
// No run item ticked, every run button black, the running image hidden.
void ShowIdle(ShockProgram& p);
void SetStatus(ShockProgram& p, const std::string& text);
// When no pulse can be fired (PulseRefusal), ends whatever run or pending
// equalisation asked for one, says why on the status line and returns true.
bool RefusePulse(ShockProgram& p);

}  // namespace qtx::shock
