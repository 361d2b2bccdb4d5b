/*
 * Tests PrinterSurface with PDF output forced through SetAlwaysPdf. Files go into a temporary
 * folder per test, so counts and names never mix between tests. PdfPrinter bundles that folder, an
 * A4 high-resolution printer and a surface tagged "TST". The tests cover page size in twips, text
 * placement and font errors, unique PDF names, discarded documents, folder errors with a retry,
 * and the window image as a separate page.
 */
#include "shared/report/qt/printer_surface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>

namespace qtx::report {
namespace {

struct PdfPrinter {
  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  // The folder is declared before the surface, so its path exists when the surface is built. The
  // "reports" folder beneath it is made by the surface, as the file counts below rely on.
  PrinterSurface surface{printer, nullptr, (dir.path() + "/reports").toStdString(), "TST"};

  PdfPrinter() {
    printer.setPageSize(QPageSize(QPageSize::A4));
    surface.SetAlwaysPdf(true);
  }
  QStringList Files() const {
    // Hidden files are listed too, so a stray hidden file would still make a count fail.
    return QDir(dir.path() + "/reports").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  void DrawSomething() { surface.Line(100, 100, 5000, 5000, PaletteColor(3)); }
};

TEST(PrinterSurfacePage, SidewaysPageInTwips) {
  PdfPrinter p;
  ASSERT_FALSE(p.surface.SetLandscape());
  EXPECT_EQ(p.surface.OrientationCode(), 2);
  const QRectF points = p.printer.pageLayout().paintRect(QPageLayout::Point);
  // One point is 20 twips, so the scale is the printable area in points times 20.
  EXPECT_DOUBLE_EQ(p.surface.ScaleWidth(), points.width() * 20);
  EXPECT_DOUBLE_EQ(p.surface.ScaleHeight(), points.height() * 20);
  EXPECT_GT(p.surface.ScaleWidth(), p.surface.ScaleHeight());

  // Large paper measures beyond what 16 bits hold.
  p.printer.setPageSize(QPageSize(QPageSize::A0));
  // The scale is read from the printer's current layout, so the new paper size counts without
  // another SetLandscape.
  EXPECT_GT(p.surface.ScaleWidth(), 32767);

  p.surface.SetOrientationCode(1);
  EXPECT_EQ(p.surface.OrientationCode(), 1);
  // Going back upright swaps the two measures.
  EXPECT_LT(p.surface.ScaleWidth(), p.surface.ScaleHeight());
}

TEST(PrinterSurfacePage, TextAtTheCurrentPositionThenTheNextLine) {
  PdfPrinter p;
  p.surface.SetFontSize(10);
  EXPECT_EQ(p.surface.FontSize(), 10);
  const double line = p.surface.TextHeight("Ch#1--");
  EXPECT_GT(line, 200);  // 10 points are 200 twips, the line a little more
  EXPECT_LT(line, 320);
  EXPECT_GT(p.surface.TextWidth("Ch#1--Ch#1--"), p.surface.TextWidth("Ch#1--"));
  p.surface.SetCurrentX(1000);
  p.surface.SetCurrentY(2000);
  p.surface.Print("Ch#1--");
  // Print acts as a line end: X returns to 0 and Y advances by the text height measured above.
  EXPECT_EQ(p.surface.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(p.surface.CurrentY(), 2000 + line);

  // A size the font cannot take fails that statement and changes nothing.
  p.surface.SetFontSize(0);
  const std::optional<FileError> error = p.surface.TakeDrawError();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 380);
  // The error is handed out once; a second take finds none.
  EXPECT_FALSE(p.surface.TakeDrawError());
  EXPECT_EQ(p.surface.FontSize(), 10);
}

TEST(PrinterSurfacePdf, ReportsNeverOverwriteEachOther) {
  PdfPrinter p;
  std::vector<std::string> files;
  for (int i = 0; i < 3; ++i) {
    p.DrawSomething();
    // The three documents end within the same second, so the distinct names must come from the
    // "-2" and "-3" suffixes on a clash.
    ASSERT_FALSE(p.surface.EndDoc());
    files.push_back(p.surface.LastPdfFile());
  }
  EXPECT_EQ(p.Files().size(), 3u);
  EXPECT_NE(files[0], files[1]);
  EXPECT_NE(files[1], files[2]);
  for (const std::string& f : files) {
    const std::string name = std::filesystem::path(f).filename().string();
    EXPECT_EQ(name.rfind("TST-report-", 0), 0u) << name;
    std::ifstream in(f, std::ios::binary);
    std::string magic(5, '\0');
    // The first five bytes of every PDF file are "%PDF-".
    in.read(magic.data(), 5);
    EXPECT_EQ(magic, "%PDF-") << name;
  }
}

TEST(PrinterSurfacePdf, APdfFileChosenInPrinterSetupNamesTheFolderNotTheFile) {
  PdfPrinter p;
  QTemporaryDir chosen;
  // This stands for a PDF file chosen in the printer dialog. Only its folder is used: "mine.pdf"
  // itself is never written.
  p.printer.setOutputFileName(chosen.path() + "/mine.pdf");
  for (int i = 0; i < 2; ++i) {
    p.DrawSomething();
    ASSERT_FALSE(p.surface.EndDoc());
  }
  const QStringList files = QDir(chosen.path()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 2);
  for (const QString& f : files) EXPECT_TRUE(f.startsWith("TST-report-")) << f.toStdString();
}

TEST(PrinterSurfacePdf, DiscardedOrEmptyDocumentsWriteNothing) {
  PdfPrinter p;
  p.DrawSomething();
  p.surface.KillDoc();
  // After KillDoc the page is empty, and ending an empty document writes no file and is no error.
  ASSERT_FALSE(p.surface.EndDoc());
  EXPECT_TRUE(p.Files().isEmpty());
  // KillDoc also puts the current position back at the left edge.
  EXPECT_EQ(p.surface.CurrentX(), 0);

  // Pens and colours stay set from one document to the next.
  p.surface.SetForeColor(PaletteColor(9));
  p.surface.SetDrawWidth(3);
  p.DrawSomething();
  ASSERT_FALSE(p.surface.EndDoc());
  // The colour set before the draw is still set after EndDoc.
  EXPECT_EQ(p.surface.ForeColor(), PaletteColor(9));
  EXPECT_EQ(p.Files().size(), 1u);
}

TEST(PrinterSurfacePdf, UnusableReportFolderIsAnErrorAndKeepsThePageForRetry) {
  QTemporaryDir dir;
  // A plain file stands where the reports folder's parent must be, so the folder cannot be made.
  const QString blocker = dir.path() + "/file";
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QPrinter printer(QPrinter::HighResolution);
  PrinterSurface surface(printer, nullptr, (blocker + "/reports").toStdString(), "TST");
  surface.SetAlwaysPdf(true);
  surface.Line(0, 0, 100, 100, PaletteColor(0));
  const std::optional<FileError> error = surface.EndDoc();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 75);
  EXPECT_EQ(error->description, "Path/File access error\r\nThe report could not be written to the folder " +
                                    (blocker + "/reports").toStdString());

