// The measured views of a running test: which curves are drawn, where they
// start, their floors and the waveform mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "random/core/plot_geometry.h"
#include "random/core/tests/random_plot_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

const Rgb kCh1 = PaletteColor(12);
const Rgb kCh2 = PaletteColor(13);
const Rgb kGreen = PaletteColor(10);  // average and drive

// Four blocks summed, 5 Hz display lines (10-2000 Hz range) and a display
// scale of exactly 1, so a channel whose every line sums to r reads
// 0.5 x 3r / 4 at each display line.
struct ViewsProgram : PlotProgram {
  ViewsProgram() {
    p.run.LoopCount = 4;
    for (int c = 2; c <= 4; ++c) ChannelLoopCount(p, c) = 4;
    p.signals.FreqScale = 4;
    p.signals.ReferenceSum = 1;
    p.live.ChannelAccel[1] = 1;
    p.signals.Ch1MeanMagnitude = 1.45f;
    p.live.ProfileRms = 1;
    p.signals.ReferenceSpectrum[1] = 1;
    FillResponse(1, 80.0f / 3);  // reads 10
  }
  void FillResponse(int channel, float r) {
    for (auto& v : p.signals.ResponseSum[static_cast<std::size_t>(channel)]) v = r;
  }
  double Y(double v) const {
    return TraceToY(PlotFrame{0, 0, 9000, 6000}, p.plot.YAxisScale, 1.0, v);
  }
  double X(double hz) const { return FrequencyToX(PlotFrame{0, 0, 9000, 6000}, p.plot.XAxisScale, hz); }
  // Only the measured curves (what follows grid and profile).
  std::vector<DrawRecord> CurveLines(Rgb color) const { return surface.LinesIn(color); }
};

TEST(RandomPlotViews, NoBlockSinceTheAveragesWereClearedShowsGridAndProfileOnly) {
  ViewsProgram t;
  t.p.run.LoopCount = 0;
  t.p.plot.WaveformShown[0] = true;
  t.p.plot.DriveShown = true;
  DrawSelectedViews(t.p);
  EXPECT_EQ(t.surface.CountLines(kCh1), 0u);
  EXPECT_EQ(t.surface.CountLines(kGreen), 0u);
  EXPECT_EQ(t.surface.CountLines(kWhite), 3u);
  EXPECT_GT(t.surface.CountLines(kGrid), 0u);
  EXPECT_EQ(t.surface.passes, 1);
}

struct StartCase {
  const char* what;
  float firstHz;
  float reference1;  // ReferenceSpectrum[1]: above 3.16 lifts the first line
  std::size_t segments;
  double firstEndHz;
  double firstValue;
};

