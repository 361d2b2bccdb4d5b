#pragma once
// For window tests: one tick of a window's timer, on the path the event loop
// takes, without waiting for its interval.
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

namespace qtx {

// Emits the timeout of `window`'s timer `name` once, so that whatever the
// window connected to it runs as on a real tick; false when it has none.
[[nodiscard]] inline bool FireTimer(QWidget& window, const char* name) {
  auto* timer = window.findChild<QTimer*>(name);
  return timer && QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

}  // namespace qtx
