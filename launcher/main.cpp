#include <QApplication>
#include <QScreen>

#include "launcher/core/start_form.h"
#include "launcher/qt/program_starter_qt.h"
#include "launcher/qt/start_form_window.h"
#include "shared/core/system_paths.h"
#include "shared/qt/qt_operator_dialogs.h"

int main(int argc, char* argv[]) {
  using namespace qtx::launcher;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()));

  QtProgramStarter starter;
  qtx::QtOperatorDialogs dialogs(nullptr, std::string(kApplicationTitle));
  StartForm form(StartupEdition(), qtx::ProgramDirectory(), starter, dialogs);
  // Exit ends the launcher at once; the controllers it started run on.
  StartFormWindow window(form, [] { QCoreApplication::exit(0); });
  dialogs.SetParent(&window);

  // Without a window manager a maximise request is not honoured, so the form
  // also takes the screen's size itself.
  if (QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return app.exec();
}
