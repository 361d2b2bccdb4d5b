/*
 * Maps frequencies and levels onto a log-log frame and back. Each forward mapping multiplies the
 * natural logarithm of its value by the axis scale and the frame's extent. Each inverse mapping
 * undoes that with exp, for a cursor read-out.
 */
#include "shared/plot/log_axes.h"

#include <cmath>

#include "shared/core/numbers.h"

namespace qtx::plot {

PlotBox BoxOf(const PlotFrame& frame) { return PlotBox{frame.left, frame.top, frame.Right(), frame.Bottom()}; }

double FrequencyToX(const PlotFrame& frame, float xAxisScale, double hz) {
  // At 1 Hz the log is 0, which gives the left edge. At scale 0.161 and width 9000, 10 Hz lies
  // about 3336 units to the right.
  return frame.left + frame.width * xAxisScale * std::log(hz);
}

double LevelToY(const PlotFrame& frame, float yAxisScale, double k, double level) {
  // The level 1/k makes k * level equal 1, which puts it on the bottom edge; higher levels rise
  // because y grows downwards.
  return frame.top + frame.height * (1.0 - yAxisScale * std::log(k * level));
}

double XToFrequency(const PlotFrame& frame, float xAxisScale, double x) {
  return std::exp((x - frame.left) / (frame.width * xAxisScale));
}

double YToLevel(const PlotFrame& frame, float yAxisScale, double bottomLevel, double y) {
  return bottomLevel * std::exp((frame.top + frame.height - y) / (frame.height * yAxisScale));
}

std::optional<AxisZoom> AxisForZoom(std::span<const AxisZoom> rows, float zoom, std::optional<AxisZoom> otherwise) {
  for (const AxisZoom& row : rows) {
    // The float comparison is exact and the first matching row wins.
    if (row.zoom == zoom) return row;
  }
  return otherwise;
}

std::int32_t PlotUnits(double size) { return RoundToInt32(size); }

PlotSize ReadPlotSize(const DrawingSurface& surface) {
  return PlotSize{static_cast<double>(PlotUnits(surface.OuterWidth())), static_cast<double>(PlotUnits(surface.OuterHeight()))};
}

}  // namespace qtx::plot
