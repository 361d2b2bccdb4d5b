/*
 * Tests the Qt start window over a real StartForm and the recording fakes, shown at fixed sizes.
 * Checks cover each button's name, caption, width share and column, and the logo's place and dark
 * pixels above the title. Another test checks that every caption fits at five screen shapes.
 * Clicks go through QTest so they follow a user's signal path. The last test runs the real
 * QtProgramStarter against a temporary text file and a system program.
 */
#include "launcher/qt/start_form_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "launcher/qt/program_starter_qt.h"
#include "launcher/tests/fakes.h"

namespace qtx::launcher {
namespace {

TEST(StartFormWindow, ShowsTheSixButtonsAndStartsTheRandomControllerOnClick) {
  testing::RecordingStarter starter;
  testing::RecordingDialogs dialogs;
  starter.present.insert("/opt/qtx/bin/QTXDMJVQ");
  StartForm form(StartupEdition(), "/opt/qtx/bin", starter, dialogs);
  int exits = 0;
  // The exit callback only counts, so clicking Exit can be checked without closing anything.
  StartFormWindow window(form, [&exits] { ++exits; });
  window.resize(1600, 1000);
  window.show();

  EXPECT_EQ(window.windowTitle(), "lt");
  for (const ButtonRow& row : kButtons) {
    // Buttons are looked up by Qt object name, which must equal the control name from kButtons.
    auto* b = window.findChild<QPushButton*>(QString::fromUtf8(row.controlName.data(), int(row.controlName.size())));
    ASSERT_NE(b, nullptr) << row.controlName;
    EXPECT_EQ(b->text().toStdString(), row.caption);
    EXPECT_TRUE(b->isVisible());
    // The buttons keep their share of the form: about 41% wide, two columns apart.
    EXPECT_NEAR(b->width(), 1600 * 3975 / 9600, 2);
    // At 1600 wide the midline is 800: column 0 buttons start left of it, the others right of it.
    EXPECT_EQ(b->x() < 800, row.column == 0) << row.controlName;
  }

  QTest::mouseClick(window.button(LauncherButton::Random), Qt::LeftButton);
  // Only the Random program was made present, so this single start shows the click reached the
  // form.
  EXPECT_EQ(starter.started, std::vector<std::string>{"/opt/qtx/bin/QTXDMJVQ"});

  QTest::mouseClick(window.button(LauncherButton::Exit), Qt::LeftButton);
  EXPECT_EQ(exits, 1);
}

TEST(StartFormWindow, TheMakersFormCarriesItsLogoAboveTheTitle) {
  testing::RecordingStarter starter;
  testing::RecordingDialogs dialogs;
  StartForm form(StartupEdition(), "/opt/qtx/bin", starter, dialogs);
  StartFormWindow window(form, [] {});
  window.resize(1600, 1000);
  window.show();
  auto* logo = window.findChild<QLabel*>("imgLogo");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->isVisible());
  EXPECT_FALSE(logo->pixmap().isNull());
  EXPECT_GT(logo->width(), 1600 / 2);  // stretched across the upper part
  auto* title = window.findChild<QLabel*>("lblTitle");
  ASSERT_NE(title, nullptr);
  // Only the order is checked: logo, then title, then the first program button.
  EXPECT_LE(logo->geometry().bottom(), title->geometry().top());
  EXPECT_LT(title->geometry().bottom(), window.button(LauncherButton::Random)->geometry().top());
  EXPECT_GE(title->height(), title->sizeHint().height());
  // The pixels under it are the logo's, not the form's white.
  const QImage shown = logo->grab().toImage();
  int dark = 0;
  // Counts pixels with grey below 128 along the label's middle row; more than 10 shows a dark
  // image was drawn.
  for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, shown.height() / 2)) < 128;
  EXPECT_GT(dark, 10);
}

// The captions grow with the form and stay whole on every screen shape: a
// 5:4 or 4:3 screen is narrower than the form was drawn for.
TEST(StartFormWindow, EveryCaptionFitsItsButtonOnEveryScreenShape) {
  testing::RecordingStarter starter;
  testing::RecordingDialogs dialogs;
  StartForm form(StartupEdition(), "/opt/qtx/bin", starter, dialogs);
  StartFormWindow window(form, [] {});
  window.show();
  const QSize screens[] = {{1600, 1000}, {1920, 1080}, {1280, 1024}, {1024, 768}, {800, 600}};
  for (const QSize& screen : screens) {
    window.resize(screen);
    // Pending events are processed so the layout for the new size is in place before any size is
    // read.
    QApplication::processEvents();
    for (const ButtonRow& row : kButtons) {
      const QPushButton* b = window.button(row.button);
      // sizeHint is the width the caption needs at its current font, which must not exceed the
      // button at any size, down to 800 x 600.
      EXPECT_LE(b->sizeHint().width(), b->width())
          << screen.width() << "x" << screen.height() << " " << row.controlName;
    }
  }
  // Where the captions fit, they keep the height the form gives them.
  window.resize(1920, 1080);
  QApplication::processEvents();
  const QPushButton* random = window.button(LauncherButton::Random);
  // At 1920 x 1080 the font is exactly two fifths of the button height in whole pixels, so a
  // 50-pixel button gets a 20-pixel font.
  EXPECT_EQ(random->font().pixelSize(), random->height() * 2 / 5);
}

TEST(QtProgramStarter, AFileThatIsNoProgramFailsWithItsReasonInsteadOfPassingForStarted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("QTXDMJKQ").toStdString();
  // The file exists but holds text, not a program.
  std::ofstream(path) << "not a program\n";

  QtProgramStarter starter;
  std::string error;
  EXPECT_TRUE(starter.Exists(path));
  // A folder does not pass Exists.
  EXPECT_FALSE(starter.Exists(dir.path().toStdString()));
  // Starting the text file must fail with a reason instead of reporting success; /bin/true then
  // shows a real program still starts.
  EXPECT_FALSE(starter.StartDetached(path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(starter.StartDetached("/bin/true", &error));
}

}  // namespace
}  // namespace qtx::launcher
