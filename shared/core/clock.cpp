/*
 * Reads the machine's local wall clock and steady clock for SystemClock, and turns seconds into
 * the clock, date and elapsed-day texts. ClockText and ElapsedAsTime both pass seconds through
 * MinutesAndSeconds first, so the whole minutes stay exact and only the remainder is rounded.
 */
#include "shared/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "shared/core/numbers.h"

namespace qtx {

namespace {
// Takes one reading and gives both the broken-down local time and, when asked, its sub-second
// fraction, so the two always describe the same instant.
std::tm LocalNow(double* fraction) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  if (fraction) {
    const auto since = now.time_since_epoch();
    *fraction = std::chrono::duration<double>(since).count() -
                static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
  }
  return tm;
}
}  // namespace

double SystemClock::SecondsSinceMidnight() const {
  double frac = 0;
  const std::tm tm = LocalNow(&frac);
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
}

CalendarDate SystemClock::Today() const {
  const std::tm tm = LocalNow(nullptr);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

double SystemClock::MonotonicSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {
// Whole minutes and the rest rounded as a single, as the old programs built
// a time value from a number of seconds.
double MinutesAndSeconds(double seconds) {
  const double minutes = IntFloor(seconds / 60.0);
  const double rest = RoundToInt32(static_cast<float>(seconds - 60.0 * minutes));
  return minutes * 60.0 + rest;
}
}  // namespace

std::string ClockText(double seconds, bool leadingHourZero) {
  double total = std::fmod(MinutesAndSeconds(seconds), kSecondsPerDay);
  // fmod keeps the sign of its argument, so a negative total is moved back into the day: -60
  // becomes 86340, shown as 23:59:00.
  if (total < 0) total += kSecondsPerDay;
  const long t = std::lround(total);
  char buf[16];
  std::snprintf(buf, sizeof buf, leadingHourZero ? "%02ld:%02ld:%02ld" : "%ld:%02ld:%02ld", t / 3600,
                (t / 60) % 60, t % 60);
  return buf;
}

std::string DateText(CalendarDate d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

double ElapsedAsTime(double seconds) { return MinutesAndSeconds(seconds) / kSecondsPerDay; }

std::string ElapsedDayPrefix(double seconds) {
  // The negated test also gives an empty prefix for NaN and for exactly one day.
  if (!(seconds > kSecondsPerDay)) return {};
  return StrNumber(IntFloor(seconds / kSecondsPerDay)) + ":";
}

}  // namespace qtx
