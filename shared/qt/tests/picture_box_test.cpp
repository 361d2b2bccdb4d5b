/*
 * Tests PictureBox, a drawing surface addressed in twips: the scale comes from the logical DPI,
 * and lines, points and text land in an image that keeps its drawing until a Clear. That image is
 * compared pixel for pixel with a plain QPainter reference. The screen is repainted only at
 * EndPass, and only where drawing changed. Mouse presses are reported in twips of the drawing
 * area. The file tests cover saving and loading bitmaps: a save replaces the file in place, links,
 * mode and owner are kept, and a missing folder, a link loop, a pipe, a full disk or a file that
 * is no picture each fail in their own way. Steps are written in pixels of the 200 x 100 drawing
 * area and multiplied into twips before they reach the box.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <random>
#include <vector>

#include "shared/core/error_box.h"
#include "shared/qt/picture_box.h"
#include "shared/testing/pipe_release.h"

namespace qtx {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kRed{255, 0, 0};

// Rgb is the box's colour type; Q turns it into an opaque QRgb so that pixels read from the image
// compare equal.
QRgb Q(Rgb c) { return qRgb(c.r, c.g, c.b); }

// A 200 x 100 pixel drawing area inside the 2-pixel border.
class PictureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box is 200 x 100 plus 2 pixels of border on each side.
    box.resize(204, 104);
    tx = box.TwipsPerPixelX();
    ty = box.TwipsPerPixelY();
    box.SetBackColor(kBlack);
  }
  // Reads the drawing area's own image, which does not include the border, so (0,0) is the first
  // drawable pixel.
  QRgb At(int x, int y) const { return box.Image().pixel(x, y); }
  // Twips of pixel (x, y).
  double X(int x) const { return x * tx; }
  double Y(int y) const { return y * ty; }

  PictureBox box;
  double tx = 0, ty = 0;
};

TEST_F(PictureBoxTest, ScalesAreTwipsOfTheLogicalDpi) {
  // A twip is 1/1440 inch, so at 96 dpi each pixel is 15 twips and the 200-pixel width is 3000
  // twips.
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

  // Setting the colour the box already has must not repaint the background.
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
  // A 3-pixel pen on row 40 covers rows 39 to 41; row 43 stays black.
  EXPECT_EQ(At(80, 39), Q(kGreen));
  EXPECT_EQ(At(80, 41), Q(kGreen));
  EXPECT_EQ(At(80, 43), Q(kBlack));

  box.SetDrawWidth(1);
  box.SetDrawStyle(DrawStyle::Dotted);
  box.Line(X(10), Y(70), X(150), Y(70), kRed);
  int red = 0, black = 0;
  // Over the middle of the dotted line both colours must be well represented.
  for (int x = 20; x < 140; ++x) (At(x, 70) == Q(kRed) ? red : black)++;
  EXPECT_GT(red, 20);
  EXPECT_GT(black, 20);

  // Lines running far outside the picture are clipped, not wrapped round.
  box.SetDrawStyle(DrawStyle::Solid);
  // The end 1e9 pixels away is clipped at the picture's edge, so column 199 is still lit.
  box.Line(X(0), Y(90), X(1e9), Y(90), kRed);
  EXPECT_EQ(At(199, 90), Q(kRed));
  // A NaN coordinate drops the line entirely, and nothing is drawn from its first end either.
  box.Line(X(0), Y(0), std::nan(""), Y(5), kRed);  // dropped
  EXPECT_EQ(At(0, 0), Q(kBlack));
}

// One step of a drawing sequence, in pixels of the drawing area.
struct Step {
  // kClear and kEndPass use only kind; the coordinates, colour and pen fields are read only for
  // lines and points.
  enum Kind { kLine, kPoint, kClear, kEndPass } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb color{};
  int width = 1;
  DrawStyle style = DrawStyle::Solid;
};

Step L(double x1, double y1, double x2, double y2, Rgb c, int width = 1, DrawStyle style = DrawStyle::Solid) {
  return {Step::kLine, x1, y1, x2, y2, c, width, style};
}

// What the picture should hold: each primitive drawn on its own with a pen
// made for it, as a plain painter on the image draws it.
// The box gets twips and rounds them back to pixels; so does the reference.
QImage Reference(const std::vector<Step>& steps, Rgb back, double tx, double ty) {
  // Each coordinate is scaled into twips and back before rounding, so 12.4 lands on pixel 12 and
  // 80.6 on pixel 81.
  const auto px = [&](double v, double scale) { return std::round(v * scale / scale); };
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Q(back));
  QPainter p(&image);
  for (const Step& s : steps) {
    // A clear refills the background, and end-of-pass steps leave the reference unchanged, because
    // drawing stays across passes.
    if (s.kind == Step::kClear) image.fill(Q(back));
    if (s.kind != Step::kLine && s.kind != Step::kPoint) continue;
    QPen pen(QColor(s.color.r, s.color.g, s.color.b));
    pen.setWidth(s.width);
    pen.setStyle(s.kind == Step::kLine && s.style == DrawStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    // Wide pens use round caps, one-pixel pens square caps, and dots only apply to lines; the box
    // must match this pixel for pixel.
    pen.setCapStyle(s.width > 1 ? Qt::RoundCap : Qt::SquareCap);
    p.setPen(pen);
    if (s.kind == Step::kLine) {
      p.drawLine(QLineF(px(s.x1, tx), px(s.y1, ty), px(s.x2, tx), px(s.y2, ty)));
    } else {
      p.drawPoint(QPointF(px(s.x1, tx), px(s.y1, ty)));
    }
  }
  return image;
}

class PictureBoxDrawingTest : public PictureBoxTest {
 protected:
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      // The pen width and style are set before every step, including clears, so each primitive is
      // drawn with its own pen as in the reference.
      box.SetDrawWidth(s.width);
      box.SetDrawStyle(s.style);
      switch (s.kind) {
        case Step::kLine: box.Line(s.x1 * tx, s.y1 * ty, s.x2 * tx, s.y2 * ty, s.color); break;
        case Step::kPoint: box.Point(s.x1 * tx, s.y1 * ty, s.color); break;
        case Step::kClear: box.Clear(); break;
        case Step::kEndPass: box.EndPass(); break;
      }
    }
  }
  void ExpectSameAsReference(const std::vector<Step>& steps) {
    Run(steps);
    const QImage want = Reference(steps, kBlack, tx, ty);
    const QImage& got = box.Image();
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y) {
      for (int x = 0; x < want.width(); ++x) {
        // Every wrong pixel is counted, but only the first five are reported, to keep a failure
        // readable.
        if (got.pixel(x, y) != want.pixel(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(PictureBoxDrawingTest, LinesAndPointsLightTheSamePixelsAsOneByOne) {
  const Rgb blue{0, 0, 255}, grey{128, 128, 128};
  ExpectSameAsReference({
      // Rows and columns both ways, the edges, single pixels, far-off and
      // wholly outside ends.
      L(10, 5, 150, 5, grey), L(150, 7, 10, 7, grey), L(20, 0, 20, 99, grey), L(22, 99, 22, 0, grey),
      L(0, 0, 199, 0, blue), L(199, 0, 199, 99, blue), L(0, 99, 199, 99, blue), L(-1, 50, 200, 50, blue),
      L(40, 40, 40, 40, kRed), L(-50, 30, -5, 30, kRed), L(205, 30, 300, 30, kRed), L(60, -3, 60, -40, kRed),
      L(-1e9, 60, 1e9, 60, kGreen), L(70, -1e9, 70, 1e9, kGreen), L(12.4, 80.6, 90.6, 80.4, kGreen),
      // Slants, steep and shallow, a run of one colour crossing others.
      L(0, 0, 199, 99, kRed), L(199, 0, 0, 99, kRed), L(30, 10, 35, 90, kGreen), L(35, 90, 41, 12, kGreen),
      L(41, 12, 120, 15, kGreen), L(120, 15, 121, 95, blue), L(-30, -10, 250, 140, blue), L(5, 95, 1e9, -1e9, grey),
      {Step::kPoint, 100, 50, 0, 0, kWhite}, {Step::kPoint, 101, 50, 0, 0, kWhite},
      {Step::kEndPass},
      // Wide pens with round caps, dotted lines, a wide point.
      L(20, 20, 180, 70, kWhite, 3), L(50, 90, 50, 10, blue, 2), L(60, 30, 160, 30, kRed, 5),
      L(10, 15, 190, 15, kGreen, 1, DrawStyle::Dotted), L(190, 17, 10, 17, kGreen, 1, DrawStyle::Dotted),
      L(100, 0, 110, 99, kWhite, 1, DrawStyle::Dotted), L(100, 99, 140, 0, kWhite, 1, DrawStyle::Dotted),
      L(0, 45, 199, 55, grey, 3, DrawStyle::Dotted), {Step::kPoint, 150, 80, 0, 0, kRed, 5},
      L(30, 60, 170, 60, blue),
  });
}

TEST_F(PictureBoxDrawingTest, ManyShortSegmentsAcrossPassesAndClears) {
  // Curves of short segments in a few colours, as the live plot draws them,
  // with one erase in the middle of the sequence.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> along(-20, 220), step(-6, 6);
  const Rgb colours[] = {kRed, kGreen, kWhite, {0, 128, 255}};
  std::vector<Step> steps;
  for (int curve = 0; curve < 24; ++curve) {
    // Starts fall from −20 to 220 across and from −10 to 110 down, so some curves begin outside
    // the 200 x 100 area and are clipped.
    double x = along(random), y = along(random) / 2;
    for (int i = 0; i < 60; ++i) {
      // Every fifth segment keeps its y, which mixes flat runs in with the slants.
      const double nx = x + step(random), ny = y + (i % 5 == 0 ? 0 : step(random));
      steps.push_back(L(x, y, nx, ny, colours[curve % 4]));
      x = nx;
      y = ny;
    }
    // Curves 5, 11, 17 and 23 end a pass, and the clear after curve 13 wipes the first fourteen
    // curves mid-sequence.
    if (curve % 6 == 5) steps.push_back({Step::kEndPass});
    if (curve == 13) steps.push_back({Step::kClear});
  }
  ExpectSameAsReference(steps);
}

TEST_F(PictureBoxDrawingTest, TheScreenShowsThePictureAfterEveryPass) {
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // A pass ended before the recorder is installed, so any pending repaint is flushed and the first
  // pass records only its own region.
  box.EndPass();
  QApplication::processEvents();
  QRegion repainted;
  struct PaintRecorder : QObject {
    QRegion* region;
    explicit PaintRecorder(QRegion* r) : region(r) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *region += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } recorder(&repainted);
  box.installEventFilter(&recorder);

  const auto onScreen = [&] {
    // What the window would show is read from the backing store's image and cut to the contents
    // rect, inside the border.
    auto* device = static_cast<QImage*>(box.backingStore()->paintDevice());
    return device->copy(box.contentsRect()).convertToFormat(QImage::Format_RGB32);
  };
  const std::vector<std::vector<Step>> passes = {
      {L(10, 10, 30, 10, kGreen)},
      {L(100, 20, 110, 80, kRed, 7), {Step::kPoint, 190, 90, 0, 0, kWhite, 9}},
      {L(-1e9, 50, 1e9, 50, kGreen, 1, DrawStyle::Dotted), L(199, 0, 0, 99, kWhite)},
      {{Step::kClear}, L(5, 5, 6, 6, kRed)},
      {L(0, 99, 0, 99, kRed, 3)},
  };
  for (std::size_t i = 0; i < passes.size(); ++i) {
    repainted = QRegion();
    Run(passes[i]);
    box.EndPass();
    QApplication::processEvents();
    EXPECT_EQ(onScreen(), box.Image().convertToFormat(QImage::Format_RGB32)) << "pass " << i;
    if (i == 0) {
      // A short line repaints its neighbourhood, not the whole picture.
      EXPECT_FALSE(repainted.isEmpty());
      // The first pass is a 21-pixel line from x 10 to 30, so a repaint under 100 pixels wide
      // shows that only its neighbourhood was redrawn.
      EXPECT_LT(repainted.boundingRect().width(), 100);
    }
  }

  box.SetForeColor(kWhite);
  box.SetCurrentX(X(150));
  box.SetCurrentY(Y(60));
  // Text reaching above and below the line must reach the screen too, not only the image.
  box.Print("Wg|");
  box.EndPass();
  QApplication::processEvents();
  EXPECT_EQ(onScreen(), box.Image().convertToFormat(QImage::Format_RGB32));
  box.removeEventFilter(&recorder);
}

TEST_F(PictureBoxTest, PrintDrawsTextAtTheCurrentPositionAndMovesToTheNextLine) {
  box.SetForeColor(kWhite);
  box.SetFontSize(12);
  box.SetCurrentX(X(20));
  box.SetCurrentY(Y(10));
  const double w = box.TextWidth("HHHH"), h = box.TextHeight("HHHH");
  box.Print("HHHH");
  // After Print the position returns to x 0 and moves down one text line from y 10.
  EXPECT_EQ(box.CurrentX(), 0);
  EXPECT_NEAR(box.CurrentY(), Y(10) + h, 1e-9);
  // "\r\n" splits the text into two lines, so its height doubles.
  EXPECT_NEAR(box.TextHeight("a\r\nb"), 2 * h, 1e-9);
  EXPECT_GT(box.TextWidth("HHHHHHHH"), 1.5 * w);

  int lit = 0, outside = 0;
  const QImage& image = box.Image();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (image.pixel(x, y) == Q(kBlack)) continue;
      // The text's box runs from pixel (20,10) to the width and height converted from twips back
      // to pixels, and any lit pixel outside it fails the test.
      const bool inBox = x >= 20 && x <= 20 + w / tx && y >= 10 && y <= 10 + h / ty;
      (inBox ? lit : outside)++;
    }
  }
  EXPECT_GT(lit, 10);
  EXPECT_EQ(outside, 0);

  // Lines after the text get their own colour back, not the text's.
  box.Line(X(0), Y(60), X(100), Y(80), kRed);
  box.Print("H");
  box.Line(X(100), Y(60), X(198), Y(80), kRed);
  // The second line runs from (100,60) to (198,80); at x 149 its y is 60 + 49·20/98 = 70, so that
  // pixel must be red and not white like the text.
  EXPECT_EQ(At(149, 70), Q(kRed));
}

TEST_F(PictureBoxTest, ResizeKeepsTheDrawingAtTheTopLeft) {
  box.Point(X(5), Y(6), kRed);
  // 304 x 154 gives a 300 x 150 drawing area. Old pixels stay at the top-left, and the new part is
  // filled with the background colour.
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
  // A hundred lines cause no paint by themselves.
  EXPECT_EQ(counter.paints, 0);
  box.EndPass();
  box.EndPass();
  QApplication::processEvents();
  // Two EndPass calls in a row yield a single paint.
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
  // The press at (32,42) in widget coordinates is (30,40) inside the 2-pixel border, and it is
  // reported as 30·tx and 40·ty.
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
  // SaveBitmap returns an error only on failure, so success reads as false. LoadBitmap returns an
  // empty string on success.
  ASSERT_FALSE(box.SaveBitmap(path));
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
  ASSERT_FALSE(box.SaveBitmap(path));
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
  // The error text names the refused file, and the picture in the box is left as it was.
  EXPECT_NE(error.find("QTXTestR.1"), std::string::npos) << error;
  EXPECT_EQ(box.Image(), before);
  EXPECT_NE(box.LoadBitmap(Path("missing.rpt")), "");
  EXPECT_EQ(box.Image(), before);
}

TEST_F(PictureFileTest, APipeInThePicturesPlaceIsRefusedWithoutWaiting) {
  const std::string pipe = Path("QTXTestR.2");
  std::string error;
  // The load must return on its own, with an error that says the path is not a file, rather than
  // block reading the pipe.
  EXPECT_FALSE(ReadWaitsOnPipe(pipe, [&] { error = box.LoadBitmap(pipe); }));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
}

TEST_F(PictureFileTest, SaveIntoAMissingFolderFailsWithoutLeavingAFile) {
  const std::string path = Path("no/such/folder/QTXTestR.rpt");
  const auto error = box.SaveBitmap(path);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, kErrPathNotFound);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// A report picture is saved as a profile is: a file with two names keeps
// both (written in place), and its owner, group and mode stay.
TEST_F(PictureFileTest, SavedPictureKeepsTheFilesOwnerGroupModeAndLinks) {
  const std::string path = Path("QTXTestR.1");
  const std::string other = Path("linked.rpt");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("old picture");
  file.close();
  // A second hard link to the same file, so whether the save writes in place shows in the inode
  // and the link count.
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNoGroup = 65534;
  // Only root may give a file to another owner and group, so the owner check is a real change only
  // when the test runs as root.
  if (root) ASSERT_EQ(::chown(path.c_str(), kNobody, kNoGroup), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  box.Point(X(7), Y(70), kRed);
  ASSERT_FALSE(box.SaveBitmap(path));
  struct stat after {};
  ASSERT_EQ(::stat(other.c_str(), &after), 0);
  // The linked name still has the same inode with two links, so the save wrote into the existing
  // file rather than putting a new one in its place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  box.Clear();
  ASSERT_EQ(box.LoadBitmap(other), "");
  EXPECT_EQ(At(7, 70), Q(kRed));
}

// A loop of links is refused for good (no Retry) and stays a loop; a full
// disk (the file-size limit stands in) says so and keeps the old picture.
TEST_F(PictureFileTest, LoopOfLinksIsRefusedForGoodAndAFullDiskSaysDiskFull) {
  const std::string loop = Path("loop-a");
  // loop-a points to loop-b and loop-b back to loop-a, so following either name never reaches a
  // file.
  ASSERT_EQ(::symlink("loop-b", loop.c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", Path("loop-b").c_str()), 0);
  auto error = box.SaveBitmap(loop);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (FileError{kErrPathFileAccess, "Path/File access error\r\n" + loop, false}));
  // The refused save leaves the name as a symlink rather than a regular file in its place.
  EXPECT_TRUE(QFileInfo(QString::fromStdString(loop)).isSymLink());

  const std::string path = Path("QTXTestR.2");
  ASSERT_FALSE(box.SaveBitmap(path));
  const QImage saved = box.Image().copy();
  box.Point(X(3), Y(3), kRed);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; ignoring it makes
  // the write fail instead.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limit;
  // 100 bytes is far below the size of a 200 x 100 bitmap, so the save fails part way.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  error = box.SaveBitmap(path);
  // The limit is restored before any assertion, so an early return from a failed ASSERT cannot
  // leave the process limited.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  ::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (FileError{kErrDiskFull, "Disk full\r\n" + path}));
  box.Clear();
  ASSERT_EQ(box.LoadBitmap(path), "");
  // Loading returns the picture saved before the red dot, so the failed save left the old file
  // whole.
  EXPECT_EQ(box.Image(), saved);
}

TEST_F(PictureBoxTest, CopyToClipboardPutsThePicture) {
  box.Point(X(2), Y(2), kRed);
  box.CopyToClipboard();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(200, 100));
  // Only the colour bits are compared, because the image read back from the clipboard may carry
  // its own alpha.
  EXPECT_EQ(copied.pixel(2, 2) & 0xFFFFFF, Q(kRed) & 0xFFFFFF);
}

}  // namespace
}  // namespace qtx
