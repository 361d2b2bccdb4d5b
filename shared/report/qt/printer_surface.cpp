/*
 * Collects a report page as a list of drawn items (lines, points, text) in twips and sends it on
 * EndDoc, either to the chosen printer or to a PDF file. Text is measured on a 1440-dpi image, so
 * its widths and heights come out in twips like every other coordinate. PDF output is used when it
 * is forced, when the printer is set to PDF, or when no printer is named or available; the file is
 * written under a hidden name and then renamed to a free timestamped one. A bad font size is held
 * until TakeDrawError collects it, and a failed send keeps the items so that the same page can be
 * sent again.
 */
#include "shared/report/qt/printer_surface.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "shared/qt/qt_color.h"
#include "shared/qt/qt_text.h"

namespace qtx::report {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// Draw widths are taken as dots at 300 dpi: a width of 3 at 1200 dpi makes a 12-pixel pen, and at
// 72 dpi it makes 0.72 pixels, which is raised to 1.
constexpr double kPenDotsPerInch = 300.0;
constexpr int kErrPrinter = 482;
constexpr int kErrInvalidProperty = 380;

FileError PrinterError() { return FileError{kErrPrinter, ErrorText(kErrPrinter)}; }

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// A file name that is not taken yet: base.pdf, base-2.pdf, base-3.pdf ...
// Renaming refuses to replace an existing file, so a report written in the
// same second as another never overwrites it.
bool MoveToFreeName(const QString& from, const std::filesystem::path& dir, const std::string& base,
                    std::string& chosen) {
  // With n = 1 the name is base.pdf, with n = 2 it is base-2.pdf, and so on; no more than 9999
  // names are tried.
  for (int n = 1; n < 10000; ++n) {
    const std::string name = base + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".pdf";
    const QString to = PathToQt((dir / name).string());
    // A name seen as taken is skipped; a file that appears after this check makes the rename fail,
    // and the check below then tells that case apart from other failures.
    if (QFile::exists(to)) continue;
    if (QFile::rename(from, to)) {
      chosen = PathFromQt(to);
      return true;
    }
    if (!QFile::exists(to)) return false;  // refused for another reason than a clash
  }
  return false;
}

// A report that cannot be written names the folder it was to go to, as the
// file commands' errors name their file.
FileError NotWrittenTo(FileError error, const std::filesystem::path& dir) {
  error.description += "\r\nThe report could not be written to the folder " + dir.string();
  return error;
}

}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer, QWidget* window, std::string reportDir, std::string programTag)
    : printer_(printer),
      window_(window),
      reportDir_(std::move(reportDir)),
      programTag_(std::move(programTag)),
      metricsDevice_(1, 1, QImage::Format_RGB32) {
  // 1440 / 0.0254 is about 56692.9, which rounds to 56693 dots per metre, i.e. 1440 dpi: one pixel
  // per twip, so TextWidth and TextHeight return twips.
  const int dotsPerMeter = static_cast<int>(std::lround(kTwipsPerInch / 0.0254));
  metricsDevice_.setDotsPerMeterX(dotsPerMeter);
  metricsDevice_.setDotsPerMeterY(dotsPerMeter);
  // A font that has no point size (pointSizeF is not positive) gets 10 points, so that text
  // measures and prints at a real size.
  if (font_.pointSizeF() <= 0) font_.setPointSizeF(10);
}

std::filesystem::path PrinterSurface::PdfFolder() const {
  // A folder already held in pdfFolder_ wins over both the printer's output file and reportDir_.
  if (!pdfFolder_.empty()) return pdfFolder_;
  // A PDF file chosen in Printer Setup names the folder; the report still gets
  // a name of its own there, so that no report overwrites another.
  const QString chosen = printer_.outputFileName();
  if (printer_.outputFormat() == QPrinter::PdfFormat && !chosen.isEmpty()) {
    const std::filesystem::path folder = std::filesystem::path(PathFromQt(chosen)).parent_path();
    if (!folder.empty()) return folder;
  }
  return std::filesystem::path(reportDir_);
}

