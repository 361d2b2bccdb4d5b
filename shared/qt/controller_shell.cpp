/*
 * Shows the splash form and, once it is unloaded, runs the program's start-up, marks the shell and
 * the window's dispatcher as started, then syncs the window.
 */
#include "shared/qt/controller_shell.h"

#include "shared/qt/controller_window.h"

namespace qtx {

ControllerShell::ControllerShell(ControllerWindow& window, std::string programTitle)
    : window_(window), dialogs_(std::make_unique<QtOperatorDialogs>(&window, std::move(programTitle))) {
  // Every operator box first syncs the window, so it shows the model as the logic left it.
  dialogs_->SetBeforeBox([this] {
    window_.Sync();
  });
}

ControllerShell::~ControllerShell() = default;

void ControllerShell::Start(const SplashLook& look, int splashMs, std::function<void()> startController) {
  auto* splash = new SplashForm(
      look,
      [this, startController = std::move(startController)] {
        startController();
        started_ = true;
        window_.Dispatcher().SetStarted(true);
        window_.Sync();
      },
      splashMs);
  splash->ShowMaximised();
}

}  // namespace qtx