  // The operator frees the folder and retries: the same page goes out.
  ASSERT_TRUE(QFile::remove(blocker));
  // Nothing is drawn between the two EndDoc calls. The file written comes only from the page kept
  // after the failure.
  ASSERT_FALSE(surface.EndDoc());
  EXPECT_FALSE(surface.LastPdfFile().empty());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(surface.LastPdfFile())));
}

// A folder that exists but takes no files, whoever the user (root too).
TEST(PrinterSurfacePdf, AFolderThatTakesNoFilesIsNamed) {
  QPrinter printer(QPrinter::HighResolution);
  PrinterSurface surface(printer, nullptr, "/proc", "TST");
  surface.SetAlwaysPdf(true);
  surface.Line(0, 0, 100, 100, PaletteColor(0));
  const std::optional<FileError> error = surface.EndDoc();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 75);
  // The message names the folder exactly as it was given to the surface.
  EXPECT_EQ(error->description, "Path/File access error\r\nThe report could not be written to the folder /proc");
}

TEST(PrinterSurfacePdf, WindowImageIsAPageOfItsOwn) {
  PdfPrinter p;
  const std::optional<FileError> error = p.surface.PrintWindowImage();
  ASSERT_TRUE(error);  // no window to print
  EXPECT_EQ(error->number, 482);
  EXPECT_TRUE(p.Files().isEmpty());

  QWidget window;
  window.resize(400, 300);
  p.surface.SetWindow(&window);
  p.DrawSomething();  // an unfinished report page is neither sent nor lost
  ASSERT_FALSE(p.surface.PrintWindowImage());
  // The window image is sent as its own file while the report page stays pending. EndDoc then adds
  // the second file.
  EXPECT_EQ(p.Files().size(), 1u);
  ASSERT_FALSE(p.surface.EndDoc());
  EXPECT_EQ(p.Files().size(), 2u);
}

}  // namespace
}  // namespace qtx::report
