// What a redraw computes and draws: the reference peaks of the Test Profile
// view, the measured peaks of the response views from a capture, and the
// traces on the plot at the zooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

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
  EXPECT_LT(std::fabs(prog.p.analysis.reference.vel[1023]), 0.1 * prog.p.live.ReferenceVel);
}

TEST_F(ShockViewsTest, PlotOfNoSizeDrawsNothingButStillReadsThePeaks) {
  RecordingSurface empty{0, 0};
  prog.p.io.plot = &empty;
  RedrawPlot(prog.p);
  EXPECT_EQ(empty.Count(DrawRecord::Kind::Line), 0u);
  EXPECT_NEAR(prog.p.live.ReferenceAccel, 15, 0.01);
}

TEST_F(ShockViewsTest, ResponseViewShowsTheCaptureOnceThereIsOne) {
  ShowView(prog.p, names::kViewTest, false);
  ShowView(prog.p, names::kViewCh1, true);
  RedrawPlot(prog.p);
  EXPECT_TRUE(prog.surface.FindText(" CH#1 SHOCK RESPONSE "));
  EXPECT_EQ(Drawn(kRed), 0u);
  EXPECT_EQ(prog.p.live.MeasuredAccel, 0);

  HalfSineCapture(600);
  prog.p.run.InputLevelFraction = 0.15f;
  AnalyseCapture(prog.p);
  RedrawPlot(prog.p);
  // The four-sample average of a 600-count half-sine at 0.15 V full scale,
  // counted from the record's mean.
  EXPECT_NEAR(prog.p.live.MeasuredAccel, 0.15 * 4.8 * 600 / 10, 0.05 * 0.15 * 4.8 * 600 / 10);
  EXPECT_GT(prog.p.live.MeasuredVel, 0);
  EXPECT_EQ(Drawn(kRed), 1020u);

  prog.p.setup[Ch1Sensitivity] = 0;
  AnalyseCapture(prog.p);
  RedrawPlot(prog.p);
  EXPECT_EQ(prog.p.live.MeasuredAccel, 0);
  EXPECT_EQ(Drawn(kRed), 0u);
}

TEST_F(ShockViewsTest, DriveViewDrawsTheDriveInWhite) {
  ShowView(prog.p, names::kViewTest, false);
  ShowView(prog.p, names::kViewDrive, true);
  RedrawPlot(prog.p);
  EXPECT_EQ(Drawn(kWhite), 1023u);
}

TEST_F(ShockViewsTest, MetricAmplitudeIsTurnedIntoG) {
  prog.p.setup[Units] = 1;
  prog.p.setup[PulseAmplitude] = 147.1f;
  ApplyTestSetup(prog.p);
  EXPECT_NEAR(prog.p.run.ReferenceAmplitude, 15.0, 0.01);
}

// What the program measured of one pulse, as every reader shows it.
struct Readings {
  float accel, vel, disp, peakG, refAccel, refVel, refDisp;
  std::int16_t drive;
  std::string panelDisp, panelVel, panelAcc;
  bool operator==(const Readings&) const = default;
};

Readings ReadingsOf(CoreProgram& prog) {
  const ShockProgram& p = prog.p;
  return {p.live.MeasuredAccel, p.live.MeasuredVel, p.live.MeasuredDisp,   p.live.MeasuredPeakG,
          p.live.ReferenceAccel, p.live.ReferenceVel, p.live.ReferenceDisp, p.card.DriveLevelCode,
          prog.Caption(names::kLblDisp), prog.Caption(names::kLblVel), prog.Caption(names::kLblAccBottom)};
}

