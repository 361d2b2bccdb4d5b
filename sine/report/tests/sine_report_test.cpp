#include "sine/report/sine_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "shared/report/testing/opened_report_picture.h"
#include "shared/report/testing/recording_printer.h"
#include "shared/testing/scripted_dialogs.h"
#include "sine/core/plot_geometry.h"
#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

using Kind = DrawRecord::Kind;

constexpr double kW = 16000;
constexpr double kH = 11000;

const Rgb kBlack = PaletteColor(0);
const Rgb kCyan = PaletteColor(3);
const Rgb kGreen = PaletteColor(2);
const Rgb kYellow = PaletteColor(14);
// The page is white: the abort bands and the drive take yellow's darker
// partner, the average light green's.
const Rgb kDarkYellow = PaletteColor(6);
const Rgb kLightGreen = PaletteColor(10);
const Rgb kLightRed = PaletteColor(12);
const Rgb kGrey = PaletteColor(8);
const Rgb kNearBlack{4, 0, 0};

// The live plot's scales for the zoom codes, as its grid leaves them.
void SetZoom(SineReportSnapshot& s, float xZoom, float yZoom) {
  s.xZoom = xZoom;
  s.yZoom = yZoom;
  s.xAxisScale = XAxisScaleFor(xZoom);
  const LevelAxis axis = LevelAxisFor(yZoom);
  s.yAxisScale = axis.yAxisScale;
  s.yDecades = axis.yDecades;
}

// The power-on settings and default profile, in colour, Ch#1 shown.
SineReportSnapshot DefaultSnapshot() {
  SineProgram p;
  SetDefaultSetup(p);
  SineReportSnapshot s = TakeReportSnapshot(p);
  s.printColorMode = PrintColor::kColors;
  SetZoom(s, 3, 3);
  s.checkedMenus.insert(names::kViewResponse[0]);
  return s;
}

void SetRow(SineReportSnapshot& s, int row, float hz, float ch1, float drive) {
  auto& r = s.history[static_cast<std::size_t>(row)];
  r[1] = hz;
  r[2] = ch1;
  r[3] = ch1 / 2;
  r[6] = drive;
}

void SetRowOf(SineProgram& p, int row, float hz, float ch1, float drive) {
  auto& r = p.signals.ResponseHistory[static_cast<std::size_t>(row)];
  r[1] = hz;
  r[2] = ch1;
  r[3] = ch1 / 2;
  r[6] = drive;
}

double PageX(const SineReportSnapshot& s, double hz) { return (s.xAxisScale * 0.75 * std::log(hz) + 0.15) * kW; }
double PageY(const SineReportSnapshot& s, double g, double k = 10) {
  return (0.7 - s.yAxisScale * 0.6 * std::log(g * k)) * kH;
}

bool Near(double a, double b, double tol = 0.5) { return std::fabs(a - b) <= tol; }

// ---------------------------------------------------------------- frame

struct FrameCase {
  float xZoom;
  float yZoom;
  PrintColor colorMode;
  double highestLevelLine;  // fraction of H
  double lastFrequencyHz;
};

class SineReportFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(SineReportFrame, BorderGridAndBoxesPerZoomAndColourMode) {
  const FrameCase& c = GetParam();
  SineReportSnapshot s = DefaultSnapshot();
  SetZoom(s, c.xZoom, c.yZoom);
  s.printColorMode = c.colorMode;
  RecordingSurface page(kW, kH);
  PrintReportFrame(page, s);

  const Rgb frame = c.colorMode == PrintColor::kColors ? kCyan : kBlack;
  const Rgb grid = c.colorMode == PrintColor::kColors ? kGreen : kBlack;
  const auto framed = page.Filter([&](const DrawRecord& r) { return r.kind == Kind::Line && r.width == 3; });
  ASSERT_EQ(framed.size(), 16u + 16u * 4u);  // borders, ties, plot box; 16 status boxes
  for (const DrawRecord& r : framed) EXPECT_EQ(r.color, frame);
  EXPECT_TRUE(Near(framed[0].x1, 0.01 * kW) && Near(framed[0].y1, 0.01 * kH));
  // The last box: 4th row, 4th column.
  EXPECT_TRUE(Near(framed.back().x1, 0.7391 * kW) || Near(framed.back().x2, 0.7391 * kW));
  EXPECT_TRUE(Near(framed.back().y1, 0.94 * kH) || Near(framed.back().y2, 0.94 * kH));

