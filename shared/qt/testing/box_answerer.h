#pragma once
// For window tests: answers the next modal message box that opens.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace qtx {

// Waits for the next modal QMessageBox, runs `whileOpen` while it is open
// (the event loop keeps running in it), then clicks `button`.
inline void AnswerNextBox(QMessageBox::StandardButton button, std::function<void()> whileOpen = {}) {
  QTimer::singleShot(0, [button, whileOpen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      AnswerNextBox(button, whileOpen);
      return;
    }
    if (whileOpen) whileOpen();
    if (QAbstractButton* b = box->button(button)) b->click();
  });
}

// Waits for the next modal dialog of any kind (a message box, an input box,
// a file dialog), runs `whileOpen` while it is open, then closes it as the
// Escape key would.
inline void CloseNextBox(std::function<void()> whileOpen = {}) {
  QTimer::singleShot(5, [whileOpen] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) {
      CloseNextBox(whileOpen);
      return;
    }
    if (whileOpen) whileOpen();
    box->reject();
  });
}

// Closes every modal dialog that opens while it lives, as the Escape key
// would, once `onBox` has seen it (a box inside a box included).
class BoxCloser {
 public:
  explicit BoxCloser(std::function<void(QDialog*)> onBox) : onBox_(std::move(onBox)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }

 private:
  void Poll() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || busy_) return;
    busy_ = true;
    if (onBox_) onBox_(box);
    box->reject();
    busy_ = false;
  }

  std::function<void(QDialog*)> onBox_;
  QTimer timer_;
  bool busy_ = false;
};

}  // namespace qtx