TEST(RandomPlotViews, ResponseCurveStartsAtTheFirstProfileFrequencyAndLiftsOnlyTheSecondLine) {
  const StartCase cases[] = {
      {"10 Hz starts at line 2", 10, 1, 398, 10, 10},
      {"lifted first line", 10, 4, 398, 10, 14},
      {"20 Hz starts at line 4, no lift", 20, 4, 396, 20, 10},
      {"between lines", 12, 1, 397, 12, 10},
      {"the top display line", 1995, 1, 1, 1995, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewsProgram t;
    t.p.setup.Profile[1].Frequency = c.firstHz;
    if (c.firstHz > 100) t.p.setup.Profile[2].Frequency = 2000;
    t.p.signals.ReferenceSpectrum[1] = c.reference1;
    DrawSelectedViews(t.p);
    const auto lines = t.CurveLines(kCh1);
    ASSERT_EQ(lines.size(), c.segments);
    // The pen starts on the bottom edge under the first frequency.
    EXPECT_NEAR(lines[0].x1, t.X(c.firstHz), 1e-6);
    EXPECT_DOUBLE_EQ(lines[0].y1, 6000);
    EXPECT_NEAR(lines[0].x2, t.X(c.firstEndHz), 1e-6);
    EXPECT_NEAR(lines[0].y2, t.Y(c.firstValue), 1e-3);
    EXPECT_NEAR(lines.back().y2, t.Y(10), 1e-3);
    EXPECT_EQ(t.surface.passes, 1);
  }
}

TEST(RandomPlotViews, AFirstFrequencyWithoutADisplayLineSkipsTheSpectralCurvesOnly) {
  for (float firstHz : {1996.0f, 1.0e9f, -10.0f, std::nanf("")}) {
    SCOPED_TRACE(firstHz);
    ViewsProgram t;
    t.p.setup.Profile[1].Frequency = firstHz;
    t.p.plot.DriveShown = true;
    t.p.setup[TransferChannel] = 1;
    t.p.setup[PlotBackground] = 1;
    t.p.plot.WaveformShown[1] = true;
    DrawSelectedViews(t.p);
    EXPECT_EQ(t.surface.CountLines(kCh1), 0u);
    EXPECT_EQ(t.surface.CountLines(kGreen), 0u);
    EXPECT_EQ(t.surface.CountLines(kWhite), 0u);
    EXPECT_EQ(t.surface.CountLines(kCh2), 200u);  // samples 2 to 201 reach the picture
    for (const auto& r : t.surface.Lines()) EXPECT_TRUE(Finite(r));
  }
}

struct FloorCase {
  const char* what;
  float driveLine;
  float yZoom;
  double height;
  double expected;  // the value every line is drawn at
};

TEST(RandomPlotViews, DriveSpectrumIsHeldBetweenItsFloorAndThePlotHeight) {
  const FloorCase cases[] = {
      {"no drive: floor 0.1, on the bottom edge at YZoom -1", 0, -1, 6000, 0.1},
      {"huge drive: the plot height as a value", 1e9f, 4, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewsProgram t;
    t.surface.SetScaleSize(9000, c.height);
    t.p.setup[YZoom] = c.yZoom;
    t.p.setup[Ch1View] = 1;
    t.p.plot.DriveShown = true;
    t.p.signals.DriveSpectrum.fill(c.driveLine);
    DrawSelectedViews(t.p);
    const auto lines = t.CurveLines(kGreen);
    ASSERT_EQ(lines.size(), 398u);
    const double y = TraceToY(PlotFrame{0, 0, 9000, c.height}, t.p.plot.YAxisScale, *TraceFactor(c.yZoom),
                              c.expected);
    for (const auto& r : lines) EXPECT_NEAR(r.y2, y, 1e-3);
  }
  // At YZoom 3 the floor lies below the bottom edge: after the drop from the
  // starting point the curve draws nothing.
  ViewsProgram below;
  below.p.setup[Ch1View] = 1;
  below.p.plot.DriveShown = true;
  DrawSelectedViews(below.p);
  ASSERT_EQ(below.CurveLines(kGreen).size(), 1u);
  EXPECT_NEAR(below.CurveLines(kGreen)[0].y2, below.Y(0.1), 1e-3);

  // An odd line sums its two neighbouring analysis lines, an even line 0.67
  // of the three around it, both tilted by 1 / (1 + 0.01 k).
  ViewsProgram t;
  t.p.setup[Ch1View] = 1;
  t.p.plot.DriveShown = true;
  t.p.signals.DriveSpectrum.fill(50);
  DrawSelectedViews(t.p);
  const auto lines = t.CurveLines(kGreen);
  EXPECT_NEAR(lines[1].y2, t.Y(100 / 1.03), 1e-3);          // k = 3
  EXPECT_NEAR(lines[2].y2, t.Y(0.67 * 150 / 1.04), 1e-3);   // k = 4
}

TEST(RandomPlotViews, TransferFunctionDividesByTheDriveFlooredAtOneHundredth) {
  ViewsProgram t;
  t.p.setup[PlotBackground] = 1;  // the transfer curve is white
  t.p.setup[Ch1View] = 1;
  t.p.setup[TransferChannel] = 2;
  t.FillResponse(2, 0.01f);
  DrawSelectedViews(t.p);
  const auto lines = t.CurveLines(kWhite);
  ASSERT_EQ(lines.size(), 398u);
  // 10 x scale x 3 x 0.01 / (LoopCount 4 x 0.01)
  for (const auto& r : lines) EXPECT_NEAR(r.y2, t.Y(7.5), 1e-2);

  for (float channel : {5.0f, 2.5f, -1.0f}) {
    ViewsProgram u;
    u.p.setup[PlotBackground] = 1;
    u.p.setup[TransferChannel] = channel;
    DrawSelectedViews(u.p);
    EXPECT_EQ(u.surface.CountLines(kWhite), 0u) << channel;
  }
}

TEST(RandomPlotViews, WaveformsMapRawCodesAcrossTheFirstTwoHundredSamples) {
  ViewsProgram t;
  t.p.setup[Ch1View] = 1;
  t.p.plot.WaveformShown[0] = true;
  t.p.signals.AcquisitionBuffer.fill(2048);
  t.p.signals.AcquisitionBuffer[200] = 4000;
  DrawSelectedViews(t.p);
  const auto lines = t.CurveLines(kCh1);
  // Samples past 201 lie wholly beyond the right edge and draw nothing.
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 3000);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.01 * 9000);
  EXPECT_NEAR(lines[0].y2, 0.512 * 6000, 1e-9);
  EXPECT_NEAR(lines[198].x2, 9000, 1e-9);  // sample 200 on the right edge
  EXPECT_NEAR(lines[198].y2, 6000, 1e-9);  // 4000 codes: the bottom
  EXPECT_NEAR(lines.back().x2, 0.005 * 201 * 9000, 1e-9);
}

