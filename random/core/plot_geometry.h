#pragma once
// The random plot's scales as data for the shared log-log geometry
// (shared/plot), so that the live plot, its cursor and the printed report
// place a frequency or a level on the same scale. Nothing here draws or
// reads program state.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "shared/plot/log_axes.h"
#include "shared/plot/log_grid.h"

namespace qtx::random {

using plot::FrequencyToX;
using plot::LevelToY;
using plot::PlotFrame;
using plot::PlotUnits;
using plot::XToFrequency;
using plot::YToLevel;

// Fraction of the frame width per unit of ln(Hz): XZoom 2, 3, 4 give 0.145,
// 0.1315, 0.12; every other code is the 500 Hz range (0.161).
float XAxisScaleFor(float xZoom);

// Fraction of the frame height per unit of ln(ASD), and the decades gridded.
struct LevelAxis {
  float yAxisScale = 0;
  std::int16_t yDecades = 0;
};
// Only the codes -1 to 4 name an axis; another value keeps the previous one.
std::optional<LevelAxis> LevelAxisFor(float yZoom);

// K: the level 1/K lies on the bottom edge (English g^2/Hz, metric
// (m/s^2)^2/Hz). Any YZoom from 1 to 3 shares the middle entry.
std::optional<double> LevelAxisFactor(float units, float yZoom);
// c: factor of the measured traces, whose values are 100 x sqrt(ASD) and do
// not depend on the units.
std::optional<double> TraceFactor(float yZoom);
// dB spanned by one plot height, 10 dB per decade: the abort band of d dB lies
// height x d / span away from the profile line.
std::optional<double> BandDbSpan(float yZoom);
// The bottom-edge level shown by the cursor read-out (English g^2/Hz or
// metric), or nothing for a units code that is neither.
std::optional<double> CursorBaseLevel(float units, float yZoom);

// A measured trace value v (above 0) at factor c: on the level scale of its
// square, (v / 100)^2 g^2/Hz.
double TraceToY(const PlotFrame& frame, float yAxisScale, double c, double v);

// The random grid: 1 to 1000 Hz in three decades of ten lines, the level
// decades of the zoom, every line past the far edge laid onto it, then the
// extra frequency lines given.
plot::LogGrid RandomLogGrid(float xAxisScale, float yAxisScale, std::int16_t yDecades,
                            std::span<const double> extraFrequencyLines = {});
// Where the 4000 Hz range (XZoom 4) adds its 2000 and 3000 Hz lines, as
// fractions of the plot width: the live plot's, and the report page's 0.684
// and 0.72 of the page on a plot 0.75 of it wide.
inline constexpr std::array<double, 2> kLiveExtraFrequencyLines{0.912, 0.961};
inline constexpr std::array<double, 2> kReportExtraFrequencyLines{0.912, 0.96};

}  // namespace qtx::random
