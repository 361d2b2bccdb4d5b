#include "random/core/qt/random_app.h"
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QFile>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/clock.h"
#include "shared/core/edition_table.h"
#include "shared/qt/testing/application_fixture.h"
#include "shared/qt/testing/box_answerer.h"
#include "shared/qt/testing/fire_timer.h"
#include "shared/qt/testing/legible_widgets.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/tick_guard.h"

namespace qtx::random {
namespace {

class RandomWindow : public ApplicationFixture<RandomApplication> {
 protected:
  RandomWindow() : ApplicationFixture(RandomApplicationDescription()) {}
  void StartAndWait() {
    ASSERT_NO_FATAL_FAILURE(ApplicationFixture::StartAndWait());
    HandleCommand(app.Program(), names::kTimerStartupEvent);  // settled
    app.Window().Binder().Sync();
  }
};

TEST_F(RandomWindow, SplashThenMainWindowWithThePowerOnState) {
  app.Start();
  QWidget* splash = ShownTopLevel("frmJVQKb");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->windowTitle(), "JVQ-1 Start-up");
  EXPECT_FALSE(app.Window().isVisible());

  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
  EXPECT_TRUE(app.Window().isVisible());
  EXPECT_EQ(app.Window().objectName(), "frmJVQ");
  EXPECT_EQ(app.Window().windowTitle().toStdString(), "QTX-4 DIGITAL RANDOM CONTROLLER ");
  EXPECT_TRUE(app.Window().Binder().Menu(names::kRunStop)->isChecked());
  EXPECT_FALSE(app.Window().Binder().Menu(names::kRunStart)->isChecked());
  auto* stop = app.Window().findChild<QPushButton*>(names::kCmdStop);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

  // The first tick shows the edition's title and the status panel.
  auto* timer = app.Window().findChild<QTimer*>(names::kTmrUpdate);
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 100);
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  EXPECT_EQ(app.Window().windowTitle().toStdString(), EditionWindowTitle(10, kProduct));
  EXPECT_EQ(app.Window().Binder().Label(names::kLblControlMode)->text(), " DEMO MODE  ");
}

TEST_F(RandomWindow, RunButtonsAndMenuReachTheLogic) {
  StartAndWait();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  EXPECT_TRUE(TestUnderWay(P()));
  EXPECT_TRUE(app.Window().Binder().Menu(names::kRunStart)->isChecked());
  app.Window().Binder().Menu(names::kRunHold)->trigger();
  EXPECT_FALSE(P().run.EqualizeOn);
  EXPECT_TRUE(app.Window().Binder().Menu(names::kRunHold)->isChecked());
  EXPECT_FALSE(app.Window().Binder().Menu(names::kRunEqual)->isChecked());
}

// Every click on the level buttons is a step, however quick the clicks come
// and with the ticks going on between them, double clicks included.
TEST_F(RandomWindow, EveryClickOnTheLevelButtonsIsAStep) {
  StartAndWait();
  P().setup[ControlMode] = 1;
  P().setup[ManualStep] = 0.1f;
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  auto* up = app.Window().findChild<QToolButton*>(names::kSpinUp);
  auto* down = app.Window().findChild<QToolButton*>(names::kSpinDown);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  int steps = 0;
  for (int k = 0; k < 8; ++k, ++steps) QTest::mouseClick(up, Qt::LeftButton, {}, {}, 120);
  // A double click as the window system delivers it: a click, then the
  // second press as a double click, then its release.
  for (int k = 0; k < 3; ++k, steps += 2) {
    QTest::mouseClick(up, Qt::LeftButton, {}, {}, 150);
    QTest::mouseDClick(up, Qt::LeftButton, {}, {}, 60);
    QTest::mouseRelease(up, Qt::LeftButton, {}, {}, 20);
  }
  QTest::mouseClick(down, Qt::LeftButton, {}, {}, 120);
  --steps;
  QTest::qWait(150);
  EXPECT_TRUE(TestUnderWay(P()));
  EXPECT_NEAR(P().run.ManualLevel, std::pow(1.1, steps), 1e-4) << steps << " steps";
}

// The compression reading stands beside its bar, where no fill covers it.
TEST_F(RandomWindow, CompressionReadingStaysClearOfTheFill) {
  StartAndWait();
  auto* gauge = app.Window().findChild<QProgressBar*>(names::kGauge);
  auto* reading = app.Window().findChild<QLabel*>(QString(names::kGauge) + "Reading");
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(reading, nullptr);
  for (int db : {26, 29, 70, 0}) {
    P().window.gauges[names::kGauge] = db;
    app.Window().Binder().Sync();
    EXPECT_EQ(reading->text().toStdString(), std::to_string(db) + " dB");
  }
  EXPECT_FALSE(gauge->isTextVisible());
  EXPECT_FALSE(gauge->geometry().intersects(reading->geometry()));
  EXPECT_TRUE(reading->isVisible());
}

