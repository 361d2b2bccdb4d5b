#include "random/setup/qt/frm_profile.h"

namespace qtx::random {

setup::ProfileEditorForm RandomEditorForm(ProfileEditor& logic) {
  setup::ProfileEditorForm form;
  form.caption = kEditorCaption;
  form.instructions = kEditorInstructions;
  form.load = [&logic] { logic.Load(); };
  form.refresh = [&logic] { logic.Refresh(); };
  form.update = [&logic] { logic.Update(); };
  return form;
}

}  // namespace qtx::random
