/*
 * These tests check how a page is laid out, through a surface that records every line and text
 * with its pen. Geometry read from the surface gives the width, the height and the rounded plot
 * corner. The frame, the plot box and the status boxes are then checked in their drawing order,
 * and the status and header texts at their places. The tests also cover which print modes use
 * palette colours, and how a dash pattern carries across many short segments of one path.
 */
#include "shared/report/report_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "shared/testing/recording_surface.h"

namespace qtx::report {
namespace {

using Kind = DrawRecord::Kind;

// Segment ends are given as fractions of the page size. ExpectLineAt scales them by the geometry
// and compares within 1e-6.
struct Segment {
  double x1, y1, x2, y2;  // fractions of W and H
};

void ExpectLineAt(const DrawRecord& r, const PageGeometry& g, const Segment& s) {
  EXPECT_NEAR(r.x1, s.x1 * g.width, 1e-6);
  EXPECT_NEAR(r.y1, s.y1 * g.height, 1e-6);
  EXPECT_NEAR(r.x2, s.x2 * g.width, 1e-6);
  EXPECT_NEAR(r.y2, s.y2 * g.height, 1e-6);
}

// A width of 16000.5 rounds half to even, giving 16000, so plotLeft is 0.15 × 16000 = 2400 and
// plotTop 0.1 × 11000 = 1100.
TEST(ReportPageGeometry, RoundsHalvesToEvenAndHoldsLargePaper) {
  RecordingSurface page(16000.5, 11000);
  PageGeometry g = ReadPageGeometry(page);
  EXPECT_EQ(g.width, 16000);
  EXPECT_EQ(g.plotLeft, 2400);
  EXPECT_EQ(g.plotTop, 1100);

  // A0 sideways in twips: far beyond a 16-bit page size.
  page.SetScaleSize(67408, 47680);
  g = ReadPageGeometry(page);
  EXPECT_EQ(g.width, 67408);
  EXPECT_EQ(g.height, 47680);
  EXPECT_EQ(g.plotLeft, 10111);  // 10111.2
  EXPECT_EQ(g.plotTop, 4768);
  // The plot's right edge is not rounded: 0.9 × W exactly.
  EXPECT_DOUBLE_EQ(g.PlotRight(), 0.9 * 67408);
}

TEST(ReportPageFrame, DoubleBorderCornerTiesAndPlotBoxInOrder) {
  RecordingSurface page(16001, 11000);
  const PageGeometry g = ReadPageGeometry(page);
  const Rgb cyan = PaletteColor(3);
  DrawPageFrameAndPlotBox(page, g, cyan);

  // The outer border runs clockwise at 0.01 and 0.99. The inner border follows at 0.025 and 0.975.
  // Then four ties join each outer corner to the inner one, in the same corner order.
  const Segment expected[] = {
      {0.01, 0.01, 0.99, 0.01},   {0.99, 0.01, 0.99, 0.99},   {0.99, 0.99, 0.01, 0.99},
      {0.01, 0.99, 0.01, 0.01},   {0.025, 0.025, 0.975, 0.025}, {0.975, 0.025, 0.975, 0.975},
      {0.975, 0.975, 0.025, 0.975}, {0.025, 0.975, 0.025, 0.025}, {0.01, 0.01, 0.025, 0.025},
      {0.99, 0.01, 0.975, 0.025}, {0.99, 0.99, 0.975, 0.975}, {0.01, 0.99, 0.025, 0.975},
  };
  const auto lines = page.Lines();
  ASSERT_EQ(lines.size(), 16u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    ExpectLineAt(lines[i], g, expected[i]);
  }
  // The plot box starts on the rounded corner (0.15 x 16001 = 2400.15).
  EXPECT_EQ(lines[12].x1, 2400);
  EXPECT_EQ(lines[12].y1, 1100);
  EXPECT_DOUBLE_EQ(lines[12].x2, 0.9 * 16001);
  // lines[13] is the plot box's right side, ending at the unrounded bottom of 0.7 H.
  EXPECT_DOUBLE_EQ(lines[13].y2, 0.7 * 11000);
  EXPECT_EQ(lines[15].x2, 2400);
  EXPECT_EQ(lines[15].y2, 1100);
  for (const DrawRecord& r : lines) {
    EXPECT_EQ(r.color, cyan);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.style, DrawStyle::Solid);
  }
}

// The 16 boxes form a 4 × 4 grid. Each box is 0.2 W wide, with columns 0.2217 W apart and rows
// 0.05 H apart from 0.75 H.
TEST(ReportPageFrame, SixteenStatusBoxesRowByRowThenThinPen) {
  RecordingSurface page(10000, 10000);
  const PageGeometry g = ReadPageGeometry(page);
  DrawStatusBoxes(page, g, PaletteColor(0));

  const auto lines = page.Lines();
  ASSERT_EQ(lines.size(), 64u);  // four sides each
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const DrawRecord& top = lines[static_cast<std::size_t>(4 * (4 * r + c))];
      EXPECT_NEAR(top.x1, (0.074 + 0.2217 * c) * 10000, 1e-6);
      EXPECT_NEAR(top.y1, (0.75 + 0.05 * r) * 10000, 1e-6);
      EXPECT_NEAR(top.x2, (0.274 + 0.2217 * c) * 10000, 1e-6);
      EXPECT_EQ(top.width, 3);
    }
  }
  // The boxes are drawn at width 3, and the pen is left at width 1 afterwards.
  EXPECT_EQ(page.DrawWidth(), 1);
}

