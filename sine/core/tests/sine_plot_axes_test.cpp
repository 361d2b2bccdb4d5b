// The plot's axes: scale tables per zoom code, the grid on the recording
// surface, legends, zoom commands, the cursor read-out and label anchors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "shared/core/numbers.h"
#include "shared/plot/plot_background.h"
#include "sine/core/plot_geometry.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

// The grid's colour; the tests pick grid lines out of the recording by this colour.
const Rgb kCyan{0, 128, 128};
// Stands for a zoom code that is not a number, as a foreign setup may hold.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// rightEdgeHz is the frequency at x = 9000 in a frame 9000 wide.
struct XAxisCase {
  float xZoom;
  float scale;
  int verticalLines;
  double rightEdgeHz;
};

// Codes 1 to 3 each have a scale; 0, 7 and NaN take code 3's, -4 takes 1's and 2.4 takes 2's. x =
// width · scale · ln f, so the right edge at scale 0.1086 is e^(1/0.1086) ≈ 9978 Hz. The 36
// vertical lines are nine a decade over four decades.
TEST(SinePlotGeometry, XAxisPerZoomCodeWithForeignCodesHeldToOneToThree) {
  const XAxisCase cases[] = {
      {3, 0.1086f, 36, 9978}, {2, 0.145f, 27, 988.9}, {1, 0.217f, 18, 100.3}, {0, 0.1086f, 36, 9978},
      {7, 0.1086f, 36, 9978}, {-4, 0.217f, 18, 100.3}, {2.4f, 0.145f, 27, 988.9}, {kNaN, 0.1086f, 36, 9978},
  };
  const PlotFrame frame{0, 0, 9000, 6000};
  for (const XAxisCase& c : cases) {
    SCOPED_TRACE(c.xZoom);
    EXPECT_EQ(XAxisScaleFor(c.xZoom), c.scale);
    // The tolerance is 0.1% of the expected frequency.
    EXPECT_NEAR(plot::XToFrequency(frame, c.scale, 9000), c.rightEdgeHz, c.rightEdgeHz * 0.001);
    // The level side is held at scale 0.1315 and 3 decades, so only the frequency side varies.
    const plot::LogGrid grid = SineLogGrid(c.scale, c.xZoom, 0.1315f, 3);
    EXPECT_EQ(plot::DecadeGrid(frame, grid).frequency.size(), static_cast<std::size_t>(c.verticalLines));
  }
}

struct YAxisCase {
  float yZoom;
  float scale;
  std::int16_t decades;
  double bottomG, topG;
  double driveFactor;
};

// Codes 1 to 3 each have their own scale, and code 0 has its own column with 0.01 G at the bottom.
// 9 and NaN take code 3's values, and -1 takes code 0's. The top is bottom · e^(1/scale), for
// example 0.1 · e^(1/0.1315) ≈ 200.5 G, and the code 0 column has ten times the drive factor.
TEST(SinePlotGeometry, LevelAxisPerZoomCodeWithForeignCodesHeldToZeroToThree) {
  const YAxisCase cases[] = {
      {3, 0.1315f, 3, 0.1, 200.5, 2000},  {2, 0.189f, 2, 0.1, 19.9, 2000},   {1, 0.333f, 1, 0.1, 2.02, 2000},
      {0, 0.1315f, 3, 0.01, 20.05, 20000}, {9, 0.1315f, 3, 0.1, 200.5, 2000}, {-1, 0.1315f, 3, 0.01, 20.05, 20000},
      {kNaN, 0.1315f, 3, 0.1, 200.5, 2000},
  };
  const PlotFrame frame{0, 0, 9000, 6000};
  for (const YAxisCase& c : cases) {
    SCOPED_TRACE(c.yZoom);
    const LevelAxis axis = LevelAxisFor(c.yZoom);
    EXPECT_EQ(axis.yAxisScale, c.scale);
    EXPECT_EQ(axis.yDecades, c.decades);
    const double k = ResponseFactor(c.yZoom);
    EXPECT_NEAR(LevelToY(frame, c.scale, k, c.bottomG), 6000, 1e-6);
    // The top levels are rounded, so y = 0 is matched only to within 20.
    EXPECT_NEAR(LevelToY(frame, c.scale, k, c.topG), 0, 20);
    EXPECT_EQ(DriveFactor(c.yZoom), c.driveFactor);
  }
}

