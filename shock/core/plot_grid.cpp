// The frame of the time-axis plot: grid and ticks, the axis numbers in the
// labels around the plot, the legends and the view titles printed on it.
#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/window_names.h"
#include "shared/core/numbers.h"
#include "shared/plot/log_axes.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {


constexpr int kGridColor = 3;
constexpr int kTitleOnBlack = 15;
constexpr int kTitleOnWhite = 0;
// Traces and legends: acceleration, velocity, displacement.
constexpr int kLegendColors[] = {12, 14, 13};

constexpr float kXSteps[] = {20, 40, 60, 80, 100};

// 1024 samples at 1280 Hz x SampleRateFactor: bins 1.25 Hz x the factor apart.
constexpr double kBinHzAtFactorOne = 1280.0 / 1024.0;

// lblY0 to lblY8 as multiples of AmplitudeZoom.
constexpr float kSpectrumY[] = {200, 180, 160, 140, 120, 100, 80, 60, 40};
constexpr float kEnglishY[] = {100, 80, 60, 40, 20, 0, -20, -40, -60};
constexpr float kMetricY[] = {1000, 800, 600, 400, 200, 0, -200, -400, -600};

constexpr const char* kEnglishLegends[] = {"ACCELERATION- G-Peak", "VELOCITY- IPS-Peak",
                                           "DISPLACEMENT- MILSp-p (X10)"};
constexpr const char* kMetricLegends[] = {"ACCELERATION- M/Sec.^2", "VELOCITY- CM/Sec.",
                                          "DISPLACEMENT- MM-pk (X10)"};
// The spectrum view blanks the legends rather than leaving the time view's.
constexpr int kSpectrumLegendBlanks[] = {1, 23, 26};

// Legend lines and the title start a little right of the y-axis ticks.
constexpr double kLegendX = 0.11;
constexpr double kLegendY[] = {0.05, 0.10, 0.15};

bool SpectrumShown(const ShockProgram& p) { return p.run.Views.Spectrum; }

// A minimised window leaves a picture of no size, with nothing to draw on.
bool HasSize(const ShockProgram& p) { return p.signals.PlotWidth > 0 && p.signals.PlotHeight > 0; }

}  // namespace

void ReadPlotSize(ShockProgram& p) {
  if (p.io.plot == nullptr) return;
  p.signals.PlotWidth = plot::PlotUnits(p.io.plot->OuterWidth());
  p.signals.PlotHeight = plot::PlotUnits(p.io.plot->OuterHeight());
}

plot::LinearGrid ScreenGrid(double w, double h) {
  return plot::LinearGrid{plot::PlotBox{0, 0, w, h}, 0.1 * w, 10, 0.1 * h, 10, plot::RowOrigin::Bottom,
                          2, 0.015 * w, 5, 0.035 * h};
}

std::array<plot::AxisLabelAnchor, 14> AxisLabelAnchors(double w, double h) {
  std::array<plot::AxisLabelAnchor, 14> anchors;
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::size(names::kLblY); ++i)
    anchors[n++] = {names::kLblY[i], -1, 0, 0.1 * static_cast<double>(i) * h, plot::AnchorPoint::RightMiddle};
  for (std::size_t i = 0; i < std::size(names::kLblX); ++i)
    anchors[n++] = {names::kLblX[i], -1, 0.2 * static_cast<double>(i + 1) * w, h, plot::AnchorPoint::TopCentre};
  return anchors;
}

double SpectrumBinHz(int k, float sampleRateFactor) { return (k - 1) * kBinHzAtFactorOne * sampleRateFactor; }

double SpectrumFullScaleHz(float sampleRateFactor) { return SpectrumBinHz(kSpectrumBins + 1, sampleRateFactor); }

double SpectrumBinAcross(int k) { return static_cast<double>(k - 1) / kSpectrumBins; }

