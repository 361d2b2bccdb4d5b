#include "random/core/qt/random_app.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "random/core/random_core.h"

namespace qtx::random {

namespace {

// The maker's picture: a random drive's spectrum over its profile.
QPixmap MakerPicture() {
  QPixmap pix(360, 180);
  pix.fill(Qt::white);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 3));
  painter.drawLine(20, 140, 100, 50);
  painter.drawLine(100, 50, 260, 50);
  painter.drawLine(260, 50, 340, 140);
  painter.setPen(QPen(QColor(0, 160, 0), 1));
  QPainterPath trace;
  for (int x = 20; x <= 340; x += 2) {
    const double base = x < 100 ? 140 - (x - 20) * 90.0 / 80 : x < 260 ? 50 : 50 + (x - 260) * 90.0 / 80;
    const double y = base + 8 * std::sin(x * 0.9) * std::cos(x * 0.23);
    if (x == 20) {
      trace.moveTo(x, y);
    } else {
      trace.lineTo(x, y);
    }
  }
  painter.drawPath(trace);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.drawRect(10, 10, 340, 160);
  return pix;
}

// The maker's own splash form, the program's start-up object.
SplashLook MakerSplash() {
  SplashLook look;
  look.objectName = "frmJVQKb";
  look.caption = "JVQ-1 Start-up";
  look.picture = MakerPicture();
  look.texts = {{"QTX-4 Demo", 36, true}, {"   Digital Random Controller", 24, false}};
  return look;
}

}  // namespace

RandomApplication::RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs)
    : ControllerApplication(card, clock, paths, kProgramTitle, MakerSplash, StartController, splashMs) {}

}  // namespace qtx::random
