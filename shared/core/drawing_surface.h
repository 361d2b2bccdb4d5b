#pragma once
#include <string_view>

#include "shared/core/palette.h"

namespace qtx {

// Pen dash styles as the plots and reports use them.
enum class DrawStyle { Solid = 0, Dotted = 2 };

// What a live plot or a printed page draws on, in the manner of the old
// picture box and printer: the surface's own units (twips for the plots and
// pages), origin top left, y growing downwards, and a current position that
// lines, points and text move. Drawing is kept: each pass only adds, and
// Clear() erases everything to the background colour.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Inner size in the surface's own units. Wide enough for any screen or page.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // Outer size, border included, in the same units. The plots lay their grid
  // out on the outer size and read a mouse position against the inner one.
  virtual double OuterWidth() const { return ScaleWidth(); }
  virtual double OuterHeight() const { return ScaleHeight(); }

  virtual void SetForeColor(Rgb color) = 0;
  virtual Rgb ForeColor() const = 0;
  virtual void SetBackColor(Rgb color) = 0;
  virtual Rgb BackColor() const = 0;
  virtual void SetDrawWidth(int width) = 0;
  virtual void SetDrawStyle(DrawStyle style) = 0;
  virtual void SetFontSize(double points) = 0;
  virtual double FontSize() const = 0;

  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;

  // A straight line in the given colour; the current position moves to (x2, y2).
  virtual void Line(double x1, double y1, double x2, double y2, Rgb color) = 0;
  // From the current position to (x, y).
  virtual void LineTo(double x, double y, Rgb color) {
    Line(CurrentX(), CurrentY(), x, y, color);
  }
  // Outline of the rectangle with corners (x1, y1) and (x2, y2).
  virtual void Box(double x1, double y1, double x2, double y2, Rgb color) {
    Line(x1, y1, x2, y1, color);
    Line(x2, y1, x2, y2, color);
    Line(x2, y2, x1, y2, color);
    Line(x1, y2, x1, y1, color);
  }
  // A single point; the current position moves there.
  virtual void Point(double x, double y, Rgb color) = 0;
  // Erases to the background colour; the current position goes to (0, 0).
  virtual void Clear() = 0;
  // Text at the current position in the foreground colour; afterwards the
  // current position is at the start of the next line (x back to 0).
  virtual void Print(std::string_view text) = 0;
  virtual double TextWidth(std::string_view text) const = 0;
  virtual double TextHeight(std::string_view text) const = 0;

  // Marks the end of one drawing pass so that a screen surface repaints once.
  virtual void EndPass() {}
};

}  // namespace qtx
