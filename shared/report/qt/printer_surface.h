#pragma once
// The report page on the program's one printer (the QPrinter that File >
// Printer Setup edits), as a drawing surface in twips.
//
// The page is kept as drawn until the document ends; only then is it sent,
// so a cancelled report is thrown away whole instead of being merged into
// the next printout. Where no printer is installed, or the chosen printer is
// a PDF printer, the page goes to a PDF file in the report folder instead,
// named after the program and the time so that reports never overwrite each
// other: "<tag>-report-YYYYMMDD-HHMMSS.pdf", then "-2", "-3" ... on a clash.
// Nothing here opens a dialog, so Auto Print at the end of a test runs
// unattended.
//
// Pens and text keep their settings between documents, as a printer does:
// a page starts with the colour, font size and pen the last one left.
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/drawing_surface.h"
#include "shared/report/report_printer.h"

class QPainter;
class QPrinter;
class QWidget;

namespace qtx::report {

class PrinterSurface : public DrawingSurface, public ReportPrinter {
 public:
  // `window` is the main window whose image PrintWindowImage prints; it may
  // be set later. `programTag` starts the PDF file names (three letters).
  PrinterSurface(QPrinter& printer, QWidget* window, std::string reportDir, std::string programTag);
  ~PrinterSurface() override;

  void SetWindow(QWidget* window) { window_ = window; }

  // True when documents go to a PDF file rather than to the printer.
  bool PrintsToPdf() const;
  // Sends documents to PDF files whatever printers are installed (tests).
  void SetAlwaysPdf(bool on) { alwaysPdf_ = on; }
  // The PDF file the last document went to; empty when it went to a printer
  // or since ForgetLastPdfFile.
  const std::string& LastPdfFile() const { return lastPdf_; }
  void ForgetLastPdfFile() { lastPdf_.clear(); }
  // Where PDF reports go: the folder set by SetPdfFolder, else the folder of
  // a PDF file chosen in the printer dialog, else the reports folder.
  std::filesystem::path PdfFolder() const;
  void SetPdfFolder(std::filesystem::path folder) { pdfFolder_ = std::move(folder); }
  // How PDF reports are named, with the date and time as placeholders.
  std::string PdfNamePattern() const { return programTag_ + "-report-<yyyymmdd>-<hhmmss>.pdf"; }

  // The printer's orientation as the programs store it: 1 upright, 2 sideways.
  std::int16_t OrientationCode() const;
  void SetOrientationCode(std::int16_t code);

  // --- ReportPrinter ---
  DrawingSurface& Page() override { return *this; }
  std::optional<FileError> SetLandscape() override;
  std::optional<FileError> PrintWindowImage() override;
  std::optional<FileError> EndDoc() override;
  void KillDoc() override;
  // A font size the printer cannot take fails its statement.
  std::optional<FileError> TakeDrawError() override;

  // --- DrawingSurface: the printable area in twips ---
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  void SetForeColor(Rgb color) override { fore_ = color; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb color) override { back_ = color; }
  Rgb BackColor() const override { return back_; }
  // Pen widths count printer dots of 1/300 inch, whatever the printer's own
  // resolution, so a width-3 line looks alike on every printer.
  void SetDrawWidth(int width) override { drawWidth_ = width; }
  void SetDrawStyle(DrawStyle style) override { style_ = style; }
  void SetFontSize(double points) override;
  double FontSize() const override { return font_.pointSizeF(); }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  void Line(double x1, double y1, double x2, double y2, Rgb color) override;
  void Point(double x, double y, Rgb color) override;
  // Throws away what is on the page so far.
  void Clear() override;
  void Print(std::string_view text) override;
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;

 private:
  struct PageItem {
    enum class Kind { Line, Point, Text } kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color{};
    int width = 1;
    DrawStyle style = DrawStyle::Solid;
    QFont font;
    QString text;
  };

  // Opens `target` (the printer or a PDF printer), lets `draw` paint one
  // page on it and closes it.
  template <typename Draw>
  std::optional<FileError> SendPage(const Draw& draw);
  void DrawItems(QPainter& painter) const;

  QPrinter& printer_;
  QWidget* window_;
  std::string reportDir_;
  std::string programTag_;
  std::filesystem::path pdfFolder_;
  bool alwaysPdf_ = false;
  std::string lastPdf_;

  std::vector<PageItem> items_;
  std::optional<FileError> drawError_;
  Rgb fore_{0, 0, 0};
  Rgb back_{255, 255, 255};
  int drawWidth_ = 1;
  DrawStyle style_ = DrawStyle::Solid;
  QFont font_;
  double x_ = 0, y_ = 0;
  QImage metricsDevice_;  // 1440 dpi: text metrics come out in twips
};

}  // namespace qtx::report
