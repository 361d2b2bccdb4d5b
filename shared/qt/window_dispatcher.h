#pragma once
// A controller window's events to its program: every menu item, button,
// image and event timer by control name, every key, the close and a click on
// the plot, with all periodic work through the window's one TickGuard.
//
// Periodic work (a control tick, a run loop's pass, a pulse program's
// equalisation, pulse and poll timers) goes through
// RunPeriodic: it never starts while other periodic work of the window runs,
// including while a box opened by that work waits for the operator, and it
// goes on behind any box that a command, key, button or the help opened.
// What the program took for later (TakenCommands: a remote command, a
// redraw's limit warning) runs from the event loop once the event that took
// it has returned (Handlers::runTaken, RunTaken), never inside a timer's
// handler, a resize or a paint.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "shared/core/controller_program.h"
#include "shared/core/taken_commands.h"
#include "shared/qt/tick_guard.h"

class QObject;

namespace qtx {

class WindowDispatcher {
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

  // The window's side: `sync` shows the model on the widgets after every
  // event; `afterPeriodic` runs after each periodic work, outside the guard.
  // What the program took is posted to `window`'s event loop.
  struct WindowSide {
    std::function<void()> sync;
    std::function<void()> afterPeriodic;
  };
  WindowDispatcher(QObject& window, WindowSide side);

  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  TickGuard& Guard() { return guard_; }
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
  // the model, then redraws a plot resized meanwhile. False when refused.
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

  // A key typed in the window; false when the program takes no keys.
  bool Key(std::int16_t keyCode);
  // The window is closing.
  void Close();
  // A press on the plot; false when the program takes none.
  bool PlotMouseDown(double x, double y);
  // The plot redrawn at its new size as periodic work; while other periodic
  // work runs, once it has returned.
  void PlotResized();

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

 private:
  // The model onto the widgets, and what the event took posted for after it.
  void AfterEvent();

  QObject& window_;
  WindowSide side_;
  TickGuard guard_;
  Handlers handlers_;
  std::map<std::string, CommandWrapper> wrappers_;
  bool started_ = false;
  bool takenPosted_ = false;
  bool resizePending_ = false;  // a resize came while periodic work ran
};

}  // namespace qtx
