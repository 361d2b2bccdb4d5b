#pragma once
// The pictures of the main windows' run images: the green sine shown while
// a test drives the shaker, and the red ABORT sign that aborts on a click;
// and the curves that these and the makers' splash pictures trace.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qtx {

// A picture of `size` on `background`, which `draw` paints antialiased.
QPixmap DrawPicture(const QSize& size, const QColor& background, const std::function<void(QPainter& painter)>& draw);

// The curve through (x, y(x)) for x from `fromX` to `toX` (inclusive) in
// steps of `stepX`.
QPainterPath CurveThrough(int fromX, int toX, int stepX, const std::function<double(int x)>& y);

QPixmap SineRunningPicture();
QPixmap AbortSignPicture();

}  // namespace qtx
