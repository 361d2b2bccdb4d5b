#pragma once
// The setup windows of the programs that have a profile table editor: the
// program's editor logic and the host of its frmProfile, attached to the
// main window, whose children they are, so that they go with it.
#include <QObject>
#include <QWidget>
#include <concepts>
#include <functional>
#include <utility>

#include "shared/core/controller_program.h"
#include "shared/core/program_services.h"
#include "shared/setup/qt/profile_editor_window.h"

namespace qtx::setup {

// The editor's logic on the program and its window's host on the program's
// open and refresh hooks; the host is declared last so that it goes first,
// as its form reaches the logic.
inline ProfileEditorForm WithDialogs(ProfileEditorForm form, OperatorDialogs* dialogs) {
  form.dialogs = dialogs;
  return form;
}

template <class Editor>
class AttachedProfileEditor final : public QObject {
 public:
  template <class Program>
    requires std::derived_from<decltype(Program::io), ProfileEditorHooks>
  AttachedProfileEditor(QWidget& mainWindow, Program& program, ProfileEditorForm (*form)(Editor&),
                        std::function<void()> afterChange)
      : QObject(&mainWindow),
        logic_(program),
        host_(logic_.grid, WithDialogs(form(logic_), program.io.dialogs), &mainWindow, program.io.openProfileEditor,
              program.io.refreshProfileEditor, std::move(afterChange)) {}

 private:
  Editor logic_;
  ProfileEditorHost host_;
};

// `Program` has the editor's hooks in its services; `Editor` is the
// program's editor logic (made on the program, holding its grid), `form` its
// frmProfile on that logic; afterChange runs after Update Profile has
// changed the program.
template <class Editor, class Program>
  requires std::derived_from<decltype(Program::io), ProfileEditorHooks>
void AttachProfileEditor(QWidget& mainWindow, Program& program, ProfileEditorForm (*form)(Editor&),
                         std::function<void()> afterChange) {
  new AttachedProfileEditor<Editor>(mainWindow, program, form, std::move(afterChange));
}

// A program's setup windows as its description gives them: the editor on
// its main window, which shows the changed marks, labels and plot after an
// update.
template <class App, class Editor, ProfileEditorForm (*Form)(Editor&)>
  requires ProgramWithProfileEditor<typename App::ProgramType>
void AttachSetupWindows(App& app) {
  auto& window = app.Window();
  AttachProfileEditor(window, app.Program(), Form, [&window] { window.Binder().Sync(); });
}

}  // namespace qtx::setup
