#include "launcher/qt/start_form_window.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qtx::launcher {

namespace {
QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The title's band above the buttons, in design-grid twips.
constexpr int kTitleTop = 600;
constexpr int kTitleHeight = 2400;
// Border insets of the double frame, in design-grid twips.
constexpr int kOuterFrame = 120;
constexpr int kInnerFrame = 240;
}  // namespace

StartFormWindow::StartFormWindow(StartForm& form, std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), form_(form), onExit_(std::move(onExit)) {
  setObjectName(ToQString(form_.edition().formName));
  setWindowTitle(ToQString(kWindowCaption));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  resize(DesignGrid::kFormWidth / 15, DesignGrid::kFormHeight / 15);

  title_ = new QLabel(ToQString(kTitleLabel), this);
  title_->setObjectName("lblTitle");
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet("color: rgb(0, 0, 255);");

  for (const ButtonRow& row : kButtons) {
    auto* b = new QPushButton(ToQString(row.caption), this);
    b->setObjectName(ToQString(row.controlName));
    const LauncherButton which = row.button;
    connect(b, &QPushButton::clicked, this, [this, which] {
      if (form_.Click(which) == ClickResult::Exit && onExit_) onExit_();
    });
    buttons_[static_cast<int>(which)] = b;
  }
  LayOut();
}

QRect StartFormWindow::FromGrid(int x, int y, int w, int h) const {
  const double sx = double(width()) / DesignGrid::kFormWidth;
  const double sy = double(height()) / DesignGrid::kFormHeight;
  const int left = int(std::lround(x * sx));
  const int top = int(std::lround(y * sy));
  return QRect(left, top, int(std::lround((x + w) * sx)) - left, int(std::lround((y + h) * sy)) - top);
}

void StartFormWindow::LayOut() {
  const Edition& e = form_.edition();
  int buttonHeight = 0;
  for (const ButtonRow& row : kButtons) {
    const QRect r = FromGrid(DesignGrid::kColumnX[row.column], e.buttonRowY[row.row],
                             DesignGrid::kButtonWidth, DesignGrid::kButtonHeight);
    buttons_[static_cast<int>(row.button)]->setGeometry(r);
    buttonHeight = r.height();
  }
  QFont buttonFont = font();
  buttonFont.setBold(true);
  buttonFont.setPixelSize(std::max(8, buttonHeight * 2 / 5));
  for (QPushButton* b : buttons_) b->setFont(buttonFont);

  const QRect titleRect = FromGrid(kOuterFrame, kTitleTop, DesignGrid::kFormWidth - 2 * kOuterFrame, kTitleHeight);
  title_->setGeometry(titleRect);
  QFont titleFont = font();
  titleFont.setBold(true);
  // Big enough to read across a room, small enough that the line never wraps.
  titleFont.setPixelSize(std::max(10, std::min(titleRect.height() / 3, titleRect.width() / 20)));
  title_->setFont(titleFont);
}

void StartFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void StartFormWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(QColor(128, 128, 128), std::max(1, height() / 300)));
  const QRect outer = FromGrid(kOuterFrame, kOuterFrame, DesignGrid::kFormWidth - 2 * kOuterFrame,
                               DesignGrid::kFormHeight - 2 * kOuterFrame);
  const QRect inner = FromGrid(kInnerFrame, kInnerFrame, DesignGrid::kFormWidth - 2 * kInnerFrame,
                               DesignGrid::kFormHeight - 2 * kInnerFrame);
  p.drawRect(outer);
  p.drawRect(inner);
  p.drawLine(outer.topLeft(), inner.topLeft());
  p.drawLine(outer.topRight(), inner.topRight());
  p.drawLine(outer.bottomLeft(), inner.bottomLeft());
  p.drawLine(outer.bottomRight(), inner.bottomRight());
}

}  // namespace qtx::launcher
