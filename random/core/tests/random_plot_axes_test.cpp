// The live plot's axes: scale tables, mappings, grid, zoom, cursor read-out,
// label anchors and the displayed channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "random/core/plot_geometry.h"
#include "random/core/tests/random_plot_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// One x zoom code, the axis scale it selects, and the frequency read at the right edge of a frame
// 9000 units wide.
struct XZoomCase {
  float xZoom;
  float scale;
  double rightEdgeHz;
};

TEST(RandomPlotGeometry, XAxisScalePerZoomPutsTheRangeTopOnTheRightEdge) {
  // Codes 1 to 4 each have their own scale, with smaller scales for wider ranges; 0 and 7 get the
  // scale of code 1. The axis is logarithmic from 1 Hz at x = 0, so with scale 0.161 the right
  // edge reads exp(1 / 0.161), about 498 Hz.
  const XZoomCase cases[] = {
      {1, 0.161f, 498.4}, {2, 0.145f, 989.5}, {3, 0.1315f, 2007.3}, {4, 0.12f, 4160}, {0, 0.161f, 498.4},
      {7, 0.161f, 498.4},
  };
  const PlotFrame frame{0, 0, 9000, 6000};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xZoom);
    EXPECT_EQ(XAxisScaleFor(c.xZoom), c.scale);
    // The edge frequency is allowed a tolerance of 0.1 percent.
    EXPECT_NEAR(XToFrequency(frame, c.scale, 9000), c.rightEdgeHz, c.rightEdgeHz * 0.001);
    EXPECT_DOUBLE_EQ(FrequencyToX(frame, c.scale, 1), 0);
  }
}

// One y zoom code with its expected axis, the English and metric level factors, the trace factor,
// the band dB span, and the levels at the bottom and top edges.
struct YZoomCase {
  float yZoom;
  std::optional<LevelAxis> axis;
  double kEnglish, kMetric, c, span;
  double bottom, top;  // g^2/Hz at the edges
};

TEST(RandomPlotGeometry, LevelAxisTablesPerZoomSpanTheirDecades) {
  // Each code spans yDecades decades, and its dB span is ten times that number. Code 3 runs from
  // 1e-4 to 10. Codes 0 and -1 share its axis but sit one and two decades lower, and code 4 sits
  // one decade higher. The metric factor is always the English factor times 0.01032.
  const YZoomCase cases[] = {
      {-1, LevelAxis{0.0868f, 5}, 1000000, 10320, 10, 50, 1e-6, 0.1},
      {0, LevelAxis{0.0868f, 5}, 100000, 1032, 3.16, 50, 1e-5, 1},
      {1, LevelAxis{0.1447f, 3}, 10000, 103.2, 1, 30, 1e-4, 0.1},
      {2, LevelAxis{0.1086f, 4}, 10000, 103.2, 1, 40, 1e-4, 1},
      {3, LevelAxis{0.0868f, 5}, 10000, 103.2, 1, 50, 1e-4, 10},
      {4, LevelAxis{0.0868f, 5}, 1000, 10.32, 0.316, 50, 1e-3, 100},
  };
  const PlotFrame frame{0, 0, 9000, 6000};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yZoom);
    const auto axis = LevelAxisFor(c.yZoom);
    ASSERT_TRUE(axis.has_value());
    EXPECT_EQ(axis->yAxisScale, c.axis->yAxisScale);
    EXPECT_EQ(axis->yDecades, c.axis->yDecades);
    EXPECT_DOUBLE_EQ(*LevelAxisFactor(0, c.yZoom), c.kEnglish);
    EXPECT_DOUBLE_EQ(*LevelAxisFactor(1, c.yZoom), c.kMetric);
    EXPECT_DOUBLE_EQ(*TraceFactor(c.yZoom), c.c);
    EXPECT_DOUBLE_EQ(*BandDbSpan(c.yZoom), c.span);
    // The English factor times the bottom level is 1, whose log is 0, so the bottom level lands on
    // y = 6000; at code 3 this is 10000 x 1e-4.
    EXPECT_NEAR(LevelToY(frame, axis->yAxisScale, c.kEnglish, c.bottom), 6000, 1e-6);
    // The top edge reads the table's level to within the scale's rounding.
    EXPECT_NEAR(YToLevel(frame, axis->yAxisScale, 1 / c.kEnglish, 0), c.top, c.top * 0.01);
    // A measured trace of 100 x sqrt(bottom level) sits on the bottom edge.
    EXPECT_NEAR(TraceToY(frame, axis->yAxisScale, c.c, 100 * std::sqrt(c.bottom)), 6000,
                6000 * 0.002);
  }
  // No axis exists for -2, 2.5 or 5. The trace-factor check substitutes 5 for 2.5, so it covers
  // only -2 and 5.
  for (float odd : {-2.0f, 2.5f, 5.0f}) {
    EXPECT_FALSE(LevelAxisFor(odd).has_value()) << odd;
    EXPECT_FALSE(TraceFactor(odd == 2.5f ? 5.0f : odd).has_value()) << odd;
  }
  // Units code 2 has no level factor.
  EXPECT_FALSE(LevelAxisFactor(2, 3).has_value());
}

