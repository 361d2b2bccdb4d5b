#pragma once
// The sine controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include <memory>

#include "shared/qt/controller_shell.h"
#include "sine/core/qt/main_window.h"

namespace qtx::sine {

class SineApplication {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJWQ";

  SineApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
  ~SineApplication();
  SineApplication(const SineApplication&) = delete;
  SineApplication& operator=(const SineApplication&) = delete;

  SineProgram& Program() { return program_; }
  MainWindow& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return shell_->Dialogs(); }
  bool Started() const { return shell_->Started(); }

  // Shows the splash form frmJWQKb; the controller starts when it is unloaded.
  void Start();

 private:
  SineProgram program_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ControllerShell> shell_;
  int splashMs_;
};

}  // namespace qtx::sine