// r and s refer into c's program, so tests write its run state and setup directly; c is declared
// first so it exists when they bind.
class SinePlot : public ::testing::Test {
 protected:
  void SetUp() override { c.Start(); }
  CoreProgram c;
  RunState& r = c.p.run;
  SineSetup& s = c.p.setup;
};

TEST_F(SinePlot, GridDrawsTheDecadesInCyanOverThePictureAndResetsThePens) {
  // 0 is a foreign code, and DrawPlotGrid must store 3 back into the setup.
  s[XZoom] = 0;
  r.DriveFrequency = 100;
  // A marker value, used to show the grid leaves the transfer pen alone.
  c.p.signals.Pens.transfer = 1234;
  // Drops what Start drew, so the counts cover only this draw.
  c.surface.ClearRecords();
  DrawPlotGrid(c.p);

  EXPECT_EQ(s[XZoom], 3) << "a zero is stored as the widest range";
  EXPECT_EQ(c.surface.Count(RecordingSurface::Kind::Clear), 0u) << "the grid does not erase";
  const auto lines = c.surface.LinesIn(kCyan);
  // The grid draws the 30 horizontal lines, ten a decade over three decades, before the 36
  // vertical ones.
  ASSERT_EQ(lines.size(), 30u + 36u);
  // Horizontal: j x 10^i for three decades of ten from the bottom edge.
  EXPECT_DOUBLE_EQ(lines[0].y1, 6000);
  EXPECT_NEAR(lines[1].y1, 6000 - 6000 * 0.1315 * std::log(2.0), 1e-3);
  EXPECT_NEAR(lines[29].y1, 6000 - 6000 * 0.1315 * std::log(1000.0), 1e-3);
  EXPECT_EQ(lines[1].x1, 0);
  EXPECT_EQ(lines[1].x2, 9000);
  // Vertical: nine lines a decade from 1 Hz, past the edge where they fall.
  EXPECT_DOUBLE_EQ(lines[30].x1, 0);
  EXPECT_NEAR(lines[31].x1, 9000 * 0.1086 * std::log(2.0), 1e-3);
  EXPECT_NEAR(lines[65].x1, 9000 * 0.1086 * std::log(9000.0), 1e-3);
  EXPECT_EQ(lines[31].y1, 0);
  EXPECT_EQ(lines[31].y2, 6000);
  EXPECT_EQ(c.surface.passes, 1);

  const PlotPens& pens = c.p.signals.Pens;
  // The x pen moves to the drive frequency, 100 Hz, at ≈ 4501.
  EXPECT_NEAR(pens.x, 9000 * 0.1086 * std::log(100.0), 0.01);
  // The channel, average and drive pens restart from the bottom edge.
  for (int ch = 1; ch <= 4; ++ch) EXPECT_EQ(pens.ch[static_cast<std::size_t>(ch)], 6000);
  EXPECT_EQ(pens.average, 6000);
  EXPECT_EQ(pens.drive, 6000);
  EXPECT_EQ(pens.transfer, 1234) << "the transfer trace keeps its level";
}

// 48000 and 36000 exceed the 16-bit range, and the grid must still reach them.
TEST_F(SinePlot, APictureWiderThanSixteenBitsKeepsItsSize) {
  c.surface.SetScaleSize(48000, 36000);
  c.surface.ClearRecords();
  DrawPlotGrid(c.p);
  const auto lines = c.surface.LinesIn(kCyan);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].x2, 48000);
  EXPECT_EQ(lines[0].y1, 36000);
}

TEST_F(SinePlot, LegendsFollowTheViewMarksTheAverageMaskAndTheTransferChannel) {
  // With the demo flags cleared, the legends follow the view slots; only Ch3View is 2.
  c.p.signals.DemoShowsResponse.fill(false);
  for (const Slot view : {Ch1View, Ch2View, Ch4View}) s[view] = 1;
  s[Ch3View] = 2;
  c.p.signals.DriveShown = true;
  s[AverageMask] = 0;
  s[TransferChannel] = 5;
  // A blank legend is five spaces. TransferChannel 5 names no channel, so the transfer legend
  // stays blank.
  DrawPlotGrid(c.p);
  EXPECT_EQ(c.Caption(names::kLegendTransfer), "     ") << "a transfer code that names no channel: no ratio to show";
  s[TransferChannel] = 2;
  DrawPlotGrid(c.p);
  EXPECT_EQ(c.Caption(names::kLegendCh1), "     ");
  EXPECT_EQ(c.Caption(names::kLegendCh3), "Ch#3--");
  EXPECT_EQ(c.Caption(names::kLegendAverage), "     ");
  EXPECT_EQ(c.Caption(names::kLegendDrive), "Drive-");
  EXPECT_EQ(c.Caption(names::kLegendTransfer), "Trans-");
  // Mask 4 has a view set, so the average legend shows; channel 0 blanks the transfer legend.
  s[AverageMask] = 4;
  s[TransferChannel] = 0;
  DrawPlotGrid(c.p);
  EXPECT_EQ(c.Caption(names::kLegendAverage), "Ave.-- ");
  EXPECT_EQ(c.Caption(names::kLegendTransfer), "     ");
}