// ---- grid

struct GridCase {
  // Zoom codes for one grid, with the expected counts of horizontal lines, vertical lines, and
  // vertical lines drawn on the right edge at x = 9000.
  float xZoom, yZoom;
  int horizontal, vertical, onRightEdge;
};

// There are ten horizontal lines per level decade: 30, 40 and 50 for three, four and five decades.
// Three frequency decades give 30 vertical lines, and code 4 adds two more at 0.912 and 0.961 of
// the width. Lines beyond the range are clamped onto the right edge, so at code 1 the six lines
// from 500 to 1000 Hz all land there.
TEST(RandomPlotGrid, DrawsDecadeLinesClampedToTheEdgesWithTheExtraLinesOfTheWidestRange) {
  const GridCase cases[] = {
      {3, 3, 50, 30, 0},
      {1, 1, 30, 30, 6},  // 500 to 1000 Hz all lie on the right edge
      {2, 2, 40, 30, 1},  // 1000 Hz lies just past 989 Hz
      {4, 4, 50, 32, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xZoom << "/" << c.yZoom);
    PlotProgram t;
    t.p.setup[XZoom] = c.xZoom;
    t.p.setup[YZoom] = c.yZoom;
    DrawPlotGrid(t.p);
    const auto lines = t.surface.Lines();
    // Every line drawn is in the grid colour, so the grid is the only thing drawn.
    EXPECT_EQ(t.surface.CountLines(kGrid), lines.size());
    const auto horizontal = std::count_if(lines.begin(), lines.end(), [](auto& r) { return r.y1 == r.y2; });
    const auto vertical = std::count_if(lines.begin(), lines.end(), [](auto& r) { return r.x1 == r.x2; });
    EXPECT_EQ(horizontal, c.horizontal);
    EXPECT_EQ(vertical, c.vertical);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& r) { return r.x1 == 9000 && r.x2 == 9000; }),
              c.onRightEdge);
    for (const auto& r : lines) {
      EXPECT_TRUE(r.x1 >= 0 && r.x2 <= 9000 && r.y1 >= 0 && r.y2 <= 6000);
    }
    if (c.xZoom == 4) {
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](auto& r) { return r.x1 == 0.912 * 9000 || r.x1 == 0.961 * 9000; }),
                2);
    }
    EXPECT_EQ(t.surface.Count(DrawRecord::Kind::Clear), 0u);  // the grid draws over the picture
    EXPECT_EQ(t.surface.passes, 1);
  }
}

// DrawPlotGrid writes 3 back into a zero x zoom and uses code 3's scale. A y zoom of 2.5 has no
// table, so the scale and decade count from the earlier code 1 remain.
TEST(RandomPlotGrid, ZoomCodeZeroIsStoredAsThreeAndAnUnknownYZoomKeepsThePreviousScale) {
  PlotProgram t;
  t.p.setup[XZoom] = 0;
  t.p.setup[YZoom] = 1;
  DrawPlotGrid(t.p);
  EXPECT_EQ(t.p.setup[XZoom], 3);
  EXPECT_EQ(t.p.plot.XAxisScale, 0.1315f);
  t.p.setup[YZoom] = 2.5f;
  DrawPlotGrid(t.p);
  EXPECT_EQ(t.p.plot.YAxisScale, 0.1447f);
  EXPECT_EQ(t.p.plot.YDecades, 3);
}

