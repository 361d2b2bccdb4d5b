// The live plot in the real main window: a demo test run for a few ticks
// shows the profile and the channel 1 response in their colours.
#include "random/core/qt/random_app.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/qt/testing/fire_timer.h"
#include "shared/qt/picture_box.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {
namespace {

// Counts the pixels whose RGB matches the colour, masking off the alpha byte so that alpha never
// decides a match. Each scan line is read as QRgb, so the image must be 32 bits per pixel.
std::size_t PixelsOf(const QImage& image, QRgb color) {
  std::size_t n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFFu) == (color & 0xFFFFFFu);
  }
  return n;
}

TEST(RandomPlotWindow, ADemoTestShowsTheProfileAndTheChannelOneResponseInTheirColours) {
  RecordingCard card;
  FakeClock clock;
  ScriptedDialogs dialogs;
  RandomApplication app(RandomApplicationDescription(), card, clock, SystemPaths::FromEnvironment(ProgramDirectory()), 0);
  app.Start();
  QElapsedTimer waited;
  waited.start();
  while (!app.Started() && waited.elapsed() < 5000) QApplication::processEvents();
  ASSERT_TRUE(app.Started());
  RandomProgram& p = app.Program();
  p.io.dialogs = &dialogs;  // no modal box may hold the test
  StartupTimerElapsed(p);   // the accelerometers have settled

  const QImage before = app.Window().Plot().Image();
  // Before any test runs, the plot already holds the white profile and no red response pixels.
  EXPECT_GT(PixelsOf(before, qRgb(255, 255, 255)), 50u) << "profile after start-up";
  EXPECT_EQ(PixelsOf(before, qRgb(255, 0, 0)), 0u);

  app.Window().Dispatcher().Dispatch(names::kCmdStart);
  // Each tick advances the fake clock by 0.1 s, matching the 100 ms update interval, before firing
  // the update timer by hand.
  for (int tick = 0; tick < 5; ++tick) {
    clock.Advance(0.1);
    ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
  }
  ASSERT_TRUE(TestUnderWay(p));
  QApplication::processEvents();
  const QImage shown = app.Window().Plot().Image();
  // Row 1 at mid-width is read as the background; the masked RGB must be 0, that is black.
  EXPECT_EQ(shown.pixel(shown.width() / 2, 1) & 0xFFFFFFu, 0u) << "black background";
  EXPECT_GT(PixelsOf(shown, qRgb(255, 255, 255)), 50u) << "white profile";
  EXPECT_GT(PixelsOf(shown, qRgb(255, 255, 0)), 50u) << "yellow abort bands";
  EXPECT_GT(PixelsOf(shown, qRgb(255, 0, 0)), 50u) << "red channel 1 response";
  EXPECT_GT(PixelsOf(shown, qRgb(0, 128, 128)), 500u) << "dark cyan grid";
  EXPECT_TRUE(dialogs.shown.empty());
}

// Starts the app, waits up to 15 s, installs the scripted dialogs and settles the accelerometers.
// It then sets a 1000 by 700 window, so that a later resize changes the plot's size.
class RandomPlotResize : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
    app.Program().io.dialogs = &dialogs;
    StartupTimerElapsed(app.Program());
    app.Window().resize(1000, 700);
    QApplication::processEvents();
  }
  // Starts a test, runs five ticks, then pauses, so the averages stay held and RedrawResizedPlot
  // draws the measured views again.
  void RunAndPause() {
    app.Window().Dispatcher().Dispatch(names::kCmdStart);
    for (int tick = 0; tick < 5; ++tick) {
      clock.Advance(0.1);
      ASSERT_TRUE(FireTimer(app.Window(), names::kTmrUpdate));
    }
    app.Window().Dispatcher().Dispatch(names::kRunPause);
  }
  // processEvents lets the resize reach the plot before its image is read.
  void ResizeTo(int w, int h) {
    app.Window().resize(w, h);
    QApplication::processEvents();
  }

  RecordingCard card;
  FakeClock clock;
  ScriptedDialogs dialogs;
  RandomApplication app{RandomApplicationDescription(), card, clock, SystemPaths::FromEnvironment(ProgramDirectory()), 0};
};

TEST_F(RandomPlotResize, APausedTestsViewsAreDrawnAgainAtTheNewSize) {
  RunAndPause();
  const QSize before = app.Window().Plot().Image().size();
  ASSERT_GT(PixelsOf(app.Window().Plot().Image(), qRgb(255, 0, 0)), 50u);
  ResizeTo(1200, 820);
  const QImage grown = app.Window().Plot().Image();
  // Ensures the plot really changed size; with the old image the checks below would pass without a
  // redraw.
  ASSERT_NE(grown.size(), before);
  EXPECT_GT(PixelsOf(grown, qRgb(255, 0, 0)), 50u) << "red channel 1 response";
  EXPECT_GT(PixelsOf(grown, qRgb(255, 255, 255)), 50u) << "white profile";
  // The grid spans the new width: its right edge has grid colour near the new border.
  bool gridAtRight = false;
  // Scans the rightmost four columns of every row for a pixel in the grid colour.
  for (int y = 0; y < grown.height(); ++y) {
    for (int x = grown.width() - 4; x < grown.width(); ++x) {
      gridAtRight = gridAtRight || (grown.pixel(x, y) & 0xFFFFFFu) == (qRgb(0, 128, 128) & 0xFFFFFFu);
    }
  }
  EXPECT_TRUE(gridAtRight);
}

TEST_F(RandomPlotResize, AnOpenedReportPictureStaysShown) {
  QTemporaryDir dir;
  QImage report(300, 200, QImage::Format_RGB32);
  report.fill(qRgb(255, 0, 255));
  const QString file = dir.filePath("QTXTestR.bmp");
  ASSERT_TRUE(report.save(file, "BMP"));
  // What File > Open Report does with the chosen file.
  ASSERT_EQ(app.Window().Plot().LoadBitmap(file.toStdString()), "");
  // Set by hand, as the report command would, so that RedrawResizedPlot returns without drawing.
  app.Program().run.ReportShown = true;
  // The magenta picture has 60000 pixels; more than 10000 must still show before and after the
  // resize.
  ASSERT_GT(PixelsOf(app.Window().Plot().Image(), qRgb(255, 0, 255)), 10000u);
  ResizeTo(1200, 820);
  EXPECT_GT(PixelsOf(app.Window().Plot().Image(), qRgb(255, 0, 255)), 10000u);
}

}  // namespace
}  // namespace qtx::random
