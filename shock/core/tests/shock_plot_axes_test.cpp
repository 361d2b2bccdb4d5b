// The frame of the shock plot: axis numbers per zoom, units and view, the
// grid on a recording surface, legends and titles, the zoom ladders and the
// cursor read-out.
#include <gtest/gtest.h>

#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

// One row of expected axis texts: the zooms, units code, sample-rate factor and view go in, and
// the unit caption, five x numbers (left to right) and nine y numbers (top edge down) come out.
struct AxisCase {
  const char* name;
  float timeZoom, amplitudeZoom, units;
  float sampleRateFactor;
  bool spectrum;
  const char* unit;
  std::array<const char*, 5> x;
  std::array<const char*, 9> y;
};

// The time axis spans 100 ms times the time zoom whatever the rate factor (zoom 0.1 gives 10 at
// the right edge). The spectrum axis spans 500 Hz times the factor and ignores the zoom. The top y
// number is 100 times the amplitude zoom in G, 1000 times it in metric units and 200 times it for
// the spectrum.
const AxisCase kAxisCases[] = {
    {"power-on", 1, 0.25f, 0, 4, false, "M-SEC.", {" 20", " 40", " 60", " 80", " 100"},
     {" 25", " 20", " 15", " 10", " 5", " 0", "-5", "-10", "-15"}},
    {"zoomed in", 0.1f, 0.01f, 0, 1, false, "M-SEC.", {" 2", " 4", " 6", " 8", " 10"},
     {" 1", " .8", " .6", " .4", " .2", " 0", "-.2", "-.4", "-.6"}},
    {"metric", 8, 4, 1, 8, false, "M-SEC.", {" 160", " 320", " 480", " 640", " 800"},
     {" 4000", " 3200", " 2400", " 1600", " 800", " 0", "-800", "-1600", "-2400"}},
    // The spectrum spans its 400 bins at the sampling rate: 500 Hz at 1.28 kHz.
    {"spectrum ignores the time zoom", 0.25f, 0.5f, 0, 4, true, " HZ. ", {" 400", " 800", " 1200", " 1600", " 2000"},
     {" 100", " 90", " 80", " 70", " 60", " 50", " 40", " 30", " 20"}},
    {"spectrum at 1.28 kHz", 8, 0.5f, 0, 1, true, " HZ. ", {" 100", " 200", " 300", " 400", " 500"},
     {" 100", " 90", " 80", " 70", " 60", " 50", " 40", " 30", " 20"}},
    {"spectrum at 10.24 kHz in any units", 1, 1, 7, 8, true, " HZ. ", {" 800", " 1600", " 2400", " 3200", " 4000"},
     {" 200", " 180", " 160", " 140", " 120", " 100", " 80", " 60", " 40"}},
    // A profile's zoom outside the ladder is read at the bound it passed.
    {"zooms out of bounds", 50, 0, 0, 2, false, "M-SEC.", {" 160", " 320", " 480", " 640", " 800"},
     {" 1", " .8", " .6", " .4", " .2", " 0", "-.2", "-.4", "-.6"}},
};

// Each row is checked text by text, so a mismatch reports the row name and the slot index.
TEST(ShockPlotAxes, NumbersPerZoomUnitsAndView) {
  for (const AxisCase& c : kAxisCases) {
    const XAxisTexts x = XAxisNumbers(c.timeZoom, c.sampleRateFactor, c.spectrum);
    EXPECT_EQ(x.unit, c.unit) << c.name;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(x.numbers[i], c.x[i]) << c.name << " x" << i;
    const auto y = YAxisNumbers(c.amplitudeZoom, c.units, c.spectrum);
    ASSERT_TRUE(y) << c.name;
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ((*y)[i], c.y[i]) << c.name << " y" << i;
  }
  // Units code 2 in a time view gives no y numbers and no legend lines, which leaves the callers'
  // previous texts in place.
  EXPECT_FALSE(YAxisNumbers(0.25f, 2, false));
  EXPECT_FALSE(LegendLines(2, false));
}