// The average's and the drive's legends take their traces' colours on each
// background: light green and yellow on black, their darker partners on
// white, where the pale ones hardly show.
TEST_F(SinePlot, TheAverageAndDriveLegendsTakeTheirTracesColoursOnEachBackground) {
  struct Case {
    float background;
    Rgb average, drive;
  };
  const Case cases[] = {{plot::kBlackBackground, {0, 255, 0}, {255, 255, 0}},
                        {plot::kWhiteBackground, {0, 128, 0}, {128, 128, 0}}};
  for (const Case& k : cases) {
    s[PlotBackground] = k.background;
    DrawPlotGrid(c.p);
    const LabelState& average = c.p.window.Label(names::kLegendAverage);
    const LabelState& drive = c.p.window.Label(names::kLegendDrive);
    // Each legend's colour must be set, not only equal to the expected value.
    EXPECT_TRUE(average.colorSet && drive.colorSet) << k.background;
    EXPECT_EQ(average.foreColor, k.average) << k.background;
    EXPECT_EQ(drive.foreColor, k.drive) << k.background;
  }
}

struct ZoomCase {
  void (*zoom)(SineProgram&);
  Slot slot;
  float from, to;
};

// In steps X toward 1 and Y toward 0, Out steps both toward 3, and the ends hold. A foreign code
// is first held to its range, so X 9 In gives 2, Y -6 Out gives 1 and NaN Out gives 3. Every zoom
// clears the picture once and redraws the grid.
TEST_F(SinePlot, ZoomStepsOneCodeWithinItsRangeAndAlwaysRedraws) {
  const ZoomCase cases[] = {
      {ZoomXAxisIn, XZoom, 3, 2},  {ZoomXAxisIn, XZoom, 1, 1},  {ZoomXAxisOut, XZoom, 3, 3},
      {ZoomXAxisOut, XZoom, 1, 2}, {ZoomXAxisIn, XZoom, 9, 2},  {ZoomYAxisIn, YZoom, 1, 0},
      {ZoomYAxisIn, YZoom, 0, 0},  {ZoomYAxisOut, YZoom, 3, 3}, {ZoomYAxisOut, YZoom, -6, 1},
      {ZoomYAxisOut, YZoom, kNaN, 3},
  };
  for (const ZoomCase& z : cases) {
    SCOPED_TRACE(testing::Message() << z.slot << " from " << z.from);
    s[z.slot] = z.from;
    c.surface.ClearRecords();
    z.zoom(c.p);
    EXPECT_EQ(s[z.slot], z.to);
    EXPECT_EQ(c.surface.Count(RecordingSurface::Kind::Clear), 1u);
    EXPECT_FALSE(c.surface.LinesIn(kCyan).empty());
  }
}

// 'X' steps XZoom in from 2 to 1, while 'y' steps YZoom out from 2 to 3.
TEST_F(SinePlot, ZoomKeysDifferByCase) {
  s[XZoom] = 2;
  s[YZoom] = 2;
  HandleKeyCommand(c.p, 'X');
  HandleKeyCommand(c.p, 'y');
  EXPECT_EQ(s[XZoom], 1);
  EXPECT_EQ(s[YZoom], 3);
}

struct CursorCase {
  float units, yZoom;
  double x, y;
  const char* text;
};