// A view slot of 2 shows a channel's legend and 1 blanks it. An average mask of 8, which is
// channel 4's bit alone, shows the average legend.
TEST(RandomPlotGrid, LegendsFollowTheViewMarks) {
  PlotProgram t;
  t.p.setup[Ch3View] = 2;
  DrawPlotGrid(t.p);
  EXPECT_EQ(t.p.window.Caption(names::kResponseLegend[0]), "Ch#1--");
  EXPECT_EQ(t.p.window.Caption(names::kResponseLegend[1]), "     ");
  EXPECT_EQ(t.p.window.Caption(names::kResponseLegend[2]), "Ch#3--");
  EXPECT_EQ(t.p.window.Caption(names::kAverageLegend), "     ");
  t.p.setup[AverageMask] = 8;
  t.p.setup[Ch1View] = 1;
  DrawPlotGrid(t.p);
  EXPECT_EQ(t.p.window.Caption(names::kResponseLegend[0]), "     ");
  EXPECT_EQ(t.p.window.Caption(names::kAverageLegend), " Ave.-- ");
}

// On a 20000 by 10000 picture at x zoom 4, fifteen anchors are filled. The lambda looks anchors up
// by label name and word index, and y-axis labels are looked up with word -1.
TEST(RandomPlotGrid, AxisLabelAnchorsSitOnTheLinesTheyName) {
  PlotProgram t;
  t.surface.SetScaleSize(20000, 10000);
  t.p.setup[XZoom] = 4;
  DrawPlotGrid(t.p);
  const auto lines = t.surface.Lines();
  auto anchor = [&](const char* label, int word) -> const AxisLabelAnchor* {
    for (int i = 0; i < t.p.plot.AxisLabelAnchorCount; ++i) {
      const auto& a = t.p.plot.AxisLabelAnchors[static_cast<std::size_t>(i)];
      if (std::string(a.label) == label && a.word == word) return &a;
    }
    return nullptr;
  };
  ASSERT_EQ(t.p.plot.AxisLabelAnchorCount, 15);
  // Label32 names the bottom edge, Label29 ("0.1" at YZoom 3) the line two
  // decades further up than Label31 ("10-3").
  ASSERT_NE(anchor(names::kYAxisNumbers[9], -1), nullptr);
  EXPECT_DOUBLE_EQ(anchor(names::kYAxisNumbers[9], -1)->y, 10000);
  // The float 0.0868 is widened to double so it matches the stored scale. One decade is 10000 x
  // 0.0868 x ln 10, about 1999 units, so kYAxisNumbers[8] sits near y 8001 and [4], three decades
  // up, near 4004.
  const double scale = 0.0868f;
  EXPECT_NEAR(anchor(names::kYAxisNumbers[8], -1)->y, 10000 - 10000 * scale * std::log(10.0), 1e-6);
  EXPECT_NEAR(anchor(names::kYAxisNumbers[4], -1)->y, 10000 - 10000 * scale * std::log(1000.0), 1e-6);
  EXPECT_EQ(anchor(names::kYAxisNumbers[4], -1)->point, AnchorPoint::RightMiddle);
  // The x-axis words of Label14 sit under the 1, 10, 100, 1000 Hz lines and
  // the 4000 Hz edge.
  const double tenHz = 20000 * double{0.12f} * std::log(10.0);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& r) { return std::abs(r.x1 - tenHz) < 1e-6; }));
  EXPECT_NEAR(anchor(names::kXAxisNumbers, 1)->x, tenHz, 1e-6);
  EXPECT_NEAR(anchor(names::kXAxisNumbers, 4)->x, 20000 * double{0.12f} * std::log(4000.0), 1e-6);
  EXPECT_DOUBLE_EQ(anchor(names::kXAxisNumbers, 0)->y, 10000);

  // Refilled for scale 1 on a 9000 by 6000 picture, the count drops to 14, and the 500 Hz word is
  // clamped to x 9000.
  FillAxisLabelAnchors(t.p.plot, 1, 9000, 6000);
  EXPECT_EQ(t.p.plot.AxisLabelAnchorCount, 14);
  EXPECT_DOUBLE_EQ(anchor(names::kXAxisNumbers, 3)->x, 9000);  // 500 Hz lies a hair past the edge
}

