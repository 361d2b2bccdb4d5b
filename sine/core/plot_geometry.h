#pragma once
// The sine plot's scales as data for the shared log-log geometry
// (shared/plot), so that the live plot, its cursor and the printed report
// place a frequency or a level alike: the zoom tables, the level factors of
// the traces, the abort band's span and the profile's level at a frequency.
// Nothing here draws or reads program state.
#include <cstdint>
#include <optional>

#include "shared/core/profile_table.h"
#include "shared/plot/log_axes.h"
#include "shared/plot/log_grid.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

using plot::FrequencyToX;
using plot::LevelToY;
using plot::PlotFrame;
using plot::PlotUnits;

// The zoom codes as drawing uses them. A profile file can hold any number in
// the zoom slots; only 1 to 3 (x) and 0 to 3 (y) name a scale, so a code is
// taken whole (half to even) and held to that range, and one that is no
// number at all reads as the widest range, 3. An x code of 0 also reads as 3.
float XZoomInUse(float xZoom);
float YZoomInUse(float yZoom);

// Fraction of the frame width per unit of ln(Hz): 0.1086 (about 10 kHz at
// the right edge) for XZoom 3, 0.145 (1 kHz) for 2, 0.217 (100 Hz) for 1.
float XAxisScaleFor(float xZoom);

// Fraction of the frame height per unit of ln(G), and the decades gridded.
struct LevelAxis {
  float yAxisScale = 0;
  std::int16_t yDecades = 0;
};
LevelAxis LevelAxisFor(float yZoom);

// k of the level mapping: a level v in G lies at LevelToY(.., k, v), so that
// 1/k is on the bottom edge: 0.1 G for YZoom 1 to 3, 0.01 G for 0. The drive
// (a fraction of full scale) is drawn as if 200 x drive were a level in G.
double ResponseFactor(float yZoom);
double DriveFactor(float yZoom);

// Twips per dB of the abort band on a plot `height` high: the divisors 26,
// 46, 66 (and 66 for YZoom 0) make a band of d dB span d dB of the axis to
// within half a percent.
double BandPerDb(float yZoom, double height);

// The sine grid: XZoom + 1 frequency decades of nine lines and the level
// decades of ten, each line left where it falls for the picture to clip.
plot::LogGrid SineLogGrid(float xAxisScale, float xZoom, float yAxisScale, std::int16_t yDecades);

// The profile row whose segment holds f: the first of rows 1 to 31 with
// Frequency(i) <= f < Frequency(i + 1), else 32.
int ProfileSegmentRow(const ProfileTable& profile, float f);
// The profile's acceleration in G peak at f, without the level factor: row
// ProfileSegmentRow's level converted by its mode and the units, or 0.1 G for
// a mode or units code that has no conversion.
float ProfileLevelAt(const ProfileTable& profile, float f, float units);

// A value the log axes can place: above 0 and finite.
bool OnLogAxis(double value);

// The drive at rest (the servo off, or no drive at all): its trace and the
// transfer ratio over it lie on the bottom edge, on the screen and the page.
inline constexpr float kDriveAtRest = 0.0001f;
bool DriveAtRest(float drive);

// The transfer trace and its legend: grey shows on a black and a white
// plot and on paper alike.
inline constexpr int kTransferColorIndex = 8;
// The average's light green and the drive's yellow: on a white plot and on
// paper they take their darker partners (ReadableOnWhite), legends with them.
inline constexpr int kAverageColorIndex = 10;
inline constexpr int kDriveColorIndex = 14;

// The channel whose ratio to the drive the printed transfer trace shows: the
// last checked View > Transfer Function > Output item of the report's marks,
// while the transfer setting names a channel (1 to 4). Nothing when either is
// missing: then neither the trace nor its legend is printed, rather than a
// ratio left over from before. `checked(item)` tells a menu item's mark. The
// screen reads the setting alone (TransferChannelShown), which the items show.
template <typename IsChecked>
std::optional<int> TransferOutputChannel(float transferChannel, const IsChecked& checked) {
  if (transferChannel != 1 && transferChannel != 2 && transferChannel != 3 && transferChannel != 4) {
    return std::nullopt;
  }
  std::optional<int> channel;
  for (int c = 1; c <= static_cast<int>(names::kViewTransferOut.size()); ++c) {
    if (checked(names::kViewTransferOut[static_cast<std::size_t>(c - 1)])) channel = c;
  }
  return channel;
}

}  // namespace qtx::sine
