#pragma once
// A controller program as the operator meets it: its state, its main window
// and shell, the services of the logic connected to them, and the start
// from the splash form into the program's start-up. `ProgramState` is the
// program's state with its services in `io`; `MainWindowType` its main
// window, made from the program. A program's application class gives its
// title, its splash form's look and its StartController.
#include <memory>

#include "shared/qt/controller_services.h"
#include "shared/qt/controller_shell.h"

namespace qtx {

template <class ProgramState, class MainWindowType>
class ControllerApplication {
 public:
  ControllerApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, const char* programTitle,
                        SplashLook (*splash)(), void (*startController)(ProgramState&), int splashMs)
      : window_(std::make_unique<MainWindowType>(program_)),
        shell_(std::make_unique<ControllerShell>(*window_, programTitle)),
        splash_(splash),
        startController_(startController),
        splashMs_(splashMs) {
    ConnectControllerServices(program_.io, card, clock, paths, *shell_, *window_);
  }
  ControllerApplication(const ControllerApplication&) = delete;
  ControllerApplication& operator=(const ControllerApplication&) = delete;

  ProgramState& Program() { return program_; }
  MainWindowType& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return shell_->Dialogs(); }
  bool Started() const { return shell_->Started(); }

  // Shows the program's splash form; the controller starts when it is
  // unloaded.
  void Start() {
    shell_->Start(splash_(), splashMs_, [this] { startController_(program_); });
  }

 protected:
  ProgramState program_;
  std::unique_ptr<MainWindowType> window_;
  std::unique_ptr<ControllerShell> shell_;
  SplashLook (*splash_)();
  void (*startController_)(ProgramState&);
  int splashMs_;
};

}  // namespace qtx
