#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shared/qt/picture_box.h"

namespace qtx {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};

QRgb Q(Rgb c) { return qRgb(c.r, c.g, c.b); }

// A 200 x 100 pixel drawing area inside the 2-pixel border.
class PictureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.resize(204, 104);
    tx = box.TwipsPerPixelX();
    ty = box.TwipsPerPixelY();
    box.SetBackColor(kBlack);
  }
  QRgb At(int x, int y) const { return box.Image().pixel(x, y); }
  // Twips of pixel (x, y).
  double X(int x) const { return x * tx; }
  double Y(int y) const { return y * ty; }

  PictureBox box;
  double tx = 0, ty = 0;
};

TEST_F(PictureBoxTest, ScalesAreTwipsOfTheLogicalDpi) {
  EXPECT_DOUBLE_EQ(tx, 1440.0 / box.logicalDpiX());
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 200 * tx);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 100 * ty);
  EXPECT_DOUBLE_EQ(box.OuterWidth(), 204 * tx);
  EXPECT_EQ(box.Image().size(), QSize(200, 100));
}

TEST_F(PictureBoxTest, DrawingStaysAcrossPassesUntilCleared) {
  box.Line(X(0), Y(10), X(100), Y(10), kGreen);
  EXPECT_DOUBLE_EQ(box.CurrentX(), X(100));
  box.EndPass();
  box.Point(X(50), Y(50), kRed);
  box.EndPass();
  EXPECT_EQ(At(20, 10), Q(kGreen));
  EXPECT_EQ(At(100, 10), Q(kGreen));
  EXPECT_EQ(At(20, 11), Q(kBlack));
  EXPECT_EQ(At(50, 50), Q(kRed));
  EXPECT_EQ(At(51, 50), Q(kBlack));

  box.SetBackColor(kBlack);  // the same colour erases nothing
  EXPECT_EQ(At(50, 50), Q(kRed));

  box.SetBackColor(kWhite);
  box.Clear();
  EXPECT_EQ(box.CurrentX(), 0);
  EXPECT_EQ(box.CurrentY(), 0);
  const QImage& image = box.Image();
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), Q(kWhite)) << x << "," << y;
  }
}

TEST_F(PictureBoxTest, PenWidthAndDottedStyle) {
  box.SetDrawWidth(3);
  box.Line(X(10), Y(40), X(150), Y(40), kGreen);
  EXPECT_EQ(At(80, 39), Q(kGreen));
  EXPECT_EQ(At(80, 41), Q(kGreen));
  EXPECT_EQ(At(80, 43), Q(kBlack));

  box.SetDrawWidth(1);
  box.SetDrawStyle(DrawStyle::Dotted);
  box.Line(X(10), Y(70), X(150), Y(70), kRed);
  int red = 0, black = 0;
  for (int x = 20; x < 140; ++x) (At(x, 70) == Q(kRed) ? red : black)++;
  EXPECT_GT(red, 20);
  EXPECT_GT(black, 20);

  // Lines running far outside the picture are clipped, not wrapped round.
  box.SetDrawStyle(DrawStyle::Solid);
  box.Line(X(0), Y(90), X(1e9), Y(90), kRed);
  EXPECT_EQ(At(199, 90), Q(kRed));
  box.Line(X(0), Y(0), std::nan(""), Y(5), kRed);  // dropped
  EXPECT_EQ(At(0, 0), Q(kBlack));
}

