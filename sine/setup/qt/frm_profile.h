#pragma once
// frmProfile, the sine controller's profile table editor: the sine editor's
// logic in the shared editor window, with its caption, instructions, the
// D/V/A/J mode column and the Breakpoints button of the calculator.
#include "shared/setup/qt/profile_editor_window.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

setup::ProfileEditorForm SineEditorForm(ProfileEditor& logic);

}  // namespace qtx::sine
