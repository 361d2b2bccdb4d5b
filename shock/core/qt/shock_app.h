#pragma once
// The shock controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include <memory>

#include "shock/core/qt/main_window.h"
#include "shared/qt/controller_shell.h"

namespace qtx::shock {

class ShockApplication {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJKQ";

  ShockApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
  ~ShockApplication();
  ShockApplication(const ShockApplication&) = delete;
  ShockApplication& operator=(const ShockApplication&) = delete;

  ShockProgram& Program() { return program_; }
  MainWindow& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return shell_->Dialogs(); }
  bool Started() const { return shell_->Started(); }

  // Shows the splash form frmJKQKbr; the controller starts when it is unloaded.
  void Start();

 private:
  ShockProgram program_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ControllerShell> shell_;
  int splashMs_;
};

}  // namespace qtx::shock
