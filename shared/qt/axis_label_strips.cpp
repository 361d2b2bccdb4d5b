/*
 * Positions the level labels and the x-axis word labels from anchors given in plot units. Place
 * converts each anchor to a pixel inside the picture's border and maps it through the window into
 * a strip's coordinates. The x-axis words are split from the hidden caption onto labels that are
 * reused between calls.
 */
#include "shared/qt/axis_label_strips.h"

#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "shared/qt/picture_box.h"
#include "shared/qt/window_binder.h"

namespace qtx {

namespace {

constexpr int kGapBesidePlot = 3;

// Keeps a label inside its strip; when the label is wider than the room, the max pins it at 0.
// With room 100, size 30 and position 90, the result is 70.
int Clamped(int at, int size, int room) { return std::clamp(at, 0, std::max(0, room - size)); }

}  // namespace

AxisLabelStrips::AxisLabelStrips(QWidget* yStrip, QWidget* xStrip, QLabel* xCaption)
    : yStrip_(yStrip), xStrip_(xStrip), xCaption_(xCaption) {
  xCaption_->setParent(xStrip_);
  // With zero size the caption never shows, but it keeps its text and font for the word labels.
  xCaption_->setFixedSize(0, 0);
}

QLabel* AxisLabelStrips::Word(std::size_t i) {
  // Word labels are created on demand and kept, so later calls reuse them.
  while (words_.size() <= i) {
    auto* word = new QLabel(xStrip_);
    word->setFont(xCaption_->font());
    words_.push_back(word);
  }
  return words_[i];
}

void AxisLabelStrips::Place(const PictureBox& plot, WindowBinder& binder,
                            std::span<const plot::AxisLabelAnchor> anchors) {
  // Anchors are in the drawing area's twips, inside the picture's border.
  const QPoint border(plot.frameWidth(), plot.frameWidth());
  // Skipping empty parts keeps word indices steady when blanks are doubled.
  const QStringList words = xCaption_->text().split(' ', Qt::SkipEmptyParts);
  std::size_t shown = 0;
  for (const plot::AxisLabelAnchor& a : anchors) {
    const QPoint onPlot = plot.ToPixel(a.x, a.y) + border;
    if (a.point == plot::AnchorPoint::RightMiddle) {
      QLabel* label = binder.Label(a.label);
      if (!label) continue;
      label->adjustSize();
      const QPoint at = yStrip_->mapFrom(plot.window(), plot.mapTo(plot.window(), onPlot));
      // The label is right-aligned a few pixels short of the strip's right edge and centred on its
      // line.
      label->move(yStrip_->width() - label->width() - kGapBesidePlot,
                  Clamped(at.y() - label->height() / 2, label->height(), yStrip_->height()));
      continue;
    }
    // An anchor beyond the caption's word count is left out.
    if (a.word < 0 || a.word >= words.size()) continue;
    QLabel* word = Word(shown++);
    word->setText(words.at(a.word));
    word->adjustSize();
    const int x = xStrip_->mapFrom(plot.window(), plot.mapTo(plot.window(), onPlot)).x();
    word->move(Clamped(x - word->width() / 2, word->width(), xStrip_->width()), 1);
    word->show();
  }
  // Hides word labels left over from an earlier call that showed more words.
  for (std::size_t i = shown; i < words_.size(); ++i) words_[i]->hide();
}

}  // namespace qtx
