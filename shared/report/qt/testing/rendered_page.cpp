/*
 * Renders a PDF file to an image with pdftoppm and maps twip positions on a printer's page to
 * pixels of that image. Render must succeed before the checks mean anything. Until then the image
 * is null, so ColourNear finds nothing and ColouredPixels counts 0.
 */
#include "shared/report/qt/testing/rendered_page.h"

#include <QPrinter>
#include <QProcess>
#include <cmath>

namespace qtx::report {

bool RenderedPage::Render(const QString& pdfFile, const QString& workDir) {
  if (pdfFile.isEmpty()) return false;
  const QString base = workDir + "/page";
  QProcess pdftoppm;
  // -singlefile renders the first page only and names it base.png with no page-number suffix. The
  // two anti-aliasing switches keep edges unblended, so a drawn colour is never mixed with its
  // background.
  pdftoppm.start("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", "-aa", "no", "-aaVector", "no",
                              pdfFile, base});
  // A process that fails to start also makes waitForFinished return false.
  if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return false;
  // A missing PNG gives a null image, so the result is false. RGB32 makes pixel() return plain RGB
  // for the comparisons.
  image_ = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
  return !image_.isNull();
}

QPoint RenderedPage::Pixel(const QPrinter& printer, double x, double y) {
  // Twips become points by dividing by 20 and are shifted by the printable area's offset, then
  // scaled by 100/72. For example, x = 1440 twips is 72 points, which with a left offset of 0
  // gives pixel 100.
  const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
  return QPoint(static_cast<int>(std::lround((printable.left() + x / 20) * kDpi / 72)),
                static_cast<int>(std::lround((printable.top() + y / 20) * kDpi / 72)));
}

bool RenderedPage::ColourNear(const QPrinter& printer, double x, double y, Rgb color, int reach) const {
  const QPoint at = Pixel(printer, x, y);
  // This searches a square of (2·reach+1)² pixels, 7×7 for the default reach of 3. Points off the
  // image are skipped.
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (!image_.valid(p)) continue;
      const QRgb px = image_.pixel(p);
      if (qRed(px) == color.r && qGreen(px) == color.g && qBlue(px) == color.b) return true;
    }
  }
  return false;
}

int RenderedPage::ColouredPixels() const {
  int n = 0;
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) {
      const QRgb px = image_.pixel(x, y);
      // White, black and greys have equal channels and are not counted.
      if (qRed(px) != qGreen(px) || qGreen(px) != qBlue(px)) ++n;
    }
  }
  return n;
}

}  // namespace qtx::report
