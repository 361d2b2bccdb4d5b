#pragma once
// A controller program as the operator meets it: its state, its main window
// and shell, the services of the logic connected to them, and the start
// from the splash form into the program's start-up. `ProgramState` is the
// program's state with its services in `io`; `MainWindowType` its main
// window, made from the program. What differs between the programs is the
// application part of the program's description (`ApplicationDescription`):
// its splash form's look. The title and the start-up are plain data of the
// core's part, which the program's state holds (`ProgramState::Core()`).
#include <memory>

#include "shared/core/controller_program.h"
#include "shared/qt/connect_services.h"
#include "shared/qt/controller_shell.h"

namespace qtx {

// What a program gives its application.
template <class ProgramState>
struct ApplicationDescription {
  // The maker's splash form, picture and texts, drawn when it is shown.
  SplashLook (*splash)();
};

template <ControllerProgram ProgramState, class MainWindowType>
class ControllerApplication {
 public:
  using ProgramType = ProgramState;
  using WindowType = MainWindowType;

  // `description` must outlive the application (a program's static one).
  ControllerApplication(const ApplicationDescription<ProgramState>& description, CardDriver& card, Clock& clock,
                        const SystemPaths& paths, int splashMs = SplashForm::kShowMs)
      : description_(description),
        window_(std::make_unique<MainWindowType>(program_)),
        shell_(std::make_unique<ControllerShell>(*window_, ProgramState::Core().title)),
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
    shell_->Start(description_.splash(), splashMs_, [this] { ProgramState::Core().startController(program_); });
  }

 private:
  const ApplicationDescription<ProgramState>& description_;
  ProgramState program_;
  std::unique_ptr<MainWindowType> window_;
  std::unique_ptr<ControllerShell> shell_;
  int splashMs_;
};

}  // namespace qtx