// One demo pulse, then every combination of views the menus allow redrawn
// in turn: the readings, the panel and the abort verdict stay the pulse's.
TEST_F(ShockViewsTest, OnePulseGivesOnePeakWhateverViewsAreTicked) {
  ShockProgram& p = prog.p;
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized);
  RunFullLevelPulse(p);
  ASSERT_EQ(p.run.AbortCode, 0);
  const Readings pulse = ReadingsOf(prog);
  EXPECT_NEAR(pulse.accel, 15, 1.5);

  const std::vector<std::vector<const char*>> shown = {
      {names::kViewTest}, {names::kViewCh1}, {names::kViewCh2}, {names::kViewDrive}, {names::kViewSrs},
      {names::kViewCh2, names::kViewDrive}, {names::kViewCh2, names::kViewSrs}, {names::kViewCh1, names::kViewCh2},
      {names::kViewAbort}, {}};
  for (const auto& views : shown) {
    for (const char* v : {names::kViewTest, names::kViewCh1, names::kViewCh2, names::kViewDrive, names::kViewSrs,
                          names::kViewAbort})
      ShowView(p, v, false);
    for (const char* v : views) ShowView(p, v, true);
    RedrawPlot(p);
    EXPECT_TRUE(ReadingsOf(prog) == pulse) << views.size() << (views.empty() ? "" : views[0]);
    CheckAbortLimits(p);
    EXPECT_EQ(p.run.AbortCode, 0) << (views.empty() ? "" : views[0]);
    EXPECT_TRUE(prog.dialogs.MessageTexts().empty());
  }
}

// A demo pulse's Ch#2 is a second sensor on the same table: its trace reads
// like Ch#1's, also with another sensitivity, and every element of both
// channels holds a sample.
TEST_F(ShockViewsTest, DemoPulseFillsCh2ToReadLikeCh1) {
  ShockProgram& p = prog.p;
  for (const float ch2Sensitivity : {10.0f, 25.0f}) {
    p.setup[Ch2Sensitivity] = ch2Sensitivity;
    EqualizeSystem(p);
    RunFullLevelPulse(p);
    const PulseTrace& ch1 = p.analysis.ch1;
    const PulseTrace& ch2 = p.analysis.ch2;
    EXPECT_NEAR(ch2.peakAccel, ch1.peakAccel, 0.03 * ch1.peakAccel) << ch2Sensitivity;
    EXPECT_NEAR(ch2.peakVel, ch1.peakVel, 0.03 * ch1.peakVel) << ch2Sensitivity;
    // The displacement integrates each record's noise about the one zero line twice.
    EXPECT_NEAR(ch2.peakDisp, ch1.peakDisp, 0.1 * ch1.peakDisp) << ch2Sensitivity;
    // Samples in step: Ch#2's peak lies where Ch#1's does.
    const auto at = [](const PulseTrace& t) {
      return std::max_element(t.accel.begin(), t.accel.end()) - t.accel.begin();
    };
    EXPECT_NEAR(at(ch2), at(ch1), 1);
    // Both records end on the table's rest, not on a drive code or nothing.
    const auto& io = p.signals.IoBuffer;
    EXPECT_NEAR(io[1024], 2048, 10);
    EXPECT_NEAR(io[1025], 2048, 30);
    EXPECT_NEAR(io[2048], 2048, 30);
  }
}

// The same capture in both channels, both converters at full gain, traces
// the same: Ch#2's four-sample means stand on the same samples as Ch#1's.
TEST_F(ShockViewsTest, Ch2IsTracedOnTheSameSamplesAsCh1) {
  HalfSineCapture(600);
  auto& b = prog.p.signals.IoBuffer;
  for (int k = 1; k <= 1024; ++k) b[static_cast<std::size_t>(1024 + k)] = b[static_cast<std::size_t>(k)];
  prog.p.run.InputLevelFraction = 1;
  prog.p.card.InputGainWord[2] = 4095;
  AnalyseCapture(prog.p);
  const PulseTrace& ch1 = prog.p.analysis.ch1;
  const PulseTrace& ch2 = prog.p.analysis.ch2;
  ASSERT_EQ(ch2.first, ch1.first);
  ASSERT_EQ(ch2.last, ch1.last);
  for (int k = ch1.first; k <= ch1.last; ++k) {
    ASSERT_EQ(ch2.accel[static_cast<std::size_t>(k)], ch1.accel[static_cast<std::size_t>(k)]) << k;
  }
}

}  // namespace
}  // namespace qtx::shock
