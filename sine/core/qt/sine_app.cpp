#include "sine/core/qt/sine_app.h"

#include <QPainter>
#include <cmath>

#include "shared/qt/run_pictures.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// The maker's picture: a swept sine under its profile.
QPixmap MakerPicture() {
  return DrawSplashPicture([](QPainter& painter) {
    painter.setPen(QPen(QColor(35, 130, 235), 2));
    painter.drawPath(CurveThrough(20, 340, 1, [](int x) {
      // The period shortens from left to right, as a sweep's frequency rises.
      const double phase = 2 * M_PI * 0.8 * std::exp((x - 20) / 110.0);
      return 90 - 55 * std::sin(phase);
    }));
  });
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

const ApplicationDescription<SineProgram>& SineApplicationDescription() {
  static const ApplicationDescription<SineProgram> description{
      .splash = MakerSplash,
  };
  return description;
}

}  // namespace qtx::sine

template class qtx::ControllerApplication<qtx::sine::SineProgram, qtx::sine::MainWindow>;
