// A demo test's report printed the way File > Print Report prints it when no
// printer is installed: into a PDF file, which poppler's pdftoppm renders so
// that the page can be checked pixel by pixel.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "random/core/plot_geometry.h"
#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "random/report/random_report.h"
#include "shared/report/qt/report_printer_setup.h"
#include "random/report/random_report.h"
#include "shared/core/numbers.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/testing/pdf_printing.h"

namespace qtx::random {
namespace {

struct PrintedDemoReport : report::PdfPrinting {
  CoreProgram c;
  RandomReportSnapshot snapshot;

  explicit PrintedDemoReport(bool colour) {
    InstallOn(c.p, kProgramReport);

    c.StartSettled();
    if (colour) HandleCommand(c.p, names::kFileColorsColors);  // monochrome is the power-on choice
    HandleCommand(c.p, names::kCmdStart);
    c.RunFor(5);
    // Channel 1 alone, so that its curve is the one on top.
    for (const char* menu : {names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3]}) c.p.window.Check(menu, false);

    snapshot = TakeReportSnapshot(c.p);
    c.p.io.printReport();
  }

  bool Render() { return RenderLast(); }
  bool ColourNear(double x, double y, Rgb color, int reach = 3) const {
    return rendered.ColourNear(printer, x, y, color, reach);
  }
  int ColouredPixels() const { return rendered.ColouredPixels(); }
};

// Where the Ch#1 response curve passes display line n, by the page's own
// arithmetic: the three-line mean of the summed spectrum on the trace scale.
QPointF ChannelOnePoint(const RandomReportSnapshot& s, double w, double h, int n) {
  const auto& sum = s.responseSum[1];
  const double v = 0.5 * s.spectrumDisplayScale * (sum[n - 1] + sum[n] + sum[n + 1]) / std::max(s.loopCount[1], 1);
  double y = v > 1 ? (0.7 - 1.2 * s.yAxisScale * std::log(v)) * h : 0.7 * h;
  y = std::clamp(y, 0.1 * h, 0.7 * h);
  const double x = std::min((0.15 + 0.75 * s.xAxisScale * std::log(n * 1.25 * s.freqScale)) * w, 0.9 * w);
  return {x, y};
}

class RandomReportPdf : public testing::TestWithParam<bool> {};

TEST_P(RandomReportPdf, DemoTestReportPageAsPrinted) {
  const bool colour = GetParam();
  PrintedDemoReport r(colour);
  ASSERT_TRUE(r.c.dialogs.shown.empty()) << "an error box was shown";
  ASSERT_EQ(r.snapshot.printColorMode, colour ? PrintColor::kColors : PrintColor::kNotChosen);
  ASSERT_GT(r.snapshot.loopCount[1], 1);
  ASSERT_TRUE(r.snapshot.demoMode);
  ASSERT_TRUE(r.Render()) << "pdftoppm could not render " << r.surface->LastPdfFile();

  r.ExpectSidewaysFrame(colour, 0.9, 0.4, "right");

  const double w = RoundToInt32(r.surface->ScaleWidth());
  const double h = RoundToInt32(r.surface->ScaleHeight());

  const Rgb curve = colour ? PaletteColor(12) : PaletteColor(0);
  for (int n : {40, 60, 150}) {
    const QPointF at = ChannelOnePoint(r.snapshot, w, h, n);
    EXPECT_TRUE(r.ColourNear(at.x(), at.y(), curve)) << "Ch#1 response at display line " << n << " (" << at.x() / w
                                                      << " W, " << at.y() / h << " H)";
  }

  if (colour) {
    EXPECT_TRUE(r.ColourNear(0.15 * w, 0.7 * h - 0.6 * std::min(r.snapshot.yAxisScale * h * std::log(10.0), h),
                             PaletteColor(2), 4))
        << "dotted level grid";
  } else {
    EXPECT_EQ(r.ColouredPixels(), 0) << "a monochrome page has no colour";
  }
}

INSTANTIATE_TEST_SUITE_P(ColourModes, RandomReportPdf, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Colour" : "Monochrome"); });

}  // namespace
}  // namespace qtx::random
