#include "sine/core/qt/sine_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QImage>
#include <QInputDialog>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "card/testing/recording_card.h"
#include "shared/core/clock.h"
#include "shared/core/menu_tree.h"
#include "shared/qt/testing/application_fixture.h"
#include "shared/qt/testing/box_answerer.h"
#include "shared/qt/testing/legible_widgets.h"
#include "shared/qt/picture_box.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

// A calibration-factor file of 64 ones, so that start-up asks nothing.
SystemPaths TestPaths() {
  const auto dir = std::filesystem::temp_directory_path() / ("sine_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SystemPaths paths;
  paths.calibrationFile = (dir / "QTX16Cal.Dat").string();
  std::ofstream out(paths.calibrationFile, std::ios::binary);
  for (int k = 0; k < 64; ++k) out << "1\r\n";
  return paths;
}

class SineWindow : public ApplicationFixture<SineApplication> {
 protected:
  SineWindow() : ApplicationFixture(SineApplicationDescription(), TestPaths()) {}
  void Click(const char* button) { app.Window().findChild<QPushButton*>(button)->click(); }
};

TEST_F(SineWindow, SplashThenMainWindowWithThePowerOnState) {
  app.Start();
  QWidget* splash = ShownTopLevel("frmJWQKb");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->windowTitle(), "JWQ-1 Start-up");
  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
  MainWindow& w = app.Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.objectName(), "frmJWQ");
  ASSERT_TRUE(QTest::qWaitFor([this] { return Text(names::kLblControlMode) == " DEMO MODE  "; }, 15000));
  EXPECT_TRUE(w.windowTitle().startsWith("QTX-4 DIGITAL SINE CONTROLLER DEMO"));
  EXPECT_EQ(Text(names::kLblFreq), " 5.0");
  EXPECT_TRUE(w.Binder().Menu(names::kRunDemo)->isChecked());
  EXPECT_TRUE(w.Binder().Menu(names::kRunServoOff)->isChecked());
  EXPECT_EQ(w.findChild<QPushButton*>(names::kCmdServoOn)->text(), "ON");
  for (const MenuEntry& e : MainMenuTree()) {
    if (!e.separator) {
      EXPECT_NE(w.Binder().Menu(e.name), nullptr) << e.name;
    }
  }
  QStringList captions;
  for (const QLabel* label : w.findChildren<QLabel*>()) captions << label->text();
  for (const char* spin : {"  UP", "DOWN", " FREQ   LEVEL"}) EXPECT_TRUE(captions.contains(spin)) << spin;
}

TEST_F(SineWindow, ADemoSweepRunsFromTheButtons) {
  StartAndWait();
  Click(names::kCmdServoOn);
  Click(names::kCmdRun);
  EXPECT_TRUE(P().run.ServoOn());
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.DriveFrequency > 5.05f; }, 15000));
  // The panel is first written on a status pass, so the readout is empty
  // until then.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Text(names::kLblFreq).toFloat() > 5.0f; }, 15000));
  EXPECT_EQ(Text(names::kLblControl), " CONTROL");
  Click(names::kCmdServoOff);
  EXPECT_FALSE(P().run.SweepRunning()) << "the Servo Off button holds the sweep too";
}

TEST_F(SineWindow, KeysRunTheirCommands) {
  StartAndWait();
  QTest::keyClick(&app.Window(), Qt::Key_S, Qt::NoModifier);
  EXPECT_TRUE(P().run.ServoOn());
  QTest::keyClicks(&app.Window(), "r");
  EXPECT_TRUE(P().run.SweepRunning());
  QTest::keyClicks(&app.Window(), "d");
  EXPECT_EQ(P().run.SweepDirection, Direction::kDown);
  QTest::keyClicks(&app.Window(), "a");
  EXPECT_FALSE(P().run.ServoOn());
  EXPECT_FALSE(P().run.SweepRunning());
}

// Where a box comes from: the passes go on behind it, with their card
// calls, whatever opened it, a menu item, a key, the remote-command file or
// a remote line (Servo On, which asks for the auto-save name).
enum class BoxFrom { Menu, Key, RemoteFile, RemoteLine };

class SineSupervision : public SineWindow, public ::testing::WithParamInterface<BoxFrom> {};

