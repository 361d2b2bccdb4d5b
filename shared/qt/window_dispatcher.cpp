#include "shared/qt/window_dispatcher.h"

#include <QObject>

namespace qtx {

WindowDispatcher::WindowDispatcher(QObject& window, WindowSide side) : window_(window), side_(std::move(side)) {}

void WindowDispatcher::WrapCommand(const std::string& controlName, CommandWrapper wrapper) {
  wrappers_[controlName] = std::move(wrapper);
}

void WindowDispatcher::Dispatch(const std::string& controlName) {
  if (!handlers_.command) return;
  const auto run = [&] { handlers_.command(controlName); };
  const auto wrapper = wrappers_.find(controlName);
  if (wrapper != wrappers_.end() && wrapper->second) {
    wrapper->second(run);
  } else {
    run();
  }
  AfterEvent();
}

void WindowDispatcher::AfterEvent() {
  side_.sync();
  if (!handlers_.runTaken || takenPosted_) return;
  // Queued, not run here: a timer whose handler waits in a box does not fire
  // again, and a box must not open inside a resize or a paint.
  takenPosted_ = true;
  QMetaObject::invokeMethod(
      &window_,
      [this] {
        takenPosted_ = false;
        handlers_.runTaken();
      },
      Qt::QueuedConnection);
}

bool WindowDispatcher::RunPeriodic(const std::function<void()>& work) {
  {
    TickGuard::Scope tick(guard_);
    if (!tick) return false;
    work();
    side_.sync();
  }
  side_.afterPeriodic();
  AfterEvent();
  if (resizePending_) {
    resizePending_ = false;
    PlotResized();
  }
  return true;
}

bool WindowDispatcher::Key(std::int16_t keyCode) {
  if (!handlers_.key) return false;
  handlers_.key(keyCode);
  AfterEvent();
  return true;
}

void WindowDispatcher::Close() {
  if (handlers_.close) handlers_.close();
  side_.sync();
}

bool WindowDispatcher::PlotMouseDown(double x, double y) {
  if (!handlers_.plotMouseDown) return false;
  handlers_.plotMouseDown(x, y);
  AfterEvent();
  return true;
}

void WindowDispatcher::PlotResized() {
  if (!started_ || !handlers_.plotResized) return;
  // Refused while other periodic work runs, also behind the box it opened
  // (an abort message): the picture, fitted to the new size but not drawn
  // on it, would stay half drawn. It is drawn once that work has returned.
  if (!RunPeriodic(handlers_.plotResized)) resizePending_ = true;
}

}  // namespace qtx
