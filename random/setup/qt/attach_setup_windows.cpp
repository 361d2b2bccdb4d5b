// The setup subsystem's windows in the random program: the profile table
// editor, opened from the main window's menus.
#include "random/setup/qt/attach_setup_windows.h"
#include "random/setup/qt/frm_profile.h"

namespace qtx::random {

void AttachRandomSetupWindows(RandomApplication& app) {
  MainWindow& window = app.Window();
  auto& program = app.Program();
  auto* logic = new ProfileEditor(program);
  auto* host = new setup::ProfileEditorHost(logic->grid, RandomEditorForm(*logic), &window, program.io.openProfileEditor,
                                            program.io.refreshProfileEditor, [&window] { window.Binder().Sync(); });
  QObject::connect(&window, &QObject::destroyed, [host, logic] {
    delete host;
    delete logic;
  });
}

}  // namespace qtx::random
