#include "random/report/random_report.h"
#include "shared/report/report_page.h"

namespace qtx::random {

namespace {

using report::PageGeometry;

struct PlacedLabel {
  const char* label;
  double x;
  double y;
};

// The main window's level-axis labels, where the page repeats them.
constexpr PlacedLabel kLevelAxisLabels[] = {
    {"Label6", 0.09, 0.09},  {"Label5", 0.09, 0.21},  {"Label29", 0.09, 0.33}, {"Label30", 0.09, 0.45},
    {"Label31", 0.09, 0.57}, {"Label32", 0.09, 0.69}, {"Label33", 0.05, 0.26}, {"Label34", 0.09, 0.24},
    {"Label35", 0.09, 0.54}, {"Label36", 0.09, 0.29}, {"Label37", 0.09, 0.49}, {"Label2", 0.05, 0.38},
};

struct PlacedText {
  double x;
  const char* text;
};
struct FrequencyAxis {
  float xZoom;
  PlacedText numbers[4];
};
// Each number starts a little left of its decade line.
constexpr FrequencyAxis kFrequencyAxes[] = {
    {4, {{0.343, "10"}, {0.551, "100"}, {0.735, "1000"}, {0.88, "4KHZ."}}},
    {3, {{0.367, "10"}, {0.589, "100"}, {0.816, "1000"}, {0.88, "2KHZ."}}},
    {2, {{0.385, "10"}, {0.635, "100"}, {0.88, "1000"}, {0, nullptr}}},
    {1, {{0.413, "10"}, {0.691, "100"}, {0.88, " 500"}, {0, nullptr}}},
};
constexpr double kFrequencyAxisY = 0.71;

constexpr const char* kHeaderProduct = "QTX-4 DIGITAL RANDOM CONTROLLER";
constexpr HeaderPlaces kHeaderPlaces{{
    {{4, 4}, 0.2, 0.039},
    {{6, 6}, 0.2, 0.039},
    {{3, 3}, 0.12, 0.039},
    {{3, 3}, 0.12, 0.039},
    {{4, 9}, 0.12, 0.039},
    {{3, 2}, 0.12, 0.039},
}};

// Each legend in its channel's curve colour.
struct Legend {
  const char* menu;
  const char* text;
  double y;
  int color;
};
constexpr Legend kLegends[] = {
    {"mnuViewCh1", "Ch#1--", 0.127, 12},
    {"mnuViewCh2", "Ch#2--", 0.163, 13},
    {"mnuViewCh3", "Ch#3--", 0.606, 4},
    {"mnuViewCh4", "Ch#4--", 0.642, 9},
};
constexpr double kLegendX = 0.08;

}  // namespace

void PrintReportText(DrawingSurface& page, const RandomReportSnapshot& s) {
  const PageGeometry g = report::ReadPageGeometry(page);
  page.SetForeColor(PaletteColor(0));
  page.SetFontSize(10);

  report::PrintStatusTexts(page, g,
                           {
                               " ACC.MODEL# " + s.accelModel, " ACC.SERIAL# " + s.accelSerial,
                               s.Caption("lblFilter"), s.Caption("lblLoop"),
                               s.Caption("lblTest"), s.Caption("lblElapsedTime"),
                               s.Caption("lblTime"), s.Caption("lblDate"),
                               s.Caption("lblDref"), s.Caption("lblVref"),
                               s.Caption("lblAref"), s.Caption("lblProfile"),
                               s.Caption("lblDisp"), s.Caption("lblVel"),
                               s.Caption("lblAccBottom"), s.Caption("lblComp"),
                           });

  for (const PlacedLabel& label : kLevelAxisLabels) {
    report::PrintTextAt(page, g, label.x, label.y, s.Caption(label.label));
  }

  report::PrintTextAt(page, g, 0.147, kFrequencyAxisY, "1 ");
  for (const FrequencyAxis& axis : kFrequencyAxes) {
    if (axis.xZoom != s.xZoom) continue;
    for (const PlacedText& number : axis.numbers) {
      if (number.text) report::PrintTextAt(page, g, number.x, kFrequencyAxisY, number.text);
    }
  }

  report::PrintTitle(page, g, s.Caption("lblTestTitle"));
  report::PrintEditionHeader(page, g, s.editionCode, kHeaderProduct, kHeaderPlaces);

  // The colour is set even for a legend that is not printed, so the page
  // leaves the last channel's colour on the printer.
  for (const Legend& legend : kLegends) {
    page.SetForeColor(report::ModeColor(s.printColorMode, legend.color));
    if (s.Checked(legend.menu)) report::PrintTextAt(page, g, kLegendX, legend.y, legend.text);
  }
}

}  // namespace qtx::random
