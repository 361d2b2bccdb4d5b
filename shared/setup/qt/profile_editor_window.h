#pragma once
// The profile table editor window frmProfile of the programs that have one,
// and its host on the main window. The window does not block the main
// window: the control loop and every command go on while it is open.
//
// Along the top the instructions, below them the grid, along the bottom the
// edit box, " Accept Value", the program's extra buttons (Breakpoints, say),
// "Update Profile" and "  Close". A click on a cell copies its
// text into the edit box, Accept (or a double click in the edit box) writes
// the edit box back into the current cell; the edit box's text is selected
// at the opening, after a click and after an Accept, so that what is typed
// replaces it, and an empty box is refused for a number cell. What loading and updating do is
// the program's: the window calls them and shows the grid model.
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "shared/core/operator_dialogs.h"
#include "shared/setup/profile_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qtx::setup {

// What one program's frmProfile holds beyond the shared grid: its texts,
// its extra buttons, its design size and what loading and updating do.
struct ProfileEditorForm {
  struct Button {
    std::string name;  // cmdBreakpoints
    std::string text;  // "Breakpoints"
    // Acts on the grid model; the window shows the grid again after it.
    std::function<void()> onClick;
  };

  std::string caption = "Modify Profile";
  std::string instructions;  // the label along the top
  std::function<void()> load;    // Form_Load: the grid model from the table
  // The table changed while the window is open; without it, load. A form
  // that has it keeps the cells typed but not yet stored.
  std::function<void()> refresh;
  std::function<void()> update;  // Update Profile: the grid into the table
  std::vector<Button> extraButtons;
  // Says that an Accept Value with nothing in the edit box was refused.
  OperatorDialogs* dialogs = nullptr;
  // Design size of the window in twips.
  int widthTwips = 8010;
  int heightTwips = 7050;
};

// The form of a program's editor logic: its instructions, Form_Load and
// Update Profile; the program adds what its form has beyond them.
template <class Editor>
ProfileEditorForm EditorFormOf(Editor& logic, const char* instructions) {
  ProfileEditorForm form;
  form.instructions = instructions;
  form.load = [&logic] { logic.Load(); };
  form.update = [&logic] { logic.Update(); };
  return form;
}

inline constexpr const char* kEmptyEntryText = "Enter a value in the box first; the cell keeps its value.";

class ProfileEditorWindow : public QDialog {
 public:
  // afterChange runs after Update Profile has changed the program, so that
  // the main window shows its new marks, labels and plot.
  ProfileEditorWindow(ProfileGrid& grid, ProfileEditorForm form, std::function<void()> afterChange,
                      QWidget* parent = nullptr);

  // Form_Load: the grid from the profile table as it is now.
  void Reload();
  // The table changed while the window is open: the form's refresh, or a
  // reload when it has none.
  void Refresh();
  // cmdUpdate_Click.
  void UpdateProfile();

  QTableWidget* Grid() const { return grid_; }
  QLineEdit* EditBox() const { return text1_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* UpdateButton() const { return update_; }
  // An extra button by name, or null.
  QPushButton* ExtraButton(const std::string& name) const;

  // Shows every cell, the edit box and the current cell as the model holds
  // them, with the column widths for the grid's present width.
  void ShowModel();
  // Grid1_Click.
  void ClickCell(int row, int column);
  // The grid's current cell moved (arrow keys): it becomes the model's
  // current cell; the caption row and column are never current.
  void FollowCurrentCell(int row, int column);
  // cmdAccept_Click and Text1_DblClick. An empty edit box is refused for a
  // number cell, with kEmptyEntryText in a warning box. The edit box's text
  // stays selected for the next value.
  void AcceptValue();
  // Column widths follow the grid's width (the form resizer of old).
  void FitColumns();
  // The edit box has the focus, its text selected: typing replaces it.
  void SelectEntry();

  // "  Close", Esc and the close box all unload the window: edits not
  // stored by Update Profile are gone, and the next opening loads afresh.
  void reject() override;

 private:
  void BuildGrid();
  void ShowCell(int row, int column);
  // The captions of row 0 each fit their column: the grid's font shrinks from
  // the one it was made with until they do.
  void FitCaptionFont(const std::vector<int>& widths);

  ProfileGrid& model_;
  ProfileEditorForm form_;
  std::function<void()> afterChange_;
  QTableWidget* grid_;
  QFont baseFont_;
  QLineEdit* text1_;
  QPushButton* accept_;
  QLabel* label_;
  QPushButton* update_;
  QPushButton* close_;
};

// Owns the editor window for a main window: sets the program's two hooks so
// that New Profile and Modify Profile open it (or bring an open one
// forward), and a table replaced elsewhere refills it while it is open.
// Empties the hooks when it goes. The grid and what the form's actions
// reach must outlive the host.
class ProfileEditorHost {
 public:
  ProfileEditorHost(ProfileGrid& grid, ProfileEditorForm form, QWidget* mainWindow, std::function<void()>& openHook,
                    std::function<void()>& refreshHook, std::function<void()> afterChange);
  ~ProfileEditorHost();
  ProfileEditorHost(const ProfileEditorHost&) = delete;
  ProfileEditorHost& operator=(const ProfileEditorHost&) = delete;

  void Open();
  void Refresh();
  // The open window, or null.
  ProfileEditorWindow* Window() const { return window_; }

 private:
  ProfileGrid& grid_;
  ProfileEditorForm form_;
  QWidget* mainWindow_;
  std::function<void()>& openHook_;
  std::function<void()>& refreshHook_;
  std::function<void()> afterChange_;
  QPointer<ProfileEditorWindow> window_;
};

}  // namespace qtx::setup
