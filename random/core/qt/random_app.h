#pragma once
// The random controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include "random/core/qt/main_window.h"
#include "shared/qt/controller_application.h"

namespace qtx::random {

class RandomApplication : public ControllerApplication<RandomProgram, MainWindow> {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJVQ";

  // Its splash form is frmJVQKb.
  RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
};

}  // namespace qtx::random
