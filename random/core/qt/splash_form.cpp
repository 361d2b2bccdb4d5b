/*
 * Shows the start-up form: a white window with a grey-bordered frame holding a drawn profile
 * picture and two navy captions. ShowMaximised fills the screen's available area and starts a
 * single-shot timer. When the timer fires, Elapsed hides the form, runs the callback given to the
 * constructor, then schedules the form's own deletion. The form must therefore live on the heap
 * and must not be touched once control returns to the event loop.
 */
#include "random/core/qt/splash_form.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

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
    // The same ramp, flat and ramp base as the drawn profile lines, from (20, 140) up to (100,
    // 50), level to 260 and down to (340, 140), with at most 8 pixels of ripple.
    const double base = x < 100 ? 140 - (x - 20) * 90.0 / 80 : x < 260 ? 50 : 50 + (x - 260) * 90.0 / 80;
    const double y = base + 8 * std::sin(x * 0.9) * std::cos(x * 0.23);
    // The first sample starts the path; every later one extends it with a straight segment.
    if (x == 20) {
      trace.moveTo(x, y);
    } else {
      trace.lineTo(x, y);
    }
  }
  painter.drawPath(trace);
  painter.setPen(QPen(QColor(128, 128, 128), 1));
  // A grey rectangle frames the drawing, 10 pixels in from each edge of the 360 by 180 pixmap.
  painter.drawRect(10, 10, 340, 160);
  return pix;
}

QLabel* Text(const QString& text, int points, bool bold) {
  auto* label = new QLabel(text);
  QFont f = label->font();
  f.setPointSize(points);
  f.setBold(bold);
  label->setFont(f);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet("color: rgb(0, 0, 128);");
  return label;
}

}  // namespace

SplashForm::SplashForm(std::function<void()> onElapsed, int showMs, QWidget* parent)
    : QWidget(parent), onElapsed_(std::move(onElapsed)), timer_(new QTimer(this)) {
  setObjectName("frmJVQKb");
  setWindowTitle("JVQ-1 Start-up");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* outer = new QVBoxLayout(this);
  auto* frame = new QFrame;
  frame->setObjectName("frameProduct");
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(3);
  frame->setStyleSheet("QFrame#frameProduct { border: 3px solid rgb(128, 128, 128); }");
  auto* inner = new QVBoxLayout(frame);
  inner->addStretch(1);
  auto* picture = new QLabel;
  picture->setObjectName("imgMaker");
  picture->setPixmap(MakerPicture());
  picture->setAlignment(Qt::AlignCenter);
  inner->addWidget(picture);
  inner->addSpacing(24);
  inner->addWidget(Text("QTX-4 Demo", 36, true));
  inner->addWidget(Text("   Digital Random Controller", 24, false));
  inner->addStretch(1);
  outer->addWidget(frame);

  timer_->setObjectName("Timer1");
  // Single-shot, so one ShowMaximised leads to one Elapsed and one deletion.
  timer_->setSingleShot(true);
  timer_->setInterval(showMs);
  connect(timer_, &QTimer::timeout, this, &SplashForm::Elapsed);
}

void SplashForm::ShowMaximised() {
  // Without a screen the geometry is left as it is, and showMaximized alone sizes the form.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  timer_->start();
}

void SplashForm::Elapsed() {
  hide();
  // An empty callback is skipped. deleteLater only takes effect back in the event loop, so the
  // object still exists while the callback runs.
  if (onElapsed_) onElapsed_();
  deleteLater();
}

}  // namespace qtx::random
