#include "shock/core/live_plot.h"
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"
#include "shared/core/numbers.h"
#include "shared/report/report_page.h"
#include "shared/report/report_window_texts.h"

namespace qtx::shock {

namespace {

using report::PageGeometry;

// The window's status panel column by column, except that the abort and
// pretest levels give way to the accelerometer.
constexpr std::array<const char*, 14> kStatusLabels = {
    names::kLblTestLevel, names::kLblDuration, names::kLblShockNo, names::kLblElapsedTime, names::kLblTime, names::kLblDate, names::kLblDref,
    names::kLblVref,            names::kLblAref,     names::kLblProfile, names::kLblDisp,        names::kLblVel,  names::kLblAccBottom, names::kLblComp,
};

// Each amplitude number stands 0.01 H above its grid line; those of the
// lower lines start further left, where their minus sign goes.
constexpr report::PlacedCaption kAmplitudeNumbers[] = {
    {names::kLblY[0], 0.108, 0.09}, {names::kLblY[1], 0.108, 0.15}, {names::kLblY[2], 0.108, 0.21},
    {names::kLblY[3], 0.108, 0.27}, {names::kLblY[4], 0.108, 0.33}, {names::kLblY[5], 0.11, 0.39},
    {names::kLblY[6], 0.1, 0.45},   {names::kLblY[7], 0.1, 0.51},   {names::kLblY[8], 0.1, 0.57},
};
// Each time number stands 0.02 W left of its grid line, under the plot.
constexpr report::PlacedCaption kTimeNumbers[] = {
    {names::kLblX[0], 0.28, 0.71}, {names::kLblX[1], 0.43, 0.71}, {names::kLblX[2], 0.58, 0.71},
    {names::kLblX[3], 0.73, 0.71}, {names::kLblX[4], 0.88, 0.71},
};
constexpr double kOriginX = 0.13, kAxisRowY = 0.71;


constexpr report::Legend kTimeUnit{0.5, 0.71, 0, "MSEC"};
constexpr report::Legend kSpectrumUnit{0.5, 0.71, 0, " HZ."};
constexpr report::Legend kSpectrumTitle{0.175, 0.12, 4, " SHOCK RESPONSE SPECTRUM "};
// Acceleration, velocity and displacement, one under the other inside the
// plot's top-left corner.
constexpr double kLegendX = 0.175;
constexpr double kLegendY[] = {0.12, 0.18, 0.24};
constexpr int kLegendColors[] = {4, 14, 5};

// The amplitude numbers of grid line 9 and of the bottom edge continue the
// window's nine labels downwards; their multiples of the zoom by axis.
constexpr double kLowestNumberX = 0.1;
constexpr double kLowestNumberY[] = {0.63, 0.69};
constexpr float kSpectrumLowest[] = {20, 0};
constexpr float kEnglishLowest[] = {-80, -100};
constexpr float kMetricLowest[] = {-800, -1000};

// Printed right after the legends in whatever colour the last one left.
void PrintLowestNumbers(DrawingSurface& page, const PageGeometry& g, const float (&steps)[2], float amplitudeZoom) {
  const float zoom = AmplitudeZoomInUse(amplitudeZoom);
  for (std::size_t i = 0; i < 2; ++i) {
    report::PrintTextAt(page, g, kLowestNumberX, kLowestNumberY[i], StrNumber(steps[i] * zoom));
  }
}

void PrintUnitAndLegends(DrawingSurface& page, const PageGeometry& g, const ShockReportSnapshot& s) {
  if (s.Checked(names::kViewSrs)) {
    report::PrintLegend(page, g, s.printColorMode, kSpectrumUnit, true);
    report::PrintLegend(page, g, s.printColorMode, kSpectrumTitle, true);
    PrintLowestNumbers(page, g, kSpectrumLowest, s.amplitudeZoom);
    return;
  }
  report::PrintLegend(page, g, s.printColorMode, kTimeUnit, true);
  // A units code that is neither English nor metric has no legends and no
  // axis below the window's labels.
  const auto lines = LegendLines(s.units, false);
  if (!lines) return;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    // In its curve's colour on the white page.
    const report::Legend legend{kLegendX, kLegendY[i], ReadableOnWhite(kLegendColors[i]), (*lines)[i].text.c_str()};
    report::PrintLegend(page, g, s.printColorMode, legend, true);
  }
  PrintLowestNumbers(page, g, s.units == kEnglishUnits ? kEnglishLowest : kMetricLowest, s.amplitudeZoom);
}

}  // namespace

void PrintReportText(DrawingSurface& page, const ShockReportSnapshot& s) {
  const PageGeometry g = report::ReadPageGeometry(page);
  page.SetForeColor(PaletteColor(0));
  page.SetFontSize(10);

  report::PrintStatusCaptions(page, g, s, s.accelModel, s.accelSerial, kStatusLabels);
  report::PrintCaptionsAt(page, g, s, kAmplitudeNumbers);
  report::PrintTextAt(page, g, kOriginX, kAxisRowY, StrNumber(0));
  report::PrintCaptionsAt(page, g, s, kTimeNumbers);
  report::PrintTitleAndHeader(page, g, s, kProgramReport.header);
  PrintUnitAndLegends(page, g, s);
}

}  // namespace qtx::shock
