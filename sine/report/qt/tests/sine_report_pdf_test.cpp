// A demo sweep's report printed the way Auto Print prints it at the end of
// the sweeps when no printer is installed: into a PDF file, which poppler's
// pdftoppm renders so that the page can be checked pixel by pixel.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "shared/core/numbers.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/testing/pdf_printing.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"
#include "shared/report/qt/report_printer_setup.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {
namespace {

struct PrintedDemoSweep : report::PdfPrinting {
  CoreProgram c;
  bool started = false;

  explicit PrintedDemoSweep(bool colour) {
    InstallOn(c.p, kProgramReport);

    c.Start();
    if (colour) HandleCommand(c.p, names::kFileColorColors);  // monochrome is the power-on choice
    // Test Setup > Auto Print.
    c.p.window.Check(names::kTestAutoPrint, true);
    c.p.setup[AutoPrint] = 1;
    // Channel 1 alone, so that its curve is the one on top.
    for (int ch = 1; ch < kChannels; ++ch) c.p.window.Check(names::kViewResponse[static_cast<std::size_t>(ch)], false);
    c.p.setup[SweepRate] = 12;  // octaves a minute: up and down the band in 100 s
    StartServo(c.p);
    RunSweep(c.p);
    started = c.p.run.SweepRunning();
    for (int pass = 0; pass < 12000 && c.p.run.SweepRunning(); ++pass) c.Pass();
  }

  bool Render() { return RenderLast(); }
  bool ColourNear(double x, double y, Rgb color, int reach = 3) const {
    return rendered.ColourNear(printer, x, y, color, reach);
  }
};

class SineReportPdf : public testing::TestWithParam<bool> {};

TEST_P(SineReportPdf, DemoSweepReportAsAutoPrintPrintsIt) {
  const bool colour = GetParam();
  PrintedDemoSweep r(colour);
  ASSERT_TRUE(r.started);
  ASSERT_FALSE(r.c.p.run.SweepRunning()) << "the sweeps did not end";
  ASSERT_EQ(r.c.p.run.PrintColorMode, colour ? PrintColor::kColors : PrintColor::kMonochrome);
  ASSERT_TRUE(r.Render()) << "no report was printed at the end of the sweeps, or pdftoppm could not render it";
  const SineReportSnapshot s = TakeReportSnapshot(r.c.p);

  // The page repeats the window's own labels.
  EXPECT_EQ(s.Caption(names::kLblLL), " L.LIMIT = 5. Hz.");
  EXPECT_EQ(s.Caption(names::kYAxisNumber29), " 100.");
  EXPECT_EQ(s.Caption(names::kLblProfileName), " DEFAULT PROFILE");

  r.ExpectSidewaysFrame(colour, 0.9, 0.4, "right");

  const double w = RoundToInt32(r.surface->ScaleWidth());
  const double h = RoundToInt32(r.surface->ScaleHeight());

  const auto pageX = [&](double hz) { return (s.xAxisScale * 0.75 * std::log(hz) + 0.15) * w; };
  const auto pageY = [&](double g) { return (0.7 - s.yAxisScale * 0.6 * std::log(10 * g)) * h; };
  // The default profile's 10 G segment, black in both modes, its abort
  // band 6 dB above it in dark yellow (yellow hardly shows on the paper) or
  // black.
  EXPECT_TRUE(r.ColourNear(pageX(30), pageY(10), PaletteColor(0))) << "profile at 30 Hz";
  EXPECT_TRUE(r.ColourNear(pageX(30), pageY(10) - 6 * h / 109.99, colour ? PaletteColor(6) : PaletteColor(0)))
      << "upper abort band at 30 Hz";

  const Rgb curve = colour ? PaletteColor(12) : PaletteColor(0);
  int checked = 0;
  for (int row = 10; row <= kHistoryRows && checked < 4; row += 15) {
    const auto& h1 = s.history[static_cast<std::size_t>(row)];
    if (h1[1] <= 2 || h1[2] <= 0.1f) continue;
    const double y = std::max(pageY(h1[2]), 0.1 * h);
    EXPECT_TRUE(r.ColourNear(std::min(pageX(h1[1]), 0.9 * w), y, curve, 4))
        << "Ch#1 response at " << h1[1] << " Hz, " << h1[2] << " G";
    ++checked;
  }
  EXPECT_GT(checked, 2) << "too few recorded rows";

  if (!colour) {
    // Only the frequency lines' near-black red of 4 is not a grey.
    int coloured = 0;
    const QImage& image = r.rendered.Image();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        if ((qRed(px) != qGreen(px) || qGreen(px) != qBlue(px)) && px != qRgb(4, 0, 0)) ++coloured;
      }
    }
    EXPECT_EQ(coloured, 0) << "a monochrome page has no colour";
  } else {
    EXPECT_TRUE(r.ColourNear(0.15 * w, pageY(1), PaletteColor(2), 4)) << "dotted level grid at 1 G";
  }
}

INSTANTIATE_TEST_SUITE_P(ColourModes, SineReportPdf, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Colour" : "Monochrome"); });

}  // namespace
}  // namespace qtx::sine
