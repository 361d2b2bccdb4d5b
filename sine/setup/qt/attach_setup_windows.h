#pragma once
#include "sine/core/qt/sine_app.h"

namespace qtx::sine {

// Registers the setup menus' handlers and attaches the setup subsystem's
// windows (the profile table editor, the printer dialog's title) to the
// program.
void AttachSineSetup(SineApplication& app);

}  // namespace qtx::sine
