#pragma once
// The profile table editor window frmProfile of the programs that have one,
// and its host on the main window. The window does not block the main
// window: the control loop and every command go on while it is open.
//
// Along the top the instructions, below them the grid, along the bottom the
// edit box, " Accept Value", the program's extra buttons (the sine editor's
// Breakpoints), "Update Profile" and "  Close". What loading and updating
// do is the program's: the window calls them and shows the grid model.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/setup/qt/profile_grid_editor.h"

class QLabel;
class QPushButton;

namespace qtx::setup {

struct ProfileEditorSpec {
  struct Button {
    std::string name;  // cmdBreakpoints
    std::string text;  // "Breakpoints"
    // Acts on the grid model; the window shows the grid again after it.
    std::function<void()> onClick;
  };

  std::string caption;       // "Modify Profile"
  std::string instructions;  // the label along the top
  std::function<void()> load;    // Form_Load: the grid model from the table
  std::function<void()> update;  // Update Profile: the grid into the table
  std::vector<Button> extraButtons;
  // Design size of the window in twips.
  int widthTwips = 8010;
  int heightTwips = 7050;
};

class ProfileEditorWindow : public QDialog {
 public:
  // afterChange runs after Update Profile has changed the program, so that
  // the main window shows its new marks, labels and plot.
  ProfileEditorWindow(ProfileGrid& grid, ProfileEditorSpec spec, std::function<void()> afterChange,
                      QWidget* parent = nullptr);

  // Form_Load: the grid from the profile table as it is now.
  void Reload();
  // cmdUpdate_Click.
  void UpdateProfile();

  ProfileGridEditor& Editor() { return editor_; }
  QPushButton* UpdateButton() const { return update_; }
  QPushButton* CloseButton() const { return close_; }
  // An extra button by name, or null.
  QPushButton* ExtraButton(const std::string& name) const;

  // "  Close", Esc and the close box all unload the window: edits not
  // stored by Update Profile are gone, and the next opening loads afresh.
  void reject() override;

 private:
  ProfileEditorSpec spec_;
  ProfileGridEditor editor_;
  std::function<void()> afterChange_;
  QLabel* label_;
  QPushButton* update_;
  QPushButton* close_;
};

// Owns the editor window for a main window: sets the program's two hooks so
// that New Profile and Modify Profile open it (or bring an open one
// forward), and a table replaced elsewhere refills it while it is open.
// Empties the hooks when it goes.
class ProfileEditorHost {
 public:
  using Factory = std::function<ProfileEditorWindow*(QWidget* parent)>;

  ProfileEditorHost(Factory make, QWidget* mainWindow, std::function<void()>& openHook,
                    std::function<void()>& refreshHook);
  ~ProfileEditorHost();
  ProfileEditorHost(const ProfileEditorHost&) = delete;
  ProfileEditorHost& operator=(const ProfileEditorHost&) = delete;

  void Open();
  void Refresh();
  // The open window, or null.
  ProfileEditorWindow* Window() const { return window_; }

 private:
  Factory make_;
  QWidget* mainWindow_;
  std::function<void()>& openHook_;
  std::function<void()>& refreshHook_;
  QPointer<ProfileEditorWindow> window_;
};

}  // namespace qtx::setup
