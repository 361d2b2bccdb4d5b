#pragma once
// For window tests: answers the next modal message box that opens.
#include <QAbstractButton>
#include <QApplication>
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

}  // namespace qtx
