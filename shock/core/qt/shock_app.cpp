#include "shock/core/qt/shock_app.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

// The maker's picture: a half-sine shock pulse with its compensation lobes.
QPixmap MakerPicture() {
  QPixmap pix(360, 180);
  pix.fill(Qt::white);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.drawLine(20, 120, 340, 120);
  painter.setPen(QPen(QColor(0, 0, 128), 3));
  QPainterPath pulse(QPointF(20, 120));
  for (int x = 20; x <= 340; ++x) {
    double y = 0;
    if (x >= 150 && x < 210) y = 90 * std::sin((x - 150) / 60.0 * M_PI);
    if ((x >= 40 && x < 150) || (x >= 210 && x < 320)) y = -14 * std::sin((x < 150 ? x - 40 : x - 210) / 110.0 * M_PI);
    pulse.lineTo(x, 120 - y);
  }
  painter.drawPath(pulse);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  painter.drawRect(10, 10, 340, 160);
  return pix;
}

// The maker's own splash form, the program's start-up object.
SplashLook MakerSplash() {
  SplashLook look;
  look.objectName = "frmJKQKbr";
  look.caption = "QTX-4 Start-up";
  look.picture = MakerPicture();
  look.texts = {{"QTX-4 Demo", 36, true}, {"   Classical Shock Controller", 24, false}};
  return look;
}

}  // namespace

ShockApplication::ShockApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs)
    : ControllerApplication(card, clock, paths, kProgramTitle, MakerSplash, StartController, splashMs) {
  program_.io.refreshWindow = [this] {
    window_->Sync();
    window_->repaint();
  };
}

}  // namespace qtx::shock
