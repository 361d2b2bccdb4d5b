#include "shared/qt/controller_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "shared/qt/picture_box.h"

namespace qtx {

ControllerWindow::ControllerWindow(WindowModel& model, const char* objectName, QWidget* parent)
    : QMainWindow(parent),
      binder_(model, this),
      dispatcher_(*this, {[this] { Sync(); }, [this] { scaler_.PeriodicWorkDone(); }}),
      scaler_(*this),
      controls_(*this, binder_, dispatcher_) {
  setObjectName(objectName);
  // The form previews every key: no control takes the focus from it.
  setFocusPolicy(Qt::StrongFocus);
}

ControllerWindow::~ControllerWindow() = default;

void ControllerWindow::ConnectProgram(Handlers handlers, const MenuTree& menus, std::initializer_list<QWidget*> shrinking) {
  dispatcher_.SetHandlers(std::move(handlers));
  controls_.BuildMenus(menus);
  binder_.ForceSync();
  for (QWidget* panel : shrinking) scaler_.Add(panel, controls_.Plot());
}

void ControllerWindow::Sync() {
  binder_.Sync();
  controls_.PlaceLogAxes();
  AfterSync();
}

void ControllerWindow::ShowMaximised() {
  // Without a window manager a maximise request is not honoured, so the
  // window also takes the screen's size itself.
  scaler_.SetMaximised();
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  activateWindow();
  setFocus();
}

void ControllerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  scaler_.Fit();
}

void ControllerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  scaler_.Shown();
}

void ControllerWindow::keyPressEvent(QKeyEvent* event) {
  // A key held with Alt, Ctrl or Meta is a shortcut, not a run key: Alt+E
  // or Alt+P missing a menu would end a run or fire a pulse.
  constexpr Qt::KeyboardModifiers kShortcut = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
  const QString text = event->text();
  if (!(event->modifiers() & kShortcut) && !text.isEmpty() &&
      dispatcher_.Key(static_cast<std::int16_t>(text.at(0).unicode()))) {
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void ControllerWindow::closeEvent(QCloseEvent* event) {
  dispatcher_.Close();
  event->accept();
}

}  // namespace qtx
