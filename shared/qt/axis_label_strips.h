#pragma once
// The numbers beside and under a log-log live plot, each placed on the grid
// line it names from the anchors of the program's last grid
// (shared/plot/log_grid.h): a level number right-aligned in the strip left
// of the plot and centred on its line, an x-axis word centred under its line
// in the strip below. The x-axis numbers are one caption spaced with blanks
// (the status panel writes it whole), shown word by word so that each word
// lines up at any width; the caption's own label stays hidden.
#include <QString>
#include <span>
#include <vector>

#include "shared/plot/log_grid.h"

class QLabel;
class QWidget;

namespace qtx {

class PictureBox;
class WindowBinder;

class AxisLabelStrips {
 public:
  // `yStrip` holds the level-number labels as its children; `xStrip` holds
  // `xCaption`, which is read and never shown.
  AxisLabelStrips(QWidget* yStrip, QWidget* xStrip, QLabel* xCaption);

  // Moves every anchored label in place; a label the binder does not know is
  // left where it is.
  void Place(const PictureBox& plot, WindowBinder& binder, std::span<const plot::AxisLabelAnchor> anchors);

 private:
  QLabel* Word(std::size_t i);

  QWidget* yStrip_;
  QWidget* xStrip_;
  QLabel* xCaption_;
  std::vector<QLabel*> words_;
};

}  // namespace qtx
