// The views on a recording surface: a synthetic half-sine capture read back
// as known peaks with velocity and displacement integrated from it, the
// abort envelope, the drive, the spectrum bars, the order of several views
// and which trace items they consult.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "shock/core/live_plot.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

constexpr double kH = 6000;

class ShockPlotViews : public ::testing::Test {
 protected:
  void SetUp() override {
    prog.Start();
    prog.surface.ClearRecords();
  }
  void Show(std::initializer_list<const char*> views) {
    for (const char* v : {names::kViewTest, names::kViewCh1, names::kViewCh2, names::kViewDrive, names::kViewSrs,
                          names::kViewAbort})
      ShowView(p, v, false);
    for (const char* v : views) ShowView(p, v, true);
  }
  std::vector<DrawRecord> Lines(Rgb color) { return prog.surface.LinesIn(color); }
  CoreProgram prog;
  ShockProgram& p = prog.p;
};

TEST_F(ShockPlotViews, HalfSineCaptureGivesItsPeakAndItsIntegrals) {
  // A 600-count half-sine over the pulse's place, samples 4T to 5T (T = 51.2
  // samples at 5.12 kHz), the rest at the zero level.
  auto& io = p.signals.IoBuffer;
  std::fill(io.begin(), io.end(), std::int16_t{2048});
  double counts = 0, moment = 0;
  for (int k = 205; k <= 255; ++k) {
    const long c = std::lround(600 * std::sin((k - 204.8) * M_PI / 51.2));
    io[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(2048 + c);
    counts += c;
    moment += k * c;
  }
  const PulseTrace ch1 = TraceCapture(io, 1, CaptureScale{2048, 0.15f, 10, 4, 51.2f});
  p.analysis.ch1 = ch1;
  Show({names::kViewCh1});
  DrawSelectedViews(p);

  // G per count of a four-sample sum: 1.2 x 0.15 / 10 mV/g.
  const double gPerCount = 1.2 * 0.15 / 10;
  EXPECT_NEAR(ch1.peakAccel, 4 * gPerCount * 600, 0.02 * 4 * gPerCount * 600);
  // Every sample enters four sums, so the velocity after the pulse is the
  // whole area: 0.08 in/s per G and sample at 5.12 kHz.
  const double velocity = 0.08 * 4 * gPerCount * counts;
  EXPECT_NEAR(ch1.peakVel, velocity, 1e-3 * velocity);
  // The displacement grows at that velocity from the pulse's centroid (half a
  // sample later in the moving sums) until the decay after 9.1 T (sample 465).
  const double centroid = moment / counts + 0.5;
  const double displacement = 0.153 * velocity * (466 - centroid);
  EXPECT_NEAR(ch1.peakDisp, displacement, 0.01 * displacement);

  // Samples 3 to 1022, each a segment of every shown trace.
  EXPECT_EQ(Lines(kRed).size(), 1020u);
  EXPECT_EQ(Lines(kYellow).size(), 1020u);
  EXPECT_EQ(Lines(kMagenta).size(), 1020u);
  const auto red = Lines(kRed);
  const double top = std::min_element(red.begin(), red.end(), [](auto& a, auto& b) { return a.y2 < b.y2; })->y2;
  EXPECT_NEAR(top, (0.5 - ch1.peakAccel * 0.005 / 0.25) * kH, 1);
}

TEST_F(ShockPlotViews, TraceItemsChooseWhatIsDrawnNotWhatIsMeasured) {
  struct Case {
    const char* view;
    bool acc, vel, disp;
    std::size_t red, yellow, magenta;
  };
  AnalyseCapture(p);
  const Case cases[] = {
      {names::kViewTest, true, true, true, 1023, 1023, 1023},
      {names::kViewTest, false, false, true, 0, 0, 1023},
      // A response is drawn in acceleration whatever its item says.
      {names::kViewCh1, false, false, false, 1020, 0, 0},
      {names::kViewCh2, false, true, false, 1020, 1020, 0},
  };
  for (const Case& c : cases) {
    Show({c.view});
    p.setup[ShowAcceleration] = c.acc ? 2 : 1;
    p.setup[ShowVelocity] = c.vel ? 2 : 1;
    p.setup[ShowDisplacement] = c.disp ? 2 : 1;
    prog.surface.ClearRecords();
    DrawSelectedViews(p);
    EXPECT_EQ(Lines(kRed).size(), c.red) << c.view << c.acc;
    EXPECT_EQ(Lines(kYellow).size(), c.yellow) << c.view << c.acc;
    EXPECT_EQ(Lines(kMagenta).size(), c.magenta) << c.view << c.acc;
  }
  Show({names::kViewTest});
  DrawSelectedViews(p);
  const float shownVel = p.live.ReferenceVel;
  p.setup[ShowVelocity] = 1;
  DrawSelectedViews(p);
  EXPECT_EQ(p.live.ReferenceVel, shownVel);
  EXPECT_NEAR(p.live.ReferenceAccel, 15, 0.01);
}

// The same pulse integrates to the same velocity and displacement at every
// sampling rate: each step is divided by the sampling factor.
TEST_F(ShockPlotViews, ReferenceIntegralsDoNotDependOnTheSamplingRate) {
  ApplyTestSetup(p);
  const float vel = p.live.ReferenceVel, disp = p.live.ReferenceDisp;
  EXPECT_NEAR(vel, 19.6, 0.3);
  for (const float rate : {1.0f, 2.0f, 4.0f}) {
    p.setup[SampleRate] = rate;
    ApplyTestSetup(p);
    EXPECT_NEAR(p.live.ReferenceVel, vel, 0.02 * vel) << rate;
    EXPECT_NEAR(p.live.ReferenceDisp, disp, 0.03 * disp) << rate;
  }
}

// The Test Profile is drawn upwards whatever the polarity, and its integrals
// run on to the record's end (only a response decays after 9.1 widths).
TEST_F(ShockPlotViews, TestProfileIsDrawnUpwardsAndIntegratedToTheEnd) {
  p.setup[PulsePolarity] = 2;
  p.setup[PulseShape] = kCustomShape;
  p.signals.CustomWaveshape.fill(0);
  for (int k = 0; k < 1024; ++k) p.signals.CustomWaveshape[static_cast<std::size_t>(k)] = 0.1;
  ApplyTestSetup(p);
  const PulseTrace& ref = p.analysis.reference;
  // 1.5 G on every sample at 5.12 kHz: 0.12 in/s more each sample.
  EXPECT_NEAR(ref.vel[1023], 1023 * 0.12, 0.1);
  EXPECT_EQ(p.live.ReferenceVel, ref.vel[1023]);
  Show({names::kViewTest});
  p.setup[ShowAcceleration] = 2;
  prog.surface.ClearRecords();
  DrawSelectedViews(p);
  const auto red = Lines(kRed);
  ASSERT_EQ(red.size(), 1023u);
  EXPECT_NEAR(red[500].y2, (0.5 - 1.5 * 0.005 / 0.25) * kH, 1e-3);
}

// Metric units draw velocity and displacement against the metric axis
// numbers: 1000 at the top edge is 1000 cm/s and 100 mm (in tenths).
TEST_F(ShockPlotViews, MetricScalesOfTheIntegrals) {
  p.setup[Units] = 1;
  PulseTrace t;
  t.first = t.last = 5;
  t.vel[5] = 100;   // in/s: 254 cm/s
  t.disp[5] = 500;  // mils: 12.7 mm
  p.analysis.reference = t;
  Show({names::kViewTest});
  p.setup[ShowVelocity] = 2;
  p.setup[ShowDisplacement] = 2;
  DrawSelectedViews(p);
  ASSERT_EQ(Lines(kYellow).size(), 1u);
  ASSERT_EQ(Lines(kMagenta).size(), 1u);
  EXPECT_NEAR(Lines(kYellow)[0].y2, (0.5 - 254.0 / 1000 * 0.5 / 0.25) * kH, 1e-3);
  EXPECT_NEAR(Lines(kMagenta)[0].y2, (0.5 - 127.0 / 1000 * 0.5 / 0.25) * kH, 1e-3);
}

TEST_F(ShockPlotViews, AbortEnvelopeStandsOverTheMainPulseOnThePolaritysSide) {
  for (const float polarity : {1.0f, 2.0f}) {
    p.setup[PulsePolarity] = polarity;
    Show({names::kViewAbort});
    prog.surface.ClearRecords();
    DrawSelectedViews(p);
    const auto white = Lines(kWhite);
    // Samples 205 to 256 (4T to 5T), an upper and a lower limit each.
    ASSERT_EQ(white.size(), 2u * 52u) << polarity;
    for (const DrawRecord& l : white) {
      if (polarity == 1) EXPECT_LE(l.y2, kH / 2 + 1e-9);
      else EXPECT_GE(l.y2, kH / 2 - 1e-9);
    }
    // 6 dB: the outer limit about twice as far from the zero line as the inner, squared.
    const DrawRecord& outer = white[2 * 26];
    const DrawRecord& inner = white[2 * 26 + 1];
    EXPECT_NEAR((outer.y2 - kH / 2) / (inner.y2 - kH / 2), std::exp(2 * 0.115 * 6), 1e-6);
  }
}

// The spectrum's axis is in hertz: no time envelope across its bars, also
// beside a response it may share the plot with.
TEST_F(ShockPlotViews, AbortEnvelopeStaysOffTheSpectrum) {
  for (const auto& views : {std::vector<const char*>{names::kViewSrs, names::kViewAbort},
                            std::vector<const char*>{names::kViewCh2, names::kViewSrs, names::kViewAbort}}) {
    Show({});
    for (const char* v : views) ShowView(p, v, true);
    prog.surface.ClearRecords();
    DrawSelectedViews(p);
    EXPECT_TRUE(Lines(kWhite).empty()) << views.size();
    EXPECT_FALSE(Lines(kRed).empty()) << "the bars are drawn";
  }
  Show({names::kViewCh2, names::kViewAbort});
  DrawSelectedViews(p);
  EXPECT_EQ(Lines(kWhite).size(), 2u * 52u) << "beside a time view it stays";
}

TEST_F(ShockPlotViews, DriveAtMidCodeLiesOnTheZeroLineInWhite) {
  p.signals.DriveWaveform.fill(kDriveMidCode);
  p.signals.DriveWaveform[500] = kDriveMidCode - 28;
  Show({names::kViewDrive});
  DrawSelectedViews(p);
  const auto white = Lines(kWhite);
  ASSERT_EQ(white.size(), 1023u);
  EXPECT_DOUBLE_EQ(white[0].y2, kH / 2);
  // 28 codes below the middle of a 15 G pulse: 28 x 0.004 x 15 G below the
  // zero line (a positive pulse's drive is stored upside down).
  EXPECT_NEAR(white[499].y2, (0.5 + 28 * 0.004 * 15 * 0.005 / 0.25) * kH, 1e-3);
  EXPECT_EQ(prog.surface.FindText(" DRIVE WAVEFORM ")->color, kWhite);
}

TEST_F(ShockPlotViews, SpectrumOfAFlatRecordFillsItsFirstTwoBars) {
  p.signals.IoBuffer.fill(2048);
  AnalyseCapture(p);
  Show({names::kViewSrs});
  DrawSelectedViews(p);
  // Transformed once with the capture; the view only reads it.
  EXPECT_EQ(prog.card.Count("TBFFTDLL"), 1u);
  EXPECT_NEAR(p.signals.FftReal[1], 1024 * 2.048, 1e-2);
  const auto bars = Lines(kRed);
  ASSERT_EQ(bars.size(), 400u);
  EXPECT_DOUBLE_EQ(bars[0].y2, 0);  // clipped to 100 %
  EXPECT_DOUBLE_EQ(bars[1].y2, 0);  // its own nothing plus the first bar
  EXPECT_NEAR(bars[2].y2, kH, 1e-6);
}

// Bar k stands at its bin's frequency, (k - 1) x 1.25 Hz x the sample rate
// factor, on an axis whose numbers span the 400 bins, whatever the time zoom.
TEST_F(ShockPlotViews, SpectrumBarsStandAtTheirBinsFrequenciesOnTheAxis) {
  Show({names::kViewSrs});
  for (const float factor : {1.0f, 2.0f, 4.0f, 8.0f}) {
    for (const float zoom : {0.1f, 1.0f, 8.0f}) {
      p.run.SampleRateFactor = factor;
      p.run.TimeZoom = zoom;
      prog.surface.ClearRecords();
      RedrawPlot(p);
      const auto bars = Lines(kRed);
      ASSERT_EQ(bars.size(), 400u) << factor;
      const double fullScaleHz = 5 * std::stod(prog.Caption(names::kLblX[0]));
      EXPECT_EQ(std::stod(prog.Caption(names::kLblX[4])), fullScaleHz) << factor;
      for (const int k : {1, 2, 101, 400}) {
        const double hz = (k - 1) * 1.25 * factor;
        EXPECT_NEAR(bars[static_cast<std::size_t>(k - 1)].x1 / 9000, hz / fullScaleHz, 1e-9) << factor << " " << k;
      }
    }
  }
  EXPECT_EQ(prog.Caption(names::kLblX[4]), " 4000");  // 10.24 kHz
}

// Each bar is the square root of its index times the power of its line,
// over the amplitude zoom (0.25), plus its predecessor's value.
TEST_F(ShockPlotViews, SpectrumBarsWeighTheirLineByItsIndex) {
  p.signals.FftReal.fill(0);
  p.signals.FftImag.fill(0);
  p.signals.FftReal[4] = 3;
  p.signals.FftImag[4] = 4;  // sqrt(4 x 25 / 0.25) = 20
  p.signals.FftReal[9] = 1;  // sqrt(9 x 1 / 0.25) = 6
  Show({names::kViewSrs});
  DrawSelectedViews(p);
  const auto bars = Lines(kRed);
  ASSERT_GE(bars.size(), 10u);
  const double percent[] = {0, 0, 0, 20, 20, 0, 0, 0, 6, 6};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(bars[i].y2, kH * (1 - 0.01 * percent[i]), 1e-6) << i + 1;
}

TEST_F(ShockPlotViews, ViewsDrawInTheirFixedOrder) {
  Show({names::kViewDrive, names::kViewCh2});
  DrawSelectedViews(p);
  const auto texts = prog.surface.Texts();
  const auto ch2 = std::find(texts.begin(), texts.end(), " CH#2 SHOCK RESPONSE ");
  const auto drive = std::find(texts.begin(), texts.end(), " DRIVE WAVEFORM ");
  ASSERT_NE(ch2, texts.end());
  ASSERT_NE(drive, texts.end());
  EXPECT_LT(ch2, drive);
}

TEST_F(ShockPlotViews, NoSensitivityOrNoPictureDrawsNoTraceAndNeverDividesByZero) {
  p.setup[Ch2Sensitivity] = 0;
  AnalyseCapture(p);
  Show({names::kViewCh2});
  DrawSelectedViews(p);
  EXPECT_EQ(Lines(kRed).size(), 0u);
  EXPECT_TRUE(p.analysis.ch2.Empty());
  EXPECT_TRUE(prog.surface.FindText(" CH#2 SHOCK RESPONSE "));

  // A minimised window: the profile's peaks are still found, nothing drawn.
  RecordingSurface none{0, 0};
  p.io.plot = &none;
  Show({names::kViewTest, names::kViewAbort});
  DrawSelectedViews(p);
  EXPECT_EQ(none.records.size(), 0u);
  EXPECT_NEAR(p.live.ReferenceAccel, 15, 0.01);
}

}  // namespace
}  // namespace qtx::shock
