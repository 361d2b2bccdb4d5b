// The reference profile and its abort bands on the live plot, and RedrawPlot.
#include <gtest/gtest.h>

#include <cmath>

#include "random/core/tests/random_plot_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// Expected line counts per colour for one background code, with the abort bands shown or hidden.
struct BackgroundCase {
  float background;
  bool abortChecked;
  std::size_t white, black, yellow;
};

TEST(RandomPlotProfile, DefaultProfileDrawsThreeSegmentsInTheBackgroundsContrastAndItsBands) {
  // Four rows give three profile segments and two band lines per segment (six yellow). Code 0
  // draws the profile white and code 1 black. Code 2 draws no profile line at all, only its bands.
  const BackgroundCase cases[] = {
      {0, true, 3, 0, 6}, {1, true, 0, 3, 6}, {2, true, 0, 0, 6}, {0, false, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.background << " " << c.abortChecked);
    PlotProgram t;
    t.p.setup[PlotBackground] = c.background;
    t.p.plot.AbortBandsShown = c.abortChecked;
    DrawPlotGrid(t.p);
    // The grid is drawn first and its records dropped, so the counts below cover only what
    // DrawProfile draws.
    t.surface.ClearRecords();
    DrawProfile(t.p);
    EXPECT_EQ(t.surface.CountLines(kWhite), c.white);
    EXPECT_EQ(t.surface.CountLines(kBlack), c.black);
    EXPECT_EQ(t.surface.CountLines(kYellow), c.yellow);
    // No line of any other colour may be drawn.
    EXPECT_EQ(t.surface.Lines().size(), c.white + c.black + c.yellow);
    EXPECT_EQ(t.surface.passes, 1);
  }
}

struct BandCase {
  float yZoom;
  // The cases give spans of 30, 40 and 50 dB for zooms 1, 2 and 3; zooms 4 and -1 both use the 50
  // dB span.
  double bandFraction;  // of the height, for 6 dB
};

TEST(RandomPlotProfile, SegmentsFollowTheMappingAndBandsLieAbortDbAboveAndBelow) {
  const BandCase cases[] = {{3, 6.0 / 50}, {1, 6.0 / 30}, {2, 6.0 / 40}, {4, 6.0 / 50}, {-1, 6.0 / 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yZoom);
    PlotProgram t;
    t.p.setup[YZoom] = c.yZoom;
    DrawPlotGrid(t.p);
    t.surface.ClearRecords();
    DrawProfile(t.p);
    const auto profile = t.surface.LinesIn(kWhite);
    const auto bands = t.surface.LinesIn(kYellow);
    ASSERT_EQ(profile.size(), 3u);
    ASSERT_EQ(bands.size(), 6u);
    // The frame is 9000 wide, so row 2 at 100 Hz lies 9000 × XAxisScale × ln 100 from the left
    // edge.
    const double x100 = 9000 * double{t.p.plot.XAxisScale} * std::log(100.0);
    EXPECT_NEAR(profile[1].x1, x100, 1e-6);
    EXPECT_EQ(profile[1].y1, profile[1].y2);  // the flat part
    for (std::size_t i = 0; i < 3; ++i) {
      // In a 6000-high frame the even band line lies AbortDb below the start of each segment and
      // the odd one AbortDb above its end. At YZoom 3, 6 dB is 6000 × 6 / 50 = 720 units.
      EXPECT_NEAR(bands[2 * i].y1 - profile[i].y1, 6000 * c.bandFraction, 1e-6);
      EXPECT_NEAR(profile[i].y2 - bands[2 * i + 1].y2, 6000 * c.bandFraction, 1e-6);
    }
  }
  PlotProgram t;
  DrawPlotGrid(t.p);
  DrawProfile(t.p);
  // 0.1 g^2/Hz at YZoom 3 lies about 40 % of the height from the top.
  EXPECT_NEAR(t.surface.LinesIn(kWhite)[1].y1, 6000 * (1 - double{0.0868f} * std::log(1000.0)), 1e-3);
  // 0.0868 × ln 1000 ≈ 0.600, so the flat part sits near y = 6000 × 0.400 ≈ 2402.
  EXPECT_NEAR(t.surface.LinesIn(kWhite)[1].y1 / 6000, 0.40, 0.005);
}

struct RowsCase {
  const char* what;
  int row;
  float frequency, level;
  std::size_t segments;
};

// A zero frequency in row 2 ends the profile with nothing drawn. A bad value in row 1 still leaves
// the two later segments. Bad values in row 3, and NaN in row 2, leave only one segment.
TEST(RandomPlotProfile, RowsWithoutALogarithmAreSkippedAndTheEndRowStops) {
  const RowsCase cases[] = {
      {"row 2 frequency 0 ends the profile", 2, 0, 0.1f, 0},
      {"row 3 level 0 ends it after one segment", 3, 500, 0, 1},
      {"row 1 frequency 0", 1, 0, 0.001f, 2},
      {"row 1 negative frequency", 1, -10, 0.001f, 2},
      {"row 1 level 0", 1, 10, 0, 2},
      {"row 3 negative level", 3, 500, -0.1f, 1},
      {"row 2 not a number", 2, std::nanf(""), 0.1f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotProgram t;
    t.p.setup.Profile[c.row].Frequency = c.frequency;
    t.p.setup.Profile[c.row].Level = c.level;
    DrawPlotGrid(t.p);
    t.surface.ClearRecords();
    DrawProfile(t.p);
    EXPECT_EQ(t.surface.CountLines(kWhite), c.segments);
    for (const auto& r : t.surface.Lines()) EXPECT_TRUE(Finite(r));
  }
}

// Forty valid rows from 10 to 400 Hz are capped at 31 drawn segments.
TEST(RandomPlotProfile, DrawsAtMostThirtyOneSegmentsAndNothingForUnknownUnits) {
  PlotProgram t;
  for (int i = 1; i <= 40; ++i) {
    t.p.setup.Profile[i].Frequency = 10.0f * i;
    t.p.setup.Profile[i].Level = 0.01f;
  }
  DrawPlotGrid(t.p);
  t.surface.ClearRecords();
  DrawProfile(t.p);
  EXPECT_EQ(t.surface.CountLines(kWhite), 31u);

  t.surface.ClearRecords();
  // With units code 2 the profile draws no line at all.
  t.p.setup[Units] = 2;
  DrawProfile(t.p);
  EXPECT_TRUE(t.surface.Lines().empty());
}

// The surface starts black, but RedrawPlot erases to the background the setting names. It draws
// the grid first after the erase, then the profile in the contrasting black, with a single Clear
// record.
TEST(RandomPlotRedraw, ErasesToTheBackgroundOfTheSettingThenDrawsGridAndProfileInOnePass) {
  PlotProgram t;
  t.surface.SetBackColor(kBlack);
  t.p.setup[PlotBackground] = 1;  // a profile saved on white
  t.surface.ClearRecords();
  RedrawPlot(t.p);
  EXPECT_EQ(t.surface.BackColor(), kWhite);
  const auto shown = t.surface.SinceLastErase();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().color, kGrid);
  EXPECT_EQ(t.surface.CountLines(kBlack), 3u);
  EXPECT_EQ(t.surface.Count(DrawRecord::Kind::Clear), 1u);
  EXPECT_EQ(t.surface.passes, 1);

  // A code that is neither keeps the picture's colour.
  t.p.setup[PlotBackground] = 7;
  // Code 7 is neither 0 nor 1, so the erase keeps the white left by the previous redraw.
  RedrawPlot(t.p);
  EXPECT_EQ(t.surface.BackColor(), kWhite);
}

}  // namespace
}  // namespace qtx::random
