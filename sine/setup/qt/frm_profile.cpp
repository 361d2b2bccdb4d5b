#include "sine/setup/qt/frm_profile.h"

namespace qtx::sine {

namespace {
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
}  // namespace

FrmProfile::FrmProfile(SineProgram& program, std::function<void()> afterChange, QWidget* parent)
    : FrmProfile(std::make_unique<ProfileEditor>(program), std::move(afterChange), parent) {}

// The logic lives on the heap, so the grid the base window binds stays put
// when the pointer moves into the member.
FrmProfile::FrmProfile(std::unique_ptr<ProfileEditor> logic, std::function<void()> afterChange, QWidget* parent)
    : setup::ProfileEditorWindow(logic->grid, SineEditorSpec(*logic), std::move(afterChange), parent),
      logic_(std::move(logic)) {}

ProfileEditorHost::ProfileEditorHost(SineProgram& program, QWidget* mainWindow, std::function<void()> afterChange)
    : setup::ProfileEditorHost(
          [&program, afterChange = std::move(afterChange)](QWidget* parent) -> setup::ProfileEditorWindow* {
            return new FrmProfile(program, afterChange, parent);
          },
          mainWindow, program.io.openProfileEditor, program.io.refreshProfileEditor) {}

}  // namespace qtx::sine
