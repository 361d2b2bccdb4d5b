#include "shared/qt/picture_box.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>
#include "shared/core/list_text.h"
#include "shared/core/whole_file.h"
#include "shared/qt/qt_color.h"
#include "shared/qt/qt_text.h"

namespace qtx {

namespace {

// A bitmap of a large screen at 32 bits is some 35 MB.
constexpr std::size_t kPictureMaxBytes = 64u * 1024u * 1024u;
constexpr double kTwipsPerInch = 1440.0;
constexpr int kBorderPixels = 2;
// Enough lines for a whole curve in one drawLines call, little enough memory.
constexpr std::size_t kMaxQueuedLines = 4096;

QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

// The lines of a printed text; CR LF, LF or CR end one.
std::vector<QString> TextLines(std::string_view text) {
  std::vector<QString> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(ToQt(current));
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(ToQt(current));
  return lines;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorderPixels);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() {
  queued_.clear();
  EndPainting();
}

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
  MarkDirty(image_.rect());
}

QPainter* PictureBox::Painter() {
  FitImage();
  if (image_.isNull()) return nullptr;
  if (!painter_) {
    // Detached before the painter opens, so that both write the same pixels.
    bits_ = reinterpret_cast<QRgb*>(image_.bits());
    pixelsPerLine_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    // A clip to the whole image changes no pixel, but it lets the raster
    // engine write thin solid lines straight into the image instead of
    // blending them pixel span by pixel span.
    painter_->setClipRect(image_.rect());
  }
  return painter_.get();
}

void PictureBox::EndPainting() const {
  FlushLines();
  painter_.reset();
  pen_.reset();
}

void PictureBox::UsePen(Rgb color, Qt::PenStyle style) {
  const PenKey key{color, drawWidth_, style};
  if (pen_ == key) return;
  FlushLines();
  QPen pen(ToQColor(color));
  pen.setWidth(drawWidth_);
  pen.setStyle(style);
  pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
  painter_->setPen(pen);
  pen_ = key;
}

void PictureBox::FlushLines() const {
  if (queued_.empty()) return;
  if (painter_) painter_->drawLines(queued_.data(), static_cast<int>(queued_.size()));
  queued_.clear();
}

void PictureBox::FillAxisLine(const QLineF& line, Rgb color) {
  // The painter lights every pixel from one end to the other, both included.
  const QRect span = PixelBounds(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2()),
                                 std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()));
  if (span.isEmpty()) return;
  const QRgb pixel = ToQRgb(color);
  for (int y = span.top(); y <= span.bottom(); ++y) {
    QRgb* row = bits_ + y * pixelsPerLine_;
    std::fill(row + span.left(), row + span.right() + 1, pixel);
  }
}

QRect PictureBox::PixelBounds(double left, double top, double right, double bottom) const {
  // Clamped first so that no far-off coordinate overflows an int.
  const auto clampX = [&](double v) { return static_cast<int>(std::clamp(v, -1.0, image_.width() + 1.0)); };
  const auto clampY = [&](double v) { return static_cast<int>(std::clamp(v, -1.0, image_.height() + 1.0)); };
  const QRect bounds(QPoint(clampX(std::floor(left)), clampY(std::floor(top))),
                     QPoint(clampX(std::ceil(right)), clampY(std::ceil(bottom))));
  return bounds & image_.rect();
}

void PictureBox::MarkDirty(const QRect& pixels) const { dirty_ |= pixels & image_.rect(); }

QFont PictureBox::TextFont() const {
  QFont f = font();
  f.setPointSizeF(fontSize_);
  return f;
}

