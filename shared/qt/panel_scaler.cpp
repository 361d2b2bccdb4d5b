#include "shared/qt/panel_scaler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "shared/qt/picture_box.h"

namespace qtx {

PanelScaler::PanelScaler(QMainWindow& window) : window_(window) {}

void PanelScaler::Add(QWidget* panel, PictureBox* plot) {
  if (plot) plot_ = plot;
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
  if (window_.isVisible()) Measure();
}

void PanelScaler::Measure() {
  designHeight_ = NeededHeight(1.0);
  smallestHeight_ = NeededHeight(kMinScale);
  const int smallestWidth = window_.minimumSizeHint().width();
  window_.setMinimumSize(smallestWidth, smallestHeight_);
  // A window shown maximised before its panel could shrink came out taller
  // than the screen.
  if (maximised_) {
    if (QScreen* s = window_.screen()) window_.setGeometry(s->availableGeometry());
  }
  Fit();
}

void PanelScaler::Shown() {
  // Sizes are only known once the controls are shown.
  if (!scaled_.empty() && designHeight_ == 0) Measure();
}

void PanelScaler::PeriodicWorkDone() {
  // The first periodic work fills the panel with its real texts: the sizes
  // measured on showing it empty are only a first guess.
  if (!measuredFilled_ && designHeight_ != 0) {
    measuredFilled_ = true;
    Measure();
  }
}

void PanelScaler::ApplyScale(double scale) {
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
  QWidget* central = window_.centralWidget();
  if (central && central->layout()) central->layout()->invalidate();
  // The titles and legends printed on the plot shrink with the panel, so
  // that on a small plot their lines stay apart.
  if (plot_ && plotPoints_ > 0) plot_->SetFontSize(std::max(std::min(plotPoints_, kMinPoints), plotPoints_ * scale));
}

QSize PanelScaler::NeededSize(double scale) {
  ApplyScale(scale);
  // The layouts take the new sizes when their requests are handled.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QSize needed = window_.centralWidget() ? window_.centralWidget()->minimumSizeHint() : QSize(0, 0);
  if (window_.menuBar()) needed.rheight() += window_.menuBar()->sizeHint().height();
  return needed;
}

int PanelScaler::NeededHeight(double scale) { return NeededSize(scale).height(); }

void PanelScaler::Fit() {
  if (scaled_.empty() || designHeight_ == 0) return;
  const int h = window_.height();
  double scale = 1.0;
  if (h < designHeight_) {
    const double span = std::max(1, designHeight_ - smallestHeight_);
    scale = kMinScale + (1.0 - kMinScale) * std::max(0, h - smallestHeight_) / span;
  }
  // Text heights do not shrink quite in proportion: step down until it fits,
  // in height and in width.
  const auto fits = [this, h](double at) {
    const QSize needed = NeededSize(at);
    return needed.height() <= h && needed.width() <= window_.width();
  };
  while (scale > kMinScale && !fits(scale)) scale = std::max(kMinScale, scale - 0.05);
  ApplyScale(scale);
}

}  // namespace qtx
