#pragma once
// frmProfile, the sine controller's profile table editor, on the shared
// editor window: caption, instructions, the D/V/A/J mode column and the
// Breakpoints button of the calculator.
#include <functional>
#include <memory>

#include "shared/setup/qt/profile_editor_window.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

class FrmProfile : public setup::ProfileEditorWindow {
 public:
  FrmProfile(SineProgram& program, std::function<void()> afterChange, QWidget* parent = nullptr);

  ProfileEditor& Logic() { return *logic_; }

 private:
  FrmProfile(std::unique_ptr<ProfileEditor> logic, std::function<void()> afterChange, QWidget* parent);

  std::unique_ptr<ProfileEditor> logic_;
};

// The shared host, opening FrmProfile for the program's hooks.
class ProfileEditorHost : public setup::ProfileEditorHost {
 public:
  ProfileEditorHost(SineProgram& program, QWidget* mainWindow, std::function<void()> afterChange);

  FrmProfile* Window() const { return static_cast<FrmProfile*>(setup::ProfileEditorHost::Window()); }
};

}  // namespace qtx::sine