TEST_P(SineSupervision, PassesGoOnWhileTheBoxIsOpen) {
  StartAndWait();
  const auto dir = std::filesystem::path(TestPaths().calibrationFile).parent_path();
  P().io.paths.remoteCommandFile = (dir / "QTXControl.dat").string();
  std::filesystem::remove(P().io.paths.remoteCommandFile);
  P().setup[SoftwareRemote] = 1;
  P().setup[RemoteControls] = 2;
  P().run.DemoMode = false;  // the lines are read from the card
  std::size_t callsWhileOpen = 0;
  bool closed = false;
  CloseNextBox([&] {
    const std::size_t before = card.Calls().size();
    // A loaded machine may run the passes late, but they must come.
    (void)QTest::qWaitFor([&] { return card.Calls().size() - before >= 5u * 6; }, 15000);
    callsWhileOpen = card.Calls().size() - before;
    card.SetDigitalWord(0xFF);
    closed = true;
  });
  switch (GetParam()) {
    case BoxFrom::Menu:
      app.Window().Binder().Menu(names::kCopyPlot)->trigger();  // Copy Plot to Clipboard
      break;
    case BoxFrom::Key:
      QTest::keyClicks(&app.Window(), "W");  // the Origin box
      break;
    case BoxFrom::RemoteFile:
      std::ofstream(P().io.paths.remoteCommandFile, std::ios::binary) << "0\r\n\"W\"\r\n";
      break;
    case BoxFrom::RemoteLine:
      P().setup[AutoSave] = 1;
      card.SetDigitalWord(0xEF);
      break;
  }
  // On a loaded machine the box may open late and then wait its full time
  // for the work behind it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
  AbortTest(P());
  // Each pass writes the frequency and the drive and reads four channels.
  EXPECT_GE(callsWhileOpen, 5u * 6) << "the passes stood still behind the box";
  EXPECT_FALSE(app.Window().Dispatcher().Guard().Running());
}

INSTANTIATE_TEST_SUITE_P(Sources, SineSupervision,
                         ::testing::Values(BoxFrom::Menu, BoxFrom::Key, BoxFrom::RemoteFile, BoxFrom::RemoteLine));

TEST_F(SineWindow, PassesGoOnBehindAnInputBox) {
  StartAndWait();
  Click(names::kCmdServoOn);
  Click(names::kCmdRun);
  float before = 0, after = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    before = P().run.DriveFrequency;
    (void)QTest::qWaitFor([&] { return P().run.DriveFrequency > before; }, 15000);
    after = P().run.DriveFrequency;
    box->reject();
  });
  // An entry box as the setup menus open it, between passes.
  EXPECT_FALSE(app.Dialogs().InputBox("Enter the Upper Limit", "Upper Limit", "5000"));
  EXPECT_GT(after, before) << "the sweep stood still while the input box was open";
}

TEST_F(SineWindow, AnAbortBoxOfAPassHoldsThePasses) {
  StartAndWait();
  P().setup[OpenLoopTrip] = 100;
  int before = -1, after = -2;
  bool guarded = false;
  AnswerNextBox(QMessageBox::Ok, [&] {
    before = P().run.LoopTick;
    // Other periodic work (a resized plot's redraw) waits behind the box too.
    guarded = app.Window().Dispatcher().Guard().Running();
    QTest::qWait(200);
    after = P().run.LoopTick;
  });
  Click(names::kCmdServoOn);
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.AbortCode == 1; }, 15000));
  EXPECT_EQ(before, after) << "a pass ran inside the box its own pass opened";
  EXPECT_TRUE(guarded) << "the pass ran outside the window's guard";
  EXPECT_FALSE(P().run.ServoOn());
  EXPECT_TRUE(QTest::qWaitFor([&] { return P().run.LoopTick != after; }, 3000)) << "the passes stopped with the box";
}

// Pixels of the plot's picture in one colour.
int PixelsIn(const QImage& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
  }
  return n;
}