TEST_F(RandomWindow, KeysReachTheLogicOnlyThroughTheMainWindow) {
  StartAndWait();
  QTest::keyClick(&app.Window(), Qt::Key_S, Qt::NoModifier);
  EXPECT_TRUE(TestUnderWay(P()));

  // A key typed into an open menu is the menu's, not a command ("O" stops
  // the test from the window; no item of this menu has it as access key).
  QMenu* menu = app.Window().findChild<QMenu*>(names::kRun);
  ASSERT_NE(menu, nullptr);
  menu->popup(app.Window().mapToGlobal(QPoint(10, 10)));
  QTest::keyClick(menu, Qt::Key_O, Qt::NoModifier);
  menu->close();
  EXPECT_TRUE(TestUnderWay(P()));

  // So is a key typed into a box.
  AnswerNextBox(QMessageBox::Ok, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_O); });
  app.Dialogs().MessageBox("a box");
  EXPECT_TRUE(TestUnderWay(P()));

  QTest::keyClick(&app.Window(), Qt::Key_A, Qt::NoModifier);
  EXPECT_FALSE(TestUnderWay(P()));
}

// Where a box comes from: the control loop goes on behind it whatever
// opened it, a menu item, a key, the remote-command file or a remote line;
// the remote lines, read at every tick, show that it does.
enum class BoxFrom { Menu, Key, RemoteFile, RemoteLine };

class RandomSupervision : public RandomWindow, public ::testing::WithParamInterface<BoxFrom> {};

TEST_P(RandomSupervision, TicksGoOnWhileTheBoxIsOpen) {
  QTemporaryDir dir;
  StartAndWait();
  const QString file = dir.filePath("QTXControl.dat");
  P().io.paths.remoteCommandFile = file.toStdString();
  P().setup[SoftwareRemote] = 1;
  P().setup[RemoteControls] = 0;
  std::size_t readsWhileOpen = 0;
  bool closed = false;
  CloseNextBox([&] {
    const std::size_t before = card.Count("NEWINPUT");
    // A loaded machine may run the ticks late, but they must come.
    (void)QTest::qWaitFor([&] { return card.Count("NEWINPUT") - before >= 3; }, 15000);
    readsWhileOpen = card.Count("NEWINPUT") - before;
    card.SetDigitalWord(0xFF);
    closed = true;
  });
  switch (GetParam()) {
    case BoxFrom::Menu:
      app.Window().Binder().Menu(names::kCopyPlot)->trigger();
      break;
    case BoxFrom::Key:
      QTest::keyClick(&app.Window(), Qt::Key_W, Qt::ShiftModifier);  // the Origin box
      break;
    case BoxFrom::RemoteFile: {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("0,\"W\"\r\n");
      break;
    }
    case BoxFrom::RemoteLine:
      StartSettlingTimer(P());  // the start warns that the accelerometer settles
      card.SetDigitalWord(0xEF);
      break;
  }
  // On a loaded machine the box may open late and then wait its full time
  // for the work behind it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
  EXPECT_GE(readsWhileOpen, 3u) << "the ticks stood still behind the box";
  EXPECT_FALSE(app.Window().Dispatcher().Guard().Running());
}

INSTANTIATE_TEST_SUITE_P(Sources, RandomSupervision,
                         ::testing::Values(BoxFrom::Menu, BoxFrom::Key, BoxFrom::RemoteFile, BoxFrom::RemoteLine));

TEST_F(RandomWindow, AnAbortBoxShowsTheStoppedTestBehindIt) {
  StartAndWait();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  // Open loop at any drive level; no band test to add a second box.
  P().setup[OpenLoopTrip] = 200;
  P().setup[AbortLimitDb] = 21;
  QColor startText, stopText;
  bool sineShown = true;
  int intervalInsideBox = -1;
  AnswerNextBox(QMessageBox::Ok, [&] {
    // The box is the tick's own: no tick starts behind it.
    P().setup[UpdateRate] = 3;
    ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
    intervalInsideBox = P().window.timers[names::kTmrUpdate].intervalMs;
    startText = app.Window().findChild<QPushButton*>(names::kCmdStart)->palette().color(QPalette::ButtonText);
    stopText = app.Window().findChild<QPushButton*>(names::kCmdStop)->palette().color(QPalette::ButtonText);
    sineShown = app.Window().findChild<QWidget*>(names::kImgSine)->isVisible();
  });
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  ASSERT_EQ(P().run.AbortCode, 1);
  EXPECT_EQ(startText, QColor(0, 0, 0));
  EXPECT_EQ(stopText, QColor(255, 0, 0));
  EXPECT_FALSE(sineShown);
  EXPECT_EQ(intervalInsideBox, 100);
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  EXPECT_EQ(P().window.timers[names::kTmrUpdate].intervalMs, 333);
}

