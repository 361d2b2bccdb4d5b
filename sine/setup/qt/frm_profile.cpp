#include "sine/core/window_names.h"
#include "sine/setup/qt/frm_profile.h"

namespace qtx::sine {

setup::ProfileEditorForm SineEditorForm(ProfileEditor& logic) {
  setup::ProfileEditorForm form = setup::EditorFormOf(logic, kEditorInstructions);
  form.refresh = [&logic] { logic.Refresh(); };
  form.extraButtons = {{names::kCmdBreakpoints, "Breakpoints", [&logic] { logic.Breakpoints(); }}};
  // The sine form is lower: one line of instructions.
  form.heightTwips = 4620;
  return form;
}

}  // namespace qtx::sine