TEST_F(SineWindow, ADemoSweepDrawsGridProfileAndTheTickedTraceInTheirColours) {
  StartAndWait();
  MainWindow& w = app.Window();
  for (const char* item : {names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3]}) w.Binder().Menu(item)->trigger();
  EXPECT_EQ(Text(names::kLegendCh1), "Ch#1--");
  EXPECT_EQ(Text(names::kLegendCh2), "     ");
  // The legend keeps the colour of its trace through the window's updates.
  EXPECT_EQ(w.findChild<QLabel*>(names::kLegendCh1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w.findChild<QLabel*>(names::kLegendCh4)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  Click(names::kCmdServoOn);
  Click(names::kCmdRun);
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.HistoryIndex > 3; }, 15000));
  const QImage& image = w.Plot().Image();
  EXPECT_GT(PixelsIn(image, qRgb(0, 128, 128)), 1000) << "the grid";
  EXPECT_GT(PixelsIn(image, qRgb(255, 255, 255)), 200) << "the profile";
  EXPECT_GT(PixelsIn(image, qRgb(255, 255, 0)), 200) << "the abort band's dots";
  EXPECT_GT(PixelsIn(image, qRgb(255, 0, 0)), 5) << "the Ch#1 response";
  EXPECT_EQ(PixelsIn(image, qRgb(255, 0, 255)), 0) << "Ch#2 is not ticked";

  QTest::mouseClick(&w.Plot(), Qt::LeftButton, {}, QPoint(w.Plot().width() / 2, w.Plot().height() - 4));
  EXPECT_TRUE(Text(names::kLblCursor).startsWith("  Freq. = ")) << Text(names::kLblCursor).toStdString();
  EXPECT_TRUE(Text(names::kLblCursor).contains(", Acc = .1"));

  const QSize plotSize = w.Plot().size();
  w.resize(w.width() - 120, w.height() - 90);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Plot().size() != plotSize; }, 15000));
  EXPECT_GT(PixelsIn(w.Plot().Image(), qRgb(255, 0, 0)), 5) << "a resize keeps the sweep's traces";
  EXPECT_GT(PixelsIn(w.Plot().Image(), qRgb(0, 128, 128)), 1000) << "and draws the grid at the new size";

  w.Binder().Menu(names::kViewRefresh)->trigger();
  EXPECT_EQ(PixelsIn(w.Plot().Image(), qRgb(255, 0, 0)), 0) << "a redraw shows only what is drawn after it";
}

// A finished test's traces stay on the plot through a resize and every
// redraw until the next Servo On, and the saved picture holds them as the
// page prints them.
TEST_F(SineWindow, AFinishedTestsTracesSurviveAResizeAndRedrawsAndAreInTheSavedPicture) {
  StartAndWait();
  MainWindow& w = app.Window();
  Click(names::kCmdServoOn);
  // The rows a sweep from 20 to 200 Hz records, then the end of the test.
  for (int i = 1; i <= 50; ++i) {
    auto& row = P().signals.ResponseHistory[static_cast<std::size_t>(i)];
    row.fill(1);
    row[kJumpColumn] = 0;  // each row swept to from the one before
    row[kFrequencyColumn] = 20.0f * std::pow(10.0f, static_cast<float>(i) / 50);
    row[kLevelColumn] = 2;  // Ch#1 above the others, which would cover it
    row[kDriveColumn] = 0.01f;
  }
  P().run.HistoryIndex = 51;
  FinishTest(P());
  ASSERT_EQ(P().run.HistoryIndex, 1);

  w.showNormal();
  QApplication::processEvents();
  const QSize plotSize = w.Plot().size();
  w.resize(w.width() - 120, w.height() - 90);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Plot().size() != plotSize; }, 15000));
  QTest::qWait(50);
  const int drawn = PixelsIn(w.Plot().Image(), qRgb(255, 0, 0));
  EXPECT_GT(drawn, 50) << "the finished test's traces are drawn again";
  for (const char* redraw : {names::kViewYaxisIn, names::kViewPlotWhite, names::kViewRefresh}) {
    w.Binder().Menu(redraw)->trigger();
    EXPECT_GT(PixelsIn(w.Plot().Image(), qRgb(255, 0, 0)), 50) << redraw;
  }

  const auto saved = std::filesystem::path(TestPaths().calibrationFile).parent_path() / "finished.rpt";
  ASSERT_FALSE(P().io.picture->SaveBitmap(saved.string()));
  EXPECT_GT(PixelsIn(QImage(QString::fromStdString(saved.string()), "BMP"), qRgb(255, 0, 0)), 50);
  std::filesystem::remove(saved);
}

