#pragma once
// The shock controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include "shock/core/qt/main_window.h"
#include "shared/qt/controller_application.h"

namespace qtx::shock {

class ShockApplication : public ControllerApplication<ShockProgram, MainWindow> {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJKQ";

  // Its splash form is frmJKQKbr.
  ShockApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
};

}  // namespace qtx::shock
