#pragma once
#include "random/core/qt/random_app.h"

namespace qtx::random {

// Attaches the setup subsystem's windows (the profile table editor, the
// printer dialog's title) to the program and sets the RandomServices hooks
// they serve.
void AttachRandomSetupWindows(RandomApplication& app);

}  // namespace qtx::random
