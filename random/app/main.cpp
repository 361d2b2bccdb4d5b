// QTXDMJVQ, the random vibration controller.
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QPrinter>

#include "card/card_driver.h"
#include "random/core/menu_commands.h"
#include "random/core/qt/random_app.h"
#include "random/report/qt/random_report_printer.h"
#include "random/setup/qt/attach_setup_windows.h"
#include "shared/core/clock.h"
#include "shared/core/system_paths.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName(random::RandomApplication::kProgramTitle);

  // The card library is bound from the program's own folder before anything
  // is shown: without it, or with a routine missing, the program cannot run.
  const std::string folder = ProgramDirectory();
  std::unique_ptr<CardDriver> card;
  try {
    card = LoadCardLibrary(folder);
  } catch (const CardLibraryError& e) {
    QMessageBox::critical(nullptr, random::RandomApplication::kProgramTitle, QString::fromStdString(e.what()));
    return 1;
  }

  SystemClock clock;
  random::RandomApplication program(*card, clock, SystemPaths::FromEnvironment(folder));
  program.Program().io.registerSetupCommands = random::RegisterSetupCommands;
  random::AttachRandomSetupWindows(program);
  // One printer for the program: Printer Setup edits it, the report prints on it.
  QPrinter printer(QPrinter::HighResolution);
  const auto reportPrinter = random::InstallReportPrinter(program, printer);
  program.Start();
  return app.exec();
}
