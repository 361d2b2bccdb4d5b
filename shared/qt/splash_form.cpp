/*
 * Builds and runs the splash form. The constructor lays out an optional picture and the SplashLook
 * texts inside a frame between two stretches, and arms a single-shot timer. ShowMaximised shows
 * the form over the screen and starts that timer. Elapsed, on its timeout, hides the form, runs
 * the callback and schedules the form's deletion.
 */
#include "shared/qt/splash_form.h"

#include "shared/qt/run_pictures.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace qtx {

QPixmap DrawSplashPicture(const std::function<void(QPainter& painter)>& draw) {
  // The callback paints first, so the border drawn after it, 10 pixels in from each edge, lies
  // over its drawing.
  return DrawPicture({360, 180}, Qt::white, [&draw](QPainter& painter) {
    draw(painter);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(10, 10, 340, 160);
  });
}

SplashForm::SplashForm(const SplashLook& look, std::function<void()> onElapsed, int showMs, QWidget* parent)
    : QWidget(parent), onElapsed_(std::move(onElapsed)), timer_(new QTimer(this)) {
  setObjectName(look.objectName);
  setWindowTitle(look.caption);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, look.background);
  setPalette(pal);

  auto* outer = new QVBoxLayout(this);
  auto* frame = new QFrame;
  frame->setObjectName("frameProduct");
  // A QLabel is itself a QFrame, so the selector names this frame's object name to keep the border
  // off the labels inside it.
  if (look.framed) frame->setStyleSheet("QFrame#frameProduct { border: 3px solid rgb(128, 128, 128); }");
  auto* inner = new QVBoxLayout(frame);
  // Equal stretches above and below centre the picture and texts vertically.
  inner->addStretch(1);
  if (!look.picture.isNull()) {
    auto* picture = new QLabel;
    picture->setObjectName("imgMaker");
    picture->setPixmap(look.picture);
    picture->setAlignment(Qt::AlignCenter);
    inner->addWidget(picture);
    inner->addSpacing(24);
  }
  for (const SplashLook::Text& t : look.texts) {
    auto* label = new QLabel(t.text);
    QFont f = label->font();
    f.setPointSize(t.points);
    f.setBold(t.bold);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    QPalette textPalette = label->palette();
    textPalette.setColor(QPalette::WindowText, look.textColor);
    label->setPalette(textPalette);
    inner->addWidget(label);
  }
  inner->addStretch(1);
  outer->addWidget(frame);

  timer_->setObjectName("Timer1");
  timer_->setSingleShot(true);
  timer_->setInterval(showMs);
  connect(timer_, &QTimer::timeout, this, &SplashForm::Elapsed);
}

void SplashForm::ShowMaximised() {
  // Without a screen only showMaximized sizes the form.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  // The timer starts here, so showMs counts from showing, not from construction.
  timer_->start();
}

void SplashForm::Elapsed() {
  hide();
  if (onElapsed_) onElapsed_();
  // Deferred deletion, because Elapsed runs from the timeout of a timer the form owns.
  deleteLater();
}

}  // namespace qtx