// ---- zoom

struct ZoomCase {
  // A zoom command, the slot it changes, the starting code, and the code the command must leave.
  void (*command)(RandomProgram&);
  Slot slot;
  float from, to;
};

// X zoom stops at 1 and 4, and y zoom stops at -1 and 4; x zoom in from 0 gives 1. Each call
// clears and redraws the grid exactly once, even when the code did not change.
TEST(RandomPlotZoom, StepsOneCodeWithinItsBoundsAndAlwaysRedraws) {
  const ZoomCase cases[] = {
      {ZoomXAxisIn, XZoom, 3, 2},   {ZoomXAxisIn, XZoom, 1, 1},   {ZoomXAxisIn, XZoom, 0, 1},
      {ZoomXAxisOut, XZoom, 3, 4},  {ZoomXAxisOut, XZoom, 4, 4},  {ZoomYAxisIn, YZoom, 0, -1},
      {ZoomYAxisIn, YZoom, -1, -1}, {ZoomYAxisOut, YZoom, 3, 4},  {ZoomYAxisOut, YZoom, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slot << ": " << c.from);
    PlotProgram t;
    t.p.setup[c.slot] = c.from;
    c.command(t.p);
    EXPECT_EQ(t.p.setup[c.slot], c.to);
    EXPECT_EQ(t.surface.Count(DrawRecord::Kind::Clear), 1u);
    EXPECT_GT(t.surface.CountLines(kGrid), 0u);
    EXPECT_EQ(t.surface.passes, 1);
  }
}

// ---- cursor read-out

struct CursorCase {
  // Units and y zoom for one click, where the click falls in Hz and in decades above the bottom
  // edge, and the expected read-out text.
  float units, yZoom;
  double hz;           // where the click falls across
  double decadesUp;    // decades above the bottom edge
  const char* text;
};

