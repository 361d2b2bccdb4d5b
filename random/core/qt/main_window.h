#pragma once
// The random controller's main window frmJVQ: the live plot, the status
// panel, the run buttons and the menu bar. It binds its controls to the
// program's WindowModel by control name and forwards every click, key press
// and timer tick to the logic; it holds no test logic of its own.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "random/core/random_program.h"
#include "shared/qt/tick_guard.h"
#include "shared/qt/window_binder.h"

class QLabel;
class QTimer;

namespace qtx {
class PictureBox;
}

namespace qtx::random {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(RandomProgram& program, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The persistent picture of the live plot (picPlot).
  PictureBox& Plot() { return *plot_; }
  WindowBinder& Binder() { return binder_; }
  TickGuard& Guard() { return guard_; }
  // Once started, a resized plot is drawn again at its new size.
  void SetStarted(bool started) { started_ = started; }

  // One control event by control name, then the window shows the model.
  void Dispatch(const std::string& controlName);
  // tmrUpdate's event: one control tick unless one runs (a box that a tick
  // opened is still part of it), then the remote command it took.
  void RunUpdateTick();
  // Shows the window maximised over the screen.
  void ShowMaximised();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildPlotArea();
  QWidget* BuildStatusPanel();
  QLabel* AddLabel(const char* name, const QString& text = {});
  void OnPlotMouseDown(double x, double y);
  void OnPlotResized();
  // Lines the axis numbers up with the grid lines they name.
  void PlaceAxisLabels();
  void Sync();

  RandomProgram& program_;
  WindowBinder binder_;
  TickGuard guard_;
  PictureBox* plot_ = nullptr;
  QLabel* cursor_ = nullptr;
  QWidget* yAxis_ = nullptr;
  QWidget* xAxis_ = nullptr;
  QLabel* xAxisCaption_ = nullptr;
  std::vector<QLabel*> xWords_;
  QTimer* updateTimer_ = nullptr;
  QTimer* startupTimer_ = nullptr;
  bool started_ = false;
};

}  // namespace qtx::random
