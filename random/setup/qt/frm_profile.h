#pragma once
// frmProfile, the random controller's profile table editor, on the shared
// editor window: caption, instructions and the random editor's logic.
#include <functional>
#include <memory>

#include "random/setup/random_setup.h"
#include "shared/setup/qt/profile_editor_window.h"

namespace qtx::random {

class FrmProfile : public setup::ProfileEditorWindow {
 public:
  FrmProfile(RandomProgram& program, std::function<void()> afterChange, QWidget* parent = nullptr);

  ProfileEditor& Logic() { return *logic_; }

 private:
  FrmProfile(std::unique_ptr<ProfileEditor> logic, std::function<void()> afterChange, QWidget* parent);

  std::unique_ptr<ProfileEditor> logic_;
};

// The shared host, opening FrmProfile for the program's hooks.
class ProfileEditorHost : public setup::ProfileEditorHost {
 public:
  ProfileEditorHost(RandomProgram& program, QWidget* mainWindow, std::function<void()> afterChange);

  FrmProfile* Window() const { return static_cast<FrmProfile*>(setup::ProfileEditorHost::Window()); }
};

}  // namespace qtx::random
