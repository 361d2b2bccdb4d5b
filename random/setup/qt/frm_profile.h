#pragma once
// frmProfile, the random controller's profile table editor: a window that
// does not block the main window, with the grid, the edit box and the
// " Accept Value", "Update Profile" and "  Close" buttons.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "random/setup/random_setup.h"
#include "shared/setup/qt/profile_grid_editor.h"

class QLabel;
class QPushButton;

namespace qtx::random {

class FrmProfile : public QDialog {
 public:
  // afterChange runs after Update Profile has changed the program, so that
  // the main window shows its new marks, labels and plot.
  FrmProfile(RandomProgram& program, std::function<void()> afterChange, QWidget* parent = nullptr);

  // Form_Load: the grid from the profile table as it is now.
  void Reload();
  // cmdUpdate_Click.
  void UpdateProfile();

  ProfileEditor& Logic() { return logic_; }
  setup::ProfileGridEditor& Editor() { return editor_; }
  QPushButton* UpdateButton() const { return update_; }
  QPushButton* CloseButton() const { return close_; }

  // "  Close", Esc and the close box all unload the window: edits not
  // stored by Update Profile are gone, and the next opening loads afresh.
  void reject() override;

 private:
  ProfileEditor logic_;
  setup::ProfileGridEditor editor_;
  std::function<void()> afterChange_;
  QLabel* label_;
  QPushButton* update_;
  QPushButton* close_;
};

// Owns the editor window for a main window: sets the program's hooks so that
// New Profile and Modify Profile open it (or bring it forward), and a table
// replaced elsewhere refills it while it is open. Removes the hooks when it
// goes.
class ProfileEditorHost {
 public:
  ProfileEditorHost(RandomProgram& program, QWidget* mainWindow, std::function<void()> afterChange);
  ~ProfileEditorHost();
  ProfileEditorHost(const ProfileEditorHost&) = delete;
  ProfileEditorHost& operator=(const ProfileEditorHost&) = delete;

  void Open();
  void Refresh();
  // The open window, or null.
  FrmProfile* Window() const { return window_; }

 private:
  RandomProgram& p_;
  QWidget* mainWindow_;
  std::function<void()> afterChange_;
  QPointer<FrmProfile> window_;
};

}  // namespace qtx::random
