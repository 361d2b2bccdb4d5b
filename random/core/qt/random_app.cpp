/*
 * Supplies the application half of the random program's description: a splash look with a drawn
 * picture and two lines of text. It also instantiates the shared ControllerApplication for the
 * random program and its main window.
 */
#include "random/core/qt/random_app.h"

#include <QPainter>
#include <cmath>

#include "random/core/random_core.h"
#include "shared/qt/run_pictures.h"

namespace qtx::random {

namespace {

// The maker's picture: a random drive's spectrum over its profile.
QPixmap MakerPicture() {
  return DrawSplashPicture([](QPainter& painter) {
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    painter.drawLine(20, 140, 100, 50);
    painter.drawLine(100, 50, 260, 50);
    painter.drawLine(260, 50, 340, 140);
    painter.setPen(QPen(QColor(0, 160, 0), 1));
    painter.drawPath(CurveThrough(20, 340, 2, [](int x) {
      // The base follows the three drawn profile lines. It rises from y 140 at x 20 to 50 at x
      // 100, stays flat to 260, then falls back to 140 at 340. The sine and cosine product adds at
      // most 8 pixels of ripple either side.
      const double base = x < 100 ? 140 - (x - 20) * 90.0 / 80 : x < 260 ? 50 : 50 + (x - 260) * 90.0 / 80;
      return base + 8 * std::sin(x * 0.9) * std::cos(x * 0.23);
    }));
  });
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

const ApplicationDescription<RandomProgram>& RandomApplicationDescription() {
  static const ApplicationDescription<RandomProgram> description{
      .splash = MakerSplash,
  };
  return description;
}

}  // namespace qtx::random

template class qtx::ControllerApplication<qtx::random::RandomProgram, qtx::random::MainWindow>;
