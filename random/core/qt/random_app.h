#pragma once
// The random controller program as the operator meets it: the splash form,
// then StartController and the main window, with the services of the
// program (card, clock, dialogs, plot picture) wired to the logic.
#include "random/core/qt/main_window.h"
// (keep the line above first: it brings the program's state before Qt)
#include <QDialog>
#include <memory>

#include "shared/qt/qt_operator_dialogs.h"

namespace qtx::random {

class RandomApplication {
 public:
  static constexpr const char* kProgramTitle = "QTXDMJVQ";

  RandomApplication(CardDriver& card, Clock& clock, const SystemPaths& paths, int splashMs = 4000);
  ~RandomApplication();
  RandomApplication(const RandomApplication&) = delete;
  RandomApplication& operator=(const RandomApplication&) = delete;

  RandomProgram& Program() { return program_; }
  MainWindow& Window() { return *window_; }
  QtOperatorDialogs& Dialogs() { return *dialogs_; }
  bool Started() const { return started_; }

  // Shows the splash form; the controller starts when it is unloaded.
  void Start();

 private:
  RandomProgram program_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QtOperatorDialogs> dialogs_;
  int splashMs_;
  bool started_ = false;
};

}  // namespace qtx::random
