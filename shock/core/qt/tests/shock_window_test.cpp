#include "shock/core/qt/shock_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "card/testing/recording_card.h"
#include "shock/core/test_run.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/core/clock.h"
#include "shared/core/menu_tree.h"
#include "shared/qt/testing/application_fixture.h"
#include "shared/qt/testing/box_answerer.h"
#include "shared/qt/testing/legible_widgets.h"
#include "shared/qt/picture_box.h"

namespace qtx::shock {
namespace {

class ShockWindow : public ApplicationFixture<ShockApplication> {
 protected:
  ShockWindow() : ApplicationFixture(ShockApplicationDescription()) {}
};

TEST_F(ShockWindow, SplashThenMainWindowWithThePowerOnState) {
  app.Start();
  QWidget* splash = ShownTopLevel("frmJKQKbr");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->windowTitle(), "QTX-4 Start-up");
  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
  MainWindow& w = app.Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.objectName(), "frmJKQ");
  EXPECT_TRUE(w.windowTitle().startsWith("QTX-4 CLASSICAL SHOCK CONTROLLER DEMO"));
  EXPECT_EQ(Text(names::kLblControlMode), "  DEMO MODE");
  EXPECT_EQ(Text(names::kLblTestLevel), " LEVEL = 15. G-PK");
  EXPECT_TRUE(w.Binder().Menu(names::kViewTest)->isChecked());
  EXPECT_TRUE(w.Binder().Menu(names::kTestDemo)->isChecked());
  EXPECT_EQ(w.findChild<QPushButton*>(names::kCmdEqual)->text(), "EQUALIZE");
}

// An equalisation's pulses hold the window thread: what they write to the
// model is on screen as soon as they ask for it.
TEST_F(ShockWindow, RefreshShowsTheModelFromInsideTheWork) {
  StartAndWait();
  ASSERT_TRUE(P().io.refreshWindow);
  P().window.SetCaption(names::kLblStatus, "PULSE 3 OF 25");
  P().io.refreshWindow();
  EXPECT_EQ(Text(names::kLblStatus), "PULSE 3 OF 25");
}

TEST_F(ShockWindow, EveryMenuItemOfTheTreeIsOnTheMenuBar) {
  StartAndWait();
  for (const MenuEntry& e : MainMenuTree()) {
    if (e.separator) continue;
    EXPECT_NE(app.Window().Binder().Menu(e.name), nullptr) << e.name;
  }
}

TEST_F(ShockWindow, StartEqualizesThenFiresADemoPulse) {
  StartAndWait();
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.Equalized; }, 15000)) << Text(names::kLblStatus).toStdString();
  EXPECT_TRUE(Text(names::kLblStatus).startsWith("EQUALIZATION COMPLETE"));
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.PulseCount == 1; }, 15000));
  EXPECT_EQ(P().run.AbortCode, 0) << P().run.AbortText;
  EXPECT_TRUE(app.Window().Binder().Menu(names::kViewCh1)->isChecked());
  EXPECT_EQ(Text(names::kLblFreq), "   1");
  EXPECT_EQ(card.Count("SHOCKSAMPLE"), 0u);  // demo mode
}

// Where a box comes from: the poll timer goes on behind it, reading the
// remote lines and taking a remote abort, whatever opened it: a menu item, a
// key, the remote-command file, or a remote line (an abort, whose redraw
// warns that the pulse exceeds the system's acceleration limit).
enum class BoxFrom { Menu, Key, RemoteFile, RemoteLine };

class ShockSupervision : public ShockWindow, public ::testing::WithParamInterface<BoxFrom> {};

