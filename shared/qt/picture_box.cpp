#include "shared/qt/picture_box.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qtx {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr int kBorderPixels = 2;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The lines of a printed text; CR LF, LF or CR end one.
std::vector<QString> TextLines(std::string_view text) {
  std::vector<QString> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(QString::fromStdString(current));
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(QString::fromStdString(current));
  return lines;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorderPixels);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() { EndPainting(); }

double PictureBox::TwipsPerPixelX() const { return kTwipsPerInch / std::max(1, logicalDpiX()); }
double PictureBox::TwipsPerPixelY() const { return kTwipsPerInch / std::max(1, logicalDpiY()); }

QPointF PictureBox::ToTwips(QPointF widgetPos) const {
  const QPointF inside = widgetPos - QPointF(contentsRect().topLeft());
  return {inside.x() * TwipsPerPixelX(), inside.y() * TwipsPerPixelY()};
}

QPoint PictureBox::ToPixel(double x, double y) const {
  return {static_cast<int>(std::lround(x / TwipsPerPixelX())), static_cast<int>(std::lround(y / TwipsPerPixelY()))};
}

const QImage& PictureBox::Image() const {
  EndPainting();
  FitImage();
  return image_;
}

double PictureBox::ScaleWidth() const { return contentsRect().width() * TwipsPerPixelX(); }
double PictureBox::ScaleHeight() const { return contentsRect().height() * TwipsPerPixelY(); }
double PictureBox::OuterWidth() const { return width() * TwipsPerPixelX(); }
double PictureBox::OuterHeight() const { return height() * TwipsPerPixelY(); }

void PictureBox::FitImage() const {
  const QSize want = contentsRect().size().expandedTo(QSize(0, 0));
  if (image_.size() == want) return;
  EndPainting();
  QImage next(want, QImage::Format_RGB32);
  if (next.isNull()) {
    image_ = QImage();
    return;
  }
  // Fonts on the image are sized as on the screen, so that TextWidth and
  // TextHeight measure what Print draws.
  next.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  next.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  next.fill(ToQColor(back_));
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
}

QPainter* PictureBox::Painter() {
  FitImage();
  if (image_.isNull()) return nullptr;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
  }
  dirty_ = true;
  return painter_.get();
}

void PictureBox::EndPainting() const { painter_.reset(); }

QFont PictureBox::TextFont() const {
  QFont f = font();
  f.setPointSizeF(fontSize_);
  return f;
}

void PictureBox::Erase() {
  EndPainting();
  FitImage();
  image_.fill(ToQColor(back_));
  dirty_ = true;
}

void PictureBox::SetBackColor(Rgb color) {
  if (color == back_) return;
  back_ = color;
  Erase();
}

void PictureBox::SetDrawWidth(int width) { drawWidth_ = std::max(1, width); }

void PictureBox::SetFontSize(double points) {
  if (std::isfinite(points) && points > 0) fontSize_ = points;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, Rgb color) {
  x_ = x2;
  y_ = y2;
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  QPainter* p = Painter();
  if (!p) return;
  QPen pen(ToQColor(color));
  pen.setWidth(drawWidth_);
  pen.setStyle(style_ == DrawStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
  p->setPen(pen);
  // Whole pixels, kept as reals so that far-off ends are clipped, not wrapped.
  const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  p->drawLine(QLineF(std::round(x1 / tx), std::round(y1 / ty), std::round(x2 / tx), std::round(y2 / ty)));
}

void PictureBox::Point(double x, double y, Rgb color) {
  x_ = x;
  y_ = y;
  if (!Finite(x, y)) return;
  QPainter* p = Painter();
  if (!p) return;
  QPen pen(ToQColor(color));
  pen.setWidth(drawWidth_);
  pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
  p->setPen(pen);
  p->drawPoint(QPointF(std::round(x / TwipsPerPixelX()), std::round(y / TwipsPerPixelY())));
}

void PictureBox::Clear() {
  Erase();
  x_ = 0;
  y_ = 0;
}

void PictureBox::Print(std::string_view text) {
  const QFont f = TextFont();
  const QFontMetricsF fm(f, this);
  QPainter* p = Painter();
  for (const QString& line : TextLines(text)) {
    if (p && Finite(x_, y_) && !line.isEmpty()) {
      p->setFont(f);
      p->setPen(ToQColor(fore_));
      p->drawText(QPointF(std::round(x_ / TwipsPerPixelX()), std::round(y_ / TwipsPerPixelY()) + fm.ascent()),
                  line);
    }
    x_ = 0;
    y_ += fm.height() * TwipsPerPixelY();
  }
}

double PictureBox::TextWidth(std::string_view text) const {
  const QFontMetricsF fm(TextFont(), this);
  double widest = 0;
  for (const QString& line : TextLines(text)) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest * TwipsPerPixelX();
}

double PictureBox::TextHeight(std::string_view text) const {
  const QFontMetricsF fm(TextFont(), this);
  return fm.height() * static_cast<double>(TextLines(text).size()) * TwipsPerPixelY();
}

void PictureBox::EndPass() {
  EndPainting();
  if (dirty_) {
    dirty_ = false;
    update();
  }
}

std::string PictureBox::SaveBitmap(const std::string& path) {
  const QImage& picture = Image();
  if (picture.isNull()) return "The plot has no drawing area to save.";
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    return "Cannot write " + path + ": " + file.errorString().toStdString();
  }
  QImageWriter writer(&file, "BMP");
  if (!writer.write(picture)) {
    file.cancelWriting();
    return "Cannot write " + path + ": " + writer.errorString().toStdString();
  }
  if (!file.commit()) return "Cannot write " + path + ": " + file.errorString().toStdString();
  return {};
}

std::string PictureBox::LoadBitmap(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  // Reports are stored under masks such as QTXTestR.1, so the name says
  // nothing about the format.
  reader.setDecideFormatFromContent(true);
  const QImage loaded = reader.read();
  if (loaded.isNull()) {
    return "Cannot read the picture " + path + ": " + reader.errorString().toStdString();
  }
  EndPainting();
  FitImage();
  if (!image_.isNull()) {
    QPainter p(&image_);
    p.fillRect(image_.rect(), ToQColor(back_));
    p.drawImage(0, 0, loaded);
  }
  dirty_ = false;
  update();
  return {};
}

void PictureBox::CopyToClipboard() {
  const QImage& picture = Image();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(picture);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  EndPainting();
  FitImage();
  QPainter p(this);
  const QRect area = contentsRect();
  if (image_.isNull()) {
    p.fillRect(area, ToQColor(back_));
  } else {
    p.drawImage(area.topLeft(), image_);
  }
  p.end();
  QFrame::paintEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FitImage();
  emit Resized();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (!contentsRect().contains(pos.toPoint())) return;
  const QPointF twips = ToTwips(pos);
  emit MouseDown(event->button(), event->modifiers(), twips.x(), twips.y());
}

}  // namespace qtx