TEST(ShockPlotAxes, LabelsAndLegendsAfterARedraw) {
  CoreProgram prog;
  prog.Start();
  ShockProgram& p = prog.p;
  // Start applies the power-on row: 100 ms full scale and a top of 25 G at zoom 0.25.
  EXPECT_EQ(prog.Caption(names::kLblX[0]), " 20");
  EXPECT_EQ(prog.Caption(names::kLblY[8]), "-15");
  EXPECT_EQ(prog.Caption(names::kLblXaxis), "M-SEC.");
  EXPECT_TRUE(p.window.images[names::kSpnXaxis]);
  const DrawRecord* acc = prog.surface.FindText("ACCELERATION- G-Peak");
  const DrawRecord* vel = prog.surface.FindText("VELOCITY- IPS-Peak");
  const DrawRecord* disp = prog.surface.FindText("DISPLACEMENT- MILSp-p (X10)");
  ASSERT_TRUE(acc && vel && disp);
  EXPECT_EQ(acc->color, (Rgb{255, 0, 0}));
  EXPECT_EQ(vel->color, (Rgb{255, 255, 0}));
  EXPECT_EQ(disp->color, (Rgb{255, 0, 255}));
  // Legends are placed by fractions of the 9000 x 6000 picture, so they follow its size rather
  // than fixed twips.
  EXPECT_DOUBLE_EQ(vel->x1, 0.11 * 9000);
  EXPECT_DOUBLE_EQ(vel->y1, 0.10 * 6000);

  // Metric, then the spectrum view; the time zoom comes back with the time view.
  p.setup[Units] = 1;
  // The spectrum reads the power-on factor 4 (2000 Hz at the right edge) and hides the x spin
  // image. It also reports the time zoom as 1 and draws no metric legends.
  ShowView(p, names::kViewTest, false);
  ShowView(p, names::kViewSrs, true);
  RedrawPlot(p);
  EXPECT_EQ(prog.Caption(names::kLblX[4]), " 2000");
  EXPECT_EQ(prog.Caption(names::kLblXaxis), " HZ. ");
  EXPECT_FALSE(p.window.images[names::kSpnXaxis]);
  EXPECT_EQ(p.run.TimeZoom, 1);
  EXPECT_FALSE(prog.surface.FindText("ACCELERATION- M/Sec.^2"));
  // Back in the time view, the metric top is 1000 x 0.25 = 250 and the metric displacement legend
  // is drawn.
  ShowView(p, names::kViewSrs, false);
  prog.surface.ClearRecords();
  RedrawPlot(p);
  EXPECT_EQ(prog.Caption(names::kLblX[4]), " 100");
  EXPECT_EQ(prog.Caption(names::kLblY[0]), " 250");
  EXPECT_TRUE(prog.surface.FindText("DISPLACEMENT- MM-pk (X10)"));

  // Units that are neither: numbers and legends stay as they were.
  p.setup[Units] = 3;
  // Units code 3 skips both the numbers and the legends, so the captions keep their metric values
  // and the fore colour keeps magenta.
  prog.surface.ClearRecords();
  RedrawPlot(p);
  EXPECT_EQ(prog.Caption(names::kLblY[0]), " 250");
  EXPECT_FALSE(prog.surface.FindText("DISPLACEMENT"));
  EXPECT_EQ(prog.surface.ForeColor(), (Rgb{255, 0, 255}));  // the last legend's, from before
}

// All 89 grid lines are drawn in dark cyan straight over the picture with no clear, so earlier
// drawing survives. The fixed order puts the frame edges first, then the ticks and the columns.
TEST(ShockPlotAxes, GridOfLinesAndTicksInCyanOverThePicture) {
  CoreProgram prog;
  ShockProgram& p = prog.p;
  SetDefaultSetup(p);
  DrawPlotGrid(p);
  const auto lines = prog.surface.Lines();
  ASSERT_EQ(lines.size(), 89u);
  EXPECT_EQ(prog.surface.CountLines(Rgb{0, 128, 128}), 89u);
  EXPECT_EQ(prog.surface.Count(DrawRecord::Kind::Clear), 0u);
  EXPECT_DOUBLE_EQ(lines[0].y1, 6000);   // the bottom edge first
  EXPECT_DOUBLE_EQ(lines[9].y1, 600);    // the top edge left to the border
  // Tick length is 0.015 of the 9000-twip width, which gives 135.
  EXPECT_DOUBLE_EQ(lines[10].x2, 135);   // 0.015 W ticks
  EXPECT_DOUBLE_EQ(lines[39].x1, 9000);  // the last column on the right edge
  EXPECT_DOUBLE_EQ(lines[40].y1, 0.965 * 6000);
}

// Background slot 0 gives a white title and slot 1 a black one. Any other slot keeps the fore
// colour already set. The title always starts at 0.11 of the width (990) on the top edge.
TEST(ShockPlotAxes, TitlesFollowTheBackgroundSlot) {
  const struct {
    float background;
    Rgb color;
  } cases[] = {{0, {255, 255, 255}}, {1, {0, 0, 0}}, {5, {1, 2, 3}}};
  for (const auto& c : cases) {
    CoreProgram prog;
    ShockProgram& p = prog.p;
    p.setup[PlotBackground] = c.background;
    p.signals.PlotWidth = 9000;
    p.signals.ViewTitle = " TEST PROFILE ";
    prog.surface.SetForeColor({1, 2, 3});
    DrawPlotTitle(p);
    const DrawRecord* title = prog.surface.FindText(" TEST PROFILE ");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->color, c.color) << c.background;
    EXPECT_DOUBLE_EQ(title->x1, 990);
    EXPECT_DOUBLE_EQ(title->y1, 0);
  }
}

