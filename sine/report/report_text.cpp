#include <algorithm>
#include <cmath>
#include <string>

#include "shared/core/numbers.h"
#include "shared/core/palette.h"
#include "shared/report/report_log_plot.h"
#include "shared/report/report_page.h"
#include "shared/report/report_window_texts.h"
#include "sine/core/plot_geometry.h"
#include "sine/core/sine_program.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

namespace {

using report::PageGeometry;

// The main window's level-axis labels, where the page repeats them: each
// number's top 0.01 H above its grid line.
constexpr report::PlacedCaption kLevelAxisLabels[] = {
    {names::kYAxisNumber29, 0.075, 0.144}, {names::kYAxisNumber30, 0.075, 0.326}, {names::kYAxisNumber31, 0.075, 0.508},
    {names::kYAxisNumber32, 0.075, 0.69},  {names::kLblAxisUnit, 0.05, 0.4},    {names::kYAxisNumber34, 0.075, 0.1778},
    {names::kYAxisNumber35, 0.075, 0.427}, {names::kYAxisNumber36, 0.075, 0.2324},
};

// Each number starts a little left of its decade line.
constexpr report::FrequencyAxisNumbers kFrequencyAxes[] = {
    {3, {{0.329, "10 "}, {0.512, "100 "}, {0.691, "1000"}, {0.866, "10000 Hz."}}},
    {2, {{0.388, "10 "}, {0.632, "100 "}, {0.872, "1000"}, {0, nullptr}}},
    {1, {{0.512, "10 "}, {0.878, "100 "}, {0, nullptr}, {0, nullptr}}},
};

constexpr double kLegendX = 0.075;
constexpr report::Legend kChannelLegends[kChannels] = {
    {kLegendX, 0.538, 12, "Ch#1--"},
    {kLegendX, 0.568, 13, "Ch#2--"},
    {kLegendX, 0.598, 4, "Ch#3--"},
    {kLegendX, 0.628, 9, "Ch#4--"},
};
// In the colours of their curves on the white paper.
constexpr report::Legend kAverageLegend{kLegendX, 0.658, ReadableOnWhite(kAverageColorIndex), "Ave.--"};
constexpr report::Legend kDriveLegend{kLegendX, 0.478, ReadableOnWhite(kDriveColorIndex), "Drive-"};
constexpr report::Legend kTransferLegend{kLegendX, 0.448, kTransferColorIndex, "Trans-"};

std::string Sensitivity(const char* channel, float mvPerG) {
  return std::string(channel) + FormatPattern(mvPerG, "###.#") + " MV/G";
}

// The abort bands the sweep's segments carried: the one value they share,
// else the lowest and the highest. A sweep that met no segment of the
// profile was judged by the uniform band.
std::string AbortLimitsText(const SineReportSnapshot& s) {
  float lowest = INFINITY;
  float highest = -INFINITY;
  for (int i = 1; i <= kSearchedRows; ++i) {
    const ProfilePoint& row = s.profile[i];
    const float next = s.profile[i + 1].Frequency;
    const bool segment = row.Frequency > 0 && row.Level > 0 && next > row.Frequency;
    if (!segment || row.Frequency > s.upperFreqLimit || next <= s.lowerFreqLimit) continue;
    if (!std::isfinite(row.AbortDb)) continue;
    lowest = std::min(lowest, row.AbortDb);
    highest = std::max(highest, row.AbortDb);
  }
  if (lowest > highest) lowest = highest = s.abortLimitDb;
  std::string limits = StrNumber(lowest);
  if (highest != lowest) limits += "-" + PlainNumber(highest);
  return " LIMITS = " + limits + " DB.";
}

}  // namespace

void PrintReportText(DrawingSurface& page, const SineReportSnapshot& s) {
  const PageGeometry g = report::ReadPageGeometry(page);
  page.SetForeColor(PaletteColor(0));

  // The drive compression, which the screen shows in the third column's
  // third place, gives way to the abort limit.
  report::PrintStatusTexts(page, g,
                           {
                               s.Caption(names::kLblLL), s.Caption(names::kLblUL),
                               s.Caption(names::kLblRate), s.Caption(names::kLblSweepType),
                               s.Caption(names::kLblSweepNumber), s.Caption(names::kLblElapsedTime),
                               s.Caption(names::kLblTime), s.Caption(names::kLblDate),
                               s.Caption(names::kLblServoRate), s.Caption(names::kLblServoSpeed),
                               AbortLimitsText(s), s.Caption(names::kLblProfileName),
                               Sensitivity(" CH#1 = ", s.ch1Sensitivity), Sensitivity(" CH#2 = ", s.ch2Sensitivity),
                               " ACC. MODEL# " + s.accelModel, " ACC. SERIAL# " + s.accelSerial,
                           });

  report::PrintCaptionsAt(page, g, s, kLevelAxisLabels);
  // The numbers follow the grid, which reads the zoom code as the live plot does.
  report::PrintFrequencyAxisNumbers(page, g, XZoomInUse(s.xZoom), kFrequencyAxes);

  report::PrintTitleAndHeader(page, g, s, kProgramReport.header);

  // The legend lists exactly the curves the page drew.
  for (int c = 1; c <= kChannels; ++c) {
    report::PrintLegend(page, g, s.printColorMode, kChannelLegends[c - 1],
                        s.Checked(names::kViewResponse[static_cast<std::size_t>(c - 1)]));
  }
  report::PrintLegend(page, g, s.printColorMode, kAverageLegend, s.averageMask > 0);
  report::PrintLegend(page, g, s.printColorMode, kDriveLegend, s.Checked(names::kViewDrive));
  report::PrintLegend(page, g, s.printColorMode, kTransferLegend, TransferCurveChannel(s).has_value());
}

}  // namespace qtx::sine
