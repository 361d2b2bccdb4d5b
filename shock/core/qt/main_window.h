#pragma once
// The shock controller's main window frmJKQ: the time-axis plot, the status
// labels under it, the pulse count and peak readouts, the run buttons and
// the menu bar, on the shared controller window. Its three timers run their
// work as periodic work; it forwards every click and key to the logic.
#include "shock/core/shock_program.h"
#include "shared/qt/controller_window.h"

namespace qtx::shock {

class MainWindow : public ControllerWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ShockProgram& program, QWidget* parent = nullptr);
  ~MainWindow() override;

 private:
  // The sixteen status labels, four columns of four.
  QWidget* BuildStatusGrid();
  QWidget* BuildRightPanel();
  // picPlot with its axis numbers, unit and zoom spin buttons (time_plot.cpp).
  QWidget* BuildTimePlot();
  // A spin button: its arrows dispatch name_SpinUp and name_SpinDown.
  QWidget* CreateSpinButton(const char* name, const QString& caption = {});
  // Each axis number beside or under its grid line, at the plot's size now.
  void PlaceAxisLabels();
  void AfterSync() override;
  // Keys that fire pulses (E, P) are periodic work: they never start inside
  // a timer's pulse or behind a box that one opened.
  void OnKey(std::int16_t key);

  ShockProgram& program_;
  QWidget* yAxis_ = nullptr;
  QWidget* xAxis_ = nullptr;
};

}  // namespace qtx::shock
