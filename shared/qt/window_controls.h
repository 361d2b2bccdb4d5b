#pragma once
// The controls of a controller window, each bound to the model under its
// name as it is made and each dispatching its name to the program: labels,
// the plot with its cursor read-out, the run buttons, the status box, the
// gauge row, pictures, the menu bar and the window's timers, and the layout
// the three windows share, with their differences as parameters.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "shared/core/menu_tree.h"
#include "shared/plot/log_grid.h"

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QMainWindow;
class QPixmap;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace qtx {

class AxisLabelStrips;
class PictureBox;
class WindowBinder;
class WindowDispatcher;

// Two run buttons under one group label (" TEST": START / STOP); the model's
// button colours show which of the pair is active.
struct RunButtonPair {
  const char* caption;
  const char* first;
  const char* firstText;
  const char* second;
  const char* secondText;
};

// A legend over the plot, in the colour of the trace it names.
struct Legend {
  const char* name;
  QColor color;
};

// The two arrows of a spin button.
struct SpinArrows {
  QToolButton* up;
  QToolButton* down;
};

// The system's fixed-pitch font, as the status panels and axis numbers use.
QFont FixedFont(int points, bool bold = false);
// A readout as wide as its widest reading (`chars` characters of its
// fixed-pitch font, so set the font first, and `padding` pixels for its
// frame and margins) whatever it shows now: a longer reading then moves
// nothing beside it, and above all never narrows the plot, which a resize
// draws again.
void KeepWidthFor(QWidget* readout, int chars, int padding = 0);
// A label's own colours: its text on a background it fills.
void PaintLabel(QLabel* label, const QColor& background, const QColor& text);
// The plot area's grid, its cells 2 pixels apart, on a widget of its own
// (the grid's parentWidget()) that the plot area is.
QGridLayout* CreatePlotGrid();
// The status panel beside the plot: its `parts` top to bottom, 3 pixels
// apart, with the room to spare under them.
using PanelPart = std::variant<QWidget*, QLayout*>;
QWidget* CreateStatusPanel(const std::vector<PanelPart>& parts);

class WindowControls {
 public:
  // Controls of `window`, bound through `binder`, their events sent through
  // `dispatcher`.
  WindowControls(QMainWindow& window, WindowBinder& binder, WindowDispatcher& dispatcher);
  ~WindowControls();

  // The live plot picPlot, once CreatePlot has made it; null before.
  PictureBox* Plot() const { return plot_; }
  // The log plot's axis numbers on the grid lines the program gave them
  // last; after every sync.
  void PlaceLogAxes();

  // --- the layout the three windows share.
  // The central widget: `plotArea`, which takes the room to spare, beside
  // the status panel `panel`, in a column between the widgets `above` and
  // `below` them, `margin` pixels inside the window's edges.
  void SetCentralArea(QWidget* plotArea, QWidget* panel, int margin, std::initializer_list<QWidget*> above = {},
                      std::initializer_list<QWidget*> below = {});
  // The test title over the plot (lblTestTitle), which never widens the
  // window.
  QLabel* CreateTestTitle(const QString& text = {});
  // The legends in a row, the room to spare at its end.
  QHBoxLayout* CreateLegendRow(std::span<const Legend> legends);

  // --- building the window; each control is bound under its name.
  QLabel* AddLabel(const char* name, const QString& text = {});
  // A label whose text keeps a colour of its own (a legend in the colour of
  // its trace) in `font`; the model writes its caption.
  QLabel* AddColouredLabel(const char* name, const QColor& color, const QFont& font);
  // The menu bar from the program's tree; each item dispatches its name.
  void BuildMenus(const MenuTree& tree);
  // A window timer (model entry `name`) whose every tick is periodic work.
  QTimer* AddPeriodicTimer(const char* name, std::function<void()> work);
  // A window timer whose tick dispatches `eventName` like a click.
  QTimer* AddEventTimer(const char* name, const std::string& eventName);
  // picPlot (black, green pen) with the cursor read-out `cursorName` inside
  // it, hidden at first: red on white.
  PictureBox* CreatePlot(const char* cursorName);
  // A log-log live plot with its axis numbers, in `grid` at row `row`: the
  // plot (CreatePlot with lblCursor, at least `plotMinimum`) in column 1,
  // the level-number labels `yNames` in a strip `yStripWidth` wide left of
  // it, and under it the words of `xName`'s caption (all the frequency
  // numbers in one caption), each shown on its own. After every sync each
  // number stands on the grid line that `anchors` (the program's last grid)
  // gives it.
  using AxisAnchors = std::function<std::span<const plot::AxisLabelAnchor>()>;
  void CreateLogPlot(QGridLayout* grid, int row, const QSize& plotMinimum, std::span<const char* const> yNames,
                     int yStripWidth, const char* xName, AxisAnchors anchors);
  // A run button, bold, never taking the focus, `minimumHeight` high.
  QPushButton* CreateRunButton(const char* name, const char* text, int minimumHeight);
  // The run buttons, a pair per column under its group label.
  QGridLayout* CreateRunButtons(const std::vector<RunButtonPair>& pairs);
  // The two arrows of the spin button `name`, each named after the event it
  // dispatches, name_SpinUp or name_SpinDown; they repeat while held when
  // `repeating`.
  SpinArrows CreateSpinArrows(const std::string& name, bool repeating);
  // The status panel's column of labels in a box, fixed-pitch at `points`.
  QFrame* CreateStatusBox(const std::vector<const char*>& names, int points);
  // The drive compression gauge `name` (0 to `maximum` dB) after `caption`.
  QHBoxLayout* CreateGaugeRow(const char* caption, const char* name, int maximum);
  // A picture control; a click on it dispatches its name when clickable.
  QLabel* CreateImage(const char* name, const QPixmap& picture, bool clickable);
  // A label whose click dispatches its name (a channel label that switches the shown channel).
  QLabel* CreateClickLabel(const char* name, const QString& text);
  // The running picture and the abort sign (a click aborts the test) at the
  // end of `row`, three quarters of their drawn size so that the row is no
  // wider than the status lines. The running picture's room is kept while
  // it is hidden: a start would otherwise move what stands beside it, and a
  // narrowed plot is drawn again.
  void AddRunPictures(QHBoxLayout* row);

 private:
  void OnPlotMouseDown(double x, double y);

  QMainWindow& window_;
  WindowBinder& binder_;
  WindowDispatcher& dispatcher_;
  PictureBox* plot_ = nullptr;
  QLabel* cursor_ = nullptr;
  std::unique_ptr<AxisLabelStrips> logAxes_;
  AxisAnchors logAnchors_;
};

}  // namespace qtx