// The time ladder runs from 0.1 to 8 and the amplitude ladder from 0.01 to 4, and both stop at
// their ends. A value outside a ladder, NaN included, is read at the bound it passed before
// stepping: 100 steps in from 8 to 4.
TEST(ShockPlotAxes, ZoomLaddersAndTheirBounds) {
  const struct {
    float (*step)(float);
    float from, to;
  } cases[] = {
      {TimeZoomStepIn, 1, 0.5f},        {TimeZoomStepIn, 0.25f, 0.1f},  {TimeZoomStepIn, 0.1f, 0.1f},
      {TimeZoomStepOut, 0.1f, 0.25f},   {TimeZoomStepOut, 4, 8},        {TimeZoomStepOut, 8, 8},
      {AmplitudeZoomStepIn, 0.25f, 0.1f}, {AmplitudeZoomStepIn, 0.05f, 0.02f}, {AmplitudeZoomStepIn, 0.01f, 0.01f},
      {AmplitudeZoomStepOut, 0.02f, 0.05f}, {AmplitudeZoomStepOut, 0.1f, 0.25f}, {AmplitudeZoomStepOut, 4, 4},
      // Factors from outside the ladders step from their bound.
      {TimeZoomStepIn, 100, 4},          {TimeZoomStepOut, 0, 0.25f},    {TimeZoomStepOut, NAN, 0.25f},
      {AmplitudeZoomStepIn, 1000, 2},    {AmplitudeZoomStepOut, -3, 0.02f},
  };
  // The comparison is exact, so each step must return the ladder's float value itself.
  for (const auto& c : cases) EXPECT_EQ(c.step(c.from), c.to) << c.from;
}

struct CursorCase {
  const char* name;
  float units, timeZoom, amplitudeZoom;
  double x, y;
  const char* text;
};
// Time is x / width x 100 x zoom, and the value is (half height − y) / half height x the top
// number. For example, 1234 twips at zoom 0.1 gives 1.37, shown as "1.4". At y 4321, (3000 − 4321)
// / 3000 x 1 gives −.44.
const CursorCase kCursorCases[] = {
    {"right edge, top edge", 0, 1, 0.25f, 9000, 0, "  Time = 100. Msec. , G = 25."},
    // The patterns show no zero at all: 0 reads "." alone.
    {"centre line reads zero", 0, 2, 1, 4500, 3000, "  Time = 100. Msec. , G = ."},
    {"below the zero line", 0, 0.1f, 0.01f, 1234, 4321, "  Time = 1.4 Msec. , G = -.44"},
    {"metric top edge reads 962 Z", 1, 1, 0.25f, 0, 0, "  Time = . Msec. , Acc = 240.5"},
};

TEST(ShockPlotAxes, CursorTexts) {
  for (const CursorCase& c : kCursorCases)
    EXPECT_EQ(CursorText(c.units, c.timeZoom, c.amplitudeZoom, c.x, c.y, 9000, 6000), c.text) << c.name;
  // Units code 2 or a zero-width picture gives no text at all.
  EXPECT_FALSE(CursorText(2, 1, 0.25f, 10, 10, 9000, 6000));
  EXPECT_FALSE(CursorText(0, 1, 0.25f, 10, 10, 0, 6000));
}

TEST(ShockPlotAxes, ACursorClickShowsTheReadoutAndACollapsedPlotIgnoresIt) {
  CoreProgram prog;
  prog.Start();
  ShockProgram& p = prog.p;
  prog.clock.Advance(100);
  // At the centre column and a quarter down at power-on zoom, the readout is 50 ms and 0.5 x 25 =
  // 12.5 G, and the click time is recorded.
  ShowCursorReadout(p, 4500, 1500);
  LabelState& label = p.window.labels[names::kLblCursor];
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.caption, "  Time = 50. Msec. , G = 12.5");
  EXPECT_EQ(p.run.CursorShownAt, prog.clock.MonotonicSeconds());

  // Other units: the label shows again with its previous text.
  label.visible = false;
  p.setup[Units] = 4;
  // With units code 4 the label is shown again with its old caption, but the click position is
  // still stored (CursorX 100).
  ShowCursorReadout(p, 100, 100);
  EXPECT_TRUE(label.visible);
  EXPECT_EQ(label.caption, "  Time = 50. Msec. , G = 12.5");

  // A minimised window: nothing at all.
  label.visible = false;
  p.setup[Units] = 0;
  // With a zero-size picture the click is dropped before anything is stored, so CursorX keeps 100
  // from the click before.
  prog.surface.SetScaleSize(0, 0);
  ShowCursorReadout(p, 0, 0);
  EXPECT_FALSE(label.visible);
  EXPECT_EQ(p.run.CursorX, 100);
}

TEST(ShockPlotAxes, APictureWiderThanSixteenBitsKeepsItsSize) {
  CoreProgram prog;
  // 57600 twips is past the 16-bit signed range, so this checks that the width and the grid's
  // bottom edge are not truncated.
  prog.surface.SetScaleSize(57600, 32400);  // 3840 x 2160 pixels at 15 twips
  prog.Start();
  EXPECT_EQ(prog.p.signals.PlotWidth, 57600);
  EXPECT_EQ(prog.p.signals.PlotHeight, 32400);
  const auto lines = prog.surface.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_DOUBLE_EQ(lines[0].x2, 57600);
}

}  // namespace
}  // namespace qtx::shock
