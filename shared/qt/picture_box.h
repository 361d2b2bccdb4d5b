#pragma once
// The live plot's picture box: a widget that keeps what is drawn on it.
#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"

class QPainter;

namespace qtx {

// Draws into a persistent image the size of its drawing area (the widget
// inside its sunken border) and shows that image. Units are twips: 1440 per
// logical inch, 15 per pixel at 96 dpi. The logic draws a pass of primitives
// and ends it with EndPass(), which asks for one repaint.
//
// Setting a different background colour erases the picture, as the old
// picture box did; setting the same colour again changes nothing. A resize
// keeps what was drawn at the top left and fills the new area with the
// background; the plots redraw themselves on their next pass (Resized() tells
// the window when it wants to redraw at once).
class PictureBox : public QFrame, public DrawingSurface, public PlotPicture {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  // A widget position to the drawing area's twips.
  QPointF ToTwips(QPointF widgetPos) const;
  // A position in twips to a pixel of Image().
  QPoint ToPixel(double x, double y) const;
  // The persistent picture: the drawing area, one pixel per screen pixel.
  const QImage& Image() const;

  // --- DrawingSurface (twips) ---
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  double OuterWidth() const override;
  double OuterHeight() const override;
  void SetForeColor(Rgb color) override { fore_ = color; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb color) override;
  Rgb BackColor() const override { return back_; }
  void SetDrawWidth(int width) override;
  void SetDrawStyle(DrawStyle style) override { style_ = style; }
  void SetFontSize(double points) override;
  double FontSize() const override { return fontSize_; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  void Line(double x1, double y1, double x2, double y2, Rgb color) override;
  void Point(double x, double y, Rgb color) override;
  void Clear() override;
  void Print(std::string_view text) override;
  double TextWidth(std::string_view text) const override;
  double TextHeight(std::string_view text) const override;
  void EndPass() override;

  // --- PlotPicture ---
  std::optional<FileError> SaveBitmap(const std::string& path) override;
  std::string LoadBitmap(const std::string& path) override;
  void CopyToClipboard() override;

  QSize sizeHint() const override { return {640, 480}; }

 Q_SIGNALS:
  // Any button, any modifiers; the position in twips of the drawing area.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // What the painter's pen was last set to by a line or a point.
  struct PenKey {
    Rgb color;
    int width;
    Qt::PenStyle style;
    bool operator==(const PenKey&) const = default;
  };

  // Brings the image to the drawing area's size, keeping its content.
  void FitImage() const;
  // The painter on the image, opened on demand and kept for the pass.
  QPainter* Painter();
  void EndPainting() const;
  // Sets the painter's pen unless it is that pen already; lines queued for
  // the old pen are drawn first so that later colours stay on top.
  void UsePen(Rgb color, Qt::PenStyle style);
  // Draws the lines queued for the painter's pen in one call.
  void FlushLines() const;
  // A one-pixel solid line along a row or a column, written straight into
  // the image: the same pixels the painter lights, at a fraction of the cost.
  void FillAxisLine(const QLineF& line, Rgb color);
  // The pixels of the image inside these pixel bounds, far-off ones clamped.
  QRect PixelBounds(double left, double top, double right, double bottom) const;
  void MarkDirty(const QRect& pixels) const;
  QFont TextFont() const;
  void Erase();

  mutable QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  mutable std::optional<PenKey> pen_;
  // Lines drawn with pen_ not yet handed to the painter; one drawLines call
  // for a run of lines costs far less than one call per line.
  mutable std::vector<QLineF> queued_;
  // The image's pixels while the painter is open.
  QRgb* bits_ = nullptr;
  qsizetype pixelsPerLine_ = 0;
  // Pixels of the image changed since the last repaint was asked for.
  mutable QRect dirty_;
  Rgb fore_{0, 0, 0};
  Rgb back_{255, 255, 255};
  int drawWidth_ = 1;
  DrawStyle style_ = DrawStyle::Solid;
  double fontSize_ = 8.25;
  double x_ = 0, y_ = 0;
};

}  // namespace qtx
