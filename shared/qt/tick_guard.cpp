/*
 * Refuses a tick while one runs; only Leave() clears the flag.
 */
#include "shared/qt/tick_guard.h"

namespace qtx {

bool TickGuard::TryEnter() {
  if (running_) return false;
  running_ = true;
  return true;
}

}  // namespace qtx
