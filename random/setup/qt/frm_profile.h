#pragma once
// frmProfile, the random controller's profile table editor: the random
// editor's logic in the shared editor window, with its caption and
// instructions.
#include "random/setup/random_setup.h"
#include "shared/setup/qt/profile_editor_window.h"

namespace qtx::random {

setup::ProfileEditorForm RandomEditorForm(ProfileEditor& logic);

}  // namespace qtx::random
