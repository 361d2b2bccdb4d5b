#include "shared/core/update_period.h"

#include <gtest/gtest.h>

#include <limits>

namespace qtx {
namespace {

TEST(UpdatePeriod, OneThousandOverTheRateAtLeastOneMs) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float rate;
    int lastGood, period;
  };
  const Case cases[] = {
      {50, 20, 20},
      {10, 100, 100},
      {3, 100, 333},
      {0.3f, 100, 3333},
      {0.2f, 100, 5000},
      {1000, 100, 1},
      {1600, 100, 1},  // 0.625 ms rounds to 1
      {2000, 20, 1},   // 0.5 ms rounds half to even, to 0
      {2001, 100, 1},
      {1e9f, 250, 1},
      {1e-20f, 100, 2147483647},
      // No period: the last usable one stays.
      {0, 100, 100},
      {-10, 100, 100},
      {kNaN, 40, 40},
      {kInf, 40, 40},
      {0, 0, 1},
      {kNaN, -5, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(UpdatePeriodMs(k.rate, k.lastGood), k.period) << "rate " << k.rate << ", last " << k.lastGood;
  }
}

}  // namespace
}  // namespace qtx
