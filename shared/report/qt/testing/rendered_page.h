#pragma once
// A report printed to a PDF file, rendered back by poppler's pdftoppm so
// that a test can check the page pixel by pixel: without smoothing, every
// pixel has the exact colour it was drawn in.
#include <QImage>
#include <QPoint>
#include <QString>

#include "shared/core/drawing_surface.h"

class QPrinter;

namespace qtx::report {

class RenderedPage {
 public:
  static constexpr double kDpi = 100;

  // Renders the first page of `pdfFile` into `workDir`; false when there is
  // no file or pdftoppm fails.
  bool Render(const QString& pdfFile, const QString& workDir);

  const QImage& Image() const { return image_; }

  // A page position in twips of `printer`'s printable area to a pixel.
  static QPoint Pixel(const QPrinter& printer, double x, double y);
  // True when a pixel of `color` lies within `reach` pixels of (x, y).
  bool ColourNear(const QPrinter& printer, double x, double y, Rgb color, int reach = 3) const;
  // Pixels that are not a shade of grey.
  int ColouredPixels() const;

 private:
  QImage image_;
};

}  // namespace qtx::report
