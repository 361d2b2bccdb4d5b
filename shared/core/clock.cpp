#include "shared/core/clock.h"

#include <chrono>
#include <ctime>

namespace qtx {

namespace {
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

}  // namespace qtx
