/*
 * Builds the shock controller's application: a splash form whose picture is a half-sine pulse
 * between two compensation lobes, handed to the shared application as its description, plus the
 * single instantiation of the application template.
 */
#include "shock/core/qt/shock_app.h"

#include <QPainter>
#include <cmath>

#include "shared/qt/run_pictures.h"
#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

// The maker's picture: a half-sine shock pulse with its compensation lobes.
QPixmap MakerPicture() {
  return DrawSplashPicture([](QPainter& painter) {
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(20, 120, 340, 120);
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    painter.drawPath(CurveThrough(20, 340, 1, [](int x) {
      double y = 0;
      // The main pulse spans 60 pixels from x = 150 and peaks 90 pixels above the baseline at 120.
      if (x >= 150 && x < 210) y = 90 * std::sin((x - 150) / 60.0 * M_PI);
      // Each lobe spans 110 pixels and dips 14 pixels the other way, one before the main pulse and
      // one after it.
      if ((x >= 40 && x < 150) || (x >= 210 && x < 320)) y = -14 * std::sin((x < 150 ? x - 40 : x - 210) / 110.0 * M_PI);
      // Screen y grows downward, so a positive y is subtracted to draw it above the baseline.
      return 120 - y;
    }));
  });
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

const ApplicationDescription<ShockProgram>& ShockApplicationDescription() {
  static const ApplicationDescription<ShockProgram> description{
      .splash = MakerSplash,
  };
  return description;
}

}  // namespace qtx::shock

// Matches the extern template declaration in the header, so every other translation unit links
// against this one instantiation.
template class qtx::ControllerApplication<qtx::shock::ShockProgram, qtx::shock::MainWindow>;
