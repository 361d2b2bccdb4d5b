#pragma once
// A controller program as the operator meets it: the splash form, then the
// program's start-up with its main window; and the program's boxes, each of
// which first shows the window as the logic has left it.
#include <functional>
#include <memory>
#include <string>

#include "shared/qt/qt_operator_dialogs.h"
#include "shared/qt/splash_form.h"

namespace qtx {

class ControllerWindow;

class ControllerShell {
 public:
  // `window` must outlive the shell; programTitle titles boxes without one.
  ControllerShell(ControllerWindow& window, std::string programTitle);
  ~ControllerShell();
  ControllerShell(const ControllerShell&) = delete;
  ControllerShell& operator=(const ControllerShell&) = delete;

  QtOperatorDialogs& Dialogs() { return *dialogs_; }
  bool Started() const { return started_; }

  // Shows the splash form maximised; once it is unloaded, startController
  // runs (it shows the main window), and the window counts as started.
  void Start(const SplashLook& look, int splashMs, std::function<void()> startController);

 private:
  ControllerWindow& window_;
  std::unique_ptr<QtOperatorDialogs> dialogs_;
  bool started_ = false;
};

}  // namespace qtx
