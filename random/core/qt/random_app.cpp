#include "random/core/qt/random_app.h"

#include <QCoreApplication>

#include "random/core/qt/splash_form.h"
#include "random/core/random_core.h"
#include "shared/qt/picture_box.h"

namespace qtx::random {

RandomApplication::RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs)
    : splashMs_(splashMs) {
  window_ = std::make_unique<MainWindow>(program_);
  dialogs_ = std::make_unique<QtOperatorDialogs>(window_.get(), kProgramTitle);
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