  const auto level = page.Filter([&](const DrawRecord& r) {
    return r.kind == Kind::Line && r.style == DrawStyle::Dotted && r.y1 == r.y2;
  });
  const auto frequency = page.Filter([&](const DrawRecord& r) {
    return r.kind == Kind::Line && r.style == DrawStyle::Dotted && r.x1 == r.x2;
  });
  ASSERT_EQ(level.size(), static_cast<std::size_t>(10 * s.yDecades));
  ASSERT_EQ(frequency.size(), static_cast<std::size_t>(9 * (c.xZoom + 1)));
  for (const DrawRecord& r : level) EXPECT_EQ(r.color, grid);
  // The frequency lines are near-black in both modes.
  for (const DrawRecord& r : frequency) EXPECT_EQ(r.color, kNearBlack);
  EXPECT_TRUE(Near(level.front().y1, 0.7 * kH, 1));
  EXPECT_NEAR(level.back().y1 / kH, c.highestLevelLine, 0.001);
  EXPECT_TRUE(Near(frequency.front().x1, 0.15 * kW, 1));
  EXPECT_NEAR(frequency.back().x1, 0.15 * kW + s.xAxisScale * 0.75 * kW * std::log(c.lastFrequencyHz), 1);
  EXPECT_LT(frequency.back().x1, 0.9 * kW);
  EXPECT_EQ(page.DrawWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(Zooms, SineReportFrame,
                         testing::Values(FrameCase{3, 3, PrintColor::kColors, 0.155, 9000}, FrameCase{3, 3, PrintColor::kMonochrome, 0.155, 9000},
                                         FrameCase{2, 2, PrintColor::kColors, 0.1778, 900},
                                         FrameCase{1, 1, PrintColor::kMonochrome, 0.7 - 0.333 * 0.6 * std::log(10.0), 90},
                                         FrameCase{1, 0, PrintColor::kColors, 0.155, 90}));

// ---------------------------------------------------------------- profile

TEST(SineReportProfile, DefaultProfileFromTheLowerLimitInStepsOfTwoPercent) {
  const SineReportSnapshot s = DefaultSnapshot();
  RecordingSurface page(kW, kH);
  PrintProfile(page, s);

  int points = 0;
  for (float f = s.lowerFreqLimit; points < 400 && f <= s.upperFreqLimit; f *= 1.021f) ++points;
  const auto reference = page.LinesIn(kBlack);
  ASSERT_EQ(reference.size(), static_cast<std::size_t>(points - 1));
  EXPECT_EQ(page.LinesIn(kDarkYellow).size(), 2 * reference.size());
  EXPECT_TRUE(Near(reference.front().x1, PageX(s, 5)));

  // 10 G from 20 Hz: the acceleration segment, bands 6 dB either side.
  const double band = 6 * kH / 109.99;
  for (const DrawRecord& r : reference) {
    if (r.x1 < PageX(s, 22) || r.x2 > PageX(s, 40)) continue;
    EXPECT_TRUE(Near(r.y1, PageY(s, 10)) && Near(r.y2, PageY(s, 10)));
    EXPECT_EQ(page.Filter([&](const DrawRecord& b) {
                  return b.color == kDarkYellow && b.x2 == r.x2 && (Near(b.y2, r.y2 - band) || Near(b.y2, r.y2 + band));
                }).size(),
              2u);
  }
  // 500 mils at 10 Hz: f^2 L / 19560 G.
  const auto at10 = page.Filter([&](const DrawRecord& r) { return r.color == kBlack && r.x1 < PageX(s, 10) && r.x2 >= PageX(s, 10); });
  ASSERT_EQ(at10.size(), 1u);
  EXPECT_NEAR(at10[0].y2, PageY(s, 500.0 * 10.2 * 10.2 / 19560), 60);
}

TEST(SineReportProfile, BandsBlackInMonochromeAndOnTheCurveAtTheTop) {
  SineReportSnapshot s = DefaultSnapshot();
  s.printColorMode = PrintColor::kMonochrome;
  s.profile[4].Level = 1000;  // above the plot's top from 144 Hz
  RecordingSurface page(kW, kH);
  PrintProfile(page, s);
  EXPECT_EQ(page.LinesIn(kDarkYellow).size(), 0u);
  const double top = 0.1 * kH;
  const double band = 6 * kH / 109.99;
  // Every point draws three lines ending at its x: the reference and its
  // two bands, all black.
  std::map<double, std::vector<double>> ends;  // x: the lines' y there
  for (const DrawRecord& r : page.Lines()) {
    EXPECT_EQ(r.color, kBlack);
    ends[r.x2].push_back(r.y2);
  }
  int atTheTop = 0;
  for (auto& [x, ys] : ends) {
    ASSERT_EQ(ys.size(), 3u) << x;
    std::sort(ys.begin(), ys.end());
    if (x > PageX(s, 145)) {
      // 1000 G lies a decade above the top: reference and both bands run
      // along the top edge, none of them 6 dB below it.
      EXPECT_TRUE(Near(ys[0], top) && Near(ys[1], top) && Near(ys[2], top)) << x;
      ++atTheTop;
    } else if (x > PageX(s, 21) && x < PageX(s, 140)) {
      // Inside the box the bands lie the abort limit either side.
      EXPECT_TRUE(Near(ys[1] - ys[0], band, 1) && Near(ys[2] - ys[1], band, 1)) << x;
    }
  }
  EXPECT_GT(atTheTop, 100);
}

// The profile on the level scale of each zoom: the reference of the 20 to
// 44.3 Hz acceleration segment, and its bands at that row's abort limit, the
// one the screen draws and the abort check uses, not the uniform limit of
// the test setup (slot 8).
TEST(SineReportProfile, ReferenceAndBandsOnTheScaleOfEachZoom) {
  struct Case {
    float yZoom;
    float level;       // G of the segment
    double k;          // the level factor: 0.1 or 0.01 G on the bottom edge
    double dbPerPage;  // decibels one page height spans
  };
  const Case cases[] = {{3, 10, 10, 109.99}, {2, 1, 10, 76.66}, {1, 0.5f, 10, 43.33}, {0, 0.5f, 100, 109.99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yZoom);
    SineReportSnapshot s = DefaultSnapshot();
    SetZoom(s, 3, c.yZoom);
    s.profile[2].Level = c.level;
    s.abortLimitDb = 6;
    for (int row = 0; row < ProfileTable::kRows; ++row) s.profile[row].AbortDb = 3;
    s.profile[2].AbortDb = 4;
    RecordingSurface page(kW, kH);
    PrintProfile(page, s);

    const double y = PageY(s, c.level, c.k);
    const double band = 4 * kH / c.dbPerPage;
    const auto reference = page.Filter([&](const DrawRecord& r) {
      return r.color == kBlack && r.x1 > PageX(s, 22) && r.x2 < PageX(s, 40);
    });
    ASSERT_GT(reference.size(), 10u);
    for (const DrawRecord& r : reference) {
      EXPECT_TRUE(Near(r.y1, y) && Near(r.y2, y)) << r.y2 / kH;
      const auto bands = page.Filter([&](const DrawRecord& b) { return b.color == kDarkYellow && b.x2 == r.x2; });
      ASSERT_EQ(bands.size(), 2u);
      EXPECT_TRUE(Near(bands[0].y2, y - band)) << bands[0].y2 / kH;
      EXPECT_TRUE(Near(bands[1].y2, y + band)) << bands[1].y2 / kH;
    }
  }
}

TEST(SineReportProfile, TheCurveStaysInsideThePlotBox) {
  SineReportSnapshot s = DefaultSnapshot();
  SetZoom(s, 1, 3);  // the right edge is 100 Hz, the upper limit 5000 Hz
  s.lowerFreqLimit = 2;
  s.profile[1].Frequency = 2;  // D 500 mils from 2 Hz: 0.1 G at 2.8 Hz
  s.profile[1].Level = 100;    // 0.02 G at 2 Hz, below the axis
  RecordingSurface page(kW, kH);
  PrintProfile(page, s);
  const auto lines = page.Lines();
  ASSERT_FALSE(lines.empty());
  for (const DrawRecord& r : lines) {
    EXPECT_GE(std::min(r.y1, r.y2), 0.1 * kH - 0.5);
    EXPECT_LE(std::max(r.y1, r.y2), 0.7 * kH + 0.5);
    EXPECT_GE(std::min(r.x1, r.x2), 0.15 * kW - 0.5);
    EXPECT_LE(std::max(r.x1, r.x2), 0.9 * kW + 0.5);
  }
  // Below the axis the reference runs along the bottom edge, past the
  // axis's end along the right edge.
  EXPECT_TRUE(Near(page.LinesIn(kBlack).front().y2, 0.7 * kH));
  EXPECT_GT(page.Filter([](const DrawRecord& r) { return r.color == kBlack && r.x1 == 0.9 * kW && r.x2 == 0.9 * kW; })
                .size(),
            10u);
}

// Where the reference runs along the bottom edge, a band follows its own
// level: the upper band lies on the edge until it rises into the box, never
// its decibels above the edge (2 Hz, D 100 mils: 0.02 G at 2 Hz, 0.1 G, the
// bottom edge, at 4.42 Hz; its upper band of 6 dB reaches it at 3.13 Hz).
TEST(SineReportProfile, ABandBelowTheBottomEdgeRunsAlongItWithTheReference) {
  SineReportSnapshot s = DefaultSnapshot();
  s.lowerFreqLimit = 2;
  s.profile[1].Frequency = 2;
  s.profile[1].Level = 100;
  s.profile[1].AbortDb = 6;
  RecordingSurface page(kW, kH);
  PrintProfile(page, s);
  const double bottom = 0.7 * kH;
  const double band = 6 * kH / 109.99;
  for (const double hz : {2.1, 2.6, 3.0, 3.5, 4.0}) {
    SCOPED_TRACE(hz);
    const auto at = page.Filter([&](const DrawRecord& r) {
      return r.color == kDarkYellow && r.x1 < PageX(s, hz) && r.x2 >= PageX(s, hz);
    });
    ASSERT_EQ(at.size(), 2u);
    const double upper = std::min(at[0].y2, at[1].y2);
    // The reference's own level where the segment ends.
    const double endHz = std::exp((at[0].x2 / kW - 0.15) / (s.xAxisScale * 0.75));
    const double level = PageY(s, endHz * endHz * 100 / 19560);
    ASSERT_GT(level, bottom) << "the reference lies below the axis";
    EXPECT_TRUE(Near(upper, std::min(level - band, bottom), 1)) << upper / kH;
    EXPECT_TRUE(Near(std::max(at[0].y2, at[1].y2), bottom)) << "the lower band on the edge";
  }
}

struct ProfileGuardCase {
  const char* name;
  float lower;
  int zeroRow;      // a row whose level becomes 0 (0: none)
  bool anyLine;
};

class SineReportProfileGuards : public testing::TestWithParam<ProfileGuardCase> {};

TEST_P(SineReportProfileGuards, NoLogarithmOfZeroAndNoErrorBox) {
  const ProfileGuardCase& c = GetParam();
  SineReportSnapshot s = DefaultSnapshot();
  s.lowerFreqLimit = c.lower;
  if (c.zeroRow > 0) s.profile[c.zeroRow].Level = c.lower < 0 ? -1.0f : 0.0f;
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  PrintReport(printer, dialogs, s);

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  const auto reference = printer.page.Filter([&](const DrawRecord& r) {
    return r.kind == Kind::Line && r.color == kBlack && r.width == 1 && r.style == DrawStyle::Solid;
  });
  EXPECT_EQ(!reference.empty(), c.anyLine);
  for (const DrawRecord& r : printer.page.Lines()) {
    EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2));
  }
  if (c.zeroRow == 2) {
    // The 20 to 44.3 Hz segment is left out, the rest is drawn.
    for (const DrawRecord& r : reference) EXPECT_FALSE(r.x2 > PageX(s, 20.5) && r.x1 < PageX(s, 43));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SineReportProfileGuards,
                         testing::Values(ProfileGuardCase{"ZeroLevel", 5, 2, true},
                                         ProfileGuardCase{"ZeroLowerLimit", 0, 0, false},
                                         ProfileGuardCase{"NegativeLowerLimit", -5, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- curves

TEST(SineReportCurves, ChannelOneFromTheFirstBreakpointThroughTheRecordedRows) {
  SineReportSnapshot s = DefaultSnapshot();
  SetRow(s, 1, 1.5f, 5, 0.1f);     // at or below 2 Hz: not drawn
  SetRow(s, 2, 10, 5, 0.1f);
  SetRow(s, 3, 100, 0.05f, 0.1f);  // below the axis: on the bottom edge
  SetRow(s, 4, 20000, 500, 0.1f);  // past the right edge and above the top
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);

  const auto points = page.Points();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].color, kBlack);
  EXPECT_TRUE(Near(points[0].x1, PageX(s, 5)) && Near(points[0].y1, 0.7 * kH));
  const auto lines = page.LinesIn(kLightRed);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(Near(lines[0].x1, PageX(s, 5)));
  EXPECT_TRUE(Near(lines[0].x2, PageX(s, 10), 1) && Near(lines[0].y2, PageY(s, 5), 1));
  EXPECT_TRUE(Near(lines[1].y2, 0.7 * kH, 1));
  EXPECT_TRUE(Near(lines[2].x2, 0.9 * kW, 1) && Near(lines[2].y2, 0.1 * kH, 1));
  for (const DrawRecord& r : lines) EXPECT_EQ(r.width, 3);
  EXPECT_EQ(page.DrawWidth(), 1);
}

// A limit moved past the sweep: the curve goes on from the row the sweep
// jumped to, with no line back to where it stood before.
TEST(SineReportCurves, ARowTheSweepJumpedToBeginsTheCurveAgain) {
  SineReportSnapshot s = DefaultSnapshot();
  SetRow(s, 1, 500, 5, 0.1f);
  SetRow(s, 2, 510, 5, 0.1f);
  SetRow(s, 3, 200, 5, 0.1f);
  s.history[3][kJumpColumn] = 1;
  SetRow(s, 4, 198, 5, 0.1f);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto lines = page.LinesIn(kLightRed);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(Near(lines[1].x2, PageX(s, 510), 1));
  EXPECT_TRUE(Near(lines[2].x1, PageX(s, 200), 1) && Near(lines[2].x2, PageX(s, 198), 1));
}

TEST(SineReportCurves, AverageDriveAndTransferInTheirColoursAndScales) {
  SineReportSnapshot s = DefaultSnapshot();
  s.checkedMenus.clear();
  s.checkedMenus.insert({names::kViewAverage[0], names::kViewAverage[1], names::kViewDrive,
                         names::kViewTransferOut[1]});
  s.averageMask = 3;
  s.transferChannel = 2;
  SetRow(s, 1, 50, 4, 0.01f);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);

