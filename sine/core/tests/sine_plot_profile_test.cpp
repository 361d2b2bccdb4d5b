// The profile curve and its abort band on the live plot, and the redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sine/core/plot_geometry.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kYellow{255, 255, 0};

class SineProfileCurve : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Start();
    c.surface.ClearRecords();
  }
  // The curve's points: the white dots on it, in order.
  std::vector<DrawRecord> CurvePoints() const {
    return c.surface.Filter([](const DrawRecord& d) { return d.kind == DrawRecord::Kind::Point && d.color == kWhite; });
  }
  double YOf(double g) const { return (1 - 0.1315 * std::log(10 * g)) * 6000; }
  double XOf(double hz) const { return 0.1086 * std::log(hz) * 9000; }

  CoreProgram c;
  SineSetup& s = c.p.setup;
};

struct UnitsCase {
  float units;
  double at10Hz, at30Hz, at100Hz, at1kHz;  // G peak on the curve
};

TEST_F(SineProfileCurve, DefaultProfileLiesOnItsSegmentsInEitherUnits) {
  // D 500 mils at 5 Hz, A 10 G from 20 Hz, D 100 mils from 44.3 Hz, A 100 G
  // from 144 Hz; metric divides by 496 and 9.807 instead.
  const UnitsCase cases[] = {
      {0, 500 * 100 / 19560.0, 10, 100 * 1e4 / 19560.0, 100},
      {1, 500 * 100 / 496.0, 10 / 9.807, 100 * 1e4 / 496.0, 100 / 9.807},
  };
  for (const UnitsCase& u : cases) {
    SCOPED_TRACE(u.units);
    s[Units] = u.units;
    c.surface.ClearRecords();
    DrawPlotGrid(c.p);
    DrawProfile(c.p);
    const auto points = CurvePoints();
    // From 5 Hz by 1.021 up to 5000 Hz: 332 points inside the limits.
    ASSERT_EQ(points.size(), 332u);
    const auto near = [&](double hz) {
      return *std::min_element(points.begin(), points.end(), [&](const DrawRecord& a, const DrawRecord& b) {
        return std::fabs(a.x1 - XOf(hz)) < std::fabs(b.x1 - XOf(hz));
      });
    };
    for (const auto& [hz, g] : {std::pair{10.0, u.at10Hz}, {30.0, u.at30Hz}, {100.0, u.at100Hz}, {1000.0, u.at1kHz}}) {
      const DrawRecord p = near(hz);
      const double f = std::exp(p.x1 / (9000 * 0.1086));
      const double level = hz == 10 || hz == 100 ? g * (f / hz) * (f / hz) : g;
      EXPECT_NEAR(p.y1, YOf(level), 0.5) << hz;
    }
    EXPECT_LE(std::exp(points.back().x1 / (9000 * 0.1086)), 5000.5);
    EXPECT_TRUE(c.surface.LinesIn(kYellow).empty());
  }
}

TEST_F(SineProfileCurve, TheFirstSegmentRisesFromTheBottomEdgeAtTheLowerLimit) {
  DrawProfile(c.p);
  const auto white = c.surface.LinesIn(kWhite);
  ASSERT_FALSE(white.empty());
  EXPECT_NEAR(white[0].x1, XOf(5), 1e-3);
  EXPECT_EQ(white[0].y1, 6000);
  EXPECT_EQ(c.surface.passes, 1);
}

TEST_F(SineProfileCurve, AbortBandDotsLieAbortDbAwayAndStopAtTheEdges) {
  c.p.signals.AbortBandsShown = true;
  s.Profile[2].AbortDb = 6;
  for (const float zoom : {3.0f, 0.0f}) {
    SCOPED_TRACE(zoom);
    s[YZoom] = zoom;
    c.surface.ClearRecords();
    DrawPlotGrid(c.p);
    DrawProfile(c.p);
    const auto dots = c.surface.Filter(
        [](const DrawRecord& d) { return d.kind == DrawRecord::Kind::Point && d.color == kYellow; });
    ASSERT_EQ(dots.size(), 2 * CurvePoints().size());
    // A point on the 10 G segment of row 2 (20 Hz to 44.3 Hz): 20 dB is one
    // decade of the level axis, so 6 dB is 0.3 of one.
    const auto curve = CurvePoints();
    const auto onRow2 = std::find_if(curve.begin(), curve.end(), [&](const DrawRecord& d) { return d.x1 > XOf(25); });
    const std::size_t i = static_cast<std::size_t>(onRow2 - curve.begin());
    const double band = 0.3 * 6000 * 0.1315 * std::log(10.0);
    // 10 G lies a decade higher above the bottom edge of the 0.01 G scale.
    EXPECT_NEAR(onRow2->y1, 6000 * (1 - 0.1315 * std::log((zoom == 0 ? 100 : 10) * 10.0)), 0.5);
    EXPECT_NEAR(dots[2 * i].y1 - onRow2->y1, band, band * 0.005);
    EXPECT_NEAR(onRow2->y1 - dots[2 * i + 1].y1, band, band * 0.005);
    for (std::size_t d = 0; d < dots.size(); d += 2) {
      EXPECT_LE(dots[d].y1, 6000) << "the lower end stops at the bottom edge";
      EXPECT_GE(dots[d + 1].y1, 0) << "the upper end stops at the top edge";
    }
  }
}

