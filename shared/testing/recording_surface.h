#pragma once
// A drawing surface that draws nothing and remembers everything, for tests
// that assert on what a plot or a report page drew.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/drawing_surface.h"

namespace qtx {

// One primitive as the surface received it.
//   Line       (x1, y1) to (x2, y2) in `color`, with the pen's width and style
//   Point      at (x1, y1) in `color`, with the pen's width
//   Text       `text` with its top left at (x1, y1), in `color` (the
//              foreground colour) and `fontSize`; one record per Print call
//   Clear      erase to `color` (the background colour)
//   BackColor  the background colour became `color`
struct DrawRecord {
  enum class Kind { Line, Point, Text, Clear, BackColor };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb color{};
  int width = 1;
  DrawStyle style = DrawStyle::Solid;
  double fontSize = 0;
  std::string text;
};

// Lines, points and texts are recorded in the order drawn; Box() and LineTo()
// arrive as their lines. The current position moves as on a picture box:
// to the end of a line, to a point, and after Print to the start of the
// next line (TextHeight further down).
//
// Text metrics are estimates so that layouts are reproducible: by default a
// character is 0.6 em wide and a line 1.2 em high (1 point = 20 twips), and
// SetTextMetrics() fixes both in the surface's units instead.
class RecordingSurface : public DrawingSurface {
 public:
  using Kind = DrawRecord::Kind;

  // Twips of a 9000 x 6000 picture unless told otherwise.
  explicit RecordingSurface(double scaleWidth = 9000, double scaleHeight = 6000);

  // The inner size; the outer size follows it unless set on its own.
  void SetScaleSize(double width, double height);
  void SetOuterSize(double width, double height);
  // Fixed text metrics per character and per line; 0 returns to the estimate.
  void SetTextMetrics(double charWidth, double lineHeight);

  // --- what was drawn ---
  std::vector<DrawRecord> records;
  int passes = 0;  // EndPass calls

  std::size_t Count(Kind kind) const;
  std::size_t CountLines(Rgb color) const;
  std::vector<DrawRecord> Filter(Kind kind) const;
  std::vector<DrawRecord> Filter(const std::function<bool(const DrawRecord&)>& keep) const;
  std::vector<DrawRecord> Lines() const { return Filter(Kind::Line); }
  std::vector<DrawRecord> LinesIn(Rgb color) const;
  std::vector<DrawRecord> Points() const { return Filter(Kind::Point); }
  // The printed texts in order.
  std::vector<std::string> Texts() const;
  // The first Text record whose text contains `part`, or nullptr.
  const DrawRecord* FindText(std::string_view part) const;
  // The records after the last erase (Clear, or a change of background
  // colour, which erases a screen picture): what the picture shows now.
  std::vector<DrawRecord> SinceLastErase() const;
  // Forgets the records (not the pen, colours or position).
  void ClearRecords();

  // --- DrawingSurface ---
  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  double OuterWidth() const override { return outerWidth_; }
  double OuterHeight() const override { return outerHeight_; }
  void SetForeColor(Rgb color) override { fore_ = color; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb color) override;
  Rgb BackColor() const override { return back_; }
  void SetDrawWidth(int width) override { drawWidth_ = width; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawStyle(DrawStyle style) override { drawStyle_ = style; }
  DrawStyle Style() const { return drawStyle_; }
  void SetFontSize(double points) override { fontSize_ = points; }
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
  void EndPass() override { ++passes; }

 private:
  double width_, height_, outerWidth_, outerHeight_;
  bool outerSet_ = false;
  double charWidth_ = 0, lineHeight_ = 0;
  Rgb fore_{0, 0, 0};
  Rgb back_{255, 255, 255};
  int drawWidth_ = 1;
  DrawStyle drawStyle_ = DrawStyle::Solid;
  double fontSize_ = 8.25;
  double x_ = 0, y_ = 0;
};

}  // namespace qtx
