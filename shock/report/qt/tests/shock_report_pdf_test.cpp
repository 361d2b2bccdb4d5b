// A demo pulse's report printed the way the program prints it when no
// printer is installed: into a PDF file, which poppler's pdftoppm renders so
// that the page can be checked pixel by pixel. Auto Print prints the Ch#1
// response at the end of the test; File > Print Report then prints the test
// profile with its abort limits.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/report/shock_report.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shock/report/shock_report.h"
#include "shared/core/numbers.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/testing/pdf_printing.h"

namespace qtx::shock {
namespace {

struct PrintedDemoPulse : report::PdfPrinting {
  CoreProgram c;
  double w = 0, h = 0;

  explicit PrintedDemoPulse(bool colour) {
    InstallOn(c.p, kProgramReport);
    c.Start();
    if (colour) HandleCommand(c.p, names::kFileColorsColors);  // monochrome is the power-on choice
    c.p.setup[AutoPrint] = 1;
    EqualizeSystem(c.p);
  }

  // One full-level pulse; the test ends with it and Auto Print prints.
  ShockReportSnapshot FirePulse() {
    StartTest(c.p);
    c.RunTimers(3);
    return TakeReportSnapshot(c.p);
  }

  // View > Test Profile and Abort Limits, then File > Print Report.
  ShockReportSnapshot PrintTestProfile() {
    surface->ForgetLastPdfFile();
    HandleCommand(c.p, names::kViewTest);
    if (!c.p.window.Checked(names::kViewAbort)) HandleCommand(c.p, names::kViewAbort);
    HandleCommand(c.p, names::kFilePrint);
    return TakeReportSnapshot(c.p);
  }

  bool Render() {
    if (!RenderLast()) return false;
    w = RoundToInt32(surface->ScaleWidth());
    h = RoundToInt32(surface->ScaleHeight());
    return true;
  }
  bool ColourNear(double x, double y, Rgb color, int reach = 3) const {
    return rendered.ColourNear(printer, x * w, y * h, color, reach);
  }
};

// The page's own arithmetic: where index i of a view lies, in fractions of
// the page, with the value a in G at amplitude zoom z.
double XOf(const ShockReportSnapshot& s, int i) { return 0.15 + 0.00587 * i / (s.timeZoom * s.sampleRateFactor); }
double YOf(double a, const ShockReportSnapshot& s) {
  return std::clamp(0.4 - a * 0.003 / s.amplitudeZoom, 0.1, 0.7);
}

// The index of a view's highest value that lies on the plot.
int PeakIndex(const ShockReportSnapshot& s, int first, int last, const std::function<double(int)>& a) {
  int peak = first;
  for (int i = first; i <= last && XOf(s, i) <= 0.9; ++i) {
    if (a(i) > a(peak)) peak = i;
  }
  return peak;
}

void ExpectFrame(const PrintedDemoPulse& r, bool colour) {
  r.ExpectSidewaysFrame(colour, 0.15, 0.565, "left");
  if (colour) {
    EXPECT_TRUE(r.ColourNear(0.15 + 0.075 * 3, 0.65, PaletteColor(2), 4)) << "dotted time grid";
  } else {
    EXPECT_EQ(r.rendered.ColouredPixels(), 0) << "a monochrome page has no colour";
  }
}

class ShockReportPdf : public testing::TestWithParam<bool> {};

TEST_P(ShockReportPdf, DemoPulseResponseThenTestProfileWithItsBand) {
  const bool colour = GetParam();
  PrintedDemoPulse r(colour);
  const ShockReportSnapshot response = r.FirePulse();
  ASSERT_EQ(r.c.p.run.PulseCount, 1);
  ASSERT_TRUE(r.c.dialogs.shown.empty()) << "a box was shown";
  ASSERT_EQ(response.printColorMode, colour ? PrintColor::kColors : PrintColor::kMonochrome);
  ASSERT_TRUE(response.Checked(names::kViewCh1));
  ASSERT_TRUE(r.Render()) << "pdftoppm could not render " << r.surface->LastPdfFile();
  ExpectFrame(r, colour);

  const Rgb accel = colour ? PaletteColor(12) : PaletteColor(0);
  const auto ch1 = [&](int i) -> double { return response.analysis.ch1.accel[static_cast<std::size_t>(i)]; };
  const int peak = PeakIndex(response, 3, 1022, ch1);
  EXPECT_GT(ch1(peak), 10.0) << "a 15 G pulse";
  EXPECT_TRUE(r.ColourNear(XOf(response, peak), YOf(ch1(peak), response), accel))
      << "Ch#1 response at its peak, index " << peak;

  const ShockReportSnapshot profile = r.PrintTestProfile();
  ASSERT_TRUE(profile.Checked(names::kViewTest) && profile.Checked(names::kViewAbort));
  ASSERT_TRUE(r.Render()) << "no report for File > Print Report";
  ExpectFrame(r, colour);
  const auto reference = [&](int i) -> double { return profile.analysis.reference.accel[static_cast<std::size_t>(i)]; };
  const int top = PeakIndex(profile, 1, 1023, reference);
  const double y = YOf(reference(top), profile);
  EXPECT_NEAR(y, 0.22, 0.01) << "15 G at zoom 0.25";
  EXPECT_TRUE(r.ColourNear(XOf(profile, top), y, accel)) << "test profile at its peak";
  const double e = std::exp(0.115 * profile.abortLimitDb);
  const Rgb band = colour ? PaletteColor(9) : PaletteColor(0);
  // The outer limit lies above the plot at 6 dB: it is held at the top edge,
  // and none of it runs into the title line above.
  EXPECT_TRUE(r.ColourNear(XOf(profile, top), std::max(0.1, 0.4 + (y - 0.4) * e), band)) << "outer abort limit";
  if (colour) {
    EXPECT_FALSE(r.ColourNear(XOf(profile, top), 0.07, band, 20)) << "abort limit above the plot";
  }
  EXPECT_TRUE(r.ColourNear(XOf(profile, top), 0.4 + (y - 0.4) / e, band)) << "inner abort limit";
}

INSTANTIATE_TEST_SUITE_P(ColourModes, ShockReportPdf, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Colour" : "Monochrome"); });

}  // namespace
}  // namespace qtx::shock
