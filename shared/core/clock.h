#pragma once
#include <string>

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

// ---- texts of times and dates, as the status panels, reports and exports
// show them

inline constexpr double kSecondsPerDay = 86400.0;

// "hh:mm:ss" (leadingHourZero) or "h:mm:ss" of the time of day made of the
// whole minutes and the remaining seconds of `seconds`, rounded half to even
// as a single; whole days are dropped (see ElapsedDayPrefix).
std::string ClockText(double seconds, bool leadingHourZero);

// The date as the programs show and write it: "yyyy-mm-dd".
std::string DateText(CalendarDate date);

// An elapsed time as a time of day: the fraction of a day made of its whole
// minutes and its remaining seconds rounded (half to even, as a single).
double ElapsedAsTime(double seconds);

// The whole days of an elapsed time as the E.T. label puts them before the
// clock text (" 1:" - a blank for the sign), empty up to one day.
std::string ElapsedDayPrefix(double seconds);

}  // namespace qtx
