// QTXDMJWQ, the sine controller.
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>

#include "card/card_driver.h"
#include "sine/core/qt/sine_app.h"
#include "shared/core/clock.h"
#include "shared/core/system_paths.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName(sine::SineApplication::kProgramTitle);

  // The card library is bound from the program's own folder before anything
  // is shown: without it, or with a routine missing, the program cannot run.
  const std::string folder = ProgramDirectory();
  std::unique_ptr<CardDriver> card;
  try {
    card = LoadCardLibrary(folder);
  } catch (const CardLibraryError& e) {
    QMessageBox::critical(nullptr, sine::SineApplication::kProgramTitle, QString::fromStdString(e.what()));
    return 1;
  }

  SystemClock clock;
  sine::SineApplication program(*card, clock, SystemPaths::FromEnvironment(folder));
  program.Start();
  return app.exec();
}
