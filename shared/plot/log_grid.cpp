/*
 * Builds a log-log plot's decade grid and its label anchors as plain values. ForEachStep yields
 * each line's distance from its axis's origin edge. DecadeGrid turns those distances into level
 * lines measured up from the box's bottom and frequency lines measured right from its left.
 * FillAxisLabelAnchors writes the y-axis anchors and then the x-axis anchors into the caller's
 * buffer.
 */
#include "shared/plot/log_grid.h"

#include <algorithm>
#include <cmath>

namespace qtx::plot {

namespace {

// Distance of the line of value j x 10^i from the axis's origin edge, for
// each line of the steps in order.
template <typename Line>
void ForEachStep(DecadeSteps steps, float axisScale, double span, OffScale offScale, Line line) {
  for (int i = 0; i < steps.decades; ++i) {
    const double decade = std::pow(10.0, i);
    for (int j = 1; j <= steps.linesPerDecade; ++j) {
      // With ten lines a decade, j = 10 of decade i has the same value as j = 1 of decade i + 1,
      // so that distance appears twice.
      double along = span * axisScale * std::log(j * decade);
      // Only the far edge is clamped. Since j x 10^i is at least 1, no distance falls below the
      // origin edge.
      if (offScale == OffScale::OntoTheEdge) along = std::min(along, span);
      line(along);
    }
  }
}

}  // namespace

DecadeGridLines DecadeGrid(const PlotBox& box, double width, double height, const LogGrid& grid) {
  DecadeGridLines lines;
  ForEachStep(grid.level, grid.yAxisScale, height, grid.offScale, [&](double up) {
    // Screen y grows downwards, so each distance is subtracted from the bottom.
    const double y = box.bottom - up;
    lines.level.Add({box.left, y, box.right, y});
  });
  ForEachStep(grid.frequency, grid.xAxisScale, width, grid.offScale, [&](double across) {
    const double x = box.left + across;
    lines.frequency.Add({x, box.top, x, box.bottom});
  });
  // Extra lines are linear fractions of the width, with no logarithm, and are added after the
  // decade lines.
  for (const double fraction : grid.extraFrequencyLines) {
    const double x = box.left + fraction * width;
    lines.frequency.Add({x, box.top, x, box.bottom});
  }
  return lines;
}

DecadeGridLines DecadeGrid(const PlotFrame& frame, const LogGrid& grid) {
  return DecadeGrid(BoxOf(frame), frame.width, frame.height, grid);
}

void DrawLines(DrawingSurface& surface, const GridLines& lines, Rgb color) {
  for (const PlotLine& l : lines) surface.Line(l.x1, l.y1, l.x2, l.y2, color);
}

std::size_t FillAxisLabelAnchors(std::span<AxisLabelAnchor> out, const PlotFrame& frame,
                                 std::span<const LevelLabelLine> levels, float xAxisScale,
                                 const FrequencyWords& words) {
  std::size_t n = 0;
  for (const LevelLabelLine& line : levels) {
    // The buffer stops filling once it is full; since level labels come first, x-axis words are
    // the first to be dropped.
    if (n == out.size()) return n;
    const double y =
        frame.Bottom() - frame.height * line.yAxisScale * std::log(std::pow(10.0, line.decadesAboveBottom));
    out[n++] = AxisLabelAnchor{line.label, -1, frame.left, y, AnchorPoint::RightMiddle};
  }
  for (std::size_t i = 0; i < words.hz.size(); ++i) {
    if (n == out.size()) return n;
    // The max keeps clamp's bounds ordered when the width is negative. For example, 5000 Hz at
    // scale 0.1315 and width 9000 comes to about 10080, which is clamped to 9000.
    const double across =
        std::clamp(frame.width * xAxisScale * std::log(words.hz[i]), 0.0, std::max(frame.width, 0.0));
    out[n++] = AxisLabelAnchor{words.label, static_cast<int>(i), frame.left + across, frame.Bottom(),
                               AnchorPoint::TopCentre};
  }
  return n;
}

}  // namespace qtx::plot