TEST_P(ShockSupervision, PollsGoOnWhileTheBoxIsOpen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  StartAndWait();
  const QString path = dir.filePath("QTXControl.dat");
  P().io.paths.remoteCommandFile = path.toStdString();
  P().setup[SoftwareRemote] = 1;
  P().setup[RemoteControls] = 1;
  const auto post = [&](const char* text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
  };
  std::size_t readsWhileOpen = 0;
  QByteArray afterAbortPosted;
  bool closed = false;
  CloseNextBox([&] {
    const std::size_t before = card.Count("NEWINPUT");
    // A loaded machine may run the polls late, but they must come.
    (void)QTest::qWaitFor([&] { return card.Count("NEWINPUT") - before >= 2; }, 15000);
    readsWhileOpen = card.Count("NEWINPUT") - before;
    card.SetDigitalWord(0xFF);
    post("2\r\n");
    (void)QTest::qWaitFor(
        [&] {
          QFile f(path);
          if (f.open(QIODevice::ReadOnly)) afterAbortPosted = f.readAll();
          return afterAbortPosted.startsWith("0");
        },
        15000);
    closed = true;
  });
  switch (GetParam()) {
    case BoxFrom::Menu:
      app.Window().Binder().Menu(names::kCopyPlot)->trigger();
      break;
    case BoxFrom::Key:
      QTest::keyClick(&app.Window(), Qt::Key_W, Qt::ShiftModifier);  // the Origin box
      break;
    case BoxFrom::RemoteFile:
      post("0\r\n\"w\"\r\n");
      break;
    case BoxFrom::RemoteLine:
      app.Window().Dispatcher().Dispatch(names::kCmdEqual);
      QTest::qWait(50);                 // the window shows the status text
      P().setup[MaxAcceleration] = 10;  // the 15 G pulse exceeds it
      card.SetDigitalWord(0xDF);        // line 6, abort
      break;
  }
  // The box waits up to 5 s for the polls and 5 s for the abort; on a loaded
  // machine it may need both before it closes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
  EXPECT_GE(readsWhileOpen, 2u) << "the polls stood still behind the box";
  EXPECT_TRUE(afterAbortPosted.startsWith("0")) << "the abort posted behind the box was not taken";
  EXPECT_FALSE(app.Window().Dispatcher().Guard().Running());
}

INSTANTIATE_TEST_SUITE_P(Sources, ShockSupervision,
                         ::testing::Values(BoxFrom::Menu, BoxFrom::Key, BoxFrom::RemoteFile, BoxFrom::RemoteLine));

TEST_F(ShockWindow, RemoteFileKeyEqualizesAfterThePoll) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  StartAndWait();
  P().io.paths.remoteCommandFile = dir.filePath("QTXControl.dat").toStdString();
  QFile file(dir.filePath("QTXControl.dat"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("0\r\n\"e\"\r\n");
  file.close();
  P().setup[SoftwareRemote] = 1;
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.Equalized; }, 15000));
  EXPECT_FALSE(app.Window().Dispatcher().Guard().Running());
}

TEST_F(ShockWindow, NoTimerWorkRunsBehindTheAbortBoxOfAPulse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  StartAndWait();
  const QString path = dir.filePath("QTXControl.dat");
  P().io.paths.remoteCommandFile = path.toStdString();
  QTest::keyClick(&app.Window(), Qt::Key_E);
  ASSERT_TRUE(P().run.Equalized);
  P().setup[OpenLoopTrip] = 99;  // the full-level pulse's drive trips the open-loop test
  P().setup[SoftwareRemote] = 1;
  bool heldWhileOpen = false;
  QString firstBox;
  AnswerNextBox(QMessageBox::Ok, [&] {
    firstBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("4\r\n\"\"\r\n");
    file.close();
    QTest::qWait(800);
    if (!file.open(QIODevice::ReadOnly)) return;
    heldWhileOpen = file.readAll().startsWith("4");
  });
  app.Window().Dispatcher().Dispatch(names::kCmdStart);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !firstBox.isEmpty() && !QApplication::activeModalWidget(); }, 15000));
  EXPECT_EQ(firstBox.toStdString(), " OPEN LOOP");
  EXPECT_TRUE(heldWhileOpen) << "the poll ran behind the pulse's abort box";
  // Once the box is closed the poll takes the posted pretest command.
  EXPECT_TRUE(QTest::qWaitFor([this] { return P().window.Checked(names::kRunPretest) || P().window.Checked(names::kRunEqual); }, 15000));
  AbortTest(P());
}