TEST_F(PictureBoxTest, PrintDrawsTextAtTheCurrentPositionAndMovesToTheNextLine) {
  box.SetForeColor(kWhite);
  box.SetFontSize(12);
  box.SetCurrentX(X(20));
  box.SetCurrentY(Y(10));
  const double w = box.TextWidth("HHHH"), h = box.TextHeight("HHHH");
  box.Print("HHHH");
  EXPECT_EQ(box.CurrentX(), 0);
  EXPECT_NEAR(box.CurrentY(), Y(10) + h, 1e-9);
  EXPECT_NEAR(box.TextHeight("a\r\nb"), 2 * h, 1e-9);
  EXPECT_GT(box.TextWidth("HHHHHHHH"), 1.5 * w);

  int lit = 0, outside = 0;
  const QImage& image = box.Image();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (image.pixel(x, y) == Q(kBlack)) continue;
      const bool inBox = x >= 20 && x <= 20 + w / tx && y >= 10 && y <= 10 + h / ty;
      (inBox ? lit : outside)++;
    }
  }
  EXPECT_GT(lit, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(PictureBoxTest, ResizeKeepsTheDrawingAtTheTopLeft) {
  box.Point(X(5), Y(6), kRed);
  box.resize(304, 154);
  EXPECT_EQ(box.Image().size(), QSize(300, 150));
  EXPECT_EQ(At(5, 6), Q(kRed));
  EXPECT_EQ(At(250, 120), Q(kBlack));
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 300 * tx);
}

TEST_F(PictureBoxTest, EndPassRepaintsOnceForAWholePass) {
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QApplication::processEvents();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  box.installEventFilter(&counter);
  for (int i = 0; i < 100; ++i) box.Line(X(0), Y(i), X(199), Y(i), kGreen);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  box.EndPass();
  box.EndPass();
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  box.removeEventFilter(&counter);
}

TEST_F(PictureBoxTest, MousePressReportsButtonAndTwipsOfTheDrawingArea) {
  Qt::MouseButton button = Qt::NoButton;
  double x = -1, y = -1;
  QObject::connect(&box, &PictureBox::MouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, double px, double py) {
    button = b;
    x = px;
    y = py;
  });
  QTest::mousePress(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(2 + 30, 2 + 40));
  EXPECT_EQ(button, Qt::RightButton);
  EXPECT_DOUBLE_EQ(x, 30 * tx);
  EXPECT_DOUBLE_EQ(y, 40 * ty);
}

class PictureFileTest : public PictureBoxTest {
 protected:
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  QTemporaryDir dir;
};

TEST_F(PictureFileTest, SavedReportComesBackAsAWindowsBitmapWhateverTheExtension) {
  box.Line(X(0), Y(20), X(199), Y(20), kGreen);
  box.Point(X(7), Y(70), kRed);
  const std::string path = Path("QTXTestR.rpt");
  ASSERT_EQ(box.SaveBitmap(path), "");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  file.close();

  const QImage saved = box.Image().copy();
  box.Clear();
  ASSERT_EQ(box.LoadBitmap(path), "");
  EXPECT_EQ(box.Image(), saved);
  EXPECT_EQ(At(7, 70), Q(kRed));

  // Saving again replaces the file whole.
  box.Clear();
  ASSERT_EQ(box.SaveBitmap(path), "");
  box.Point(X(1), Y(1), kRed);
  ASSERT_EQ(box.LoadBitmap(path), "");
  EXPECT_EQ(At(7, 70), Q(kBlack));
  EXPECT_EQ(At(1, 1), Q(kBlack));
}

TEST_F(PictureFileTest, AFileThatIsNoPictureIsRefusedAndThePlotKept) {
  const std::string text = Path("QTXTestR.1");
  QFile file(QString::fromStdString(text));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\"not\",\"a picture\"\r\n");
  file.close();
  box.Point(X(3), Y(3), kRed);
  const QImage before = box.Image().copy();

  const std::string error = box.LoadBitmap(text);
  EXPECT_NE(error.find("QTXTestR.1"), std::string::npos) << error;
  EXPECT_EQ(box.Image(), before);
  EXPECT_NE(box.LoadBitmap(Path("missing.rpt")), "");
  EXPECT_EQ(box.Image(), before);
}

TEST_F(PictureFileTest, SaveIntoAMissingFolderFailsWithoutLeavingAFile) {
  const std::string path = Path("no/such/folder/QTXTestR.rpt");
  const std::string error = box.SaveBitmap(path);
  EXPECT_NE(error, "");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(PictureBoxTest, CopyToClipboardPutsThePicture) {
  box.Point(X(2), Y(2), kRed);
  box.CopyToClipboard();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(200, 100));
  EXPECT_EQ(copied.pixel(2, 2) & 0xFFFFFF, Q(kRed) & 0xFFFFFF);
}

}  // namespace
}  // namespace qtx
