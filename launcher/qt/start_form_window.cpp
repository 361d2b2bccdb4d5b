#include "launcher/qt/start_form_window.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qtx::launcher {

namespace {
QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The title's band above the buttons, in design-grid twips; on a form with
// the maker's logo, the logo takes the upper part of the band.
constexpr int kTitleTop = 600;
constexpr int kTitleHeight = 2400;
constexpr int kLogoTop = 420;
constexpr int kLogoHeight = 1500;
constexpr int kLogoWidth = 7200;

// The forms that carry the maker's logo.
bool HasMakerLogo(std::string_view formName) { return formName == "QTX32Kb"; }

// The maker's logo: its name set in a double frame, drawn at its design size
// and stretched with the form.
QPixmap MakerLogo() {
  QPixmap pix(960, 200);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor navy(0, 0, 128);
  p.setPen(QPen(navy, 6));
  p.drawRoundedRect(QRectF(6, 6, 948, 188), 24, 24);
  p.setPen(QPen(navy, 2));
  p.drawRoundedRect(QRectF(20, 20, 920, 160), 16, 16);
  QFont name = p.font();
  name.setPixelSize(84);
  name.setBold(true);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  p.setFont(name);
  p.drawText(QRect(20, 14, 920, 120), Qt::AlignCenter, QStringLiteral("TAVRIN OSKEL"));
  QFont line = p.font();
  line.setBold(false);
  line.setPixelSize(30);
  line.setLetterSpacing(QFont::AbsoluteSpacing, 10);
  p.setFont(line);
  p.drawText(QRect(20, 122, 920, 50), Qt::AlignCenter, QStringLiteral("VIBRATION TEST SYSTEMS"));
  return pix;
}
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

  if (HasMakerLogo(form_.edition().formName)) {
    logo_ = new QLabel(this);
    logo_->setObjectName("imgLogo");
    logo_->setPixmap(MakerLogo());
    logo_->setScaledContents(true);
  }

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
  // The captions grow with the buttons' height, but no wider than a button:
  // on a screen narrower than the form was drawn for (5:4 against about 3:2)
  // the longest caption would lose its ends.
  QFont buttonFont = font();
  buttonFont.setBold(true);
  buttonFont.setPixelSize(std::max(8, buttonHeight * 2 / 5));
  for (QPushButton* b : buttons_) b->setFont(buttonFont);
  const auto captionsFit = [this] {
    return std::all_of(buttons_.begin(), buttons_.end(),
                       [](const QPushButton* b) { return b->sizeHint().width() <= b->width(); });
  };
  while (buttonFont.pixelSize() > 8 && !captionsFit()) {
    buttonFont.setPixelSize(buttonFont.pixelSize() - 1);
    for (QPushButton* b : buttons_) b->setFont(buttonFont);
  }

  QRect titleRect = FromGrid(kOuterFrame, kTitleTop, DesignGrid::kFormWidth - 2 * kOuterFrame, kTitleHeight);
  if (logo_) {
    logo_->setGeometry(FromGrid((DesignGrid::kFormWidth - kLogoWidth) / 2, kLogoTop, kLogoWidth, kLogoHeight));
    const int titleTop = kLogoTop + kLogoHeight;
    titleRect = FromGrid(kOuterFrame, titleTop, DesignGrid::kFormWidth - 2 * kOuterFrame,
                         kTitleTop + kTitleHeight - titleTop);
  }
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
