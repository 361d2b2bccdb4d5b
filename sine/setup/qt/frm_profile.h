#pragma once
// frmProfile, the sine controller's profile table editor, on the shared
// editor window: caption, instructions, the D/V/A/J mode column and the
// Breakpoints button of the calculator.
#include "shared/setup/qt/program_editor.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

setup::ProfileEditorSpec SineEditorSpec(ProfileEditor& logic);

using FrmProfile = setup::ProgramEditorWindow<SineProgram, ProfileEditor>;

class ProfileEditorHost : public setup::ProgramEditorHost<FrmProfile, SineProgram> {
 public:
  ProfileEditorHost(SineProgram& program, QWidget* mainWindow, std::function<void()> afterChange)
      : ProgramEditorHost(program, SineEditorSpec, mainWindow, std::move(afterChange)) {}
};

}  // namespace qtx::sine
