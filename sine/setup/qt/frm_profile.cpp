#include "sine/setup/qt/frm_profile.h"

namespace qtx::sine {

setup::ProfileEditorSpec SineEditorSpec(ProfileEditor& logic) {
  setup::ProfileEditorSpec spec;
  spec.caption = kEditorCaption;
  spec.instructions = kEditorInstructions;
  spec.load = [&logic] { logic.Load(); };
  spec.update = [&logic] { logic.Update(); };
  spec.extraButtons = {{"cmdBreakpoints", "Breakpoints", [&logic] { logic.Breakpoints(); }}};
  // The sine form is lower: one line of instructions.
  spec.heightTwips = 4620;
  return spec;
}

}  // namespace qtx::sine