XAxisTexts XAxisNumbers(float timeZoom, float sampleRateFactor, bool spectrum) {
  XAxisTexts texts;
  texts.unit = spectrum ? " HZ. " : "M-SEC.";
  // The time axis reads 20 x the zoom a fifth, the spectrum a fifth of its span.
  const float fifth = spectrum ? static_cast<float>(SpectrumFullScaleHz(sampleRateFactor)) / 100
                               : TimeZoomInUse(timeZoom);
  for (std::size_t i = 0; i < texts.numbers.size(); ++i) texts.numbers[i] = StrNumber(fifth * kXSteps[i]);
  return texts;
}

std::optional<std::array<std::string, 9>> YAxisNumbers(float amplitudeZoom, float units, bool spectrum) {
  const float* steps = spectrum ? kSpectrumY : units == kEnglishUnits ? kEnglishY : units == kMetricUnits ? kMetricY : nullptr;
  if (steps == nullptr) return std::nullopt;
  const float zoom = AmplitudeZoomInUse(amplitudeZoom);
  std::array<std::string, 9> numbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = StrNumber(zoom * steps[i]);
  return numbers;
}

std::optional<std::array<LegendLine, 3>> LegendLines(float units, bool spectrum) {
  if (!spectrum && units != kEnglishUnits && units != kMetricUnits) return std::nullopt;
  std::array<LegendLine, 3> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].color = kLegendColors[i];
    if (spectrum) lines[i].text.assign(static_cast<std::size_t>(kSpectrumLegendBlanks[i]), ' ');
    else lines[i].text = units == kEnglishUnits ? kEnglishLegends[i] : kMetricLegends[i];
  }
  return lines;
}

void DrawPlotGrid(ShockProgram& p) {
  if (p.io.plot == nullptr) return;
  ReadPlotSize(p);
  if (!HasSize(p)) return;
  const plot::LinearGrid grid = ScreenGrid(p.signals.PlotWidth, p.signals.PlotHeight);
  plot::DrawLinearGrid(*p.io.plot, plot::LinearGridOn(grid), PaletteColor(kGridColor));
}

void LabelXAxis(ShockProgram& p) {
  WindowModel& w = p.window;
  const bool spectrum = SpectrumShown(p);
  const XAxisTexts texts = XAxisNumbers(p.run.TimeZoom, p.run.SampleRateFactor, spectrum);
  w.SetCaption(names::kLblXaxis, texts.unit);
  w.images[names::kSpnXaxis] = !spectrum;
  for (std::size_t i = 0; i < texts.numbers.size(); ++i) w.SetCaption(names::kLblX[i], texts.numbers[i]);
}

void LabelYAxisAndLegend(ShockProgram& p) {
  ReadPlotSize(p);
  const bool spectrum = SpectrumShown(p);
  const auto numbers = YAxisNumbers(p.run.AmplitudeZoom, p.setup[Units], spectrum);
  const auto legends = LegendLines(p.setup[Units], spectrum);
  if (!numbers || !legends) return;
  for (std::size_t i = 0; i < numbers->size(); ++i) p.window.SetCaption(names::kLblY[i], (*numbers)[i]);
  if (p.io.plot == nullptr || !HasSize(p)) return;
  DrawingSurface& s = *p.io.plot;
  const double w = p.signals.PlotWidth, h = p.signals.PlotHeight;
  for (std::size_t i = 0; i < legends->size(); ++i) {
    // In the colour of its trace on this background.
    const Rgb color = plot::TraceColorOn((*legends)[i].color, p.setup[PlotBackground]);
    s.SetForeColor(color);
    s.Point(kLegendX * w, kLegendY[i] * h, color);
    s.Print((*legends)[i].text);
  }
}

void DrawPlotTitle(ShockProgram& p) {
  if (p.io.plot == nullptr) return;
  DrawingSurface& s = *p.io.plot;
  s.Point(kLegendX * p.signals.PlotWidth, 0, s.ForeColor());
  const float background = p.setup[PlotBackground];
  if (background == plot::kBlackBackground) s.SetForeColor(PaletteColor(kTitleOnBlack));
  if (background == plot::kWhiteBackground) s.SetForeColor(PaletteColor(kTitleOnWhite));
  s.Print(p.signals.ViewTitle);
}

}  // namespace qtx::shock
