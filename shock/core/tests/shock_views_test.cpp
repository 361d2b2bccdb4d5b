// What a redraw computes and draws: the reference peaks of the Test Profile
// view, the measured peaks of the response views from a capture, and the
// traces on the plot at the zooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "shock/core/tests/shock_core_fixture.h"

namespace qtx::shock {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

class ShockViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  // Lines of one colour since the last redraw erased the plot.
  std::size_t Drawn(Rgb color) const {
    const auto since = prog.surface.SinceLastErase();
    return static_cast<std::size_t>(std::count_if(since.begin(), since.end(), [&](const DrawRecord& r) {
      return r.kind == DrawRecord::Kind::Line && r.color == color;
    }));
  }
  double TopOf(Rgb color) const {
    double top = 1e9;
    for (const DrawRecord& r : prog.surface.LinesIn(color)) top = std::min({top, r.y1, r.y2});
    return top;
  }
  // A half-sine capture of `peakCounts` at samples 205..255 around mid-scale.
  void HalfSineCapture(double peakCounts) {
    auto& b = prog.p.signals.IoBuffer;
    std::fill(b.begin(), b.end(), std::int16_t{2048});
    for (int k = 205; k <= 255; ++k) {
      b[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(2048 + std::lround(peakCounts * std::sin((k - 204.8) * M_PI / 51.2)));
    }
    prog.p.signals.ResponseZero = 2048;
  }
  CoreProgram prog;
};

TEST_F(ShockViewsTest, TestProfileDrawsThePulseAtItsAmplitudeWithItsIntegrals) {
  RedrawPlot(prog.p);
  EXPECT_NEAR(prog.p.live.ReferenceAccel, 15, 0.01);
  // 15 G at zoom 0.25 on a 6000-twip plot: 0.3 of the height above the middle.
  EXPECT_NEAR(TopOf(kRed), 3000 - 15 * 0.005 / 0.25 * 6000, 2);
  EXPECT_GT(Drawn(kYellow), 1000u);
  EXPECT_GT(Drawn(kMagenta), 1000u);
  // A pulse that returns to rest: compensation brings the velocity back near 0.
  EXPECT_LT(std::fabs(prog.p.live.TraceVel), 0.1 * prog.p.live.ReferenceVel);
}

TEST_F(ShockViewsTest, PlotOfNoSizeDrawsNothingButStillReadsThePeaks) {
  RecordingSurface empty{0, 0};
  prog.p.io.plot = &empty;
  RedrawPlot(prog.p);
  EXPECT_EQ(empty.Count(DrawRecord::Kind::Line), 0u);
  EXPECT_NEAR(prog.p.live.ReferenceAccel, 15, 0.01);
}

TEST_F(ShockViewsTest, ResponseViewWaitsForTheFirstEqualisationInAutomaticControl) {
  HalfSineCapture(600);
  prog.p.run.InputLevelFraction = 0.15f;
  prog.p.window.Check(names::kViewTest, false);
  prog.p.window.Check(names::kViewCh1, true);
  RedrawPlot(prog.p);
  EXPECT_EQ(prog.p.live.MeasuredAccel, 0);
  EXPECT_EQ(Drawn(kRed), 0u);

  prog.p.run.Equalized = 1;
  RedrawPlot(prog.p);
  // The four-sample average of a 600-count half-sine at 0.15 V full scale.
  EXPECT_NEAR(prog.p.live.MeasuredAccel, 0.15 * 4.8 * 600 / 10, 0.5);
  EXPECT_GT(prog.p.live.MeasuredVel, 0);
  EXPECT_GT(Drawn(kRed), 1000u);

  prog.p.setup[Ch1Sensitivity] = 0;
  RedrawPlot(prog.p);
  EXPECT_EQ(prog.p.live.MeasuredAccel, 0);
  EXPECT_TRUE(std::isfinite(prog.p.live.TraceAccel));
}

TEST_F(ShockViewsTest, DriveViewDrawsTheDriveInWhite) {
  prog.p.window.Check(names::kViewTest, false);
  prog.p.window.Check(names::kViewDrive, true);
  RedrawPlot(prog.p);
  EXPECT_EQ(Drawn(kWhite), 1023u);
}

TEST_F(ShockViewsTest, MetricAmplitudeIsTurnedIntoG) {
  prog.p.setup[Units] = 1;
  prog.p.setup[PulseAmplitude] = 147.1f;
  RedrawPlot(prog.p);
  EXPECT_NEAR(prog.p.run.ReferenceAmplitude, 15.0, 0.01);
}

}  // namespace
}  // namespace qtx::shock
