// The setup subsystem in the sine program: its handlers, the profile table
// editor opened from the main window's menus, and the printer dialog's title.
#include "sine/setup/qt/attach_setup_windows.h"

#include "shared/setup/report_picture.h"
#include "sine/setup/qt/frm_profile.h"

namespace qtx::sine {

void AttachSineSetup(SineApplication& app) {
  app.Program().io.registerSetupCommands = RegisterSetupCommands;
  MainWindow& window = app.Window();
  auto* host = new ProfileEditorHost(app.Program(), &window, [&window] { window.Binder().Sync(); });
  QObject::connect(&window, &QObject::destroyed, [host] { delete host; });
  app.Dialogs().SetPrinterSetupTitle(setup::kPrinterSetupTitle);
}

}  // namespace qtx::sine
