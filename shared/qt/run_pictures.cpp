#include "shared/qt/run_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace qtx {

QPainterPath CurveThrough(int fromX, int toX, int stepX, const std::function<double(int x)>& y) {
  QPainterPath curve;
  curve.moveTo(fromX, y(fromX));
  for (int x = fromX + stepX; x <= toX; x += stepX) curve.lineTo(x, y(x));
  return curve;
}

QPixmap SineRunningPicture() {
  QPixmap pix(64, 40);
  pix.fill(Qt::transparent);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 160, 0), 3));
  // Two periods over 60 pixels, 2 in from the left.
  painter.drawPath(CurveThrough(2, 62, 1, [](int x) { return 20 - 14 * std::sin((x - 2) / 60.0 * 4 * M_PI); }));
  return pix;
}

QPixmap AbortSignPicture() {
  QPixmap pix(72, 72);
  pix.fill(Qt::transparent);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF octagon;
  for (int i = 0; i < 8; ++i) {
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
  painter.drawText(pix.rect(), Qt::AlignCenter, "ABORT");
  return pix;
}

}  // namespace qtx