// On white the curve is black and the pale yellow band dark yellow, so that
// both show; the dots on the curve stay white.
TEST_F(SineProfileCurve, OnWhiteTheCurveIsBlackAndTheBandDarkYellow) {
  const Rgb kDarkYellow{128, 128, 0};
  const auto dotsIn = [&](Rgb color) {
    return c.surface.Filter([color](const DrawRecord& d) { return d.kind == DrawRecord::Kind::Point && d.color == color; });
  };
  c.p.signals.AbortBandsShown = true;
  s[PlotBackground] = 1;
  RedrawPlot(c.p);
  EXPECT_EQ(c.surface.BackColor(), kWhite);
  EXPECT_FALSE(c.surface.LinesIn(kBlack).empty());
  EXPECT_TRUE(c.surface.LinesIn(kWhite).empty());
  EXPECT_FALSE(CurvePoints().empty());
  EXPECT_EQ(dotsIn(kDarkYellow).size(), 2 * CurvePoints().size());
  EXPECT_TRUE(dotsIn(kYellow).empty());

  // Back on black the band is yellow again.
  s[PlotBackground] = 0;
  c.surface.ClearRecords();
  RedrawPlot(c.p);
  EXPECT_EQ(dotsIn(kYellow).size(), 2 * CurvePoints().size());
  EXPECT_TRUE(dotsIn(kDarkYellow).empty());
}

TEST_F(SineProfileCurve, LevelsAndFrequenciesTheLogAxisCannotTakeAreLeftOut) {
  s.Profile[2].Level = 0;    // 20 to 44.3 Hz
  s.Profile[4].Level = -100; // 144 Hz up
  DrawProfile(c.p);
  for (const DrawRecord& d : c.surface.records) {
    EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2) && std::isfinite(d.y2));
  }
  const auto points = CurvePoints();
  EXPECT_FALSE(points.empty());
  for (const DrawRecord& d : points) {
    const bool onRow2 = d.x1 >= XOf(20) - 1e-3 && d.x1 < XOf(44.3) - 1e-3;
    EXPECT_FALSE(onRow2 || d.x1 >= XOf(144) - 1e-3) << d.x1;
  }
  // The curve leaves a gap, as the printed page does: no line bridges it,
  // and the next one starts from the first point after it.
  const auto white = c.surface.LinesIn(kWhite);
  const auto after = std::find_if(white.begin(), white.end(), [&](const DrawRecord& d) { return d.x2 > XOf(44.3); });
  ASSERT_NE(after, white.end());
  EXPECT_GE(after->x1, XOf(44.3) - 1e-3);
  for (const DrawRecord& d : white) EXPECT_FALSE(d.x1 < XOf(20) && d.x2 > XOf(20)) << d.x1;

  for (const float lower : {0.0f, -5.0f}) {
    s[LowerFreqLimit] = lower;
    c.surface.ClearRecords();
    DrawProfile(c.p);
    EXPECT_EQ(c.surface.Count(DrawRecord::Kind::Line) + c.surface.Count(DrawRecord::Kind::Point), 0u);
  }
}

TEST_F(SineProfileCurve, OutsideTheProfileRowsTheCurveRunsAtATenthOfAG) {
  s[LowerFreqLimit] = 2;
  DrawProfile(c.p);
  const auto points = CurvePoints();
  ASSERT_FALSE(points.empty());
  EXPECT_NEAR(points.front().y1, 6000, 1e-3) << "below 5 Hz row 32 holds no mode";
}

TEST(SineProfileSegments, SearchFindsTheRowWhoseSegmentHoldsTheFrequency) {
  ProfileTable t;
  const float hz[] = {5, 20, 44.3f, 144, 5000};
  for (int i = 1; i <= 5; ++i) t[i].Frequency = hz[i - 1];
  const std::pair<float, int> cases[] = {{5, 1}, {19.9f, 1}, {20, 2}, {143, 3}, {4999, 4}, {5000, 32}, {2, 32}};
  for (const auto& [f, row] : cases) EXPECT_EQ(ProfileSegmentRow(t, f), row) << f;
}

TEST_F(SineProfileCurve, RedrawErasesTheTracesThenDrawsGridAndProfileInOnePass) {
  RedrawPlot(c.p);
  const auto kinds = c.surface.records;
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front().kind, DrawRecord::Kind::Clear);
  EXPECT_EQ(kinds[1].color, (Rgb{0, 128, 128}));
  EXPECT_EQ(kinds.back().color, kWhite);
  EXPECT_EQ(c.surface.passes, 1);
}

}  // namespace
}  // namespace qtx::sine
