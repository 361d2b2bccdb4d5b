#include "random/core/plot_geometry.h"

#include "shared/core/units.h"

namespace qtx::random {

namespace {

// The frequency axis always grids 1 to 1000 Hz; the range only sets the scale.
constexpr std::int16_t kFrequencyDecades = 3;
constexpr plot::AxisZoom kFrequencyAxes[] = {
    {2, 0.145f, kFrequencyDecades}, {3, 0.1315f, kFrequencyDecades}, {4, 0.12f, kFrequencyDecades}};
constexpr plot::AxisZoom k500HzRange{1, 0.161f, kFrequencyDecades};

// Five decades everywhere but 1 (three) and 2 (four); 0 and -1 shift the
// five decades down rather than narrowing them.
constexpr plot::AxisZoom kLevelAxes[] = {
    {-1, 0.0868f, 5}, {0, 0.0868f, 5}, {1, 0.1447f, 3}, {2, 0.1086f, 4}, {3, 0.0868f, 5}, {4, 0.0868f, 5},
};

}  // namespace

float XAxisScaleFor(float xZoom) { return plot::AxisForZoom(kFrequencyAxes, xZoom, k500HzRange)->axisScale; }

std::optional<LevelAxis> LevelAxisFor(float yZoom) {
  const auto axis = plot::AxisForZoom(kLevelAxes, yZoom);
  if (!axis) return std::nullopt;
  return LevelAxis{axis->axisScale, axis->decades};
}

std::optional<double> LevelAxisFactor(float units, float yZoom) {
  if (units != kEnglishUnits && units != kMetricUnits) return std::nullopt;
  const bool metric = units == kMetricUnits;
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
  if (units == kEnglishUnits) base = 0.0001;
  else if (units == kMetricUnits) base = 0.00962;
  else return std::nullopt;
  // The decade shift of the bottom edge; a code outside the table reads as
  // the middle range, whose scale it would share in the plot's factor K.
  if (yZoom == 4) base *= 10;
  else if (yZoom == 0) base *= 0.1;
  else if (yZoom == -1) base *= 0.01;
  return base;
}

double TraceToY(const PlotFrame& frame, float yAxisScale, double c, double v) {
  // The line of the level (c x v)^2 with k = 1; doubling a float is exact.
  return LevelToY(frame, 2 * yAxisScale, c, v);
}

plot::LogGrid RandomLogGrid(float xAxisScale, float yAxisScale, std::int16_t yDecades,
                            std::span<const double> extraFrequencyLines) {
  return plot::LogGrid{xAxisScale,          {kFrequencyDecades, 10}, yAxisScale, {yDecades, 10},
                       plot::OffScale::OntoTheEdge, extraFrequencyLines};
}

}  // namespace qtx::random
