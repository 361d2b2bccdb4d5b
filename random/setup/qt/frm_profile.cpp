#include "random/setup/qt/frm_profile.h"

namespace qtx::random {

setup::ProfileEditorSpec RandomEditorSpec(ProfileEditor& logic) {
  setup::ProfileEditorSpec spec;
  spec.caption = kEditorCaption;
  spec.instructions = kEditorInstructions;
  spec.load = [&logic] { logic.Load(); };
  spec.update = [&logic] { logic.Update(); };
  return spec;
}

}  // namespace qtx::random
