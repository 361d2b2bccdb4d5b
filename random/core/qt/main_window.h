#pragma once
// The random controller's main window frmJVQ: the live plot, the status
// panel, the run buttons and the menu bar, on the shared controller window.
// It forwards every click, key press and timer tick to the logic by control
// name; it holds no test logic of its own.
#include <string>
#include <vector>

#include "random/core/random_program.h"
#include "shared/qt/controller_window.h"

class QHBoxLayout;

namespace qtx::random {

class MainWindow : public ControllerWindow {
  Q_OBJECT

 public:
  explicit MainWindow(RandomProgram& program, QWidget* parent = nullptr);
  ~MainWindow() override;

 private:
  QWidget* BuildPlotArea();
  QWidget* BuildStatusPanel();
  QWidget* BuildReadouts();
  QHBoxLayout* BuildGaugeRow();

  RandomProgram& program_;
};

}  // namespace qtx::random
