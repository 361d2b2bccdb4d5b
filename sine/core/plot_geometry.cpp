/*
 * Turns the setup's zoom codes into axis scales, grid layouts, level factors and abort-band spans
 * through two zoom tables, and finds the profile's segment and level at a frequency. Each
 * zoom-dependent function first passes its code through XZoomInUse or YZoomInUse, so a code
 * outside the tables' range, or one that is not a number, still selects a table row.
 * ProfileLevelAt reads the row that ProfileSegmentRow picks.
 */
#include "sine/core/plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

constexpr float kWidestZoom = 3;

// The frequency grid runs from 1 Hz over XZoom + 1 decades.
constexpr plot::AxisZoom kFrequencyAxes[] = {{1, 0.217f, 2}, {2, 0.145f, 3}, {3, 0.1086f, 4}};
// YZoom 0 and 3 share a scale and a decade count; only the level factors and the band divisor
// below set them apart.
constexpr plot::AxisZoom kLevelAxes[] = {{0, 0.1315f, 3}, {1, 0.333f, 1}, {2, 0.189f, 2}, {3, 0.1315f, 3}};

// A level of 0.1 G on the bottom edge, or 0.01 G when zoomed to YZoom 0.
constexpr double kResponseFactor = 10;
constexpr double kResponseFactorLow = 100;
constexpr double kDriveFactor = 2000;
constexpr double kDriveFactorLow = 20000;
// For YZoom 0, in place of 20 x zoom + 6 (26, 46 and 66 for zooms 1 to 3).
constexpr double kBandDivisorLow = 66;

constexpr int kLinesPerFrequencyDecade = 9;
constexpr int kLinesPerLevelDecade = 10;
constexpr int kLastSearchedRow = 31;
constexpr int kRowBeyondTheSegments = 32;
constexpr float kLevelWithoutConversion = 0.1f;

float ZoomInUse(float zoom, float lowest) {
  if (!std::isfinite(zoom)) return kWidestZoom;
  // For example, 7 becomes 3, and -2 becomes the lowest code allowed.
  return std::clamp(static_cast<float>(RoundToInt32(zoom)), lowest, kWidestZoom);
}

}  // namespace

// The not-set code reads as the widest range before any clamping; every other code is held to
// k100HzZoom through 3.
float XZoomInUse(float xZoom) { return xZoom == kZoomNotSet ? kWidestZoom : ZoomInUse(xZoom, k100HzZoom); }
float YZoomInUse(float yZoom) { return ZoomInUse(yZoom, 0); }

// This relies on the clamped code matching a row of kFrequencyAxes, since the result is
// dereferenced without a check.
float XAxisScaleFor(float xZoom) { return plot::AxisForZoom(kFrequencyAxes, XZoomInUse(xZoom))->axisScale; }

LevelAxis LevelAxisFor(float yZoom) {
  const plot::AxisZoom axis = *plot::AxisForZoom(kLevelAxes, YZoomInUse(yZoom));
  return LevelAxis{axis.axisScale, axis.decades};
}

double ResponseFactor(float yZoom) { return YZoomInUse(yZoom) == 0 ? kResponseFactorLow : kResponseFactor; }
double DriveFactor(float yZoom) { return YZoomInUse(yZoom) == 0 ? kDriveFactorLow : kDriveFactor; }

double BandPerDb(float yZoom, double height) {
  const float zoom = YZoomInUse(yZoom);
  // On a plot 2000 high at YZoom 2, this gives 2000 / 46, about 43.5 per dB.
  return height / (zoom == 0 ? kBandDivisorLow : 20.0 * zoom + 6.0);
}

plot::LogGrid SineLogGrid(float xAxisScale, float xZoom, float yAxisScale, std::int16_t yDecades) {
  const int frequencyDecades = plot::AxisForZoom(kFrequencyAxes, XZoomInUse(xZoom))->decades;
  return plot::LogGrid{xAxisScale,
                       {frequencyDecades, kLinesPerFrequencyDecade},
                       yAxisScale,
                       {yDecades, kLinesPerLevelDecade},
                       plot::OffScale::WhereItFalls,
                       {}};
}

int ProfileSegmentRow(const ProfileTable& profile, float f) {
  // Row i + 1 is read up to row 32, so the table must hold rows 1 to 32. An f below row 1's
  // frequency, or an f that is not a number, matches no row and gives 32.
  for (int i = 1; i <= kLastSearchedRow; ++i) {
    if (profile[i].Frequency <= f && f < profile[i + 1].Frequency) return i;
  }
  return kRowBeyondTheSegments;
}

float ProfileLevelAt(const ProfileTable& profile, float f, float units) {
  const ProfilePoint& row = profile[ProfileSegmentRow(profile, f)];
  return SegmentAccel(row.Mode, row.Level, f, units).value_or(kLevelWithoutConversion);
}

bool OnLogAxis(double value) { return value > 0 && std::isfinite(value); }

// Written as a negation, so a drive that is not a number counts as at rest.
bool DriveAtRest(float drive) { return !(drive > kDriveAtRest); }

}  // namespace qtx::sine
