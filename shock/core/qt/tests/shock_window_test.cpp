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
#include <QTimer>
#include <functional>

#include "card/testing/recording_card.h"
#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/clock.h"
#include "shared/core/menu_tree.h"
#include "shared/qt/box_answerer.h"

namespace qtx::shock {
namespace {

class ShockWindow : public ::testing::Test {
 protected:
  void StartAndWait() {
    app.Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 5000));
  }
  ShockProgram& P() { return app.Program(); }
  QString Text(const char* label) { return app.Window().findChild<QLabel*>(label)->text(); }

  RecordingCard card;
  SystemClock clock;
  ShockApplication app{card, clock, SystemPaths{}, 50};
};

TEST_F(ShockWindow, SplashThenMainWindowWithThePowerOnState) {
  app.Start();
  QWidget* splash = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "frmJKQKbr" && w->isVisible()) splash = w;
  }
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->windowTitle(), "QTX-4 Start-up");
  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 5000));
  MainWindow& w = app.Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.objectName(), "frmJKQ");
  EXPECT_TRUE(w.windowTitle().startsWith("QTX-4 CLASSICAL SHOCK CONTROLLER DEMO"));
  EXPECT_EQ(Text("lblControlMode"), "  DEMO MODE");
  EXPECT_EQ(Text("lblTestLevel"), " LEVEL = 15. G-PK");
  EXPECT_TRUE(w.Binder().Menu(names::kViewTest)->isChecked());
  EXPECT_TRUE(w.Binder().Menu(names::kTestDemo)->isChecked());
  EXPECT_EQ(w.findChild<QPushButton*>(names::kCmdEqual)->text(), "EQUALIZE");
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
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.Equalized == 1; }, 5000)) << Text("lblStatus").toStdString();
  EXPECT_TRUE(Text("lblStatus").startsWith("EQUALIZATION COMPLETE"));
  app.Window().findChild<QPushButton*>(names::kCmdStart)->click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.PulseCount == 1; }, 3000));
  EXPECT_EQ(P().run.AbortCode, 0) << P().run.AbortText;
  EXPECT_TRUE(app.Window().Binder().Menu(names::kViewCh1)->isChecked());
  EXPECT_EQ(Text("LblFreq"), "   1");
  EXPECT_EQ(card.Count("SHOCKSAMPLE"), 0u);  // demo mode
}

TEST_F(ShockWindow, TimersGoOnBehindABoxThatAKeyOpened) {
  StartAndWait();
  app.Window().Dispatch(names::kCmdEqual);
  bool equalisedMeanwhile = false;
  AnswerNextBox(QMessageBox::Ok, [&] {
    equalisedMeanwhile = QTest::qWaitFor([this] { return P().run.Equalized == 1; }, 5000);
  });
  QTest::keyClick(&app.Window(), Qt::Key_W, Qt::ShiftModifier);  // the Origin box
  EXPECT_TRUE(equalisedMeanwhile);
}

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
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.Equalized == 1; }, 3000));
  EXPECT_FALSE(app.Window().Guard().Running());
}

TEST_F(ShockWindow, NoTimerWorkRunsBehindTheAbortBoxOfAPulse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  StartAndWait();
  const QString path = dir.filePath("QTXControl.dat");
  P().io.paths.remoteCommandFile = path.toStdString();
  QTest::keyClick(&app.Window(), Qt::Key_E);
  ASSERT_EQ(P().run.Equalized, 1);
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
  app.Window().Dispatch(names::kCmdStart);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !firstBox.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
  EXPECT_EQ(firstBox.toStdString(), " OPEN LOOP");
  EXPECT_TRUE(heldWhileOpen) << "the poll ran behind the pulse's abort box";
  // Once the box is closed the poll takes the posted pretest command.
  EXPECT_TRUE(QTest::qWaitFor([this] { return P().window.Checked(names::kRunPretest) || P().window.Checked(names::kRunEqual); }, 2000));
  AbortTest(P());
}

TEST_F(ShockWindow, KeyEEqualizesAtOnce) {
  StartAndWait();
  QTest::keyClick(&app.Window(), Qt::Key_E);
  EXPECT_EQ(P().run.Equalized, 1);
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
  EXPECT_EQ(Text("lblControlMode"), "   V > SYSTEM V LIMIT    ");
  EXPECT_EQ(app.Window().Plot().size(), before);
}

}  // namespace
}  // namespace qtx::shock
