#include "sine/core/qt/sine_app.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// The maker's picture: a swept sine under its profile.
QPixmap MakerPicture() {
  QPixmap pix(360, 180);
  pix.fill(Qt::white);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(35, 130, 235), 2));
  QPainterPath sweep;
  for (int x = 20; x <= 340; ++x) {
    // The period shortens from left to right, as a sweep's frequency rises.
    const double phase = 2 * M_PI * 0.8 * std::exp((x - 20) / 110.0);
    const double y = 90 - 55 * std::sin(phase);
    if (x == 20) {
      sweep.moveTo(x, y);
    } else {
      sweep.lineTo(x, y);
    }
  }
  painter.drawPath(sweep);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.drawRect(10, 10, 340, 160);
  return pix;
}

// The maker's own splash form, the program's start-up object.
SplashLook MakerSplash() {
  SplashLook look;
  look.objectName = "frmJWQKb";
  look.caption = "JWQ-1 Start-up";
  look.textColor = QColor(35, 130, 235);
  look.picture = MakerPicture();
  look.texts = {{"  QTX-4", 36, true}, {"   Digital Sine Controller Demo", 24, false}};
  return look;
}

}  // namespace

SineApplication::SineApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs)
    : ControllerApplication(card, clock, paths, kProgramTitle, MakerSplash, StartController, splashMs) {}

}  // namespace qtx::sine
