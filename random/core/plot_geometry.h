#pragma once
// The random plot's log-log geometry as pure functions of the zoom codes, so
// that the live plot, its cursor and the printed report place a frequency or a
// level on the same scale. Nothing here draws or reads program state.
#include <cstdint>
#include <optional>

namespace qtx::random {

// The rectangle that the log axes span, in the surface's own units (twips):
// 1 Hz on the left edge, the bottom-of-scale level on the bottom edge. The
// live plot is the whole picture; a printed page puts it inside its frame.
struct PlotFrame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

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

// The mappings. Callers keep the arguments of the logarithms above zero.
double FrequencyToX(const PlotFrame& frame, float xAxisScale, double hz);
double LevelToY(const PlotFrame& frame, float yAxisScale, double k, double level);
// A measured trace value v (above 0) at factor c.
double TraceToY(const PlotFrame& frame, float yAxisScale, double c, double v);

// The inverse mappings of the cursor read-out; both need a frame of positive
// size and a scale above zero.
double XToFrequency(const PlotFrame& frame, float xAxisScale, double x);
double YToLevel(const PlotFrame& frame, float yAxisScale, double bottomLevel, double y);

// The picture's size as drawing uses it: rounded to whole units (halves to
// even), in a type wide enough for any screen.
std::int32_t PlotUnits(double size);

}  // namespace qtx::random
