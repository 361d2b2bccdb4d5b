#pragma once
// frmProfile, the random controller's profile table editor, on the shared
// editor window: caption, instructions and the random editor's logic.
#include "random/setup/random_setup.h"
#include "shared/setup/qt/program_editor.h"

namespace qtx::random {

setup::ProfileEditorSpec RandomEditorSpec(ProfileEditor& logic);

using FrmProfile = setup::ProgramEditorWindow<RandomProgram, ProfileEditor>;

class ProfileEditorHost : public setup::ProgramEditorHost<FrmProfile, RandomProgram> {
 public:
  ProfileEditorHost(RandomProgram& program, QWidget* mainWindow, std::function<void()> afterChange)
      : ProgramEditorHost(program, RandomEditorSpec, mainWindow, std::move(afterChange)) {}
};

}  // namespace qtx::random
