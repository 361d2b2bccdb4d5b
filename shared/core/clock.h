#pragma once

namespace qtx {

// A calendar date, as shown on screen and in files.
struct CalendarDate {
  int year = 1970, month = 1, day = 1;
  friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Time as the programs see it. Wall-clock readings are only for what is shown
// or written; every interval is measured on the monotonic clock, so nothing
// breaks when the day changes at midnight or the wall clock is set.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() const = 0;  // local time of day
  virtual CalendarDate Today() const = 0;           // local date
  virtual double MonotonicSeconds() const = 0;      // arbitrary origin, never goes back
};

// The machine's clock.
class SystemClock final : public Clock {
 public:
  double SecondsSinceMidnight() const override;
  CalendarDate Today() const override;
  double MonotonicSeconds() const override;
};

}  // namespace qtx
