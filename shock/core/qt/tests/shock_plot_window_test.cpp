/*
 * Drives the started shock application's main window through its dispatcher, keys, buttons and
 * mouse, and checks the plot's picture and labels. The fixture starts the application and waits
 * for it before each test; it looks labels up by object name and counts plot pixels by colour. A
 * pulse is fired only after an immediate equalisation.
 */
#include "shock/core/qt/shock_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "card/testing/recording_card.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/core/clock.h"
#include "shared/qt/testing/application_fixture.h"
#include "shared/qt/picture_box.h"

namespace qtx::shock {
namespace {

class ShockPlotWindow : public ApplicationFixture<ShockApplication> {
 protected:
  ShockPlotWindow() : ApplicationFixture(ShockApplicationDescription()) {}
  // Every test here needs the main window up, so none can run during the splash.
  void SetUp() override { StartAndWait(); }
  MainWindow& W() { return app.Window(); }
  QLabel* Label(const char* name) { return W().findChild<QLabel*>(name); }
  // Pixels of the picture in exactly this colour.
  int Pixels(QColor color) {
    // Only exact colour matches count, so antialiased edge pixels in blended colours are left out.
    const QImage& image = W().Plot().Image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == color;
    return n;
  }
};

TEST_F(ShockPlotWindow, ADemoPulseShowsItsResponseInsideTheAbortBand) {
  // The abort view is chosen first so the fired pulse's picture includes the abort band counted
  // below.
  W().Dispatcher().Dispatch(names::kViewAbort);
  QTest::keyClick(&W(), Qt::Key_E);  // equalises at once
  ASSERT_TRUE(P().run.Equalized);
  W().findChild<QPushButton*>(names::kCmdStart)->click();
  // Allows 15 s for the demo pulse, which is fired from periodic work rather than at once.
  ASSERT_TRUE(QTest::qWaitFor([this] { return P().run.PulseCount == 1; }, 15000));
  // Lets the window finish drawing the response before its pixels are counted.
  QApplication::processEvents();
  EXPECT_TRUE(P().window.Checked(names::kViewCh1));
  EXPECT_GT(P().live.MeasuredAccel, 10);
  EXPECT_GT(Pixels(QColor(0, 128, 128)), 1000);  // grid
  EXPECT_GT(Pixels(QColor(255, 255, 255)), 50);  // the abort band and the title
  EXPECT_GT(Pixels(QColor(255, 0, 0)), 500);     // response and its legend
  EXPECT_GT(Pixels(QColor(255, 255, 0)), 500);   // velocity
  EXPECT_GT(Pixels(QColor(255, 0, 255)), 500);   // displacement
}

TEST_F(ShockPlotWindow, AxisNumbersStandAtTheirGridLines) {
  QApplication::processEvents();
  PictureBox& plot = W().Plot();
  // The frame width is added so that positions are measured from the plot's drawing area, not its
  // outer edge.
  const QPoint plotTopLeft = plot.mapTo(&W(), QPoint(plot.frameWidth(), plot.frameWidth()));
  QLabel* top = Label(names::kLblY[0]);
  QLabel* middle = Label(names::kLblY[5]);
  QLabel* last = Label(names::kLblX[4]);
  ASSERT_TRUE(top && middle && last);
  EXPECT_EQ(top->text(), " 25");
  EXPECT_EQ(last->text(), " 100");
  const QRect mid = QRect(middle->mapTo(&W(), QPoint(0, 0)), middle->size());
  const int centreLine = plotTopLeft.y() + plot.ToPixel(0, plot.OuterHeight() / 2).y();
  // Two pixels of tolerance for rounding the label's centre.
  EXPECT_NEAR(mid.center().y(), centreLine, 2);
  // Y-axis numbers stand left of the drawing area and never overlap it.
  EXPECT_LE(mid.right(), plotTopLeft.x());
  const QRect x5 = QRect(last->mapTo(&W(), QPoint(0, 0)), last->size());
  // The inner bottom is the plot's height less a frame on each side; x-axis numbers start at or
  // below it.
  EXPECT_GE(x5.top(), plotTopLeft.y() + plot.height() - 2 * plot.frameWidth());
}

TEST_F(ShockPlotWindow, SpinButtonsZoomAndTheTimeOneHidesForTheSpectrum) {
  W().findChild<QToolButton*>(names::kSpnXaxisUp)->click();
  // One press up halves the time zoom, and the x-axis's last number falls from 100 to 50.
  EXPECT_EQ(P().run.TimeZoom, 0.5f);
  W().findChild<QToolButton*>(names::kSpnYaxisDown)->click();
  EXPECT_EQ(P().run.AmplitudeZoom, 0.5f);
  EXPECT_EQ(Label(names::kLblX[4])->text(), " 50");
  QWidget* timeSpin = W().findChild<QWidget*>(names::kSpnXaxis);
  ASSERT_TRUE(timeSpin);
  EXPECT_TRUE(timeSpin->isVisible());
  // The spectrum view has a frequency axis, so the time zoom's spin button is hidden and the unit
  // reads Hz.
  W().Dispatcher().Dispatch(names::kViewSrs);
  EXPECT_FALSE(timeSpin->isVisible());
  EXPECT_EQ(Label(names::kLblXaxis)->text(), " HZ. ");
  EXPECT_FALSE(W().findChild<QWidget*>(names::kSpnLevel)->isVisible());
}

TEST_F(ShockPlotWindow, AClickOnThePlotShowsTheCursorReadout) {
  PictureBox& plot = W().Plot();
  // Clicks at half the width and a quarter of the height, halfway between the top number 25 and
  // the centre line.
  QTest::mouseClick(&plot, Qt::LeftButton, {}, QPoint(plot.width() / 2, plot.height() / 4));
  QLabel* cursor = Label(names::kLblCursor);
  EXPECT_TRUE(cursor->isVisible());
  // Half the width, to the pixel the click can hit.
  const QString text = cursor->text();
  ASSERT_TRUE(text.startsWith("  Time = ")) << text.toStdString();
  // The time value starts after the nine characters of "  Time = "; half a millisecond allows for
  // the pixel the click lands on.
  EXPECT_NEAR(text.mid(9, text.indexOf(" Msec.") - 9).toDouble(), 50, 0.5) << text.toStdString();
  EXPECT_TRUE(cursor->text().contains(", G = 12.")) << cursor->text().toStdString();
}

}  // namespace
}  // namespace qtx::shock