// The big readouts change their texts all through a sweep; the plot keeps
// its size, so the grid stays under the operator's cursor and a re-layout
// never redraws the plot.
TEST_F(SineWindow, ThePlotKeepsItsSizeWhileTheReadoutsChange) {
  StartAndWait();
  MainWindow& w = app.Window();
  const std::pair<const char*, const char*> readings[][4] = {
      {{names::kLblFreq, " 5.0"}, {names::kLblLevel, "   2.49"}, {names::kLblLevelCaption, "ACCELERATION "}, {names::kLblLevelUnit, "G-PEAK"}},
      {{names::kLblFreq, " 10000.0"}, {names::kLblLevel, "   99.99"}, {names::kLblLevelCaption, "DISPLACEMENT "}, {names::kLblLevelUnit, "CM/S-PEAK"}},
      {{names::kLblFreq, " 99.0"}, {names::kLblLevel, "  10.00"}, {names::kLblLevelCaption, "  VELOCITY   "}, {names::kLblLevelUnit, "MILS P-P"}}};
  const auto show = [&](const auto& shown) {
    for (const auto& [name, text] : shown) P().window.SetCaption(name, text);
    w.Sync();
    QApplication::processEvents();
    QTest::qWait(50);
  };
  show(readings[0]);  // the panel measured and scaled once
  const QSize plotSize = w.Plot().size();
  for (const auto& shown : readings) {
    show(shown);
    EXPECT_EQ(w.Plot().size(), plotSize) << shown[0].second << " " << shown[1].second;
  }
}

// Small windows: every status line, readout, lamp and run button shows its
// whole widest text at a readable size, none over another, and the plot
// keeps a usable size; the window's minimum fits an 800 x 600 screen and
// 640 x 400. A narrow but tall window shrinks the panel for its width.
class SineSmallWindow : public SineWindow, public ::testing::WithParamInterface<QSize> {};

TEST_P(SineSmallWindow, EveryTextStaysLegible) {
  StartAndWait();
  ControllerWindow& w = app.Window();
  const char* const kStatus[] = {
      names::kLblProfileName, names::kLblSweepType, names::kLblLL, names::kLblUL, names::kLblRate, names::kLblSweepNumber, names::kLblElapsedTime, names::kLblTime,
      names::kLblDate, names::kLblServoRate, names::kLblServoSpeed, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblFreqBottom,
      names::kLblComp, names::kLblControlMode, names::kLblControl, names::kLblSweep};
  // The widest texts each line can hold.
  for (const char* name : kStatus) P().window.SetCaption(name, " RATE = 999.9 HZ/ 99.99 M");
  P().window.SetCaption(names::kLblFreq, " 9999.9");
  P().window.SetCaption(names::kLblLevel, "   999.9");
  P().window.SetCaption(names::kLblLevelCaption, "DISPLACEMENT ");
  w.Dispatcher().RunPeriodic([] {});  // the first periodic work measures the filled panel
  ResizeRestored(w, GetParam());

  std::vector<QWidget*> widgets;
  for (const char* name : kStatus) widgets.push_back(w.findChild<QLabel*>(name));
  for (const char* name : {names::kLblFreq, names::kLblLevel, names::kLblLevelCaption, names::kLblLevelUnit, names::kLblDMode,
                           names::kLblVMode, names::kLblAMode, names::kLblChannel})
    widgets.push_back(w.findChild<QLabel*>(name));
  for (const char* name : {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold})
    widgets.push_back(w.findChild<QPushButton*>(name));
  for (QWidget* widget : widgets) ASSERT_NE(widget, nullptr);
  EXPECT_EQ(IllegibleWidgets(w, widgets, 7.0), "") << GetParam().width() << " x " << GetParam().height();
  EXPECT_GE(w.Plot().width(), 320);
  EXPECT_GE(w.Plot().height(), 200);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SineSmallWindow,
                         ::testing::Values(QSize(640, 400), QSize(800, 600), QSize(1280, 800), QSize(640, 760)), SizeName);

}  // namespace
}  // namespace qtx::sine
