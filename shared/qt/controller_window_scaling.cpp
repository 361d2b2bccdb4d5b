// The status panel shrinking with a window too small for it: what the
// panel's widgets measure at design size, the scale at which the panel fits
// the window now, and the window's minimum size.
#include "shared/qt/controller_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "shared/qt/picture_box.h"

namespace qtx {

void ControllerWindow::ScaleWithWindow(QWidget* panel) {
  if (plot_ && plotPoints_ == 0) plotPoints_ = plot_->FontSize();
  std::vector<QWidget*> widgets{panel};
  for (QWidget* w : panel->findChildren<QWidget*>()) widgets.push_back(w);
  for (QWidget* w : widgets) {
    ScaledWidget s{w, w->font().pointSizeF(), w->minimumHeight(), {}};
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !label->pixmap().isNull() && label->minimumSize() == label->maximumSize()) {
      s.fixedSize = label->size();
      label->setScaledContents(true);
    } else {
      s.minimumWidth = w->minimumWidth();
      s.fixedHeight = w->minimumHeight() > 0 && w->minimumHeight() == w->maximumHeight();
      s.text = label != nullptr;
    }
    scaled_.push_back(s);
  }
  if (isVisible()) MeasurePanel();
}

void ControllerWindow::MeasurePanel() {
  designHeight_ = NeededHeight(1.0);
  smallestHeight_ = NeededHeight(kMinScale);
  const int smallestWidth = minimumSizeHint().width();
  setMinimumSize(smallestWidth, smallestHeight_);
  // A window shown maximised before its panel could shrink came out taller
  // than the screen.
  if (maximised_) {
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  }
  FitPanel();
}

void ControllerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Sizes are only known once the controls are shown.
  if (!scaled_.empty() && designHeight_ == 0) MeasurePanel();
}

void ControllerWindow::ApplyScale(double scale) {
  for (const ScaledWidget& s : scaled_) {
    QWidget* w = s.widget;
    if (!w) continue;
    // Room kept for a text (a width for its widest reading, a label's line)
    // follows its font, which stops shrinking at kMinPoints; other heights
    // (the buttons') follow the scale.
    double fontRatio = scale;
    if (s.points > 0) {
      const double points = std::max(std::min(s.points, kMinPoints), s.points * scale);
      QFont f = w->font();
      f.setPointSizeF(points);
      w->setFont(f);
      fontRatio = points / s.points;
    }
    const int height = static_cast<int>(std::ceil(s.minimumHeight * (s.text ? fontRatio : scale)));
    if (s.fixedHeight) {
      w->setFixedHeight(height);
    } else if (s.minimumHeight > 0) {
      w->setMinimumHeight(height);
    }
    if (s.minimumWidth > 0) w->setMinimumWidth(static_cast<int>(std::ceil(s.minimumWidth * fontRatio)));
    if (s.fixedSize.isValid()) w->setFixedSize(s.fixedSize * scale);
  }
  // The layouts learn of the new sizes at once, not at their next event, so
  // that the height needed can be read straight after.
  for (const ScaledWidget& s : scaled_) {
    if (!s.widget) continue;
    if (QLayout* layout = s.widget->layout()) layout->invalidate();
    s.widget->updateGeometry();
  }
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->invalidate();
  // The titles and legends printed on the plot shrink with the panel, so
  // that on a small plot their lines stay apart.
  if (plot_ && plotPoints_ > 0) plot_->SetFontSize(std::max(std::min(plotPoints_, kMinPoints), plotPoints_ * scale));
}

QSize ControllerWindow::NeededSize(double scale) {
  ApplyScale(scale);
  // The layouts take the new sizes when their requests are handled.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QSize needed = centralWidget() ? centralWidget()->minimumSizeHint() : QSize(0, 0);
  if (menuBar()) needed.rheight() += menuBar()->sizeHint().height();
  return needed;
}

int ControllerWindow::NeededHeight(double scale) { return NeededSize(scale).height(); }

void ControllerWindow::FitPanel() {
  if (scaled_.empty() || designHeight_ == 0) return;
  const int h = height();
  double scale = 1.0;
  if (h < designHeight_) {
    const double span = std::max(1, designHeight_ - smallestHeight_);
    scale = kMinScale + (1.0 - kMinScale) * std::max(0, h - smallestHeight_) / span;
  }
  // Text heights do not shrink quite in proportion: step down until it fits,
  // in height and in width.
  const auto fits = [this, h](double at) {
    const QSize needed = NeededSize(at);
    return needed.height() <= h && needed.width() <= width();
  };
  while (scale > kMinScale && !fits(scale)) scale = std::max(kMinScale, scale - 0.05);
  ApplyScale(scale);
}

void ControllerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FitPanel();
}

void ControllerWindow::ShowMaximised() {
  // Without a window manager a maximise request is not honoured, so the
  // window also takes the screen's size itself.
  maximised_ = true;
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  activateWindow();
  setFocus();
}

}  // namespace qtx