void PictureBox::Erase() {
  // Lines not yet drawn would only be erased.
  queued_.clear();
  EndPainting();
  FitImage();
  image_.fill(ToQRgb(back_));
  MarkDirty(image_.rect());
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
  if (!Painter()) return;
  // Whole pixels, kept as reals so that far-off ends are clipped, not wrapped.
  const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
  const QLineF line(std::round(x1 / tx), std::round(y1 / ty), std::round(x2 / tx), std::round(y2 / ty));
  const bool solid = style_ == DrawStyle::Solid;
  UsePen(color, solid ? Qt::SolidLine : Qt::DotLine);
  // After an erase the whole picture is to be shown anyway.
  if (dirty_ != image_.rect()) {
    // A round cap reaches half the pen's width past each end.
    const double reach = drawWidth_ / 2.0 + 1;
    MarkDirty(PixelBounds(std::min(line.x1(), line.x2()) - reach, std::min(line.y1(), line.y2()) - reach,
                          std::max(line.x1(), line.x2()) + reach, std::max(line.y1(), line.y2()) + reach));
  }
  if (drawWidth_ == 1 && solid && (line.x1() == line.x2() || line.y1() == line.y2())) {
    FillAxisLine(line, color);
    return;
  }
  queued_.push_back(line);
  // Wide lines go one by one: a stroke of several would join their outlines.
  if (drawWidth_ > 1 || queued_.size() >= kMaxQueuedLines) FlushLines();
}

void PictureBox::Point(double x, double y, Rgb color) {
  x_ = x;
  y_ = y;
  if (!Finite(x, y)) return;
  QPainter* p = Painter();
  if (!p) return;
  UsePen(color, Qt::SolidLine);
  const QPointF at(std::round(x / TwipsPerPixelX()), std::round(y / TwipsPerPixelY()));
  const double reach = drawWidth_ / 2.0 + 1;
  MarkDirty(PixelBounds(at.x() - reach, at.y() - reach, at.x() + reach, at.y() + reach));
  p->drawPoint(at);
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
  if (p) {
    FlushLines();
    pen_.reset();
  }
  for (const QString& line : TextLines(text)) {
    if (p && Finite(x_, y_) && !line.isEmpty()) {
      p->setFont(f);
      p->setPen(ToQColor(fore_));
      const QPointF origin(std::round(x_ / TwipsPerPixelX()), std::round(y_ / TwipsPerPixelY()) + fm.ascent());
      p->drawText(origin, line);
      // The ink may overhang the advance box (italics, bearings).
      const QRectF ink = fm.boundingRect(line).translated(origin) |
                         QRectF(origin.x(), origin.y() - fm.ascent(), fm.horizontalAdvance(line), fm.height());
      MarkDirty(PixelBounds(ink.left() - 2, ink.top() - 2, ink.right() + 2, ink.bottom() + 2));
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
  if (!dirty_.isEmpty()) {
    update(dirty_.translated(contentsRect().topLeft()));
    dirty_ = QRect();
  }
}

std::optional<FileError> PictureBox::SaveBitmap(const std::string& path) {
  const QImage& picture = Image();
  if (picture.isNull()) return FileError{kErrPathFileAccess, "The plot has no drawing area to save.\r\n" + path};
  // The bitmap is made in memory and saved as every other file is.
  QByteArray bitmap;
  QBuffer buffer(&bitmap);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  if (!writer.write(picture)) {
    return FileError{kErrPathFileAccess, writer.errorString().toStdString() + "\r\n" + path};
  }
  auto error = WriteWholeFile(path, std::string_view(bitmap.constData(), static_cast<std::size_t>(bitmap.size())));
  if (error) error->description += "\r\n" + path;
  return error;
}

std::string PictureBox::LoadBitmap(const std::string& path) {
  // Read through the shared reader, which refuses a pipe or a device before
  // it could block the window, as the image reader's own open would.
  auto bytes = ReadRegularFile(path, kPictureMaxBytes);
  if (const auto* error = std::get_if<FileError>(&bytes)) {
    return "Cannot read the picture " + path + ": " + error->description;
  }
  QByteArray data = QByteArray::fromStdString(std::get<std::string>(bytes));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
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
  dirty_ = QRect();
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
  // Only what the pass changed is copied, not the whole picture.
  const QRect exposed = event->rect() & area;
  if (image_.isNull()) {
    p.fillRect(exposed, ToQColor(back_));
  } else if (!exposed.isEmpty()) {
    p.drawImage(exposed.topLeft(), image_, exposed.translated(-area.topLeft()));
  }
  p.end();
  QFrame::paintEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FitImage();
  Q_EMIT Resized();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  if (!contentsRect().contains(pos.toPoint())) return;
  const QPointF twips = ToTwips(pos);
  Q_EMIT MouseDown(event->button(), event->modifiers(), twips.x(), twips.y());
}

}  // namespace qtx