  // Average of Ch#1 and Ch#2 as the live plot averages them (their mean
  // position, the geometric mean of 4 and 2 G), the drive as 200 x drive in
  // G, then the ratio 2 x 0.1 / 0.01 = 20 in a grey of its own.
  const auto green = page.LinesIn(kGreen);
  ASSERT_EQ(green.size(), 1u);
  EXPECT_TRUE(Near(green[0].y2, PageY(s, std::sqrt(8.0)), 1));
  const auto grey = page.LinesIn(kGrey);
  ASSERT_EQ(grey.size(), 1u);
  EXPECT_TRUE(Near(grey[0].y2, PageY(s, 20), 1));
  const auto drive = page.LinesIn(kDarkYellow);
  ASSERT_EQ(drive.size(), 1u);
  EXPECT_TRUE(Near(drive[0].y2, PageY(s, 0.01, 2000), 1));
  EXPECT_EQ(page.Filter([](const DrawRecord& r) { return r.color == Rgb{255, 255, 255}; }).size(), 0u);
}

// Each curve where the live plot puts it, on the level scale of the zoom,
// and inside the plot box: levels below the axis on the bottom edge, above
// it on the top, a drive at rest and the ratio over it on the bottom edge.
TEST(SineReportCurves, EachCurveOnTheScaleOfTheZoomAndInsideTheBox) {
  enum class Shown { Ch1, Average, Drive, Transfer };
  struct Case {
    const char* name;
    float yZoom;
    Shown shown;
    float ch1;  // Ch#2 is half of it
    float drive;
    double y;  // fraction of H
  };
  const auto at = [](float yZoom, double k, double v) {
    return 0.7 - LevelAxisFor(yZoom).yAxisScale * 0.6 * std::log(k * v);
  };
  const Case cases[] = {
      {"ResponseAtZoomZero", 0, Shown::Ch1, 0.05f, 0.01f, at(0, 100, 0.05)},
      {"ResponseAtZoomThree", 3, Shown::Ch1, 5, 0.01f, at(3, 10, 5)},
      {"ResponseBelowTheAxis", 3, Shown::Ch1, 0.05f, 0.01f, 0.7},
      {"ResponseBelowTheAxisAtZoomZero", 0, Shown::Ch1, 0.005f, 0.01f, 0.7},
      {"ResponseAboveTheTop", 2, Shown::Ch1, 50, 0.01f, 0.1},
      {"AverageAtZoomZero", 0, Shown::Average, 0.05f, 0.01f, at(0, 100, std::sqrt(0.05 * 0.025))},
      {"AverageAtZoomOne", 1, Shown::Average, 0.8f, 0.01f, at(1, 10, std::sqrt(0.8 * 0.4))},
      {"DriveAtZoomZero", 0, Shown::Drive, 1, 0.001f, at(0, 20000, 0.001)},
      {"DriveAtZoomThree", 3, Shown::Drive, 1, 0.01f, at(3, 2000, 0.01)},
      {"DriveAtRestAtZoomZero", 0, Shown::Drive, 1, 0.0001f, 0.7},
      {"DriveJustAboveRest", 0, Shown::Drive, 1, 0.00011f, at(0, 20000, 0.00011)},
      {"DriveBelowTheAxis", 3, Shown::Drive, 1, 0.0003f, 0.7},
      {"TransferAtZoomZero", 0, Shown::Transfer, 2, 0.5f, at(0, 100, 0.2)},
      {"TransferAtItsFloor", 3, Shown::Transfer, 0.02f, 0.5f, 0.7},
      {"TransferOverADriveAtRest", 0, Shown::Transfer, 2, 0.0001f, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SineReportSnapshot s = DefaultSnapshot();
    SetZoom(s, 3, c.yZoom);
    s.checkedMenus.clear();
    Rgb color = kLightRed;
    switch (c.shown) {
      case Shown::Ch1:
        s.checkedMenus.insert(names::kViewResponse[0]);
        break;
      case Shown::Average:
        s.checkedMenus.insert({names::kViewAverage[0], names::kViewAverage[1]});
        s.averageMask = 3;
        color = kGreen;
        break;
      case Shown::Drive:
        s.checkedMenus.insert(names::kViewDrive);
        color = kDarkYellow;
        break;
      case Shown::Transfer:
        s.checkedMenus.insert(names::kViewTransferOut[1]);
        s.transferChannel = 2;
        color = kGrey;
        break;
    }
    SetRow(s, 1, 50, c.ch1, c.drive);
    RecordingSurface page(kW, kH);
    PrintSelectedViews(page, s);
    const auto lines = page.LinesIn(color);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].y2 / kH, c.y, 0.0001);
  }
}

