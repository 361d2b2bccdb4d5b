// The log-axis mappings on a frame that does not start at the origin (a
// report page's plot box), and the zoom-table lookup.
#include "shared/plot/log_axes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qtx::plot {
namespace {

// A report's plot box on a 16000 x 11000 page.
constexpr PlotFrame kPageFrame{2400, 1100, 12000, 6600};

struct MappingCase {
  double hz;
  double level;  // above the bottom-of-scale level 1/k
  double x;
  double y;
};

TEST(LogAxes, MapFrequencyAndLevelIntoTheFrameAndBack) {
  const float xScale = 0.1315f, yScale = 0.0868f;
  const double k = 10000;
  const MappingCase cases[] = {
      {1, 1 / k, 2400, 7700},  // the origin corner
      {10, 10 / k, 2400 + 12000 * double{xScale} * std::log(10.0), 7700 - 6600 * double{yScale} * std::log(10.0)},
      {2000, 0.1, 2400 + 12000 * double{xScale} * std::log(2000.0), 7700 - 6600 * double{yScale} * std::log(1000.0)},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.hz);
    const double x = FrequencyToX(kPageFrame, xScale, c.hz);
    const double y = LevelToY(kPageFrame, yScale, k, c.level);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
    EXPECT_NEAR(XToFrequency(kPageFrame, xScale, x), c.hz, c.hz * 1e-12);
    EXPECT_NEAR(YToLevel(kPageFrame, yScale, 1 / k, y), c.level, c.level * 1e-12);
  }
  EXPECT_DOUBLE_EQ(kPageFrame.Right(), 14400);
  EXPECT_DOUBLE_EQ(kPageFrame.Bottom(), 7700);
}

TEST(LogAxes, ZoomTableRowsMatchExactlyElseTheDefaultOrNothing) {
  constexpr std::array<AxisZoom, 2> rows{{{2, 0.145f, 3}, {3, 0.1086f, 4}}};
  const AxisZoom fallback{0, 0.217f, 2};
  EXPECT_EQ(AxisForZoom(rows, 3)->axisScale, 0.1086f);
  EXPECT_EQ(AxisForZoom(rows, 3)->decades, 4);
  EXPECT_EQ(AxisForZoom(rows, 2, fallback)->axisScale, 0.145f);
  EXPECT_EQ(AxisForZoom(rows, 2.5f, fallback)->axisScale, 0.217f);
  EXPECT_FALSE(AxisForZoom(rows, 2.5f).has_value());
  EXPECT_FALSE(AxisForZoom({}, 3).has_value());
}

TEST(LogAxes, PlotUnitsRoundHalvesToEvenBeyondSixteenBits) {
  EXPECT_EQ(PlotUnits(36000.5), 36000);
  EXPECT_EQ(PlotUnits(36001.5), 36002);
  EXPECT_EQ(PlotUnits(8999.6), 9000);
}

}  // namespace
}  // namespace qtx::plot
