#pragma once
// The main() of a controller program: the application, the card library
// bound from the program's own folder before anything is shown (without it,
// or with a routine missing, the program cannot run), the clock and the
// file places, then the program from its splash form on.
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <string>

#include "card/card_driver.h"
#include "shared/core/clock.h"
#include "shared/core/system_paths.h"

namespace qtx {

// App: a ControllerApplication with App::kProgramTitle. `wire` adds what the
// program has beyond its core (setup windows, report printer) before start.
template <class App>
int RunControllerProgram(int argc, char* argv[], const std::function<void(App&)>& wire = {}) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName(App::kProgramTitle);

  const std::string folder = ProgramDirectory();
  std::unique_ptr<CardDriver> card;
  try {
    card = LoadCardLibrary(folder);
  } catch (const CardLibraryError& e) {
    QMessageBox::critical(nullptr, App::kProgramTitle, QString::fromStdString(e.what()));
    return 1;
  }

  SystemClock clock;
  App program(*card, clock, SystemPaths::FromEnvironment(folder));
  if (wire) wire(program);
  program.Start();
  return QApplication::exec();
}

}  // namespace qtx