// A redraw that a resize causes finds the Test Profile above the system's
// acceleration limit: the warning opens once the resizes have returned, not
// inside one (where it crashed the layout), and once for all of them.
TEST_F(ShockWindow, ResizesWithALimitWarningDueShowItOnceAfterwards) {
  StartAndWait();
  app.Window().showNormal();
  P().setup[MaxAcceleration] = 10;  // the 15 G default pulse exceeds it
  QStringList texts;
  bool insideWork = false;
  {
    BoxCloser closer([&](QDialog* box) {
      if (auto* message = qobject_cast<QMessageBox*>(box)) texts << message->text();
      insideWork = insideWork || app.Window().Dispatcher().Guard().Running();
    });
    for (const int width : {900, 960, 1020, 1080, 1140}) {
      app.Window().resize(width, 700);
      QApplication::processEvents();
    }
    QTest::qWait(300);
  }
  EXPECT_EQ(texts, QStringList{" Test A > System A Limit "});
  EXPECT_FALSE(insideWork) << "the warning opened inside the resize's redraw";
}

TEST_F(ShockWindow, KeyEEqualizesAtOnce) {
  StartAndWait();
  QTest::keyClick(&app.Window(), Qt::Key_E);
  EXPECT_TRUE(P().run.Equalized);
}

// The first status line, the widest abort text and a large peak leave the
// plot's size alone: a resized plot is drawn again, which repeats the Test
// Profile's limit boxes and loses the last time-axis number.
TEST_F(ShockWindow, LongReadoutsKeepThePlotSize) {
  StartAndWait();
  app.Window().showNormal();
  app.Window().resize(1600, 1000);
  QTest::qWait(50);
  const QSize before = app.Window().Plot().size();
  SetStatus(P(), "EQUALIZATION COMPLETE ,SYSTEM GAIN = 96.09 G/V-Drive");
  app.Window().Sync();
  QTest::qWait(50);
  EXPECT_EQ(app.Window().Plot().size(), before);
  P().run.AbortCode = 4;
  P().run.AbortText = " V > SYSTEM V LIMIT    ";
  P().live.MeasuredPeakG = 12345;
  UpdateStatusPanel(P());
  app.Window().Sync();
  QTest::qWait(50);
  EXPECT_EQ(Text(names::kLblControlMode), "   V > SYSTEM V LIMIT    ");
  EXPECT_EQ(app.Window().Plot().size(), before);
}

// An 18 ms pulse at 10.24 kHz, as a stored profile may hold it: in a window
// 1024 pixels wide the status line shows its words whole, the rate at which
// it fits first, also once a press has been refused; 5.12 kHz chosen, they
// go. Its words ran past the edge at 1600 pixels, without that rate.
TEST_F(ShockWindow, TheWordsOfAPulseThatDoesNotFitAreWholeAt1024Pixels) {
  StartAndWait();
  ControllerWindow& w = app.Window();
  P().setup[PulseDuration] = 18;
  P().setup[SampleRate] = 4;
  ApplyTestSetup(P());
  w.Sync();
  ResizeRestored(w, QSize(1024, 768));
  auto* status = w.findChild<QLabel*>(names::kLblStatus);
  ASSERT_NE(status, nullptr);
  const QString refusal = " NO PULSE: 18 ms fits at 5.12 kHz, not at 10.24 kHz (at most 16 ms there)";
  EXPECT_EQ(status->text(), refusal);
  EXPECT_EQ(IllegibleWidgets(w, {status}, 7.0), "");

  w.findChild<QPushButton*>(names::kCmdPreTest)->click();
  QTest::qWait(50);
  EXPECT_EQ(status->text(), " PRE-TEST -" + refusal);
  EXPECT_EQ(IllegibleWidgets(w, {status}, 7.0), "");
  EXPECT_EQ(card.Count("SHOCKSAMPLE"), 0u);

  P().setup[SampleRate] = 3;
  ApplyTestSetup(P());
  w.Sync();
  EXPECT_EQ(status->text(), "");
}

