#pragma once
// For window tests: what a person would find wrong with the widgets of a
// window shown small. Header-only, so that any program's window test can use
// it without a library of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace qtx {

// For each widget that is shown: a text cut short (the widget smaller than
// its size hint asks, a button narrower than its text), a font below `minPoints`, a place outside `window`,
// or a place over another of `widgets`. Empty when a person can read them all.
inline std::string IllegibleWidgets(const QWidget& window, const std::vector<QWidget*>& widgets, double minPoints) {
  std::string problems;
  std::vector<std::pair<QRect, std::string>> placed;
  for (QWidget* w : widgets) {
    if (w == nullptr || !w->isVisible()) continue;
    const std::string name = w->objectName().toStdString();
    const auto say = [&](const std::string& what) { problems += name + ": " + what + "\n"; };
    if (w->font().pointSizeF() < minPoints) say("font of " + std::to_string(w->font().pointSizeF()) + " points");
    // A button needs room for its text, not the width its style would like.
    QSize need = w->sizeHint();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      const QFontMetrics metrics(button->font());
      need = QSize(metrics.horizontalAdvance(button->text()) + 8, metrics.height() + 4);
    }
    if (w->width() < need.width() || w->height() < need.height()) {
      say("cut: " + std::to_string(w->width()) + " x " + std::to_string(w->height()) + " for " +
          std::to_string(need.width()) + " x " + std::to_string(need.height()));
    }
    const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().contains(at)) say("outside the window");
    for (const auto& [other, otherName] : placed) {
      if (at.intersects(other)) say("over " + otherName);
    }
    placed.emplace_back(at, name);
  }
  return problems;
}

// Restores `window` and resizes it to `size` as a person would, and checks
// that it gives way down to 640 x 400 and stays at least its minimum. Restored
// first: a restore still pending would undo the resize.
inline void ResizeRestored(QWidget& window, QSize size) {
  window.showNormal();
  QApplication::processEvents();
  window.resize(size);
  QApplication::processEvents();
  QTest::qWait(20);

  EXPECT_LE(window.minimumWidth(), 640);
  EXPECT_LE(window.minimumHeight(), 400);
  EXPECT_GE(window.width(), window.minimumWidth());
  EXPECT_GE(window.height(), window.minimumHeight());
}

// A window-size parameter's name in a test's name: "640x400".
inline std::string SizeName(const ::testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

}  // namespace qtx
