#pragma once
// The sine controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include "shared/qt/controller_application.h"
#include "sine/core/qt/main_window.h"

namespace qtx::sine {

class SineApplication : public ControllerApplication<SineProgram, MainWindow> {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJWQ";

  // Its splash form is frmJWQKb.
  SineApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
};

}  // namespace qtx::sine