// The page draws the sweep's curves where the live plot redraws them from
// the same history, on either level scale.
TEST(SineReportCurves, ThePageDrawsTheSweepWhereTheScreenDoes) {
  for (const float yZoom : {0.0f, 3.0f}) {
    SCOPED_TRACE(yZoom);
    SineProgram p;
    SetDefaultSetup(p);
    RecordingSurface screen(9000, 6000);
    p.io.plot = &screen;
    p.setup[YZoom] = yZoom;
    p.run.PrintColorMode = PrintColor::kColors;
    for (const char* item : {names::kViewResponse[0], names::kViewResponse[1], names::kViewAverage[0],
                             names::kViewAverage[1], names::kViewDrive, names::kViewTransferOut[1]}) {
      p.window.Check(item, true);
    }
    // The screen draws from the settings and View choices that these marks show.
    p.setup[Ch2View] = 2;
    p.signals.DriveShown = true;
    p.setup[AverageMask] = 3;
    p.setup[TransferChannel] = 2;
    const float rows[][3] = {{10, 0.5f, 0.002f}, {30, 3, 0.01f}, {90, 20, 0.05f}, {270, 8, 0.02f}};
    for (int i = 0; i < 4; ++i) SetRowOf(p, i + 1, rows[i][0], rows[i][1], rows[i][2]);
    p.run.HistoryIndex = 5;
    RedrawResizedPlot(p);
    RecordingSurface page(kW, kH);
    PrintSelectedViews(page, TakeReportSnapshot(p));

    // The screen's black background shows the drive yellow and the average
    // light green, the white page their darker partners.
    const std::pair<Rgb, Rgb> colors[] = {
        {kLightRed, kLightRed}, {PaletteColor(13), PaletteColor(13)}, {kLightGreen, kGreen},
        {kYellow, kDarkYellow}, {kGrey, kGrey}};
    for (const auto& [screenColor, pageColor] : colors) {
      const auto onScreen = screen.LinesIn(screenColor);
      const auto onPage = page.LinesIn(pageColor);
      ASSERT_EQ(onScreen.size(), 3u);
      ASSERT_EQ(onPage.size(), 4u) << "the page starts on the bottom edge below the first breakpoint";
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(onScreen[i].x2 / 9000, (onPage[i + 1].x2 - 0.15 * kW) / (0.75 * kW), 1e-4);
        EXPECT_NEAR(onScreen[i].y2 / 6000, (onPage[i + 1].y2 - 0.1 * kH) / (0.6 * kH), 1e-4);
      }
    }
  }
}