TEST(ReportPageTexts, StatusTextsColumnByColumnWithTheTimeOfDayNudged) {
  RecordingSurface page(10000, 10000);
  const PageGeometry g = ReadPageGeometry(page);
  std::array<std::string, 16> texts;
  for (int i = 0; i < 16; ++i) texts[static_cast<std::size_t>(i)] = "t" + std::to_string(i);
  PrintStatusTexts(page, g, texts);

  const auto printed = page.Filter(Kind::Text);
  ASSERT_EQ(printed.size(), 16u);
  const double columns[4] = {750, 2970, 5180, 7400};
  const double rows[4] = {7550, 8050, 8550, 9050};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      // The texts run down each column before moving to the next, so text 4c + r sits in column c
      // and row r. The rows are 0.05 H apart from 0.755 H.
      const DrawRecord& t = printed[static_cast<std::size_t>(4 * c + r)];
      EXPECT_EQ(t.text, "t" + std::to_string(4 * c + r));
      // Only column 1, row 2 (text t6) is shifted: 2973 instead of 2970.
      EXPECT_NEAR(t.x1, (c == 1 && r == 2) ? 2973 : columns[c], 1e-6);
      EXPECT_NEAR(t.y1, rows[r], 1e-6);
    }
  }
}

TEST(ReportPageTexts, EditionHeaderOfTheCodesRowWithTheFirmsTown) {
  HeaderPlaces places{};
  places[0] = {{4, 4}, 0.2, 0.039};
  places[4] = {{4, 9}, 0.12, 0.039};
  RecordingSurface page(10000, 10000);
  const PageGeometry g = ReadPageGeometry(page);

  PrintEditionHeader(page, g, 10, "PRODUCT", places);
  ASSERT_EQ(page.Count(Kind::Text), 1u);
  const DrawRecord& t = page.records.back();
  EXPECT_EQ(t.text, "PRODUCT DEMO    KELBROOK DYNAMICS" + std::string(9, ' ') + "MAPLE RIDGE, USA");
  EXPECT_NEAR(t.x1, 1200, 1e-6);
  EXPECT_NEAR(t.y1, 390, 1e-6);

  page.ClearRecords();
  PrintEditionHeader(page, g, 2, "PRODUCT", places);
  EXPECT_EQ(page.records.back().text, "PRODUCT    TAMARIX LABORATORIES    ASHBURY, ENGLAND");
  EXPECT_NEAR(page.records.back().x1, 2000, 1e-6);

  page.ClearRecords();
  // Codes 0, 13 and −1 print no header.
  for (int code : {0, 13, -1}) PrintEditionHeader(page, g, code, "PRODUCT", places);
  EXPECT_EQ(page.Count(Kind::Text), 0u);
}

TEST(ReportPageColors, OnlyTheColoursModePrintsInColour) {
  // Only kColors prints the palette entry asked for.
  EXPECT_EQ(ModeColor(PrintColor::kColors, 3), PaletteColor(3));
  // The last two, codes no item sets.
  for (PrintColor mode : {PrintColor::kNotChosen, PrintColor::kMonochrome, static_cast<PrintColor>(3),
                          static_cast<PrintColor>(-2)}) {
    // Every other mode falls back to palette 0, including values outside the named ones. When a
    // third argument is given, that palette entry is used instead, as with 12 here.
    EXPECT_EQ(ModeColor(mode, 3), PaletteColor(0));
    EXPECT_EQ(ModeColor(mode, 2, 12), PaletteColor(12));
  }
}

// A straight line given in 200 short segments is dashed as one line drawn
// whole would be: runs of 0.01 W, gaps of 0.005 W, the pattern running on
// across the segments; a pattern left empty draws every segment.
TEST(ReportDashedPath, DashesRunOnAcrossShortSegments) {
  RecordingSurface page(10000, 10000);
  const PageGeometry g = ReadPageGeometry(page);
  // The pattern is in fractions of W, so on this page it is 100 units drawn and 50 units skipped.
  const double pattern[] = {0.01, 0.005};
  DashedPath path(page, g, PaletteColor(0), pattern);
  path.MoveTo(1000, 5000);
  for (int i = 1; i <= 200; ++i) path.LineTo(1000 + 2.5 * i, 5000);  // 500 units, 0.05 W
  // Joined pieces into runs: 100 on, 50 off, ..., the last run 100 ending at 1450 + 50 left off.
  std::vector<std::pair<double, double>> runs;
  // A record that starts where the previous run ended is joined to it. This rebuilds each dash
  // from its segment pieces.
  for (const DrawRecord& r : page.Lines()) {
    if (!runs.empty() && std::fabs(runs.back().second - r.x1) < 1e-9) {
      runs.back().second = r.x2;
    } else {
      runs.emplace_back(r.x1, r.x2);
    }
  }
  const std::vector<std::pair<double, double>> expected = {{1000, 1100}, {1150, 1250}, {1300, 1400}, {1450, 1500}};
  ASSERT_EQ(runs.size(), expected.size());
  for (std::size_t k = 0; k < runs.size(); ++k) {
    EXPECT_NEAR(runs[k].first, expected[k].first, 1e-6) << k;
    EXPECT_NEAR(runs[k].second, expected[k].second, 1e-6) << k;
  }
  // The current position ends at the path's end (1500), even though the last 50 units fall in a
  // gap.
  EXPECT_DOUBLE_EQ(page.CurrentX(), 1500);

  page.ClearRecords();
  // With an empty pattern, each of the 10 segments is drawn as its own line.
  DashedPath solid(page, g, PaletteColor(0), {});
  solid.MoveTo(0, 0);
  for (int i = 1; i <= 10; ++i) solid.LineTo(i, 0);
  EXPECT_EQ(page.Lines().size(), 10u);
}

}  // namespace
}  // namespace qtx::report
