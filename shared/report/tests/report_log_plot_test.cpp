// The pieces of a page's log-log plot and texts: the frame
// with its grid hook, the grid on a page whose plot corner is rounded, the
// frequency-axis numbers, and what the page takes of the main window.
#include "shared/report/report_log_plot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "shared/report/report_window_texts.h"
#include "shared/testing/recording_surface.h"

namespace qtx::report {
namespace {

using Kind = DrawRecord::Kind;

// Each print mode is run, and the grid hook checks the pen at the moment it is called. At that
// point the frame's 16 lines are already drawn, and the pen is dotted at width 1 in palette 2 for
// colours or palette 0 for monochrome. The one line the hook draws is followed by 64 more lines at
// width 3, solid. Afterwards the pen is back at width 1.
TEST(ReportLogPlot, FrameDrawsTheGridDottedInTheModesGridColourBetweenBoxAndStatusBoxes) {
  for (PrintColor mode : {PrintColor::kColors, PrintColor::kMonochrome}) {
    RecordingSurface page(16000, 11000);
    const PageGeometry g = ReadPageGeometry(page);
    std::size_t linesBeforeGrid = 0;
    DrawReportFrame(page, g, mode, [&](Rgb grid) {
      linesBeforeGrid = page.Lines().size();
      EXPECT_EQ(grid, mode == PrintColor::kColors ? PaletteColor(2) : PaletteColor(0));
      EXPECT_EQ(page.Style(), DrawStyle::Dotted);
      EXPECT_EQ(page.DrawWidth(), 1);
      page.Line(0, 0, 1, 1, grid);
    });
    EXPECT_EQ(linesBeforeGrid, 16u);
    const auto lines = page.Lines();
    // The total is 16 frame lines, then the hook's single line at index 16, then the 64 box sides.
    // That makes lines[17] the first box side.
    ASSERT_EQ(lines.size(), 16u + 1 + 64);
    EXPECT_EQ(lines[0].color, mode == PrintColor::kColors ? PaletteColor(3) : PaletteColor(0));
    EXPECT_EQ(lines[17].style, DrawStyle::Solid);
    EXPECT_EQ(lines[17].width, 3);
    EXPECT_EQ(page.DrawWidth(), 1);
  }
}

// The width and height of 16001 x 11001 leave fractions at 0.15 W and 0.1 H. Grid lines start from
// the rounded corner 2400, 1100, while the plot frame keeps 2400.15.
TEST(ReportLogPlot, GridRunsFromTheRoundedCornerWhileTheAxesSpanTheUnroundedPlot) {
  RecordingSurface page(16001, 11001);  // 0.15 W = 2400.15, 0.1 H = 1100.1
  const PageGeometry g = ReadPageGeometry(page);
  constexpr std::array<double, 1> extra{0.912};
  DrawLogGrid(page, g, plot::LogGrid{0.1315f, {3, 10}, 0.0868f, {5, 10}, plot::OffScale::OntoTheEdge, extra},
              PaletteColor(2), PaletteColor(9));
  const auto level = page.LinesIn(PaletteColor(2));
  const auto frequency = page.LinesIn(PaletteColor(9));
  // The level grid {5, 10} gives 50 lines. The frequency grid {3, 10} gives 30, and the one extra
  // value adds a 31st line.
  ASSERT_EQ(level.size(), 50u);
  ASSERT_EQ(frequency.size(), 31u);
  EXPECT_EQ(level[0].x1, 2400);
  EXPECT_EQ(level[0].x2, 0.9 * 16001);
  EXPECT_EQ(level[0].y1, 0.7 * 11001);
  // A level line rises from the plot bottom by 0.6 H times the level factor times the natural log.
  // For level[10] that is 0.6 × 11001 × 0.0868 × ln 10. The bottom (0.7 H) is not rounded.
  EXPECT_NEAR(level[10].y1, 0.7 * 11001 - 0.6 * 11001 * double{0.0868f} * std::log(10.0), 1e-9);
  // A frequency line is 0.75 W times the factor times the natural log, measured from the rounded
  // left edge.
  EXPECT_NEAR(frequency[20].x1, 2400 + 0.75 * 16001 * double{0.1315f} * std::log(100.0), 1e-9);
  EXPECT_EQ(frequency[20].y1, 1100);
  EXPECT_EQ(frequency[20].y2, 0.7 * 11001);
  // The extra value is a fraction of the plot width: 0.75 × 0.912 = 0.684 of W past the left edge.
  EXPECT_NEAR(frequency[30].x1, 2400 + 0.684 * 16001, 1e-9);

  // The curves map on the unrounded plot.
  const plot::PlotFrame frame = PlotFrameOf(g);
  EXPECT_EQ(frame.left, 0.15 * 16001);
  EXPECT_EQ(frame.Bottom(), 0.1 * 11001 + 0.6 * 11001);
}

TEST(ReportLogPlot, APageOfNineLinesADecadeLeavesItsTopDecadeUnderTheBoxTop) {
  // XZoom 3 (10 kHz) and YZoom 3 (0.1 to 100 G): four decades of 1 to 9
  // across with no line at 10 kHz, which is the edge; 30 level lines, the
  // highest (100 G) at 0.155 H.
  RecordingSurface page(16000, 11000);
  const PageGeometry g = ReadPageGeometry(page);
  // The frequency grid {4, 9} gives four groups of 9 lines, 36 in all. The level grid {3, 10}
  // gives 30.
  DrawLogGrid(page, g, plot::LogGrid{0.1086f, {4, 9}, 0.1315f, {3, 10}, plot::OffScale::WhereItFalls, {}},
              PaletteColor(2), Rgb{4, 0, 0});
  const auto level = page.LinesIn(PaletteColor(2));
  const auto frequency = page.LinesIn(Rgb{4, 0, 0});
  ASSERT_EQ(level.size(), 30u);
  ASSERT_EQ(frequency.size(), 36u);
  // The highest level line sits at 0.7 − 0.6 × 0.1315 × ln 1000 = 0.7 − 0.545 ≈ 0.155 of H.
  EXPECT_NEAR(level.back().y1 / 11000, 0.155, 0.001);
  // The last frequency line is at 0.15 + 0.75 × 0.1086 × ln 9000 ≈ 0.892 of W. That is inside the
  // plot's right edge at 0.9 W.
  EXPECT_NEAR(frequency.back().x1 / 16000, 0.15 + 0.75 * 0.1086 * std::log(9000.0), 1e-6);
  EXPECT_LT(frequency.back().x1, 0.9 * 16000);
}

// Asked for range 1, the page prints "1 " and then the non-null numbers of the row whose first
// field is 1. For range 2 no row matches, so only "1 " is printed. All the numbers sit at 0.71 H.
// "1 " is at 0.147 W and each further number at its row fraction, such as 0.878 W.
TEST(ReportLogPlot, FrequencyNumbersOfTheMatchingRangeAfterTheOne) {
  constexpr FrequencyAxisNumbers ranges[] = {
      {3, {{0.329, "10 "}, {0.512, "100 "}, {0.691, "1000"}, {0.866, "10000 Hz."}}},
      {1, {{0.512, "10 "}, {0.878, "100 "}, {0, nullptr}, {0, nullptr}}},
  };
  RecordingSurface page(10000, 10000);
  const PageGeometry g = ReadPageGeometry(page);
  PrintFrequencyAxisNumbers(page, g, 1, ranges);
  EXPECT_EQ(page.Texts(), (std::vector<std::string>{"1 ", "10 ", "100 "}));
  const auto printed = page.Filter(Kind::Text);
  EXPECT_NEAR(printed[0].x1, 1470, 1e-9);
  EXPECT_NEAR(printed[2].x1, 8780, 1e-9);
  for (const DrawRecord& t : printed) EXPECT_NEAR(t.y1, 7100, 1e-9);

  page.ClearRecords();
  PrintFrequencyAxisNumbers(page, g, 2, ranges);
  EXPECT_EQ(page.Texts(), (std::vector<std::string>{"1 "}));
}

// Only labels named in the list and present in the window are taken, so captions holds one entry.
// Any other name reads as "". A menu checked in the window but not in the list reads as unchecked.
TEST(ReportWindowTexts, TakesTheNamedLabelsTheWindowHasAndTheCheckedNamedItems) {
  WindowModel window;
  window.SetCaption("lblTestTitle", " TITLE");
  window.SetCaption("lblOther", "not asked for");
  window.Check("mnuViewCh1", true);
  window.Check("mnuViewCh2", false);
  window.Check("mnuViewDrive", true);
  constexpr const char* labels[] = {"lblTestTitle", "lblMissing"};
  constexpr const char* menus[] = {"mnuViewCh1", "mnuViewCh2"};
  WindowTexts texts;
  TakeWindowTexts(texts, window, labels, menus);
  EXPECT_EQ(texts.captions.size(), 1u);
  EXPECT_EQ(texts.Caption("lblTestTitle"), " TITLE");
  EXPECT_EQ(texts.Caption("lblMissing"), "");
  EXPECT_EQ(texts.Caption("lblOther"), "");
  EXPECT_TRUE(texts.Checked("mnuViewCh1"));
  EXPECT_FALSE(texts.Checked("mnuViewCh2"));
  EXPECT_FALSE(texts.Checked("mnuViewDrive"));
}

}  // namespace
}  // namespace qtx::report
