#pragma once
// What the three controller programs' main windows do alike: they bind their
// controls to the program's WindowModel by control name, forward every menu
// item, button, image and timer, every key, the close and a click on the
// plot to the logic, and run all periodic work through one TickGuard.
//
// The window owns one part per concern and keeps only the glue between
// them: its WindowBinder (the model onto the widgets), its WindowDispatcher
// (the events to the program, the tick guard and what the program took),
// its WindowControls (the controls, each bound under its name and
// dispatching it) and a PanelScaler (the panels shrinking with the window).
// A program's window derives from ControllerWindow, builds its controls
// through Controls() and joins its program with ConnectProgram. The logic
// then reaches the window only through the model; the window holds no test
// logic.
#include <QMainWindow>
#include <initializer_list>

#include "shared/core/menu_tree.h"
#include "shared/qt/panel_scaler.h"
#include "shared/qt/window_binder.h"
#include "shared/qt/window_controls.h"
#include "shared/qt/window_dispatcher.h"

namespace qtx {

class ControllerWindow : public QMainWindow {
  Q_OBJECT

 public:
  using Handlers = WindowDispatcher::Handlers;

  ControllerWindow(WindowModel& model, const char* objectName, QWidget* parent = nullptr);
  ~ControllerWindow() override;

  // The window joined to its program once its controls are built: the
  // program's `handlers`, the menu bar from its tree, the whole model shown,
  // then each of the panels `shrinking` scaled with the window (with the
  // text printed on the plot).
  void ConnectProgram(Handlers handlers, const MenuTree& menus, std::initializer_list<QWidget*> shrinking = {});
  WindowBinder& Binder() { return binder_; }
  WindowDispatcher& Dispatcher() { return dispatcher_; }
  // The live plot picPlot, once the controls have made it.
  PictureBox& Plot() { return *controls_.Plot(); }
  // Shows the window maximised over the screen.
  void ShowMaximised();
  // The model onto the widgets, the log plot's axis numbers in place, then
  // AfterSync().
  void Sync();

 protected:
  WindowControls& Controls() { return controls_; }

  // After every sync: place what else follows the model (a plot's axis
  // numbers).
  virtual void AfterSync() {}

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowBinder binder_;
  WindowDispatcher dispatcher_;
  PanelScaler scaler_;
  WindowControls controls_;
};

}  // namespace qtx
