// The decade grid and the axis-label anchors, value by value, for the two
// ways the programs lay them: lines past the edge onto it or where they
// fall, on a screen frame and on a page box whose corner is rounded apart
// from its spans.
#include "shared/plot/log_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace qtx::plot {
namespace {

constexpr PlotFrame kScreen{0, 0, 9000, 6000};

TEST(DecadeGrid, TenLinesADecadeLaidOntoTheFarEdges) {
  const LogGrid grid{0.161f, {3, 10}, 0.1447f, {4, 10}, OffScale::OntoTheEdge, {}};
  const DecadeGridLines lines = DecadeGrid(kScreen, grid);
  ASSERT_EQ(lines.level.size(), 40u);
  ASSERT_EQ(lines.frequency.size(), 30u);
  // Level line (i, j) is j x 10^i above the bottom: first the bottom edge
  // itself, then 2, 3 ... 10, 10, 20 ...; 0.1447 spans a hair over 10^3.
  EXPECT_EQ(lines.level[0].y1, 6000);
  EXPECT_EQ(lines.level[1].y1, 6000 - 6000 * double{0.1447f} * std::log(2.0));
  EXPECT_EQ(lines.level[9].y1, lines.level[10].y1);
  EXPECT_NEAR(lines.level[29].y1, 2.7, 0.1);  // 1000
  EXPECT_EQ(lines.level[31].y1, 0);            // 2000 lies past the top edge
  for (const PlotLine& l : lines.level) {
    EXPECT_EQ(l.x1, 0);
    EXPECT_EQ(l.x2, 9000);
    EXPECT_EQ(l.y1, l.y2);
  }
  // 500 Hz range: 500 to 1000 Hz lie on the right edge, 400 Hz inside.
  EXPECT_EQ(lines.frequency[0].x1, 0);
  EXPECT_EQ(lines.frequency[20].x1, 9000 * double{0.161f} * std::log(100.0));
  EXPECT_LT(lines.frequency[23].x1, 9000);
  for (std::size_t i = 24; i < 30; ++i) EXPECT_EQ(lines.frequency[i].x1, 9000) << i;
  for (const PlotLine& l : lines.frequency) {
    EXPECT_EQ(l.y1, 0);
    EXPECT_EQ(l.y2, 6000);
    EXPECT_EQ(l.x1, l.x2);
  }
}

TEST(DecadeGrid, NineLinesADecadeLeftWhereTheyFallWithExtraLinesAfter) {
  // A 100 Hz range: decades 0 to 1 across, 1 to 9 and 10 to 90 Hz,
  // three level decades of which the top lies past the edge.
  constexpr std::array<double, 1> extra{0.5};
  const LogGrid grid{0.217f, {2, 9}, 0.333f, {3, 10}, OffScale::WhereItFalls, extra};
  const DecadeGridLines lines = DecadeGrid(kScreen, grid);
  ASSERT_EQ(lines.frequency.size(), 19u);
  EXPECT_EQ(lines.frequency[9].x1, 9000 * double{0.217f} * std::log(10.0));
  EXPECT_LT(lines.frequency[17].x1, 9000);  // 90 Hz, just inside the 100 Hz edge
  EXPECT_EQ(lines.frequency[18].x1, 4500);
  ASSERT_EQ(lines.level.size(), 30u);
  EXPECT_LT(lines.level[29].y1, 0);  // 1000 x the bottom level, above the picture
}

TEST(DecadeGrid, OnAPageBoxTheLinesSpanTheBoxAndTheAxesTheirOwnExtent) {
  // 0.15 W rounded for the left edge, 0.9 W unrounded for the right; the
  // axes span 0.75 W and 0.6 H from the left and bottom edges.
  const double w = 16001, h = 11001;
  const PlotBox box{2400, 1100, 0.9 * w, 0.7 * h};
  const LogGrid grid{0.12f, {3, 10}, 0.0868f, {1, 10}, OffScale::OntoTheEdge, {}};
  const DecadeGridLines lines = DecadeGrid(box, 0.75 * w, 0.6 * h, grid);
  EXPECT_EQ(lines.level[0].x1, 2400);
  EXPECT_EQ(lines.level[0].x2, 0.9 * w);
  EXPECT_EQ(lines.level[0].y1, 0.7 * h);
  EXPECT_NEAR(lines.level[9].y1, 0.7 * h - 0.6 * h * double{0.0868f} * std::log(10.0), 1e-9);
  EXPECT_NEAR(lines.frequency[10].x1, 2400 + 0.75 * w * double{0.12f} * std::log(10.0), 1e-9);
  EXPECT_EQ(lines.frequency[10].y1, 1100);
  EXPECT_EQ(lines.frequency[10].y2, 0.7 * h);
}

TEST(DecadeGrid, ManyDecadesStopAtTheCapacity) {
  const LogGrid grid{0.217f, {40, 9}, 0.1315f, {0, 10}, OffScale::WhereItFalls, {}};
  const DecadeGridLines lines = DecadeGrid(kScreen, grid);
  EXPECT_EQ(lines.frequency.size(), GridLines::kCapacity);
  EXPECT_EQ(lines.level.size(), 0u);
}

TEST(AxisLabelAnchors, NumbersEndAtTheLeftEdgeOnTheirLinesAndWordsHangUnderTheirs) {
  constexpr std::array<LevelLabelLine, 2> levels{{{"LabelTop", 0.0868f, 5}, {"LabelBottom", 0.1447f, 0}}};
  constexpr std::array<double, 3> hz{1, 100, 5000};
  const PlotFrame frame{100, 50, 9000, 6000};
  std::array<AxisLabelAnchor, 8> out{};
  const std::size_t n = FillAxisLabelAnchors(out, frame, levels, 0.1315f, {"LabelX", hz});
  ASSERT_EQ(n, 5u);
  EXPECT_EQ(std::string(out[0].label), "LabelTop");
  EXPECT_EQ(out[0].word, -1);
  EXPECT_EQ(out[0].x, 100);
  EXPECT_NEAR(out[0].y, 6050 - 6000 * double{0.0868f} * std::log(1e5), 1e-9);
  EXPECT_EQ(out[0].point, AnchorPoint::RightMiddle);
  EXPECT_EQ(out[1].y, 6050);
  EXPECT_EQ(std::string(out[2].label), "LabelX");
  EXPECT_EQ(out[2].word, 0);
  EXPECT_EQ(out[2].x, 100);
  EXPECT_EQ(out[2].y, 6050);
  EXPECT_EQ(out[2].point, AnchorPoint::TopCentre);
  EXPECT_NEAR(out[3].x, 100 + 9000 * double{0.1315f} * std::log(100.0), 1e-9);
  EXPECT_EQ(out[4].x, 9100);  // 5000 Hz past the edge: on it

  std::array<AxisLabelAnchor, 3> small{};
  EXPECT_EQ(FillAxisLabelAnchors(small, frame, levels, 0.1315f, {"LabelX", hz}), 3u);
}

}  // namespace
}  // namespace qtx::plot
