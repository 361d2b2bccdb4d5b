// The two zoom factors with their stepping rules, the point mapping that the
// views share, and the cursor read-out of a clicked point.
#include <algorithm>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"
#include "shared/plot/log_axes.h"

namespace qtx::shock {

namespace {

// Sample k of a record lies 0.00783 of the width per sample at zoom 1 and
// 1.28 kHz: 127.7 samples, 99.8 ms, across the plot.
constexpr double kWidthPerSample = 0.00783;

// The cursor reads time and acceleration. Metric reads 1924 where the axis
// says 2000 (962 at the top edge against its 1000); the read-out has always
// been so, and is kept.
struct CursorScale {
  float units;
  float timeFactor;
  float amplitudeFactor;
  const char* amplitudeText;
};
constexpr CursorScale kCursorScales[] = {{0, 100, 200, ", G = "}, {1, 100, 1924, ", Acc = "}};

float Within(float zoom, float low, float high) {
  // Also a NaN: no picture can be drawn at it.
  if (!(zoom >= low)) return low;
  return std::min(zoom, high);
}

void ZoomTimeTo(ShockProgram& p, float zoom) {
  p.run.TimeZoom = zoom;
  RedrawPlot(p);
}

void ZoomAmplitudeTo(ShockProgram& p, float zoom) {
  p.run.AmplitudeZoom = zoom;
  RedrawPlot(p);
}

}  // namespace

float TimeZoomInUse(float timeZoom) { return Within(timeZoom, kMinTimeZoom, kMaxTimeZoom); }
float AmplitudeZoomInUse(float amplitudeZoom) { return Within(amplitudeZoom, kMinAmplitudeZoom, kMaxAmplitudeZoom); }

// The ladders run 0.1, 0.25, 0.5 ... 8 and 0.01, 0.02, 0.05, 0.1, 0.25 ... 4:
// the halvings and doublings that would leave them are put back on them.
float TimeZoomStepIn(float timeZoom) {
  float z = TimeZoomInUse(timeZoom) * 0.5f;
  if (z == 0.125f) z = 0.1f;
  return std::max(z, kMinTimeZoom);
}

float TimeZoomStepOut(float timeZoom) {
  float z = TimeZoomInUse(timeZoom) * 2.0f;
  if (z == 0.2f) z = 0.25f;
  return std::min(z, kMaxTimeZoom);
}

float AmplitudeZoomStepIn(float amplitudeZoom) {
  float z = AmplitudeZoomInUse(amplitudeZoom) * 0.5f;
  if (z == 0.125f) z = 0.1f;
  if (z == 0.025f) z = 0.02f;
  return std::max(z, kMinAmplitudeZoom);
}

float AmplitudeZoomStepOut(float amplitudeZoom) {
  float z = AmplitudeZoomInUse(amplitudeZoom) * 2.0f;
  if (z == 0.04f) z = 0.05f;
  if (z == 0.2f) z = 0.25f;
  return std::min(z, kMaxAmplitudeZoom);
}

void ZoomXAxisIn(ShockProgram& p) { ZoomTimeTo(p, TimeZoomStepIn(p.run.TimeZoom)); }
void ZoomXAxisOut(ShockProgram& p) { ZoomTimeTo(p, TimeZoomStepOut(p.run.TimeZoom)); }
void ZoomYAxisIn(ShockProgram& p) { ZoomAmplitudeTo(p, AmplitudeZoomStepIn(p.run.AmplitudeZoom)); }
void ZoomYAxisOut(ShockProgram& p) { ZoomAmplitudeTo(p, AmplitudeZoomStepOut(p.run.AmplitudeZoom)); }

double TimeAxes::X(double k) const {
  return k * kWidthPerSample * w / (TimeZoomInUse(timeZoom) * sampleRateFactor);
}

double TimeAxes::Y(double v, float scale) const { return (0.5 - v * scale / AmplitudeZoomInUse(amplitudeZoom)) * h; }

std::optional<std::string> CursorText(float units, float timeZoom, float amplitudeZoom, double x, double y,
                                      double width, double height) {
  if (!(width > 0 && height > 0)) return std::nullopt;
  for (const CursorScale& c : kCursorScales) {
    if (c.units != units) continue;
    const float ms = static_cast<float>(x / width) * (TimeZoomInUse(timeZoom) * c.timeFactor);
    const float level =
        static_cast<float>((0.5 * height - y) / height) * (AmplitudeZoomInUse(amplitudeZoom) * c.amplitudeFactor);
    return "  Time = " + FormatPattern(ms, "###.#") + " Msec. " + c.amplitudeText + FormatPattern(level, "###.##");
  }
  return std::nullopt;
}

void ShowCursorReadout(ShockProgram& p, double x, double y) {
  if (p.io.plot == nullptr) return;
  // Read against the width a click is measured in and the height the views
  // are drawn on.
  const std::int32_t width = plot::PlotUnits(p.io.plot->ScaleWidth());
  const std::int32_t height = plot::PlotUnits(p.io.plot->OuterHeight());
  if (width <= 0 || height <= 0) return;
  p.run.CursorX = static_cast<float>(x);
  p.run.CursorY = static_cast<float>(y);
  if (p.io.clock != nullptr) p.run.CursorShownAt = p.io.clock->MonotonicSeconds();
  p.signals.PlotWidth = width;
  p.signals.PlotHeight = height;
  LabelState& label = p.window.Label(names::kLblCursor);
  if (const auto text = CursorText(p.setup[Units], p.run.TimeZoom, p.run.AmplitudeZoom, p.run.CursorX,
                                   p.run.CursorY, width, height))
    label.caption = *text;
  label.visible = true;
}

}  // namespace qtx::shock
