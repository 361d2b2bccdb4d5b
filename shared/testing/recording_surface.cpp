/*
 * Records each drawing call as a DrawRecord instead of drawing it, and moves the current position
 * the way Line, Point, Clear and Print do. Query methods filter the record list by kind, colour or
 * text. SinceLastErase looks backwards for the last Clear or background change. Text extents come
 * from character and line counts, and Print uses TextHeight to move down. The outer size follows
 * SetScaleSize until SetOuterSize has been called once.
 */
#include "shared/testing/recording_surface.h"

#include <algorithm>

namespace qtx {

namespace {
constexpr double kTwipsPerPoint = 20.0;

// Lines of a printed text: CR LF, LF or CR each end one.
std::size_t LineCount(std::string_view text) {
  // Starts at 1, so empty text is one line; "a\r\nb" counts only the LF (2 lines), while "a\rb\n"
  // counts both (3 lines).
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

std::size_t LongestLine(std::string_view text) {
  std::size_t longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      current = 0;
    } else {
      // Only non-break characters count and a break resets the run, so "ab\ncde" gives 3 and a
      // trailing break adds nothing.
      longest = std::max(longest, ++current);
    }
  }
  return longest;
}
}  // namespace

RecordingSurface::RecordingSurface(double scaleWidth, double scaleHeight)
    : width_(scaleWidth), height_(scaleHeight), outerWidth_(scaleWidth), outerHeight_(scaleHeight) {}

void RecordingSurface::SetScaleSize(double width, double height) {
  width_ = width;
  height_ = height;
  // After SetOuterSize, outerSet_ stays true, so a later scale change leaves the outer size as
  // set.
  if (!outerSet_) {
    outerWidth_ = width;
    outerHeight_ = height;
  }
}

void RecordingSurface::SetOuterSize(double width, double height) {
  outerWidth_ = width;
  outerHeight_ = height;
  outerSet_ = true;
}

void RecordingSurface::SetTextMetrics(double charWidth, double lineHeight) {
  charWidth_ = charWidth;
  lineHeight_ = lineHeight;
}

std::size_t RecordingSurface::Count(Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(records.begin(), records.end(), [&](const DrawRecord& r) { return r.kind == kind; }));
}

std::size_t RecordingSurface::CountLines(Rgb color) const { return LinesIn(color).size(); }

std::vector<DrawRecord> RecordingSurface::Filter(Kind kind) const {
  return Filter([&](const DrawRecord& r) { return r.kind == kind; });
}

std::vector<DrawRecord> RecordingSurface::Filter(const std::function<bool(const DrawRecord&)>& keep) const {
  std::vector<DrawRecord> out;
  std::copy_if(records.begin(), records.end(), std::back_inserter(out), keep);
  return out;
}

std::vector<DrawRecord> RecordingSurface::LinesIn(Rgb color) const {
  return Filter([&](const DrawRecord& r) { return r.kind == Kind::Line && r.color == color; });
}

std::vector<std::string> RecordingSurface::Texts() const {
  std::vector<std::string> out;
  for (const DrawRecord& r : records) {
    if (r.kind == Kind::Text) out.push_back(r.text);
  }
  return out;
}

const DrawRecord* RecordingSurface::FindText(std::string_view part) const {
  for (const DrawRecord& r : records) {
    // The pointer points into records, so a later drawing call that grows the vector may
    // invalidate it.
    if (r.kind == Kind::Text && r.text.find(part) != std::string::npos) return &r;
  }
  return nullptr;
}

std::vector<DrawRecord> RecordingSurface::SinceLastErase() const {
  auto it = std::find_if(records.rbegin(), records.rend(), [](const DrawRecord& r) {
    return r.kind == Kind::Clear || r.kind == Kind::BackColor;
  });
  // base() of the found reverse iterator is one past the erase record, so the erase itself is
  // excluded; with none found it is begin(), giving every record.
  return std::vector<DrawRecord>(it.base(), records.end());
}

void RecordingSurface::ClearRecords() {
  records.clear();
  // The pass count is reset along with the records, but the pen, colours and position are not.
  passes = 0;
}

void RecordingSurface::SetBackColor(Rgb color) {
  back_ = color;
  DrawRecord r;
  r.kind = Kind::BackColor;
  r.color = color;
  records.push_back(r);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, Rgb color) {
  DrawRecord r;
  r.kind = Kind::Line;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.color = color;
  r.width = drawWidth_;
  r.style = drawStyle_;
  records.push_back(r);
  x_ = x2;
  y_ = y2;
}

void RecordingSurface::Point(double x, double y, Rgb color) {
  DrawRecord r;
  r.kind = Kind::Point;
  r.x1 = r.x2 = x;
  r.y1 = r.y2 = y;
  r.color = color;
  r.width = drawWidth_;
  r.style = drawStyle_;
  records.push_back(r);
  x_ = x;
  y_ = y;
}

void RecordingSurface::Clear() {
  DrawRecord r;
  r.kind = Kind::Clear;
  // Records the background colour in force, so a later SetBackColor does not change this record.
  r.color = back_;
  records.push_back(r);
  x_ = 0;
  y_ = 0;
}

void RecordingSurface::Print(std::string_view text) {
  DrawRecord r;
  r.kind = Kind::Text;
  r.x1 = r.x2 = x_;
  r.y1 = r.y2 = y_;
  r.color = fore_;
  r.fontSize = fontSize_;
  r.text = std::string(text);
  records.push_back(r);
  x_ = 0;
  // Multi-line text moves down by all its lines, e.g. "a\nb" at the default metrics moves 2 × 198
  // = 396.
  y_ += TextHeight(text);
}

double RecordingSurface::TextWidth(std::string_view text) const {
  // Default at 8.25 pt: 0.6 × 8.25 × 20 = 99 units per character; a zero or negative charWidth_
  // selects this estimate.
  const double perChar = charWidth_ > 0 ? charWidth_ : 0.6 * fontSize_ * kTwipsPerPoint;
  return perChar * static_cast<double>(LongestLine(text));
}

double RecordingSurface::TextHeight(std::string_view text) const {
  // Default at 8.25 pt: 1.2 × 8.25 × 20 = 198 units per line.
  const double perLine = lineHeight_ > 0 ? lineHeight_ : 1.2 * fontSize_ * kTwipsPerPoint;
  return perLine * static_cast<double>(LineCount(text));
}

}  // namespace qtx
