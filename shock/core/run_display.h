#pragma once
// The run in effect and how the window shows it: the Test Run marks, the
// run buttons' colours, the running image and the status line. Shared by
// the run commands and the equalisation.
#include "shock/core/shock_program.h"

namespace qtx::shock {

// Makes `run` the run in effect and shows it: its item of Equalize, Pretest
// and Start ticked and its button red, the others unticked and black, the
// running image shown. ShockRun::None: no item ticked, every button black,
// the image hidden.
void SetActiveRun(ShockProgram& p, ShockRun run);
void SetStatus(ShockProgram& p, const std::string& text);
// When no pulse can be fired (PulseRefusal), ends whatever run or pending
// equalisation asked for one, says why on the status line and returns true.
bool RefusePulse(ShockProgram& p);

}  // namespace qtx::shock
