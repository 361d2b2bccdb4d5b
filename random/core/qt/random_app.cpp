#include "random/core/qt/random_app.h"

#include <QCoreApplication>
#include <optional>
#include <string>
#include <utility>

#include "random/core/qt/splash_form.h"
#include "random/core/random_core.h"
#include "shared/qt/picture_box.h"

namespace qtx::random {

namespace {

// A box opened in the middle of a command or a tick shows the window as the
// logic has left it so far (an abort's stopped buttons and marks behind its
// message), as the old window repainted behind its boxes.
class WindowDialogs : public QtOperatorDialogs {
 public:
  WindowDialogs(MainWindow& window, std::string programTitle)
      : QtOperatorDialogs(&window, std::move(programTitle)), window_(window) {}

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) override {
    ShowWindowState();
    return QtOperatorDialogs::MessageBox(text, buttons, icon, title);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    ShowWindowState();
    return QtOperatorDialogs::InputBox(prompt, title, defaultText);
  }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override {
    ShowWindowState();
    return QtOperatorDialogs::OpenFile(request);
  }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override {
    ShowWindowState();
    return QtOperatorDialogs::SaveFile(request);
  }
  bool PrinterSetup() override {
    ShowWindowState();
    return QtOperatorDialogs::PrinterSetup();
  }

 private:
  void ShowWindowState() {
    window_.Binder().Model().Touch();
    window_.Binder().Sync();
  }

  MainWindow& window_;
};

}  // namespace

RandomApplication::RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs)
    : splashMs_(splashMs) {
  window_ = std::make_unique<MainWindow>(program_);
  dialogs_ = std::make_unique<WindowDialogs>(*window_, kProgramTitle);
  RandomServices& io = program_.io;
  io.card = &card;
  io.clock = &clock;
  io.dialogs = dialogs_.get();
  io.plot = &window_->Plot();
  io.picture = &window_->Plot();
  io.paths = paths;
  // Exit ends the program at once, without the window's unload.
  io.quit = [] { QCoreApplication::exit(0); };
  io.showMainWindow = [this] { window_->ShowMaximised(); };
}

RandomApplication::~RandomApplication() = default;

void RandomApplication::Start() {
  auto* splash = new SplashForm(
      [this] {
        StartController(program_);
        started_ = true;
        window_->SetStarted(true);
        window_->Binder().Sync();
      },
      splashMs_);
  splash->ShowMaximised();
}

}  // namespace qtx::random
