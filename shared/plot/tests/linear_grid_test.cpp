// The linear grid line by line on the live plot's picture (rows from the
// bottom edge) and on a page's plot box (rows from its top edge, the box's
// corner rounded apart from its spans).
#include "shared/plot/linear_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "shared/testing/recording_surface.h"

namespace qtx::plot {
namespace {

constexpr double kW = 9000, kH = 6000;

LinearGrid Screen() { return {BoxOf({0, 0, kW, kH}), 0.1 * kW, 10, 0.1 * kH, 10, RowOrigin::Bottom, 2, 0.015 * kW, 5, 0.035 * kH}; }

// A page 15000 x 10000: plot box from (round(0.15 W), round(0.1 H)) to
// (0.9 W, 0.7 H), spans 0.075 W and 0.06 H a division.
LinearGrid Page() {
  return {PlotBox{2250, 1000, 13500, 7000}, 1125, 10, 600, 10, RowOrigin::Top, 2, 150, 5, 100};
}

struct Expect {
  const char* what;
  LinearGrid (*grid)();
  const GridLines LinearGridLines::*set;
  std::size_t count;
  std::size_t index;
  PlotLine line;
};

const Expect kLines[] = {
    // Rows: the bottom edge first, the top edge never.
    {"screen row 0", Screen, &LinearGridLines::rows, 10, 0, {0, kH, kW, kH}},
    {"screen row 9", Screen, &LinearGridLines::rows, 10, 9, {0, 600, kW, 600}},
    {"screen tick 0", Screen, &LinearGridLines::leftTicks, 20, 0, {0, kH, 135, kH}},
    {"screen tick 19", Screen, &LinearGridLines::leftTicks, 20, 19, {0, 300, 135, 300}},
    {"screen column 1", Screen, &LinearGridLines::columns, 10, 0, {900, 0, 900, kH}},
    {"screen column 10", Screen, &LinearGridLines::columns, 10, 9, {kW, 0, kW, kH}},
    {"screen bottom tick 1", Screen, &LinearGridLines::bottomTicks, 49, 0, {180, 5790, 180, kH}},
    {"screen bottom tick 49", Screen, &LinearGridLines::bottomTicks, 49, 48, {8820, 5790, 8820, kH}},
    // Rows from the top of the box; the bottom edge has no dotted line.
    {"page row 0", Page, &LinearGridLines::rows, 10, 0, {2250, 1000, 13500, 1000}},
    {"page row 9", Page, &LinearGridLines::rows, 10, 9, {2250, 6400, 13500, 6400}},
    {"page tick 19", Page, &LinearGridLines::leftTicks, 20, 19, {2250, 6700, 2400, 6700}},
    {"page column 10", Page, &LinearGridLines::columns, 10, 9, {13500, 1000, 13500, 7000}},
    {"page bottom tick 1", Page, &LinearGridLines::bottomTicks, 49, 0, {2475, 6900, 2475, 7000}},
};

TEST(LinearGrid, LinesStandWhereTheirDivisionsPutThem) {
  for (const Expect& e : kLines) {
    const LinearGridLines lines = LinearGridOn(e.grid());
    const GridLines& set = lines.*e.set;
    ASSERT_EQ(set.size(), e.count) << e.what;
    const PlotLine& l = set[e.index];
    EXPECT_NEAR(l.x1, e.line.x1, 1e-9) << e.what;
    EXPECT_NEAR(l.y1, e.line.y1, 1e-9) << e.what;
    EXPECT_NEAR(l.x2, e.line.x2, 1e-9) << e.what;
    EXPECT_NEAR(l.y2, e.line.y2, 1e-9) << e.what;
  }
}

TEST(LinearGrid, DrawsRowsTicksColumnsAndBottomTicksInOneColour) {
  RecordingSurface s{kW, kH};
  DrawLinearGrid(s, LinearGridOn(Screen()), Rgb{0, 128, 128});
  const std::vector<DrawRecord> lines = s.Lines();
  ASSERT_EQ(lines.size(), 10u + 20u + 10u + 49u);
  EXPECT_EQ(s.CountLines(Rgb{0, 128, 128}), lines.size());
  EXPECT_EQ(lines[30].x1, lines[30].x2);  // the first column follows the ticks
}

TEST(LinearGrid, NoTicksAskedNoneDrawn) {
  LinearGrid g = Screen();
  g.leftTicksPerRow = 0;
  g.bottomTicksPerColumn = 0;
  const LinearGridLines lines = LinearGridOn(g);
  EXPECT_EQ(lines.leftTicks.size(), 0u);
  EXPECT_EQ(lines.bottomTicks.size(), 0u);
}

}  // namespace
}  // namespace qtx::plot
