/*
 * Calendar arithmetic behind FakeClock: Advance moves both readings and rolls each midnight
 * crossed into NextDay.
 */
#include "shared/testing/fake_clock.h"

namespace qtx {

namespace {
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[(month - 1 + 12) % 12];
}
}  // namespace

CalendarDate NextDay(CalendarDate date) {
  if (++date.day > DaysInMonth(date.year, date.month)) {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return date;
}

void FakeClock::Advance(double seconds) {
  if (!(seconds > 0)) return;
  monotonic_ += seconds;
  timeOfDay_ += seconds;
  // This is a loop, not an if: advancing 2.5 days (216000 s) from noon gives 259200 s, which takes
  // three passes and leaves time of day 0, three dates later.
  while (timeOfDay_ >= kSecondsPerDay) {
    timeOfDay_ -= kSecondsPerDay;
    today_ = NextDay(today_);
  }
}

}  // namespace qtx