TEST(RandomPlotCursor, ReadsFrequencyAndLevelAtTheClick) {
  // At the bottom edge the level is the zoom's bottom level, and each decade up multiplies it by
  // ten. Metric units read .0096 where English units read .0001. Codes 0 and -1, whose bottom
  // levels are 1e-5 and 1e-6, read just a dot.
  const CursorCase cases[] = {
      {0, 3, 100, 0, "  Freq. = 100. Hz. , ASD = .0001"},
      {0, 1, 100, 0, "  Freq. = 100. Hz. , ASD = .0001"},
      {0, 4, 100, 0, "  Freq. = 100. Hz. , ASD = .001"},
      {0, 0, 10, 0, "  Freq. = 10. Hz. , ASD = ."},
      {0, -1, 10, 0, "  Freq. = 10. Hz. , ASD = ."},
      {0, 3, 1000, 1, "  Freq. = 1000. Hz. , ASD = .001"},
      {0, 3, 25, 3, "  Freq. = 25. Hz. , ASD = .1"},
      {1, 3, 100, 0, "  Freq. = 100. Hz. , ASD = .0096"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PlotProgram t;
    t.p.setup[Units] = c.units;
    t.p.setup[YZoom] = c.yZoom;
    DrawPlotGrid(t.p);
    const PlotFrame frame{0, 0, 9000, 6000};
    const double x = FrequencyToX(frame, t.p.plot.XAxisScale, c.hz);
    // The click height is worked back through the same log mapping the grid uses, so one decade up
    // at code 3 reads 1e-3.
    const double y = 6000 - c.decadesUp * 6000 * t.p.plot.YAxisScale * std::log(10.0);
    // A fixed monotonic time lets the test check that the read-out records the moment it was
    // shown.
    t.clock.SetMonotonic(1234.5);
    ShowCursorReadout(t.p, x, y);
    EXPECT_EQ(t.p.window.Caption(names::kLblCursor), c.text);
    EXPECT_TRUE(t.p.window.Label(names::kLblCursor).visible);
    EXPECT_EQ(t.p.run.CursorShownAt, 1234.5);
    EXPECT_FLOAT_EQ(t.p.run.CursorX, static_cast<float>(x));
  }
}

// The picture's scale size is 60 units smaller each way than its outer size. A click on the 100 Hz
// grid line must still read exactly 100 Hz.
TEST(RandomPlotCursor, AClickOnAGridLineReadsItsFrequencyWhateverTheBorder) {
  PlotProgram t;
  t.surface.SetScaleSize(8940, 5940);
  t.surface.SetOuterSize(9000, 6000);
  DrawPlotGrid(t.p);
  // Vertical lines 1..10 Hz come first, then 10..100, then 100..1000: the
  // 21st is 100 Hz.
  std::vector<DrawRecord> vertical;
  for (const auto& r : t.surface.Lines())
    if (r.x1 == r.x2) vertical.push_back(r);
  ASSERT_EQ(vertical.size(), 30u);
  ShowCursorReadout(t.p, vertical[20].x1, 6000);
  EXPECT_EQ(t.p.window.Caption(names::kLblCursor), "  Freq. = 100. Hz. , ASD = .0001");
}

// Units code 2 has no level factor, so no text is written, yet the label is still made visible.
TEST(RandomPlotCursor, UnknownUnitsShowTheLabelWithItsPreviousText) {
  PlotProgram t;
  DrawPlotGrid(t.p);
  t.p.window.SetCaption(names::kLblCursor, "Cursor");
  t.p.window.Label(names::kLblCursor).visible = false;
  t.p.setup[Units] = 2;
  ShowCursorReadout(t.p, 100, 100);
  EXPECT_EQ(t.p.window.Caption(names::kLblCursor), "Cursor");
  EXPECT_TRUE(t.p.window.Label(names::kLblCursor).visible);
}

// A picture of zero height or zero width, or one with no grid drawn so its scales are still 0,
// leaves the label's text, visibility and shown time all untouched.
TEST(RandomPlotCursor, AClickOnACollapsedOrUngriddedPlotDoesNothing) {
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    PlotProgram t;
    if (variant != 2) DrawPlotGrid(t.p);  // variant 2: no grid yet, scales 0
    if (variant == 0) t.surface.SetScaleSize(9000, 0);
    if (variant == 1) t.surface.SetScaleSize(0, 6000);
    t.p.window.SetCaption(names::kLblCursor, "Cursor");
    t.p.window.Label(names::kLblCursor).visible = false;
    ShowCursorReadout(t.p, 0, 0);
    EXPECT_EQ(t.p.window.Caption(names::kLblCursor), "Cursor");
    EXPECT_FALSE(t.p.window.Label(names::kLblCursor).visible);
    EXPECT_EQ(t.p.run.CursorShownAt, 0);
  }
}

// Five steps from channel 1 go to 2, 3 and 4, then wrap to 1 and 2.
TEST(RandomPlotChannel, CycleStepsOneToFourAndRoundAgain) {
  PlotProgram t;
  const char* expected[] = {"CH#2", "CH#3", "CH#4", "CH#1", "CH#2"};
  for (const char* text : expected) {
    CycleDisplayChannel(t.p);
    EXPECT_EQ(t.p.window.Caption(names::kLblChannel), text);
  }
  EXPECT_EQ(t.p.run.DisplayChannel, 2);
}

// Sizes above 32767 keep their value. PlotUnits rounds to whole units with halves going to the
// even neighbour, so 36000.5 gives 36000 and 36001.5 gives 36002, and the grid's right edge is
// 40000.
TEST(RandomPlotSize, PicturesWiderThanSixteenBitsKeepTheirSize) {
  PlotProgram t;
  t.surface.SetScaleSize(40000.4, 36000.5);
  DrawPlotGrid(t.p);
  double right = 0;
  for (const auto& r : t.surface.Lines()) right = std::max(right, r.x2);
  EXPECT_EQ(right, 40000);
  EXPECT_EQ(PlotUnits(36000.5), 36000);
  EXPECT_EQ(PlotUnits(36001.5), 36002);
}

}  // namespace
}  // namespace qtx::random
