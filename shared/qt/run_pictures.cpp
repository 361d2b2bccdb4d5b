/*
 * Draws the run images into pixmaps: DrawPicture fills a pixmap of the given size and hands an
 * antialiased painter to a drawing callback, and CurveThrough samples a function into a polyline,
 * which the sine picture passes to its painter. The abort sign paints a filled octagon and centred
 * bold text.
 */
#include "shared/qt/run_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace qtx {

QPainterPath CurveThrough(int fromX, int toX, int stepX, const std::function<double(int x)>& y) {
  QPainterPath curve;
  curve.moveTo(fromX, y(fromX));
  // x only advances while it stays within toX, so toX is a point only when toX − fromX is a
  // multiple of stepX; 2 to 62 in steps of 1 gives 61 points.
  for (int x = fromX + stepX; x <= toX; x += stepX) curve.lineTo(x, y(x));
  return curve;
}

QPixmap DrawPicture(const QSize& size, const QColor& background, const std::function<void(QPainter& painter)>& draw) {
  QPixmap pix(size);
  pix.fill(background);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pix;
}

QPixmap SineRunningPicture() {
  return DrawPicture({64, 40}, Qt::transparent, [](QPainter& painter) {
    // The curve swings 14 pixels either side of y 20, so between 6 and 34, inside the 40-pixel
    // height.
    painter.setPen(QPen(QColor(0, 160, 0), 3));
    // Two periods over 60 pixels, 2 in from the left.
    painter.drawPath(CurveThrough(2, 62, 1, [](int x) { return 20 - 14 * std::sin((x - 2) / 60.0 * 4 * M_PI); }));
  });
}

QPixmap AbortSignPicture() {
  return DrawPicture({72, 72}, Qt::transparent, [](QPainter& painter) {
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
      // Starting at 22.5° puts flat edges at top, bottom and sides; radius 34 about centre 36
      // leaves 2 pixels at each edge for the 3-pixel outline.
      const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
      octagon << QPointF(36 + 34 * std::cos(a), 36 + 34 * std::sin(a));
    }
    painter.setBrush(QColor(200, 0, 0));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawPolygon(octagon);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setBold(true);
    f.setPointSize(11);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 72, 72), Qt::AlignCenter, "ABORT");
  });
}

}  // namespace qtx