TEST(RandomPlotViews, AverageFollowsTheCheckedChannelsAndRebuildsTheMask) {
  ViewsProgram t;
  t.p.setup[Ch1View] = 1;
  t.FillResponse(3, 160.0f / 3);  // reads 20
  t.p.setup[AverageMask] = 5;  // Ch#1 and Ch#3
  DrawSelectedViews(t.p);
  auto lines = t.CurveLines(kGreen);
  ASSERT_EQ(lines.size(), 398u);
  EXPECT_NEAR(lines.back().y2, t.Y(15), 1e-3);
  EXPECT_EQ(t.p.setup[AverageMask], 5);

  // A mask with no channel's bit: one flat pass, then none.
  ViewsProgram u;
  u.p.setup[AverageMask] = 16;
  DrawSelectedViews(u.p);
  lines = u.CurveLines(kGreen);
  ASSERT_EQ(lines.size(), 398u);
  for (const auto& r : lines) EXPECT_DOUBLE_EQ(r.y2, 6000);
  EXPECT_EQ(u.p.setup[AverageMask], 0);
  u.surface.ClearRecords();
  DrawSelectedViews(u.p);
  EXPECT_EQ(u.surface.CountLines(kGreen), 0u);
}

TEST(RandomPlotViews, AChannelOneThatNeverLeftMidScaleKeepsTheLastDisplayScale) {
  ViewsProgram t;
  t.p.plot.SpectrumDisplayScale = 2;
  t.p.signals.Ch1MeanMagnitude = 0;
  DrawSelectedViews(t.p);
  EXPECT_EQ(t.p.plot.SpectrumDisplayScale, 2);
  const auto lines = t.CurveLines(kCh1);
  ASSERT_EQ(lines.size(), 398u);
  EXPECT_NEAR(lines.back().y2, t.Y(20), 1e-3);

  t.p.signals.Ch1MeanMagnitude = 1.45f;
  DrawSelectedViews(t.p);
  EXPECT_FLOAT_EQ(t.p.plot.SpectrumDisplayScale, 1);
}

}  // namespace
}  // namespace qtx::random
