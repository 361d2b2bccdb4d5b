#include "random/core/plot_geometry.h"

#include <cmath>

#include "shared/core/numbers.h"

namespace qtx::random {

float XAxisScaleFor(float xZoom) {
  if (xZoom == 2) return 0.145f;
  if (xZoom == 3) return 0.1315f;
  if (xZoom == 4) return 0.12f;
  return 0.161f;
}

std::optional<LevelAxis> LevelAxisFor(float yZoom) {
  // Five decades everywhere but 1 (three) and 2 (four); 0 and -1 shift the
  // five decades down rather than narrowing them.
  if (yZoom == 1) return LevelAxis{0.1447f, 3};
  if (yZoom == 2) return LevelAxis{0.1086f, 4};
  if (yZoom == -1 || yZoom == 0 || yZoom == 3 || yZoom == 4) return LevelAxis{0.0868f, 5};
  return std::nullopt;
}

std::optional<double> LevelAxisFactor(float units, float yZoom) {
  if (units != 0 && units != 1) return std::nullopt;
  const bool metric = units == 1;
  if (yZoom == -1) return metric ? 10320.0 : 1000000.0;
  if (yZoom == 0) return metric ? 1032.0 : 100000.0;
  if (yZoom >= 1 && yZoom <= 3) return metric ? 103.2 : 10000.0;
  if (yZoom == 4) return metric ? 10.32 : 1000.0;
  return std::nullopt;
}

std::optional<double> TraceFactor(float yZoom) {
  if (yZoom == -1) return 10.0;
  if (yZoom == 0) return 3.16;
  if (yZoom >= 1 && yZoom <= 3) return 1.0;
  if (yZoom == 4) return 0.316;
  return std::nullopt;
}

std::optional<double> BandDbSpan(float yZoom) {
  if (yZoom >= 1 && yZoom <= 3) return 10.0 * yZoom + 20.0;
  if (yZoom == 4 || yZoom == 0 || yZoom == -1) return 50.0;
  return std::nullopt;
}

std::optional<double> CursorBaseLevel(float units, float yZoom) {
  double base = 0;
  if (units == 0) base = 0.0001;
  else if (units == 1) base = 0.00962;
  else return std::nullopt;
  // The decade shift of the bottom edge; a code outside the table reads as
  // the middle range, whose scale it would share in the plot's factor K.
  if (yZoom == 4) base *= 10;
  else if (yZoom == 0) base *= 0.1;
  else if (yZoom == -1) base *= 0.01;
  return base;
}

double FrequencyToX(const PlotFrame& frame, float xAxisScale, double hz) {
  return frame.left + frame.width * xAxisScale * std::log(hz);
}

double LevelToY(const PlotFrame& frame, float yAxisScale, double k, double level) {
  return frame.top + frame.height * (1.0 - yAxisScale * std::log(k * level));
}

double TraceToY(const PlotFrame& frame, float yAxisScale, double c, double v) {
  return frame.top + frame.height * (1.0 - 2.0 * yAxisScale * std::log(c * v));
}

double XToFrequency(const PlotFrame& frame, float xAxisScale, double x) {
  return std::exp((x - frame.left) / (frame.width * xAxisScale));
}

double YToLevel(const PlotFrame& frame, float yAxisScale, double bottomLevel, double y) {
  return bottomLevel * std::exp((frame.top + frame.height - y) / (frame.height * yAxisScale));
}

std::int32_t PlotUnits(double size) { return RoundToInt32(size); }

}  // namespace qtx::random
