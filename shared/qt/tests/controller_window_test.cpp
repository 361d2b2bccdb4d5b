// The controller window base as a program with several timers uses it (a
// pulse timer and a poll timer): commands, keys (not those held with Alt,
// Ctrl or Meta) and the close reach the handlers; the cursor read-out stands
// at a press on the plot; periodic work never starts inside other periodic
// work, nor behind a box that work opened, and goes on behind a box that a
// command opened; work taken for later runs after the tick.
#include "shared/qt/controller_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "shared/qt/testing/box_answerer.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/qt_operator_dialogs.h"

namespace qtx {
namespace {

// One real tick of a timer, as its interval would give it.
void Fire(QTimer* timer) {
  timer->setSingleShot(true);
  timer->start(0);
  QTest::qWait(30);
}

class TwoTimerWindow : public ControllerWindow {
 public:
  explicit TwoTimerWindow(WindowModel& model) : ControllerWindow(model, "frmTest") {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(Controls().AddLabel("lblStatus", "idle"));
    layout->addWidget(Controls().CreatePlot("lblCursor"));
    layout->addLayout(Controls().CreateRunButtons({{"RUN", "cmdStart", "START", "cmdStop", "STOP"}}));
    setCentralWidget(central);
    pulse = Controls().AddPeriodicTimer("tmrPulse", [this] { Work("pulse"); });
    poll = Controls().AddPeriodicTimer("tmrPoll", [this] {
      Work("poll");
      taken.Take([](TwoTimerWindow& w) {
        w.log.push_back("after poll");
        if (w.onTaken) w.onTaken();
      });
    });
  }

  void Work(const std::string& name) {
    log.push_back(name);
    if (onWork) onWork(name);
  }

  std::vector<std::string> log;
  std::function<void(const std::string&)> onWork;
  std::function<void()> onTaken;
  TakenCommands<TwoTimerWindow> taken;
  QTimer* pulse = nullptr;
  QTimer* poll = nullptr;
};

struct Fixture {
  WindowModel model;
  TwoTimerWindow window{model};
  QtOperatorDialogs dialogs{&window, "Program"};
  std::vector<std::string> commands;

  Fixture() {
    ControllerWindow::Handlers h;
    h.command = [this](const std::string& name) {
      commands.push_back(name);
      if (name == "cmdStop") dialogs.MessageBox("Stopped");
    };
    h.key = [this](std::int16_t key) { commands.push_back(std::string(1, static_cast<char>(key))); };
    h.plotMouseDown = [this](double, double) {
      LabelState& cursor = model.Label("lblCursor");
      cursor.caption = "  Freq. = 1000.0 Hz. , ASD = .0100";
      cursor.visible = true;
    };
    h.plotResized = [this] { window.Work("redraw " + std::to_string(window.Plot().width())); };
    h.runTaken = [this] { window.Dispatcher().RunTaken(window, window.taken); };
    window.Dispatcher().SetHandlers(h);
  }
};

TEST(ControllerWindow, ButtonsAndKeysReachTheProgramByName) {
  Fixture f;
  f.window.show();
  f.window.findChild<QPushButton*>("cmdStart")->click();
  QTest::keyClick(&f.window, Qt::Key_S, Qt::NoModifier);
  EXPECT_EQ(f.commands, (std::vector<std::string>{"cmdStart", "s"}));
}

// A letter held with Alt, Ctrl or Meta is a shortcut the menus may take: as
// a run key, Alt+P fired a pulse, Alt+E ended a run to equalise and Alt+A
// aborted. Shift only gives the letter's case.
TEST(ControllerWindow, KeysHeldWithAModifierAreNoRunKeys) {
  Fixture f;
  f.window.show();
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
        Qt::KeyboardModifiers(Qt::MetaModifier), Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)}) {
    QTest::keyClick(&f.window, Qt::Key_P, modifiers);
  }
  QTest::keyClick(&f.window, Qt::Key_P, Qt::NoModifier);
  QTest::keyClick(&f.window, 'X', Qt::ShiftModifier);
  EXPECT_EQ(f.commands, (std::vector<std::string>{"p", "X"}));
}

