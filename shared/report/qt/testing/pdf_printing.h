#pragma once
// A program's reports printed the way they are when no printer is installed:
// into PDF files in a fresh folder, the last one rendered back by
// `RenderedPage` for pixel checks. A program's PDF test derives its fixture
// from it, so that the printer outlives the program that prints on it.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "shared/core/controller_program.h"
#include "shared/core/numbers.h"
#include "shared/core/palette.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shared/report/qt/testing/rendered_page.h"

namespace qtx::report {

struct PdfPrinting {
  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  std::shared_ptr<PrinterSurface> surface;
  RenderedPage rendered;

  // Makes an A4 portrait printer `p`'s report printer, its PDF files written
  // into the folder's "reports".
  template <ControllerProgram Program>
  void InstallOn(Program& p, const ProgramReport<Program>& report) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    p.io.paths.reportDir = (dir.path() + "/reports").toStdString();
    surface = InstallReportPrinter(p, printer, nullptr, report);
    surface->SetAlwaysPdf(true);
  }

  // Renders the last PDF file printed; false when there is none or
  // pdftoppm fails.
  bool RenderLast() { return rendered.Render(QString::fromStdString(surface->LastPdfFile()), dir.path()); }

  // The rendered page turned sideways, its frame cyan (black in monochrome):
  // outer border, inner border, the plot box's side through (`plotBoxX`,
  // `plotBoxY`) and the first status box; places in fractions of the page.
  void ExpectSidewaysFrame(bool colour, double plotBoxX, double plotBoxY, const char* plotBoxSide) const {
    EXPECT_GT(rendered.Image().width(), rendered.Image().height()) << "the page is turned sideways";
    EXPECT_EQ(surface->OrientationCode(), 2);
    const double w = RoundToInt32(surface->ScaleWidth());
    const double h = RoundToInt32(surface->ScaleHeight());
    const Rgb frame = colour ? PaletteColor(3) : PaletteColor(0);
    const auto near = [&](double x, double y) { return rendered.ColourNear(printer, x * w, y * h, frame); };
    EXPECT_TRUE(near(0.01, 0.5)) << "outer border, left";
    EXPECT_TRUE(near(0.5, 0.975)) << "inner border, bottom";
    EXPECT_TRUE(near(plotBoxX, plotBoxY)) << "plot box, " << plotBoxSide;
    EXPECT_TRUE(near(0.174, 0.79)) << "first status box, bottom";
  }
};

}  // namespace qtx::report
