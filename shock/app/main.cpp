// QTXDMJKQ, the classical shock controller.
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>

#include "card/card_driver.h"
#include "shock/core/qt/shock_app.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/clock.h"
#include "shared/core/system_paths.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName(shock::ShockApplication::kProgramTitle);

  // The card library is bound from the program's own folder before anything
  // is shown: without it, or with a routine missing, the program cannot run.
  const std::string folder = ProgramDirectory();
  std::unique_ptr<CardDriver> card;
  try {
    card = LoadCardLibrary(folder);
  } catch (const CardLibraryError& e) {
    QMessageBox::critical(nullptr, shock::ShockApplication::kProgramTitle, QString::fromStdString(e.what()));
    return 1;
  }

  SystemClock clock;
  shock::ShockApplication program(*card, clock, SystemPaths::FromEnvironment(folder));
  program.Program().io.registerSetupCommands = shock::RegisterSetupCommands;
  program.Start();
  return app.exec();
}