TEST_F(SinePlot, CursorReadsFrequencyAndLevelAtTheClickInTheUnitShown) {
  // The x of 100 Hz at the power-on XZoom 3 scale.
  const double at100Hz = std::log(100.0) * 9000 * 0.1086;
  // y = 6000 is the bottom: 0.1 at YZoom 3, 0.01 at YZoom 0. The fifth case is 100 times the
  // bottom (10), and y = 0 at YZoom 1 is 0.1 · e^(1/0.333) ≈ 2.01.
  const CursorCase cases[] = {
      {0, 3, at100Hz, 6000, "  Freq. = 100. Hz. , Acc = .1"},
      {0, 0, at100Hz, 6000, "  Freq. = 100. Hz. , G = .01"},
      {1, 3, at100Hz, 6000, "  Freq. = 100. Hz. , Acc = .98"},
      {1, 0, at100Hz, 6000, "  Freq. = 100. Hz. , M/S^2 = .1"},
      {0, 3, 0, 6000 - 6000 * 0.1315 * std::log(100.0), "  Freq. = 1. Hz. , Acc = 10."},
      {0, 1, 0, 0, "  Freq. = 1. Hz. , Acc = 2.01"},
  };
  for (const CursorCase& k : cases) {
    SCOPED_TRACE(k.text);
    s[Units] = k.units;
    s[YZoom] = k.yZoom;
    DrawPlotGrid(c.p);
    // Moving the clock makes CursorShownAt compare against a later time than any earlier click.
    c.clock.Advance(1);
    ShowCursorReadout(c.p, k.x, k.y);
    EXPECT_EQ(c.Caption(names::kLblCursor), k.text);
    EXPECT_TRUE(c.p.window.Label(names::kLblCursor).visible);
    EXPECT_EQ(r.CursorX, static_cast<float>(k.x));
    EXPECT_EQ(r.CursorShownAt, c.clock.MonotonicSeconds());
  }
}

TEST_F(SinePlot, ACursorOnAGridLineReadsThatLinesFrequencyAndLevel) {
  // The grid runs across the picture's outer size, which its border makes
  // larger than the inner one.
  c.surface.SetOuterSize(9180, 6120);
  for (const float xZoom : {3.0f, 2.0f, 1.0f}) {
    SCOPED_TRACE(xZoom);
    s[XZoom] = xZoom;
    c.surface.ClearRecords();
    DrawPlotGrid(c.p);
    const auto lines = c.surface.LinesIn(kCyan);
    std::size_t vertical = 0;
    std::size_t horizontal = 0;
    for (const DrawRecord& line : lines) {
      if (line.x1 == line.x2) {
        // The nth vertical line is (n mod 9 + 1) · 10^(n div 9) Hz; for example n = 10 gives 20
        // Hz.
        const double hz = (vertical % 9 + 1) * std::pow(10.0, static_cast<double>(vertical / 9));
        ++vertical;
        // Lines past the edge are counted but not clicked.
        if (line.x1 > 9180) continue;  // past the edge
        ShowCursorReadout(c.p, line.x1, 6120);
        EXPECT_EQ(c.Caption(names::kLblCursor), "  Freq. = " + FormatPattern(hz, "####.#") + " Hz. , Acc = .1") << hz;
      } else {
        // Ten lines a decade from 0.1 G on the bottom edge.
        const double g = 0.1 * (horizontal % 10 + 1) * std::pow(10.0, static_cast<double>(horizontal / 10));
        ++horizontal;
        ShowCursorReadout(c.p, 0, line.y1);
        EXPECT_EQ(c.Caption(names::kLblCursor), "  Freq. = 1. Hz. , Acc = " + FormatPattern(g, "###.##")) << g;
      }
    }
    // Nine lines per decade for XZoom + 1 decades: 36, 27 and 18.
    EXPECT_EQ(vertical, static_cast<std::size_t>(9 * (xZoom + 1)));
    EXPECT_EQ(horizontal, 30u);
  }
}

TEST_F(SinePlot, CursorWithUnknownUnitsShowsTheLabelUnchangedAndACollapsedPlotDoesNothing) {
  c.p.window.SetCaption(names::kLblCursor, "before");
  c.p.window.Label(names::kLblCursor).visible = false;
  // Units 2 is unknown, so the label is shown but its caption left unchanged.
  s[Units] = 2;
  ShowCursorReadout(c.p, 100, 100);
  EXPECT_EQ(c.Caption(names::kLblCursor), "before");
  EXPECT_TRUE(c.p.window.Label(names::kLblCursor).visible);

  s[Units] = 0;
  c.p.window.Label(names::kLblCursor).visible = false;
  // A zero width, a zero height or a size below one unit must change nothing: the caption stays,
  // the label stays hidden and CursorX is not set.
  for (const auto& [w, h] : {std::pair{0.0, 6000.0}, std::pair{9000.0, 0.0}, std::pair{0.3, 0.4}}) {
    c.surface.SetScaleSize(w, h);
    ShowCursorReadout(c.p, 50, 50);
    EXPECT_EQ(c.Caption(names::kLblCursor), "before");
    EXPECT_FALSE(c.p.window.Label(names::kLblCursor).visible);
    EXPECT_NE(r.CursorX, 50.0f);
  }
}

