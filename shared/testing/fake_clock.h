#pragma once
// A clock that stands still until the test moves it.
#include "shared/core/clock.h"

namespace qtx {

// Starts at noon on 1 January 2000 with the monotonic clock at 1000 s.
// Advance() moves the monotonic clock and the time of day together; the time
// of day wraps at midnight into the next calendar day. The setters move one
// reading alone (e.g. the wall clock set back by the operator).
class FakeClock : public Clock {
 public:
  static constexpr double kSecondsPerDay = 86400.0;

  FakeClock() = default;
  FakeClock(double secondsSinceMidnight, CalendarDate today, double monotonic = 1000.0)
      : timeOfDay_(secondsSinceMidnight), today_(today), monotonic_(monotonic) {}

  // Seconds may be fractional; a negative amount is ignored, as the
  // monotonic clock never goes back.
  void Advance(double seconds);
  void SetTimeOfDay(double secondsSinceMidnight) { timeOfDay_ = secondsSinceMidnight; }
  void SetTimeOfDay(int hours, int minutes, double seconds) {
    timeOfDay_ = hours * 3600.0 + minutes * 60.0 + seconds;
  }
  void SetToday(CalendarDate date) { today_ = date; }
  void SetMonotonic(double seconds) { monotonic_ = seconds; }

  double SecondsSinceMidnight() const override { return timeOfDay_; }
  CalendarDate Today() const override { return today_; }
  double MonotonicSeconds() const override { return monotonic_; }

 private:
  double timeOfDay_ = 12 * 3600.0;
  CalendarDate today_{2000, 1, 1};
  double monotonic_ = 1000.0;
};

// The calendar day after `date` (Gregorian leap years).
CalendarDate NextDay(CalendarDate date);

}  // namespace qtx
