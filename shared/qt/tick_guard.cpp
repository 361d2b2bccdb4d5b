#include "shared/qt/tick_guard.h"

#include <QApplication>

namespace qtx {

namespace {
// Window thread only, like every box that it counts.
int g_modalDepth = 0;
}  // namespace

int ModalDepth() { return g_modalDepth; }

ModalScope::ModalScope() { ++g_modalDepth; }
ModalScope::~ModalScope() { --g_modalDepth; }

bool AnyModalOpen() {
  if (g_modalDepth > 0) return true;
  return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget();
}

bool TickGuard::TryEnter() {
  if (running_ || AnyModalOpen()) return false;
  running_ = true;
  return true;
}

}  // namespace qtx
