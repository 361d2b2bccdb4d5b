/*
 * Builds the shared editor form for the random logic and routes refresh to it.
 */
#include "random/setup/qt/frm_profile.h"

namespace qtx::random {

setup::ProfileEditorForm RandomEditorForm(ProfileEditor& logic) {
  setup::ProfileEditorForm form = setup::EditorFormOf(logic, kEditorInstructions);
  // Captures the logic by reference, so the logic must outlive the form.
  form.refresh = [&logic] { logic.Refresh(); };
  return form;
}

}  // namespace qtx::random