struct CurveGuardCase {
  const char* name;
  float yZoom;
  float transferChannel;
  bool outputChecked;
  std::size_t transferLines;
};

class SineReportCurveGuards : public testing::TestWithParam<CurveGuardCase> {};

TEST_P(SineReportCurveGuards, NoCurveFromLeftOverValues) {
  const CurveGuardCase& c = GetParam();
  SineReportSnapshot s = DefaultSnapshot();
  SetZoom(s, 3, c.yZoom);
  s.transferChannel = c.transferChannel;
  if (c.outputChecked) s.checkedMenus.insert(names::kViewTransferOut[0]);
  SetRow(s, 1, 50, 4, 0.01f);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  PrintReportText(page, s);

  // A zoom code outside the tables reads as the live plot reads it (the
  // widest range), never along the top edge from a height left over.
  const auto ch1 = page.LinesIn(kLightRed);
  ASSERT_EQ(ch1.size(), 1u);
  EXPECT_TRUE(Near(ch1[0].y2, PageY(s, 4, ResponseFactor(c.yZoom)), 1));
  EXPECT_GT(ch1[0].y2, 0.1 * kH);
  EXPECT_EQ(page.LinesIn(kGrey).size(), c.transferLines);
  EXPECT_EQ(page.FindText("Trans-") != nullptr, c.transferLines > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SineReportCurveGuards,
                         testing::Values(CurveGuardCase{"KnownCodes", 3, 1, true, 1},
                                         CurveGuardCase{"ZoomOutsideTheTable", 7, 1, true, 1},
                                         CurveGuardCase{"ZoomNoNumber", NAN, 1, true, 1},
                                         CurveGuardCase{"TransferChannelFive", 3, 5, true, 0},
                                         CurveGuardCase{"TransferChannelHalf", 3, 1.5f, true, 0},
                                         CurveGuardCase{"NoOutputChecked", 3, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SineReportCurves, FirstBreakpointWithoutALogarithmStartsAtTheFirstRow) {
  SineReportSnapshot s = DefaultSnapshot();
  s.profile[1].Frequency = 0;
  SetRow(s, 1, 50, 4, 0.01f);
  SetRow(s, 2, 60, 4, 0.01f);
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  PrintReport(printer, dialogs, s);
  EXPECT_TRUE(dialogs.shown.empty());
  const auto points = printer.page.Points();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(Near(points[0].x1, PageX(s, 50), 1));
  EXPECT_EQ(printer.page.LinesIn(kLightRed).size(), 1u);
}

// ---------------------------------------------------------------- texts

TEST(SineReportTexts, EveryTextAtItsPlaceInItsColour) {
  SineReportSnapshot s = DefaultSnapshot();
  s.editionCode = 10;
  s.accelModel = "352C";
  s.accelSerial = "A12";
  s.captions = {{names::kLblLL, " L.LIMIT = 5. Hz."},     {names::kLblUL, " U.LIMIT = 5000. Hz."},
                {names::kLblRate, " RATE = 1. OCT/M."},     {names::kLblSweepType, " LOGARITHMIC"},
                {names::kLblSweepNumber, " SWEEP# 0 OF 1"}, {names::kLblElapsedTime, " E.T. = 00:01:30"},
                {names::kLblTime, " 12:00:00"},             {names::kLblDate, " 12/14/2026"},
                {names::kLblServoRate, " RATE = MEDIUM"},   {names::kLblServoSpeed, " DIRECTION = UP"},
                {names::kLblProfileName, " DEFAULT PROFILE"},      {names::kLblTestTitle, " MY TEST"},
                {names::kYAxisNumber29, " 100."},                 {names::kYAxisNumber30, " 10.0"},
                {names::kYAxisNumber31, "  1.0"},                 {names::kYAxisNumber32, "  0.1"},
                {names::kLblAxisUnit, "G-PEAK"},                {names::kYAxisNumber34, " L34"},
                {names::kYAxisNumber35, " L35"},                  {names::kYAxisNumber36, " L36"}};
  for (const char* item : {names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3],
                           names::kViewDrive, names::kViewTransferOut[2]}) {
    s.checkedMenus.insert(item);
  }
  s.averageMask = 1;
  s.transferChannel = 3;
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);

  struct Expected {
    const char* text;
    double x;
    double y;
    int color;  // palette index in colour mode
  };
  const Expected expected[] = {
      // The parameter table, column by column.
      {" L.LIMIT = 5. Hz.", 0.075, 0.755, 0},
      {" U.LIMIT = 5000. Hz.", 0.075, 0.805, 0},
      {" RATE = 1. OCT/M.", 0.075, 0.855, 0},
      {" LOGARITHMIC", 0.075, 0.905, 0},
      {" SWEEP# 0 OF 1", 0.297, 0.755, 0},
      {" E.T. = 00:01:30", 0.297, 0.805, 0},
      {" 12:00:00", 0.2973, 0.855, 0},
      {" 12/14/2026", 0.297, 0.905, 0},
      {" RATE = MEDIUM", 0.518, 0.755, 0},
      {" DIRECTION = UP", 0.518, 0.805, 0},
      {" LIMITS =  6 DB.", 0.518, 0.855, 0},
      {" DEFAULT PROFILE", 0.518, 0.905, 0},
      {" CH#1 = 10. MV/G", 0.74, 0.755, 0},
      {" CH#2 = 10. MV/G", 0.74, 0.805, 0},
      {" ACC. MODEL# 352C", 0.74, 0.855, 0},
      {" ACC. SERIAL# A12", 0.74, 0.905, 0},
      // The level axis and its unit.
      {" 100.", 0.075, 0.144, 0},
      {" 10.0", 0.075, 0.326, 0},
      {"  1.0", 0.075, 0.508, 0},
      {"  0.1", 0.075, 0.69, 0},
      {"G-PEAK", 0.05, 0.4, 0},
      {" L34", 0.075, 0.1778, 0},
      {" L35", 0.075, 0.427, 0},
      {" L36", 0.075, 0.2324, 0},
      // The frequency axis.
      {"1 ", 0.147, 0.71, 0},
      {"10 ", 0.329, 0.71, 0},
      {"100 ", 0.512, 0.71, 0},
      {"1000", 0.691, 0.71, 0},
      {"10000 Hz.", 0.866, 0.71, 0},
      // Title and header.
      {" MY TEST", 0.2, 0.07, 0},
      {"QTX-4 DIGITAL SINE CONTROLLER DEMO   KELBROOK DYNAMICS        MAPLE RIDGE, USA", 0.12, 0.039, 0},
      // The legend in the colours of the curves.
      {"Ch#1--", 0.075, 0.538, 12},
      {"Ch#2--", 0.075, 0.568, 13},
      {"Ch#3--", 0.075, 0.598, 4},
      {"Ch#4--", 0.075, 0.628, 9},
      // Light green and yellow hardly show on the white page: their darker
      // partners, as their curves take.
      {"Ave.--", 0.075, 0.658, 2},
      {"Drive-", 0.075, 0.478, 6},
      {"Trans-", 0.075, 0.448, 8},
  };
  for (const Expected& e : expected) {
    const auto found = page.Filter([&](const DrawRecord& r) { return r.kind == Kind::Text && r.text == e.text; });
    ASSERT_EQ(found.size(), 1u) << e.text;
    EXPECT_TRUE(Near(found[0].x1, e.x * kW) && Near(found[0].y1, e.y * kH)) << e.text;
    EXPECT_EQ(found[0].color, PaletteColor(e.color)) << e.text;
  }
  EXPECT_EQ(page.Filter(Kind::Text).size(), std::size(expected));
  // The legend sets each colour, printed or not, and leaves the last.
  EXPECT_EQ(page.ForeColor(), kGrey);
}

// The texts of the parameter table that the program's state gives (the rest
// are the window's captions): each row's abort band, as the sweep used it,
// and each channel's own sensitivity.
struct StatusTextCase {
  const char* name;
  float lower, upper;
  float rowBands[4];  // rows 1 to 4 of the default profile, the segments
  float ch2Sensitivity;
  const char* expected;
};

void PrintTo(const StatusTextCase& c, std::ostream* os) { *os << c.expected; }

class SineReportStatusTexts : public testing::TestWithParam<StatusTextCase> {};

TEST_P(SineReportStatusTexts, PrintWhatTheTestUsed) {
  const StatusTextCase& c = GetParam();
  SineReportSnapshot s = DefaultSnapshot();
  ASSERT_EQ(s.abortLimitDb, 6);
  s.lowerFreqLimit = c.lower;
  s.upperFreqLimit = c.upper;
  for (int row = 1; row <= 4; ++row) s.profile[row].AbortDb = c.rowBands[row - 1];
  s.ch1Sensitivity = 10;
  s.ch2Sensitivity = c.ch2Sensitivity;
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  EXPECT_NE(page.FindText(c.expected), nullptr) << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SineReportStatusTexts,
    testing::Values(
        StatusTextCase{"UniformBand", 5, 5000, {6, 6, 6, 6}, 10, " LIMITS =  6 DB."},
        StatusTextCase{"RowsShareABandOtherThanTheSetting", 5, 5000, {3, 3, 3, 3}, 10, " LIMITS =  3 DB."},
        StatusTextCase{"RowsOfTheirOwnGiveTheRange", 5, 5000, {6, 3, 1.5f, 6}, 10, " LIMITS =  1.5-6 DB."},
        StatusTextCase{"OnlyTheRowsTheSweepMet", 50, 5000, {1.5f, 3, 6, 6}, 10, " LIMITS =  6 DB."},
        StatusTextCase{"ChannelOneSensitivity", 5, 5000, {6, 6, 6, 6}, 12.5f, " CH#1 = 10. MV/G"},
        StatusTextCase{"ChannelTwoSensitivityOfItsOwn", 5, 5000, {6, 6, 6, 6}, 12.5f, " CH#2 = 12.5 MV/G"}),
    [](const testing::TestParamInfo<StatusTextCase>& info) { return std::string(info.param.name); });

TEST(SineReportTexts, LegendsOfCurvesNotDrawnAreLeftOutAndMonochromeIsBlack) {
  SineReportSnapshot s = DefaultSnapshot();
  s.printColorMode = PrintColor::kMonochrome;
  s.transferChannel = 2;  // no Output channel checked: no ratio to print
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  ASSERT_NE(page.FindText("Ch#1--"), nullptr);
  EXPECT_EQ(page.FindText("Ch#1--")->color, kBlack);
  for (const char* absent : {"Ch#2--", "Ch#3--", "Ch#4--", "Ave.--", "Drive-", "Trans-"}) {
    EXPECT_EQ(page.FindText(absent), nullptr) << absent;
  }
}

struct AxisCase {
  float xZoom;
  int editionCode;
  std::size_t numbers;
  const char* header;  // nullptr: none
};

class SineReportAxisAndHeader : public testing::TestWithParam<AxisCase> {};

TEST_P(SineReportAxisAndHeader, FrequencyNumbersOfTheRangeAndTheEditionsHeader) {
  const AxisCase& c = GetParam();
  SineReportSnapshot s = DefaultSnapshot();
  s.xZoom = c.xZoom;
  s.editionCode = static_cast<std::int16_t>(c.editionCode);
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  const auto numbers = page.Filter([&](const DrawRecord& r) { return r.kind == Kind::Text && Near(r.y1, 0.71 * kH); });
  EXPECT_EQ(numbers.size(), c.numbers);
  const auto header = page.Filter([&](const DrawRecord& r) { return r.kind == Kind::Text && r.y1 < 0.05 * kH; });
  if (c.header) {
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].text.rfind(c.header, 0), 0u) << header[0].text;
  } else {
    EXPECT_TRUE(header.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SineReportAxisAndHeader,
    testing::Values(AxisCase{3, 10, 5, "QTX-4 DIGITAL SINE CONTROLLER DEMO   KELBROOK DYNAMICS        "},
                    AxisCase{2, 1, 4, "QTX-4 DIGITAL SINE CONTROLLER   TAMARIX LABORATORIES   "},
                    AxisCase{1, 4, 3, "QTX-4 DIGITAL SINE CONTROLLER     RUVALO INSTRUMENTS      "},
                    AxisCase{3, 12, 5, "QTX-4 DIGITAL SINE CONTROLLER  PENDRY ASSOCIATES, INC.  "},
                    AxisCase{3, 0, 5, nullptr}, AxisCase{3, 13, 5, nullptr}));

// ---------------------------------------------------------------- driver

TEST(SineReportPage, FontSizeKeptThenFrameProfileCurvesTextsAndTheEnd) {
  report::RecordingPrinter printer;
  printer.page.SetFontSize(12);
  ScriptedDialogs dialogs;
  SineReportSnapshot s = DefaultSnapshot();
  SetRow(s, 1, 50, 4, 0.01f);
  float saved = 0;
  PrintReport(printer, dialogs, s, &saved);

  EXPECT_EQ(saved, 12);
  EXPECT_EQ(printer.page.FontSize(), 10);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  const auto& records = printer.page.records;
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().color, kCyan);
  EXPECT_EQ(records.back().text, "Ch#1--");
  EXPECT_EQ(printer.page.LinesIn(kLightRed).size(), 1u);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SineReportPage, StoredReportPicturePrintsTheWindowOnly) {
  const report::RecordingPrinter printer = report::ExpectOpenedPicturePrintsTheWindowOnly(DefaultSnapshot());
  EXPECT_EQ(printer.page.FontSize(), 10);
}

