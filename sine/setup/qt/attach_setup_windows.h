#pragma once
#include "sine/core/qt/sine_app.h"

namespace qtx::sine {

// Attaches the setup subsystem's windows (the profile table editor, the
// printer dialog's title) to the program; its handlers come with its
// description.
void AttachSineSetup(SineApplication& app);

}  // namespace qtx::sine
