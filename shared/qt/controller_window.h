#pragma once
// What the three controller programs' main windows do alike: they bind their
// controls to the program's WindowModel by control name, forward every menu
// item, button, image and timer, every key, the close and a click on the
// plot to the logic, and run all periodic work through one TickGuard.
//
// A program's window derives from ControllerWindow, builds its controls with
// the helpers below (each registers the control with the binder under its
// name) and sets its Handlers. The logic then reaches the window only
// through the model; the window holds no test logic.
//
// Periodic work (the random control tick, the sine run loop's pass, the
// shock program's equalisation, pulse and poll timers) goes through
// RunPeriodic or a timer made by AddPeriodicTimer: it never starts while
// other periodic work of the window runs, including while a box opened by
// that work waits for the operator, and it goes on behind any box that a
// command, key, button or the help opened. What the program took for later
// (TakenCommands: a remote command, a redraw's limit warning) runs from the
// event loop once the event that took it has returned (Handlers::runTaken,
// RunTaken), never inside a timer's handler, a resize or a paint.
#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "shared/core/command_table.h"
#include "shared/core/controller_program.h"
#include "shared/core/menu_tree.h"
#include "shared/core/taken_commands.h"
#include "shared/plot/log_grid.h"
#include "shared/qt/tick_guard.h"
#include "shared/qt/window_binder.h"

class QGridLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTimer;
class QToolButton;

namespace qtx {

class AxisLabelStrips;
class PictureBox;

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

// The system's fixed-pitch font, as the status panels and axis numbers use.
QFont FixedFont(int points, bool bold = false);

class ControllerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The program's side of the window's events; any may be left empty.
  struct Handlers {
    // Menu items, buttons, images and event timers, by control name.
    std::function<void(const std::string& controlName)> command;
    // Every key typed while the window has the focus (the form previews keys).
    std::function<void(std::int16_t keyCode)> key;
    // The window is closing; the close is never cancelled.
    std::function<void()> close;
    // A mouse press on the plot, in the plot's twips: the cursor read-out is
    // placed at the press once the handler has written it.
    std::function<void(double x, double y)> plotMouseDown;
    // The plot has a new size; runs as periodic work once the window started.
    std::function<void()> plotResized;
    // Runs what the program took for later (RunTaken on its TakenCommands);
    // posted to the event loop after every event that may have taken some.
    std::function<void()> runTaken;
  };

  ControllerWindow(WindowModel& model, const char* objectName, QWidget* parent = nullptr);
  ~ControllerWindow() override;

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // The window joined to its program once its controls are built: the
  // program's `handlers`, the menu bar from its tree, the whole model shown,
  // then each of the panels `shrinking` scaled with the window
  // (ScaleWithWindow).
  void ConnectProgram(Handlers handlers, const MenuTree& menus, std::initializer_list<QWidget*> shrinking = {});
  WindowBinder& Binder() { return binder_; }
  TickGuard& Guard() { return guard_; }
  // The live plot picPlot, once CreatePlot has made it.
  PictureBox& Plot() { return *plot_; }
  // Set once the program has started; before, a resized plot is left alone.
  void SetStarted(bool started) { started_ = started; }
  bool Started() const { return started_; }

  // One event by control name through Handlers::command, then the window
  // shows the model.
  void Dispatch(const std::string& controlName);
  // Runs the command `controlName` through `wrapper`, which calls run() to
  // run it: the window's own word around a command (where File > Print
  // Report put the report).
  using CommandWrapper = std::function<void(const std::function<void()>& run)>;
  void WrapCommand(const std::string& controlName, CommandWrapper wrapper);
  // Runs `work` unless periodic work of this window runs already, then shows
  // the model. False when refused.
  bool RunPeriodic(const std::function<void()>& work);
  // Runs what `program` took (see TakenCommands), each command once: one
  // marked periodic as periodic work (it waits while other periodic work
  // runs), the others as commands of their own, which hold nothing.
  template <class Program>
  void RunTaken(Program& program, TakenCommands<Program>& taken) {
    taken.RunBatch([&](const typename TakenCommands<Program>::Taken& t) {
      if (t.periodic) return RunPeriodic([&] { t.run(program); });
      t.run(program);
      AfterEvent();
      return true;
    });
  }
  // Shows the window maximised over the screen.
  void ShowMaximised();
  // The model onto the widgets, the log plot's axis numbers in place, then
  // AfterSync().
  void Sync();