TEST(SineReportPage, ServoOnAfterAStoredPictureGivesThePageBack) {
  SineProgram p;
  SetDefaultSetup(p);
  p.run.ReportShown = true;
  StartServo(p);
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  PrintReport(printer, dialogs, TakeReportSnapshot(p));
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  EXPECT_FALSE(printer.page.records.empty());
}

TEST(SineReportPage, CancelInTheGridLeavesTheFrameOnlyAndTheDottedPen) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  const SineReportSnapshot s = DefaultSnapshot();
  bool failed = false;
  printer.drawFault = [&]() -> std::optional<FileError> {
    if (failed || printer.page.Style() != DrawStyle::Dotted) return std::nullopt;
    failed = true;
    return FileError{482, "Printer error"};
  };
  PrintReport(printer, dialogs, s);
  EXPECT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_EQ(printer.page.CountLines(kGreen), 0u);             // the grid was left
  EXPECT_NE(printer.page.FindText(" LIMITS =  6 DB."), nullptr);  // texts printed
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
}

TEST(SineReportPage, CancelOnTheEndOfTheDocumentDiscardsIt) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  printer.endDocFault = [] { return std::optional<FileError>(FileError{482, "Printer error"}); };
  PrintReport(printer, dialogs, DefaultSnapshot());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc", "kill doc"}));
}

