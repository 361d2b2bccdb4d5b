// The setup subsystem in the sine program: its handlers, the profile table
// editor opened from the main window's menus.
#include "sine/setup/qt/attach_setup_windows.h"

#include "sine/setup/qt/frm_profile.h"

namespace qtx::sine {

void AttachSineSetup(SineApplication& app) {
  MainWindow& window = app.Window();
  auto& program = app.Program();
  auto* logic = new ProfileEditor(program);
  auto* host = new setup::ProfileEditorHost(logic->grid, SineEditorForm(*logic), &window, program.io.openProfileEditor,
                                            program.io.refreshProfileEditor, [&window] { window.Binder().Sync(); });
  QObject::connect(&window, &QObject::destroyed, [host, logic] {
    delete host;
    delete logic;
  });
}

}  // namespace qtx::sine