// Small windows: every status label, readout, axis number, run button and
// the status line show their whole widest text at a readable size, none over
// another, the plot keeps a usable size and its legend lines stay apart; the
// window's minimum fits an 800 x 600 screen and 640 x 400. A narrow but tall
// window shrinks the panels for their width.
class ShockSmallWindow : public ShockWindow, public ::testing::WithParamInterface<QSize> {};

TEST_P(ShockSmallWindow, EveryTextStaysLegible) {
  StartAndWait();
  ControllerWindow& w = app.Window();
  // The widest texts each label can hold.
  const char* const kGrid[] = {names::kLblAbort, names::kLblPreTest, names::kLblTestLevel, names::kLblDuration, names::kLblShockNo,
                               names::kLblElapsedTime, names::kLblTime, names::kLblDate, names::kLblDref, names::kLblVref, names::kLblAref,
                               names::kLblProfile, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp};
  for (const char* name : kGrid) P().window.SetCaption(name, " ACC. = 1234.56 M/S^2 ");
  P().window.SetCaption(names::kLblProfile, "/home/user/QTXFileC.0");
  P().window.SetCaption(names::kLblFreq, " 1000");
  P().window.SetCaption(names::kLblAcc, "  100.0");
  P().window.SetCaption(names::kLblControlMode, "   V > SYSTEM V LIMIT    ");
  P().window.SetCaption(names::kLblMode, "ABORTED");
  SetStatus(P(), " ABORTED - V > SYSTEM V LIMIT     TRACE VEL. = 101.60 CM/SEC, LIMIT = 100.00 CM/SEC");
  P().window.SetCaption(names::kLblY[6], "-2400");
  w.Dispatcher().RunPeriodic([] {});  // the first periodic work measures the filled panel
  ResizeRestored(w, GetParam());

  std::vector<QWidget*> widgets;
  for (const char* name : kGrid) widgets.push_back(w.findChild<QLabel*>(name));
  for (const char* name : {names::kLblFreq, names::kLblAcc, names::kLblMode, names::kLblControlMode, names::kLblStatus, names::kLblTestTitle})
    widgets.push_back(w.findChild<QLabel*>(name));
  for (const char* name : {names::kCmdEqual, names::kCmdPreTest, names::kCmdStart})
    widgets.push_back(w.findChild<QPushButton*>(name));
  for (QWidget* widget : widgets) ASSERT_NE(widget, nullptr);
  EXPECT_EQ(IllegibleWidgets(w, widgets, 7.0), "") << GetParam().width() << " x " << GetParam().height();

  // The axis numbers stand inside the window, apart from each other.
  std::vector<QWidget*> numbers;
  for (const char* name : names::kLblY) numbers.push_back(w.findChild<QLabel*>(name));
  for (const char* name : names::kLblX) numbers.push_back(w.findChild<QLabel*>(name));
  EXPECT_EQ(IllegibleWidgets(w, numbers, 7.0), "");

  PictureBox& plot = w.Plot();
  EXPECT_GE(plot.width(), 320);
  EXPECT_GE(plot.height(), 160);
  // The legend lines stand a twentieth of the height apart.
  EXPECT_LE(plot.TextHeight("ACCELERATION- G-Peak"), 0.05 * plot.OuterHeight());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShockSmallWindow, ::testing::Values(QSize(640, 400), QSize(800, 600), QSize(1280, 800), QSize(640, 760)), SizeName);

}  // namespace
}  // namespace qtx::shock