// An opened report picture stays what Print Report prints until the plot is
// drawn again over it (Refresh, key J, a zoom); from then on the page is
// printed, as before the servo next starts.
TEST(SineReportProgram, PrintReportPrintsThePageOnceTheOpenedPictureIsErased) {
  report::ExpectPrintReportPrintsThePageOnceErased(&CoreProgram::Start, {{"D", false}, {names::kViewRefresh, true}, {"J", true}, {"X", true}, {"y", true}});
}

// ---------------------------------------------------------------- snapshot

TEST(SineReportSnapshot, TakesStateLabelsMarksAndTheHistoryOfTheProgram) {
  SineProgram p;
  SetDefaultSetup(p);
  p.run.PrintColorMode = PrintColor::kColors;
  p.run.AccelSerial = "A12";
  p.signals.XAxisScale = 0.145f;
  p.signals.ResponseHistory[7][2] = 3.5f;
  p.window.SetCaption(names::kLblUL, " U.LIMIT = 5000. Hz.");
  // A label the report does not read.
  const char* const kUnreadLabel = "lblFilter";
  p.window.SetCaption(kUnreadLabel, "not read");
  p.window.Check(names::kViewDrive, true);
  p.window.Check(names::kViewAbort, true);

  const SineReportSnapshot s = TakeReportSnapshot(p);
  EXPECT_EQ(s.printColorMode, PrintColor::kColors);
  EXPECT_EQ(s.accelSerial, "A12");
  EXPECT_EQ(s.upperFreqLimit, 5000);
  EXPECT_EQ(s.profile[2].Level, 10);
  EXPECT_EQ(s.xAxisScale, 0.145f);
  EXPECT_EQ(s.history[7][2], 3.5f);
  EXPECT_EQ(s.Caption(names::kLblUL), " U.LIMIT = 5000. Hz.");
  EXPECT_EQ(s.Caption(kUnreadLabel), "");
  EXPECT_TRUE(s.Checked(names::kViewDrive));
  EXPECT_FALSE(s.Checked(names::kViewAbort));
}

}  // namespace
}  // namespace qtx::sine
