#pragma once
// The sine controller's main window frmJWQ: the live plot, the status panel
// with its big readouts and lamps, the servo and sweep buttons, the spin
// buttons and the menu bar, on the shared controller window. It forwards
// every click, key press and timer tick to the logic by control name; it
// holds no test logic of its own.

#include "shared/qt/controller_window.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

class MainWindow : public ControllerWindow {
  Q_OBJECT

 public:
  explicit MainWindow(SineProgram& program, QWidget* parent = nullptr);
  ~MainWindow() override;

 private:
  QWidget* BuildPlotArea();
  QWidget* BuildStatusPanel();
  QWidget* BuildReadouts();
  QWidget* BuildSpinButtons();
  // The gauge, the pictures, the spin and the run buttons under the plot.
  QWidget* BuildControls();

  SineProgram& program_;
  QWidget* controls_ = nullptr;
  QLabel* title_ = nullptr;
};

}  // namespace qtx::sine