 protected:
  // --- the layout the three windows share.
  // The central widget: `plotArea`, which takes the room to spare, beside
  // the status panel `panel`, in a column between the widgets `above` and
  // `below` them, `margin` pixels inside the window's edges.
  void SetCentralArea(QWidget* plotArea, QWidget* panel, int margin, std::initializer_list<QWidget*> above = {},
                      std::initializer_list<QWidget*> below = {});
  // The plot area's grid, its cells 2 pixels apart, on a widget of its own
  // (the grid's parentWidget()) that the plot area is.
  static QGridLayout* CreatePlotGrid();
  // The status panel beside the plot: its `parts` top to bottom, 3 pixels
  // apart, with the room to spare under them.
  using PanelPart = std::variant<QWidget*, QLayout*>;
  static QWidget* CreateStatusPanel(const std::vector<PanelPart>& parts);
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
  // A readout as wide as its widest reading (`chars` characters of its
  // fixed-pitch font, so set the font first, and `padding` pixels for its
  // frame and margins) whatever it shows now: a longer reading then moves
  // nothing beside it, and above all never narrows the plot, which a resize
  // draws again.
  static void KeepWidthFor(QWidget* readout, int chars, int padding = 0);
  // A label's own colours: its text on a background it fills.
  static void PaintLabel(QLabel* label, const QColor& background, const QColor& text);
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
  struct SpinArrows {
    QToolButton* up;
    QToolButton* down;
  };
  SpinArrows CreateSpinArrows(const std::string& name, bool repeating);
  // The status panel's column of labels in a box, fixed-pitch at `points`.
  QFrame* CreateStatusBox(const std::vector<const char*>& names, int points);
  // The drive compression gauge `name` (0 to `maximum` dB) after `caption`.
  QHBoxLayout* CreateGaugeRow(const char* caption, const char* name, int maximum);
  // A picture control; a click on it dispatches its name when clickable.
  QLabel* CreateImage(const char* name, const QPixmap& picture, bool clickable);
  // A label whose click dispatches its name (the sine window's channel label).
  QLabel* CreateClickLabel(const char* name, const QString& text);
  // The running picture and the abort sign (a click aborts the test) at the
  // end of `row`, three quarters of their drawn size so that the row is no
  // wider than the status lines. The running picture's room is kept while
  // it is hidden: a start would otherwise move what stands beside it, and a
  // narrowed plot is drawn again.
  void AddRunPictures(QHBoxLayout* row);

  // The handlers every program gives its window alike, on its procedures of
  // the same names: its commands by control name (HandleCommand), its keys
  // (HandleKeyCommand), the close (CloseMainWindow), the cursor read-out
  // (ShowCursorReadout), the resized plot (RedrawResizedPlot) and what it
  // took (its `taken`). A program changes what its window does otherwise.
  template <ControllerProgram Program>
  Handlers ProgramHandlers(Program& program) {
    Handlers handlers;
    handlers.command = [&program](const std::string& name) { HandleCommand(program, name); };
    handlers.key = [&program](std::int16_t key) { program.Procedures().HandleKeyCommand(program, key); };
    handlers.close = [&program] { program.Procedures().CloseMainWindow(program); };
    handlers.plotMouseDown = [&program](double x, double y) { program.Procedures().ShowCursorReadout(program, x, y); };
    handlers.plotResized = [&program] { program.Procedures().RedrawResizedPlot(program); };
    handlers.runTaken = [this, &program] { RunTaken(program, program.taken); };
    return handlers;
  }

  // The status panel shrinks with a window too small for it, in height or
  // in width: the fonts of `panel` and all its children, the minimum heights
  // of its buttons and the sizes of its pictures scale down together, to
  // kMinScale of their design size but never below kMinPoints; the room kept
  // for a text (a minimum width, a label's minimum or fixed height) follows
  // its widget's font. Call once the window is built, once for each panel
  // that shrinks; the window then gets the minimum size at which the panels
  // still fit at their smallest, and below which it does not shrink. The
  // text printed on the plot shrinks with them.
  static constexpr double kMinScale = 0.6;
  static constexpr double kMinPoints = 7.0;
  void ScaleWithWindow(QWidget* panel);

  // After every sync: place what else follows the model (the shock plot's
  // axis numbers).
  virtual void AfterSync() {}

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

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
  void MeasurePanel();
  void FitPanel();
  // The model onto the widgets, and what the event took posted for after it.
  void AfterEvent();
  void OnPlotMouseDown(double x, double y);
  void OnPlotResized();

  WindowBinder binder_;
  TickGuard guard_;
  Handlers handlers_;
  std::map<std::string, CommandWrapper> wrappers_;
  PictureBox* plot_ = nullptr;
  std::unique_ptr<AxisLabelStrips> logAxes_;
  AxisAnchors logAnchors_;
  QLabel* cursor_ = nullptr;
  bool started_ = false;
  bool takenPosted_ = false;
  bool maximised_ = false;
  bool measuredFilled_ = false;
  std::vector<ScaledWidget> scaled_;
  double plotPoints_ = 0;  // the plot's text at design size
  int smallestHeight_ = 0;  // the panel at kMinScale
  int designHeight_ = 0;    // the panel at its design size
};

}  // namespace qtx
