#pragma once
// The random controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include <memory>

#include "random/core/qt/main_window.h"
#include "shared/qt/controller_shell.h"

namespace qtx::random {

class RandomApplication {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJVQ";

  RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = SplashForm::kShowMs);
  ~RandomApplication();
  RandomApplication(const RandomApplication&) = delete;
  RandomApplication& operator=(const RandomApplication&) = delete;

  RandomProgram& Program() { return program_; }
  MainWindow& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return shell_->Dialogs(); }
  bool Started() const { return shell_->Started(); }

  // Shows the splash form frmJVQKb; the controller starts when it is unloaded.
  void Start();

 private:
  RandomProgram program_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ControllerShell> shell_;
  int splashMs_;
};

}  // namespace qtx::random
