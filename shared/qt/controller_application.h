#pragma once
// A controller program as the operator meets it: its state, its main window
// and shell, the services of the logic connected to them, and the start
// from the splash form into the program's start-up. `ProgramState` is the
// program's state with its services in `io`; `MainWindowType` its main
// window, made from the program.
#include <functional>
#include <memory>

#include "shared/qt/controller_services.h"
#include "shared/qt/controller_shell.h"

namespace qtx {

template <class ProgramState, class MainWindowType>
class ControllerApplication {
 public:
  ControllerApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, const char* programTitle,
                        int splashMs)
      : window_(std::make_unique<MainWindowType>(program_)),
        shell_(std::make_unique<ControllerShell>(*window_, programTitle)),
        splashMs_(splashMs) {
    ConnectControllerServices(program_.io, card, clock, paths, *shell_, *window_);
  }
  ControllerApplication(const ControllerApplication&) = delete;
  ControllerApplication& operator=(const ControllerApplication&) = delete;

  ProgramState& Program() { return program_; }
  MainWindowType& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return shell_->Dialogs(); }
  bool Started() const { return shell_->Started(); }

 protected:
  // Shows the splash form; startController runs once it is unloaded.
  void StartFrom(const SplashLook& look, std::function<void()> startController) {
    shell_->Start(look, splashMs_, std::move(startController));
  }

  ProgramState program_;
  std::unique_ptr<MainWindowType> window_;
  std::unique_ptr<ControllerShell> shell_;
  int splashMs_;
};

}  // namespace qtx
