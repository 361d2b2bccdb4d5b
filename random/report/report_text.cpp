#include "random/report/random_report.h"
#include "random/core/random_program.h"
#include "random/core/window_names.h"
#include "shared/report/report_log_plot.h"
#include "shared/report/report_page.h"
#include "shared/report/report_window_texts.h"

namespace qtx::random {

namespace {

using report::PageGeometry;

// The main window's level-axis labels, where the page repeats them.
constexpr report::PlacedCaption kLevelAxisLabels[] = {
    {names::kYAxisNumbers[0], 0.09, 0.09}, {names::kYAxisNumbers[1], 0.09, 0.21},
    {names::kYAxisNumbers[4], 0.09, 0.33}, {names::kYAxisNumbers[5], 0.09, 0.45},
    {names::kYAxisNumbers[8], 0.09, 0.57}, {names::kYAxisNumbers[9], 0.09, 0.69},
    {names::kYAxisUnitSpare, 0.05, 0.26}, {names::kYAxisNumbers[2], 0.09, 0.24},
    {names::kYAxisNumbers[7], 0.09, 0.54}, {names::kYAxisNumbers[3], 0.09, 0.29},
    {names::kYAxisNumbers[6], 0.09, 0.49}, {names::kYAxisUnit, 0.05, 0.38},
};

// The window's status panel, column by column after the accelerometer.
constexpr std::array<const char*, 14> kStatusLabels = {
    names::kLblFilter, names::kLblLoop, names::kLblTest, names::kLblElapsedTime, names::kLblTime, names::kLblDate, names::kLblDref,
    names::kLblVref,   names::kLblAref, names::kLblProfile, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp,
};

// Each number starts a little left of its decade line.
constexpr report::FrequencyAxisNumbers kFrequencyAxes[] = {
    {4, {{0.343, "10"}, {0.551, "100"}, {0.735, "1000"}, {0.88, "4KHZ."}}},
    {3, {{0.367, "10"}, {0.589, "100"}, {0.816, "1000"}, {0.88, "2KHZ."}}},
    {2, {{0.385, "10"}, {0.635, "100"}, {0.88, "1000"}, {0, nullptr}}},
    {1, {{0.413, "10"}, {0.691, "100"}, {0.88, " 500"}, {0, nullptr}}},
};

// The length of a legend's dash sample: three dashes and dots of Ch#3.
constexpr double kLegendDashWidth = 0.06;

// Each legend in its channel's curve colour, printed when its response is shown.
struct ChannelLegend {
  const char* menu;
  report::Legend legend;
};
constexpr ChannelLegend kLegends[] = {
    {names::kViewResponse[0], {0.08, 0.127, 12, "Ch#1--"}},
    {names::kViewResponse[1], {0.08, 0.163, 13, "Ch#2--"}},
    {names::kViewResponse[2], {0.08, 0.606, 4, "Ch#3--"}},
    {names::kViewResponse[3], {0.08, 0.642, 9, "Ch#4--"}},
};

}  // namespace

void PrintReportText(DrawingSurface& page, const RandomReportSnapshot& s) {
  const PageGeometry g = report::ReadPageGeometry(page);
  page.SetForeColor(PaletteColor(0));
  page.SetFontSize(10);

  report::PrintStatusCaptions(page, g, s, s.accelModel, s.accelSerial, kStatusLabels);

  report::PrintCaptionsAt(page, g, s, kLevelAxisLabels);
  report::PrintFrequencyAxisNumbers(page, g, s.xZoom, kFrequencyAxes);

  report::PrintTitleAndHeader(page, g, s, kProgramReport.header);

  for (std::size_t c = 0; c < std::size(kLegends); ++c) {
    const ChannelLegend& legend = kLegends[c];
    const bool shown = s.Checked(legend.menu);
    report::PrintLegend(page, g, s.printColorMode, legend.legend, shown);
    // On a monochrome page, where every curve is black, a legend shows its
    // curve's dash under its words.
    if (!shown || s.printColorMode == PrintColor::kColors) continue;
    const double y = g.Y(legend.legend.y) + 1.05 * page.TextHeight(legend.legend.text);
    page.SetDrawWidth(3);
    report::DashedPath sample(page, g, PaletteColor(0), ChannelDash(static_cast<int>(c) + 1));
    sample.MoveTo(g.X(legend.legend.x), y);
    sample.LineTo(g.X(legend.legend.x + kLegendDashWidth), y);
    page.SetDrawWidth(1);
  }
}

}  // namespace qtx::random