TEST_F(SinePlot, CursorHidesAtTheFirstStatusUpdateMoreThanThreeSecondsLater) {
  DrawPlotGrid(c.p);
  ShowCursorReadout(c.p, 100, 100);
  c.clock.Advance(2.9);
  UpdateStatusPanel(c.p);
  EXPECT_TRUE(c.p.window.Label(names::kLblCursor).visible);
  c.clock.Advance(0.2);
  UpdateStatusPanel(c.p);
  EXPECT_FALSE(c.p.window.Label(names::kLblCursor).visible);
}

TEST_F(SinePlot, ChannelOfTheBigReadoutStepsThroughAllFourFromTheKeyTheMenuAndTheLabel) {
  // The channel wraps from 4 back to 1. The key, the menu command and the label click must each
  // step the same way.
  const std::pair<int, int> steps[] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  const std::function<void()> commands[] = {[&] { HandleKeyCommand(c.p, 'T'); },
                                            [&] { HandleCommand(c.p, names::kRunToggle); },
                                            [&] { HandleCommand(c.p, names::kLblChannel); }};
  for (const auto& command : commands) {
    for (const auto& [from, to] : steps) {
      r.DisplayChannel = from;
      command();
      EXPECT_EQ(r.DisplayChannel, to) << from;
    }
  }
  r.DisplayChannel = 3;
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kLblChannel), "CH#3");
}

TEST_F(SinePlot, AxisNumbersOfAForeignZoomCodeNameTheRangeTheGridShows) {
  // The foreign codes 1.6 and -3 must be labelled with the ranges the grid uses: the X caption
  // ends in the 1 kHz range's 1000, and Y takes the code 0 column.
  s[XZoom] = 1.6f;
  s[YZoom] = -3;
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kXAxisNumbers).substr(c.Caption(names::kXAxisNumbers).size() - 6), "  1000") << "the 1 kHz range";
  EXPECT_EQ(c.Caption(names::kYAxisNumber32), " 0.01") << "the YZoom 0 column";
}

TEST_F(SinePlot, AxisLabelAnchorsSitOnTheLinesTheyName) {
  s[XZoom] = 2;
  DrawPlotGrid(c.p);
  const SineSignals& g = c.p.signals;
  ASSERT_EQ(g.AxisLabelAnchorCount, 7 + 4);
  // Finds the anchor for a label and word. If none matches, it records a failure and returns an
  // empty anchor; -1 is used here for the single-number Y labels.
  const auto at = [&](std::string_view label, int word) {
    for (int i = 0; i < g.AxisLabelAnchorCount; ++i) {
      const auto& a = g.AxisLabelAnchors[static_cast<std::size_t>(i)];
      if (a.label == label && a.word == word) return a;
    }
    ADD_FAILURE() << label << word;
    return plot::AxisLabelAnchor{};
  };
  EXPECT_NEAR(at(names::kYAxisNumber32, -1).y, 6000, 1e-6) << "0.1 on the bottom edge";
  // Label 29 marks 100 G, 1000 times the 0.1 G bottom.
  EXPECT_NEAR(at(names::kYAxisNumber29, -1).y, 6000 - 6000 * 0.1315 * std::log(1000.0), 1e-3);
  EXPECT_NEAR(at(names::kYAxisNumber35, -1).y, 6000 - 6000 * 0.189 * std::log(10.0), 1e-3);
  // Word 2 is 100 Hz: 9000 · 0.145 · ln 100 ≈ 6009.8.
  EXPECT_NEAR(at(names::kXAxisNumbers, 2).x, 9000 * 0.145 * std::log(100.0), 1e-3);
  // 1000 Hz would fall at ≈ 9014.7, so its anchor is held at the edge, 9000.
  EXPECT_EQ(at(names::kXAxisNumbers, 3).x, 9000) << "1000 Hz lies just past the edge";
}

}  // namespace
}  // namespace qtx::sine