TEST_F(RandomWindow, ExitAnsweredNoLeavesTheTestRunning) {
  StartAndWait();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  AnswerNextBox(QMessageBox::No);
  app.Window().Binder().Menu(names::kExit)->trigger();
  EXPECT_TRUE(TestUnderWay(P()));
  EXPECT_TRUE(app.Window().isVisible());
  EXPECT_TRUE(app.Window().findChild<QTimer*>(names::kTmrUpdate)->isActive());
}

TEST_F(RandomWindow, ClosingTheWindowAbortsAndSwitchesTheSourcesOff) {
  StartAndWait();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  card.ClearCalls();
  app.Window().close();
  EXPECT_FALSE(TestUnderWay(P()));
  ASSERT_NE(card.Last("PORTOUT"), nullptr);
  EXPECT_EQ(card.Last("PORTOUT")->args, (std::vector<std::int32_t>{25089, 2, 0}));
}

// The running picture keeps its room while hidden: a start that widened the
// status panel would narrow the plot, which is then drawn again.
TEST_F(RandomWindow, StartingATestLeavesThePlotItsWidth) {
  StartAndWait();
  app.Window().resize(1600, 1000);
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  QApplication::processEvents();
  const int before = app.Window().Plot().width();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  QApplication::processEvents();
  EXPECT_TRUE(app.Window().findChild<QWidget*>(names::kImgSine)->isVisible());
  EXPECT_EQ(app.Window().Plot().width(), before);
}

TEST_F(RandomWindow, PlotClickShowsTheCursorReadout) {
  StartAndWait();
  PictureBox& plot = app.Window().Plot();
  QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(plot.width() / 2, plot.height() / 2));
  QLabel* cursor = app.Window().Binder().Label(names::kLblCursor);
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->isVisible());
  EXPECT_NE(cursor->text().indexOf("Freq."), -1);
  // Red on white over the black plot.
  EXPECT_EQ(cursor->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(cursor->palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_TRUE(cursor->autoFillBackground());
}

// Small windows: every status label shows its whole caption, none overlaps
// another, the run buttons stay apart, and the window does not shrink below
// the size at which that still holds.
class RandomSmallWindow : public RandomWindow, public ::testing::WithParamInterface<QSize> {};

TEST_P(RandomSmallWindow, EveryStatusLabelStaysLegible) {
  StartAndWait();
  ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));  // the status panel's captions
  ResizeRestored(app.Window(), GetParam());

  std::vector<QRect> placed;
  QWidget* panel = app.Window().findChild<QWidget*>("statusPanel");
  ASSERT_NE(panel, nullptr);
  for (const char* name : {names::kLblFreq, names::kLblAcc, names::kLblChannel, names::kLblProfile, names::kLblTest, names::kLblAbort, names::kLblPreTest,
                           names::kLblFilter, names::kLblLoop, names::kLblElapsedTime, names::kLblTime, names::kLblDate, names::kLblDref, names::kLblVref,
                           names::kLblAref, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp, names::kLblMode, names::kLblControlMode}) {
    QLabel* label = app.Window().Binder().Label(name);
    ASSERT_NE(label, nullptr) << name;
    if (!label->isVisible()) continue;
    EXPECT_GE(label->font().pointSizeF(), 7.0) << name;
    const QSize need = label->sizeHint();
    EXPECT_GE(label->height(), need.height()) << name;
    EXPECT_GE(label->width(), need.width()) << name;
    const QRect at(label->mapTo(&app.Window(), QPoint(0, 0)), label->size());
    EXPECT_TRUE(app.Window().rect().contains(at)) << name;
    for (const QRect& other : placed) EXPECT_FALSE(at.intersects(other)) << name;
    placed.push_back(at);
  }
  auto* start = app.Window().findChild<QPushButton*>(names::kCmdStart);
  auto* stop = app.Window().findChild<QPushButton*>(names::kCmdStop);
  const QRect startAt(start->mapTo(&app.Window(), QPoint(0, 0)), start->size());
  const QRect stopAt(stop->mapTo(&app.Window(), QPoint(0, 0)), stop->size());
  EXPECT_FALSE(startAt.intersects(stopAt));
  EXPECT_GE(start->height(), start->sizeHint().height() * 3 / 4);
  EXPECT_TRUE(app.Window().rect().contains(stopAt));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomSmallWindow, ::testing::Values(QSize(900, 560), QSize(640, 400), QSize(1280, 800)));

}  // namespace
}  // namespace qtx::random
