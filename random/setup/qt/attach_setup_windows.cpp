// The setup subsystem's windows in the random program: the profile table
// editor, opened from the main window's menus, and the printer dialog's title.
#include "random/setup/qt/attach_setup_windows.h"
#include "random/setup/qt/frm_profile.h"
#include "shared/setup/report_picture.h"

namespace qtx::random {

void AttachRandomSetupWindows(RandomApplication& app) {
  MainWindow& window = app.Window();
  auto* host = new ProfileEditorHost(app.Program(), &window, [&window] { window.Binder().Sync(); });
  QObject::connect(&window, &QObject::destroyed, [host] { delete host; });
  app.Dialogs().SetPrinterSetupTitle(setup::kPrinterSetupTitle);
}

}  // namespace qtx::random
