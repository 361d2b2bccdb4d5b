#pragma once
// For window tests: a program's application as the operator meets it, on a
// recording card and the system clock, its splash shown 50 ms. A program's
// window test derives its fixture from it, naming the application's
// description and, where start-up needs files, the paths.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTest>
#include <QWidget>

#include "card/testing/recording_card.h"
#include "shared/core/clock.h"
#include "shared/qt/controller_application.h"

namespace qtx {

template <typename Application>
class ApplicationFixture : public ::testing::Test {
 protected:
  using Program = typename Application::ProgramType;

  explicit ApplicationFixture(const ApplicationDescription<Program>& description, const SystemPaths& paths = {})
      : app{description, card, clock, paths, 50} {}

  // Starts the program and waits, on a loaded machine long, for its start-up.
  void StartAndWait() {
    app.Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
  }
  Program& P() { return app.Program(); }
  QString Text(const char* label) { return app.Window().template findChild<QLabel*>(label)->text(); }
  // The shown top-level window of that name (the splash form), or null.
  static QWidget* ShownTopLevel(const char* name) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == name && w->isVisible()) found = w;
    }
    return found;
  }

  RecordingCard card;
  SystemClock clock;
  Application app;
};

}  // namespace qtx
