#pragma once
// The main() of a controller program: the application, the card library
// bound from the program's own folder before anything is shown (without it,
// or with a routine missing, the program cannot run), the clock and the
// file places, then the program from its splash form on. A program gives
// its description: what it has beyond its core (its application, its setup
// menus and windows, its printed report), read here before the start.
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <memory>
#include <string>

#include "card/card_driver.h"
#include "shared/core/clock.h"
#include "shared/core/system_paths.h"
#include "shared/qt/controller_application.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shared/report/report_printer.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/program_description.h"
#include "shared/setup/report_picture.h"

namespace qtx {

// A controller program as its main() builds it: the core's description is
// the program's own (its state holds it); this adds the application, the
// setup's description, the setup windows and the printed report. `App` is
// the program's ControllerApplication.
template <class App>
struct ControllerDescription {
  using Program = typename App::ProgramType;
  // The program's splash form (its title and start-up are the core's).
  const ApplicationDescription<Program>& application;
  // The setup menus' handlers, help and profile checks.
  const SetupDescription<Program>& setup;
  // The setup windows (the profile table editor); may be empty.
  void (*attachWindows)(App&);
  // The printed report: its PDF files' tag, page and Print Report item.
  report::ProgramReport<Program> report;
};

// Joins the description's parts to a program made by its application.
template <class App>
void WireDescription(App& program, const ControllerDescription<App>& description) {
  program.Program().setupCommands = SetupCommandsOf(description.setup);
  // File > Printer Setup is the same command in every program.
  program.Dialogs().SetPrinterSetupTitle(setup::kPrinterSetupTitle);
  if (description.attachWindows) description.attachWindows(program);
  // One printer for the program: Printer Setup edits it, the report prints on it.
  report::InstallReportPrinter(program, report::WindowPrinter(program.Window()), description.report);
}

template <class App>
int RunControllerProgram(int argc, char* argv[], const ControllerDescription<App>& description) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  const char* title = App::ProgramType::Core().title;
  QApplication::setApplicationName(title);

  const std::string folder = ProgramDirectory();
  std::unique_ptr<CardDriver> card;
  try {
    card = LoadCardLibrary(folder);
  } catch (const CardLibraryError& e) {
    QMessageBox::critical(nullptr, title, QString::fromStdString(e.what()));
    return 1;
  }

  SystemClock clock;
  App program(description.application, *card, clock, SystemPaths::FromEnvironment(folder));
  WireDescription(program, description);
  program.Start();
  return QApplication::exec();
}

}  // namespace qtx