PrinterSurface::~PrinterSurface() = default;

bool PrinterSurface::PrintsToPdf() const {
  // Any one of these is enough: forced PDF, a printer set to PDF output, no printer name, or no
  // printers installed.
  return alwaysPdf_ || printer_.outputFormat() == QPrinter::PdfFormat || printer_.printerName().isEmpty() ||
         QPrinterInfo::availablePrinters().isEmpty();
}

std::int16_t PrinterSurface::OrientationCode() const {
  // Landscape reads as 2 and anything else as 1; SetOrientationCode ignores codes other than 1 and
  // 2.
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::SetOrientationCode(std::int16_t code) {
  if (code == 1) printer_.setPageOrientation(QPageLayout::Portrait);
  if (code == 2) printer_.setPageOrientation(QPageLayout::Landscape);
}

std::optional<FileError> PrinterSurface::SetLandscape() {
  if (!printer_.setPageOrientation(QPageLayout::Landscape)) return PrinterError();
  return std::nullopt;
}

double PrinterSurface::ScaleWidth() const {
  // The printable width in points times 20 gives twips: a 540-point area is 10800 twips.
  return printer_.pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterSurface::ScaleHeight() const {
  return printer_.pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

void PrinterSurface::SetFontSize(double points) {
  // A size the font cannot take fails the statement, as the old printer did.
  if (!(points > 0) || !std::isfinite(points)) {
    drawError_ = FileError{kErrInvalidProperty, "Invalid property value"};
    return;
  }
  font_.setPointSizeF(points);
}

std::optional<FileError> PrinterSurface::TakeDrawError() {
  // Hands back the held error and clears it, so each error is reported once.
  std::optional<FileError> error = std::move(drawError_);
  drawError_.reset();
  return error;
}

void PrinterSurface::Line(double x1, double y1, double x2, double y2, Rgb color) {
  PageItem item;
  item.kind = PageItem::Kind::Line;
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  item.color = color;
  item.width = drawWidth_;
  item.style = style_;
  items_.push_back(std::move(item));
  // The current position moves to the line's end, where a following Print starts its text.
  x_ = x2;
  y_ = y2;
}

void PrinterSurface::Point(double x, double y, Rgb color) {
  PageItem item;
  item.kind = PageItem::Kind::Point;
  item.x1 = x;
  item.y1 = y;
  item.color = color;
  item.width = drawWidth_;
  items_.push_back(std::move(item));
  x_ = x;
  y_ = y;
}

void PrinterSurface::Clear() {
  items_.clear();
  x_ = y_ = 0;
}

void PrinterSurface::Print(std::string_view text) {
  PageItem item;
  item.kind = PageItem::Kind::Text;
  item.x1 = x_;
  item.y1 = y_;
  item.color = fore_;
  item.font = font_;
  item.text = ToQt(text);
  items_.push_back(std::move(item));
  // The next Print starts at the left edge, one line height (in twips) lower.
  x_ = 0;
  y_ += TextHeight(text);
}

double PrinterSurface::TextWidth(std::string_view text) const {
  const QFontMetricsF metrics(font_, &metricsDevice_);
  return metrics.horizontalAdvance(ToQt(text));
}

// Only the font decides the height, so every line has the same height whatever its text.
double PrinterSurface::TextHeight(std::string_view) const { return QFontMetricsF(font_, &metricsDevice_).height(); }

void PrinterSurface::DrawItems(QPainter& painter) const {
  const double dpi = painter.device()->logicalDpiX();
  // Twips to device pixels: at 1200 dpi the scale is 1200 / 1440, so x1 = 1440 lands at pixel
  // 1200, one inch in.
  const double scale = dpi / kTwipsPerInch;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setBrush(Qt::NoBrush);
  for (const PageItem& item : items_) {
    // An item with a non-finite position is skipped rather than drawn.
    if (!Finite(item.x1, item.y1)) continue;
    const QPointF at(item.x1 * scale, item.y1 * scale);
    const double penWidth = std::max(1.0, item.width * dpi / kPenDotsPerInch);
    switch (item.kind) {
      case PageItem::Kind::Line: {
        if (!Finite(item.x2, item.y2)) break;
        QPen pen(ToQColor(item.color), penWidth, item.style == DrawStyle::Dotted ? Qt::DotLine : Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(at, QPointF(item.x2 * scale, item.y2 * scale));
        break;
      }
      case PageItem::Kind::Point:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(item.color));
        // A point is a filled circle whose diameter is the pen width.
        painter.drawEllipse(at, penWidth / 2, penWidth / 2);
        painter.setBrush(Qt::NoBrush);
        break;
      case PageItem::Kind::Text: {
        painter.setFont(item.font);
        painter.setPen(ToQColor(item.color));
        const QFontMetricsF metrics(item.font, painter.device());
        // The item's position is the top of the text line, while drawText takes the baseline, so
        // the ascent (in device pixels) is added.
        painter.drawText(at + QPointF(0, metrics.ascent()), item.text);
        break;
      }
    }
  }
}

template <typename Draw>
std::optional<FileError> PrinterSurface::SendPage(const Draw& draw) {
  if (!PrintsToPdf()) {
    // Cleared so that lastPdf_ only ever names a file from the latest send.
    lastPdf_.clear();
    QPainter painter;
    if (!painter.begin(&printer_)) return PrinterError();
    draw(painter);
    if (!painter.end() || printer_.printerState() == QPrinter::Error) return PrinterError();
    return std::nullopt;
  }

  const std::filesystem::path dir = PdfFolder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return NotWrittenTo(FileErrorFromErrno(ec.value()), dir);

  // Written under a hidden name first and renamed once complete, so the
  // folder never holds half a report.
  const std::string base = programTag_ + "-report-" +
                           QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
  // The leading dot hides the partly written file until it is renamed.
  const QString part = PathToQt((dir / ("." + base + ".pdf.part")).string());
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  // The PDF takes the printer's page layout, so its orientation and paper match the ones chosen.
  pdf.setPageLayout(printer_.pageLayout());
  pdf.setOutputFileName(part);
  pdf.setDocName(QString::fromStdString(programTag_ + " report"));
  pdf.setCreator(QString::fromStdString(programTag_));

  QPainter painter;
  if (!painter.begin(&pdf)) {
    QFile::remove(part);
    return NotWrittenTo(MakeFileError(kErrPathFileAccess), dir);
  }
  draw(painter);
  // A missing output file counts as a failure even when the painter ended without an error.
  const bool written = painter.end() && pdf.printerState() != QPrinter::Error && QFile::exists(part);
  std::string chosen;
  if (!written || !MoveToFreeName(part, dir, base, chosen)) {
    QFile::remove(part);
    return NotWrittenTo(MakeFileError(kErrPathFileAccess), dir);
  }
  lastPdf_ = chosen;
  return std::nullopt;
}

std::optional<FileError> PrinterSurface::EndDoc() {
  if (items_.empty()) {
    // Nothing was drawn: there is no page to send.
    x_ = y_ = 0;
    return std::nullopt;
  }
  std::optional<FileError> error = SendPage([this](QPainter& painter) { DrawItems(painter); });
  if (error) return error;  // the page is kept, so Retry sends it again
  // The page is cleared only once it has been sent.
  KillDoc();
  return std::nullopt;
}

void PrinterSurface::KillDoc() {
  items_.clear();
  x_ = y_ = 0;
}

std::optional<FileError> PrinterSurface::PrintWindowImage() {
  // Without a window there is nothing to capture, and this is reported as a printer error.
  if (!window_) return PrinterError();
  const QImage image = window_->grab().toImage();
  if (image.isNull()) return PrinterError();
  return SendPage([&image](QPainter& painter) {
    // The whole window on the sideways page, as large as it fits.
    const QSizeF page(painter.device()->width(), painter.device()->height());
    // The image keeps its aspect ratio: 800x600 on a 6600x5100 page scales by the smaller ratio,
    // 8.25, to 6600x4950.
    const QSizeF size = QSizeF(image.size()).scaled(page, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
  });
}

}  // namespace qtx::report
