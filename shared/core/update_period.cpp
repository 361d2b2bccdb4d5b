#include "shared/core/update_period.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "shared/core/numbers.h"

namespace qtx {

int UpdatePeriodMs(float updateRate, int lastGoodMs) {
  // A rate from a hand-made profile can be 0, negative or not a number: the
  // timer keeps its last usable period rather than dividing by zero. A rate
  // so high that the period rounds to nothing runs the updates back to back,
  // one timer event apart, so window events still pass between them.
  if (!std::isfinite(updateRate) || updateRate <= 0) return std::max(lastGoodMs, 1);
  const std::int32_t rounded = RoundToInt32(1000.0 / static_cast<double>(updateRate));
  return std::max<std::int32_t>(rounded, 1);
}

}  // namespace qtx
