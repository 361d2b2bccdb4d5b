// The window's events to the program: commands by control name, keys, the
// close and a click on the plot; periodic work through the window's one
// TickGuard; what the program took run from the event loop after the event.
#include "shared/qt/controller_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "shared/qt/axis_label_strips.h"
#include "shared/qt/picture_box.h"

namespace qtx {

ControllerWindow::ControllerWindow(WindowModel& model, const char* objectName, QWidget* parent)
    : QMainWindow(parent), binder_(model, this) {
  setObjectName(objectName);
  // The form previews every key: no control takes the focus from it.
  setFocusPolicy(Qt::StrongFocus);
}

ControllerWindow::~ControllerWindow() = default;

void ControllerWindow::ConnectProgram(Handlers handlers, const MenuTree& menus, std::initializer_list<QWidget*> shrinking) {
  SetHandlers(std::move(handlers));
  BuildMenus(menus);
  binder_.ForceSync();
  for (QWidget* panel : shrinking) ScaleWithWindow(panel);
}

void ControllerWindow::Sync() {
  binder_.Sync();
  if (logAxes_) logAxes_->Place(*plot_, binder_, logAnchors_());
  AfterSync();
}

void ControllerWindow::WrapCommand(const std::string& controlName, CommandWrapper wrapper) {
  wrappers_[controlName] = std::move(wrapper);
}

void ControllerWindow::Dispatch(const std::string& controlName) {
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

void ControllerWindow::AfterEvent() {
  Sync();
  if (!handlers_.runTaken || takenPosted_) return;
  // Queued, not run here: a timer whose handler waits in a box does not fire
  // again, and a box must not open inside a resize or a paint.
  takenPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        takenPosted_ = false;
        handlers_.runTaken();
      },
      Qt::QueuedConnection);
}

bool ControllerWindow::RunPeriodic(const std::function<void()>& work) {
  {
    TickGuard::Scope tick(guard_);
    if (!tick) return false;
    work();
    Sync();
  }
  // The first periodic work fills the panel with its real texts: the sizes
  // measured on showing it empty are only a first guess.
  if (!measuredFilled_ && designHeight_ != 0) {
    measuredFilled_ = true;
    MeasurePanel();
  }
  AfterEvent();
  return true;
}

void ControllerWindow::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || !handlers_.key) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  handlers_.key(static_cast<std::int16_t>(text.at(0).unicode()));
  AfterEvent();
}

void ControllerWindow::closeEvent(QCloseEvent* event) {
  if (handlers_.close) handlers_.close();
  Sync();
  event->accept();
}

void ControllerWindow::OnPlotMouseDown(double x, double y) {
  if (!handlers_.plotMouseDown) return;
  // The read-out appears where the plot was clicked, kept inside the plot.
  const QPoint at = plot_->ToPixel(x, y) + QPoint(plot_->frameWidth() + 8, plot_->frameWidth() + 8);
  handlers_.plotMouseDown(x, y);
  AfterEvent();
  cursor_->adjustSize();
  const int maxX = std::max(0, plot_->width() - cursor_->width());
  const int maxY = std::max(0, plot_->height() - cursor_->height());
  cursor_->move(std::clamp(at.x(), 0, maxX), std::clamp(at.y(), 0, maxY));
  cursor_->raise();
}

void ControllerWindow::OnPlotResized() {
  if (!started_ || !handlers_.plotResized) return;
  RunPeriodic(handlers_.plotResized);
}

}  // namespace qtx
