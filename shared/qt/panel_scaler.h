#pragma once
// The status panels of a controller window shrinking with a window too small
// for them, in height or in width: the fonts of each panel and all its
// children, the minimum heights of its buttons and the sizes of its pictures
// scale down together, to kMinScale of their design size but never below
// kMinPoints; the room kept for a text (a minimum width, a label's minimum
// or fixed height) follows its widget's font. The window gets the minimum
// size at which the panels still fit at their smallest, and below which it
// does not shrink. The text printed on the plot shrinks with them.
#include <QPointer>
#include <QSize>
#include <vector>

class QMainWindow;
class QWidget;

namespace qtx {

class PictureBox;

class PanelScaler {
 public:
  static constexpr double kMinScale = 0.6;
  static constexpr double kMinPoints = 7.0;

  explicit PanelScaler(QMainWindow& window);

  // `panel` shrinks with the window, and with it the text printed on `plot`
  // (none when null). Once the window is built, once for each panel.
  void Add(QWidget* panel, PictureBox* plot);
  // The window is shown: sizes are only known from now on.
  void Shown();
  // The window has a new size.
  void Fit();
  // Periodic work has run: the first fills the panel with its real texts.
  void PeriodicWorkDone();
  // The window is shown maximised: a measure keeps it over the screen.
  void SetMaximised() { maximised_ = true; }

 private:
  struct ScaledWidget {
    QPointer<QWidget> widget;
    double points = 0;
    int minimumHeight = 0;
    QSize fixedSize;  // pictures
    int minimumWidth = 0;
    bool fixedHeight = false;
    bool text = false;  // a label: its heights follow its font
  };
  void ApplyScale(double scale);
  // Size the window needs with the panel at `scale`.
  QSize NeededSize(double scale);
  int NeededHeight(double scale);
  void Measure();

  QMainWindow& window_;
  PictureBox* plot_ = nullptr;
  std::vector<ScaledWidget> scaled_;
  bool maximised_ = false;
  bool measuredFilled_ = false;
  double plotPoints_ = 0;  // the plot's text at design size
  int smallestHeight_ = 0;  // the panel at kMinScale
  int designHeight_ = 0;    // the panel at its design size
};

}  // namespace qtx
