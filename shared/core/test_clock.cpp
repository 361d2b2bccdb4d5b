/*
 * Tracks a test's elapsed time as banked seconds plus the current segment, or as a frozen reading
 * after a pause.
 */
#include "shared/core/test_clock.h"

namespace qtx {

void TestClock::Start(double now) {
  segmentStart_ = now;
  counting_ = true;
  held_ = false;
}

void TestClock::Restart(double now) {
  if (counting_) banked_ = Seconds(now);
  Start(now);
}

void TestClock::Pause(double now) {
  if (!counting_) return;
  banked_ = heldReading_ = Seconds(now);
  counting_ = false;
  held_ = true;
}

double TestClock::Seconds(double now) const {
  // After a pause at 40 s, this reads 40 until Start clears held_.
  return held_ ? heldReading_ : banked_ + (now - segmentStart_);
}

}  // namespace qtx