// The read-out stands just right of and under the press, and inside the plot
// however near its corner the press was.
TEST(ControllerWindow, TheCursorReadoutStandsAtThePressInsideThePlot) {
  Fixture f;
  f.window.resize(640, 480);
  f.window.show();
  PictureBox& plot = f.window.Plot();
  QLabel* cursor = f.window.Binder().Label("lblCursor");
  QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_TRUE(cursor->isVisible());
  EXPECT_EQ(cursor->pos(), QPoint(48, 38));
  QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(plot.width() - 3, plot.height() - 3));
  EXPECT_EQ(cursor->pos(), QPoint(plot.width() - cursor->width(), plot.height() - cursor->height()));
}

TEST(ControllerWindow, PeriodicWorkGoesOnBehindACommandsBoxAndRunsItsAfterwardsOutside) {
  Fixture f;
  bool guardFreeInsideBox = false;
  AnswerNextBox(QMessageBox::Ok, [&] {
    guardFreeInsideBox = !f.window.Dispatcher().Guard().Running();
    Fire(f.window.poll);
    Fire(f.window.pulse);
  });
  f.window.Dispatcher().Dispatch("cmdStop");
  EXPECT_TRUE(guardFreeInsideBox);
  EXPECT_EQ(f.window.log, (std::vector<std::string>{"poll", "after poll", "pulse"}));
}

TEST(ControllerWindow, NoPeriodicWorkStartsInsideOtherWorkOrBehindItsBox) {
  Fixture f;
  bool afterPollInsideGuard = true;
  f.window.onWork = [&](const std::string& name) {
    if (name != "pulse") return;
    // A second timer fires while the pulse runs, and again behind the box
    // that the pulse opens.
    EXPECT_FALSE(f.window.Dispatcher().RunPeriodic([&] { f.window.Work("nested"); }));
    AnswerNextBox(QMessageBox::Ok, [&] { Fire(f.window.poll); });
    f.dialogs.MessageBox("Abort");
  };
  Fire(f.window.pulse);
  EXPECT_EQ(f.window.log, (std::vector<std::string>{"pulse"}));
  f.window.onWork = nullptr;
  f.window.onTaken = [&] { afterPollInsideGuard = f.window.Dispatcher().Guard().Running(); };
  Fire(f.window.poll);
  EXPECT_EQ(f.window.log, (std::vector<std::string>{"pulse", "poll", "after poll"}));
  EXPECT_FALSE(afterPollInsideGuard);
}

// A window resized while periodic work waits in its box (an abort message)
// cannot have its plot redrawn there; the plot is redrawn at the size it
// ended with once the work has returned, not left half drawn.
TEST(ControllerWindow, APlotResizedBehindAPeriodicBoxIsRedrawnOnceTheWorkReturns) {
  Fixture f;
  f.window.resize(640, 480);
  f.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
  f.window.Dispatcher().SetStarted(true);
  f.window.onWork = [&](const std::string& name) {
    if (name != "pulse") return;
    AnswerNextBox(QMessageBox::Ok, [&] {
      f.window.resize(800, 600);
      QTest::qWait(30);
      f.window.resize(700, 500);
      QTest::qWait(30);
    });
    f.dialogs.MessageBox("Abort");
  };
  Fire(f.window.pulse);
  EXPECT_EQ(f.window.log,
            (std::vector<std::string>{"pulse", "redraw " + std::to_string(f.window.Plot().width())}));
}

// A timer does not fire again while its own handler waits in a box: what
// the poll took runs once the handler has returned, and the poll goes on
// behind the box that it opens.
TEST(ControllerWindow, ABoxOpenedByWhatAPollTookHoldsNoTimer) {
  Fixture f;
  f.window.poll->setInterval(20);
  bool opened = false, closed = false;
  f.window.onTaken = [&] {
    if (opened) return;  // one box is enough
    opened = true;
    f.window.poll->stop();
    f.window.log.push_back("box");
    AnswerNextBox(QMessageBox::Ok, [&] {
      f.window.poll->start();
      QTest::qWait(200);
      f.window.poll->stop();
    });
    f.dialogs.MessageBox("Origin");
    closed = true;
  };
  f.window.poll->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
  const auto box = std::find(f.window.log.begin(), f.window.log.end(), "box");
  ASSERT_NE(box, f.window.log.end());
  EXPECT_GE(std::count(box, f.window.log.end(), "poll"), 3) << "the poll stood still behind the box";
}

}  // namespace
}  // namespace qtx
