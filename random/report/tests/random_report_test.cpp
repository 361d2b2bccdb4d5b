#include "random/core/window_names.h"
#include "random/report/random_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "random/core/plot_geometry.h"
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "random/core/tests/random_core_fixture.h"
#include "shared/report/testing/opened_report_picture.h"
#include "shared/report/testing/recording_printer.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {
namespace {

using Kind = DrawRecord::Kind;

constexpr double kW = 16000;
constexpr double kH = 11000;

const Rgb kBlack = PaletteColor(0);
const Rgb kCyan = PaletteColor(3);
const Rgb kGreen = PaletteColor(2);
const Rgb kYellow = PaletteColor(14);

// The live plot's scales for the zoom codes, as its grid leaves them.
void SetZoom(RandomReportSnapshot& s, float xZoom, float yZoom) {
  s.xZoom = xZoom;
  s.yZoom = yZoom;
  s.xAxisScale = XAxisScaleFor(xZoom);
  if (const auto axis = LevelAxisFor(yZoom)) {
    s.yAxisScale = axis->yAxisScale;
    s.yDecades = axis->yDecades;
  }
}

// The power-on state after a demo test: default profile, English units,
// 10-2000 Hz, all four responses shown as demo mode leaves them.
RandomReportSnapshot DemoSnapshot() {
  RandomReportSnapshot s;
  s.printColorMode = PrintColor::kColors;
  s.editionCode = 10;
  s.demoMode = true;
  s.loopCount = {0, 20, 20, 20, 20};
  s.freqScale = 4;
  SetZoom(s, 3, 3);
  const float freq[] = {10, 100, 500, 2000};
  const float level[] = {0.001f, 0.1f, 0.1f, 0.001f};
  for (int i = 0; i < 4; ++i) s.profile[static_cast<std::size_t>(i + 1)] = {freq[i], level[i], 6};
  for (const char* menu : {names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3], names::kViewAbort}) {
    s.checkedMenus.insert(menu);
  }
  return s;
}

bool Near(double a, double b, double tol = 1e-6) { return std::fabs(a - b) <= tol; }

// ---------------------------------------------------------------- frame

struct FrameCase {
  float xZoom;
  float yZoom;
  PrintColor colorMode;
  int levelLines;      // 10 per decade
  int extraFrequency;  // the 2000 and 3000 Hz lines of the 4000 Hz range
};

class ReportFrameGrid : public testing::TestWithParam<FrameCase> {};

TEST_P(ReportFrameGrid, BorderGridAndBoxesPerZoomAndColourMode) {
  const FrameCase& c = GetParam();
  RandomReportSnapshot s = DemoSnapshot();
  SetZoom(s, c.xZoom, c.yZoom);
  s.printColorMode = c.colorMode;
  RecordingSurface page(kW, kH);
  PrintReportFrame(page, s);

  const bool colour = c.colorMode == PrintColor::kColors;
  const Rgb frame = colour ? kCyan : kBlack;
  const Rgb grid = colour ? kGreen : kBlack;
  const auto lines = page.Lines();
  const std::size_t gridLines = static_cast<std::size_t>(c.levelLines + 30 + c.extraFrequency);
  ASSERT_EQ(lines.size(), 16 + gridLines + 64);
  EXPECT_EQ(page.Count(Kind::Text), 0u);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool isGrid = i >= 16 && i < 16 + gridLines;
    EXPECT_EQ(lines[i].color, isGrid ? grid : frame) << i;
    EXPECT_EQ(lines[i].width, isGrid ? 1 : 3) << i;
    EXPECT_EQ(lines[i].style, isGrid ? DrawStyle::Dotted : DrawStyle::Solid) << i;
  }
  // Level lines run across the plot; the first is its bottom edge.
  const double plotLeft = 2400, plotTop = 1100, right = 0.9 * kW, bottom = 0.7 * kH;
  EXPECT_EQ(lines[16].x1, plotLeft);
  EXPECT_DOUBLE_EQ(lines[16].x2, right);
  EXPECT_DOUBLE_EQ(lines[16].y1, bottom);
  // Frequency lines run down the plot; those beyond the range lie on its
  // right-hand end (0.75 W from the rounded left edge).
  int onRightEnd = 0;
  for (std::size_t i = 16 + static_cast<std::size_t>(c.levelLines); i < 16 + gridLines; ++i) {
    EXPECT_EQ(lines[i].y1, plotTop);
    EXPECT_DOUBLE_EQ(lines[i].y2, bottom);
    EXPECT_DOUBLE_EQ(lines[i].x1, lines[i].x2);
    if (Near(lines[i].x1, plotLeft + 0.75 * kW)) ++onRightEnd;
  }
  // Beyond the 500 Hz range lie 500 to 1000 Hz; beyond the 1000 Hz range
  // (989 Hz in truth) 1000 Hz.
  EXPECT_EQ(onRightEnd, c.xZoom == 1 ? 6 : c.xZoom == 2 ? 1 : 0);
  if (c.extraFrequency) {
    EXPECT_NEAR(lines[16 + gridLines - 2].x1, plotLeft + 0.684 * kW, 1e-6);
    EXPECT_NEAR(lines[16 + gridLines - 1].x1, plotLeft + 0.72 * kW, 1e-6);
  }
  EXPECT_EQ(page.DrawWidth(), 1);
  EXPECT_EQ(page.Style(), DrawStyle::Solid);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ReportFrameGrid,
                         testing::Values(FrameCase{3, 3, PrintColor::kColors, 50, 0}, FrameCase{3, 3, PrintColor::kMonochrome, 50, 0},
                                         FrameCase{3, 3, PrintColor::kNotChosen, 50, 0}, FrameCase{4, 1, PrintColor::kColors, 30, 2},
                                         FrameCase{4, 2, PrintColor::kMonochrome, 40, 2}, FrameCase{1, 4, PrintColor::kColors, 50, 0},
                                         FrameCase{2, 0, PrintColor::kColors, 50, 0}, FrameCase{1, -1, PrintColor::kMonochrome, 50, 0}));

TEST(ReportFrameGrid, UnknownYZoomKeepsThePreviousDecades) {
  RandomReportSnapshot s = DemoSnapshot();
  SetZoom(s, 3, 2);
  SetZoom(s, 3, 9);  // no scale of its own
  RecordingSurface page(kW, kH);
  PrintReportFrame(page, s);
  EXPECT_EQ(page.Lines().size(), 16u + 40 + 30 + 64);
}

// ---------------------------------------------------------------- profile

std::vector<DrawRecord> ProfileLines(const RandomReportSnapshot& s) {
  RecordingSurface page(kW, kH);
  PrintProfile(page, s);
  return page.Lines();
}

TEST(ReportProfile, DefaultProfileLiesWhereThePageScaleSays) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus.erase(names::kViewAbort);
  const auto lines = ProfileLines(s);
  ASSERT_EQ(lines.size(), 3u);
  for (const DrawRecord& r : lines) EXPECT_EQ(r.color, kBlack);
  EXPECT_NEAR(lines[0].x1 / kW, 0.377, 0.001);   // 10 Hz
  EXPECT_NEAR(lines[2].x2 / kW, 0.8997, 0.0001);  // 2000 Hz, just inside
  EXPECT_NEAR(lines[0].y1 / kH, 0.580, 0.001);   // 0.001 g^2/Hz
  EXPECT_NEAR(lines[0].y2 / kH, 0.340, 0.001);   // 0.1 g^2/Hz
  EXPECT_DOUBLE_EQ(lines[1].y1, lines[1].y2);
  // Heavier than the grid's 1, so a plateau on a decade line shows over it;
  // the bands between.
  for (const DrawRecord& r : lines) EXPECT_EQ(r.width, 4);
  s.checkedMenus.insert(names::kViewAbort);
  const auto withBands = ProfileLines(s);
  ASSERT_EQ(withBands.size(), 9u);
  EXPECT_EQ(withBands[1].width, 2);
  EXPECT_EQ(withBands[2].width, 2);
}

TEST(ReportProfile, AbortBandsSixDecibelsEitherSideInYellowOrBlack) {
  RandomReportSnapshot s = DemoSnapshot();
  auto lines = ProfileLines(s);
  ASSERT_EQ(lines.size(), 9u);  // per segment: profile, lower band, upper band
  const double band = 6 * 0.6 * kH / 50;
  for (std::size_t seg = 0; seg < 3; ++seg) {
    const DrawRecord& profile = lines[3 * seg];
    EXPECT_EQ(profile.color, kBlack);
    EXPECT_EQ(lines[3 * seg + 1].color, kYellow);
    EXPECT_NEAR(lines[3 * seg + 1].y1, profile.y1 + band, 1e-6);
    EXPECT_NEAR(lines[3 * seg + 2].y2, profile.y2 - band, 1e-6);
  }
  s.printColorMode = PrintColor::kMonochrome;
  lines = ProfileLines(s);
  for (const DrawRecord& r : lines) EXPECT_EQ(r.color, kBlack);

  // The 3-decade scale spans 30 dB instead of 50: the bands widen.
  s = DemoSnapshot();
  SetZoom(s, 3, 1);
  lines = ProfileLines(s);
  EXPECT_NEAR(lines[1].y1 - lines[0].y1, 6 * 0.6 * kH / 30, 1e-6);
}

TEST(ReportProfile, ClipsEachEndOntoTheEdgeItCrosses) {
  // 500 Hz range: 500 and 2000 Hz both lie beyond the right edge, so the
  // last segment is drawn down the edge.
  RandomReportSnapshot s = DemoSnapshot();
  SetZoom(s, 1, 3);
  auto lines = ProfileLines(s);
  const DrawRecord& last = lines[6];
  EXPECT_DOUBLE_EQ(last.x1, 0.9 * kW);
  EXPECT_DOUBLE_EQ(last.x2, 0.9 * kW);
  EXPECT_NEAR(last.y1 / kH, 0.340, 0.001);
  EXPECT_NEAR(last.y2 / kH, 0.580, 0.001);

  // A level above the scale lies on the top edge, and its upper band on the
  // segment itself.
  s = DemoSnapshot();
  s.profile[2].level = 1000;
  lines = ProfileLines(s);
  EXPECT_DOUBLE_EQ(lines[0].y2, 0.1 * kH);
  EXPECT_DOUBLE_EQ(lines[2].y1, lines[0].y1);
  EXPECT_DOUBLE_EQ(lines[2].y2, lines[0].y2);
}

struct StopCase {
  const char* name;
  int rows;
  std::size_t segments;
};

class ReportProfileRows : public testing::TestWithParam<StopCase> {};

TEST_P(ReportProfileRows, ZeroFrequencyEndsTheProfile) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus.erase(names::kViewAbort);
  s.profile = {};
  for (int i = 1; i <= GetParam().rows; ++i) {
    s.profile[static_cast<std::size_t>(i)] = {10.0f * i, 0.01f, 3};
  }
  EXPECT_EQ(ProfileLines(s).size(), GetParam().segments);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReportProfileRows,
                         testing::Values(StopCase{"one", 1, 0}, StopCase{"four", 4, 3},
                                         StopCase{"full", 32, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportProfile, RowsWithoutALogarithmAreLeftOutWithoutABox) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus.erase(names::kViewAbort);
  s.profile[1].frequency = 0;  // row 1 is not tested by the stop rule
  EXPECT_EQ(ProfileLines(s).size(), 2u);
  s.profile[1].frequency = 10;
  s.profile[3].level = -0.1f;  // segments 2-3 and 3-4
  EXPECT_EQ(ProfileLines(s).size(), 1u);

  // Codes outside the scale tables have no scale to draw on.
  s = DemoSnapshot();
  s.yZoom = 7;
  EXPECT_TRUE(ProfileLines(s).empty());
  s = DemoSnapshot();
  s.units = 2;
  EXPECT_TRUE(ProfileLines(s).empty());
}

// ---------------------------------------------------------------- texts

TEST(ReportTexts, StatusCellsAxesTitleAndHeaderAtTheirPlaces) {
  RandomReportSnapshot s = DemoSnapshot();
  s.accelModel = "353B";
  s.captions = {{names::kLblFilter, " FILTER = NONE   "}, {names::kLblTime, " 10:00:00"}, {names::kLblComp, " RmsCur = 1.00 Grms"},
                {names::kYAxisNumbers[0], "  10. "},             {names::kYAxisUnit, " G^2/Hz"},    {names::kLblTestTitle, " MY TEST"},
                {names::kLblElapsedTime, "  E.T.=OO:OO:OO"}};
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);

  struct Expected {
    const char* text;
    double x, y;
  };
  const Expected expected[] = {
      {" ACC.MODEL# 353B", 0.075, 0.755},
      {" ACC.SERIAL# ", 0.075, 0.805},
      {" FILTER = NONE   ", 0.075, 0.855},
      {"  E.T.=OO:OO:OO", 0.297, 0.805},
      {" 10:00:00", 0.2973, 0.855},
      {" RmsCur = 1.00 Grms", 0.74, 0.905},
      {"  10. ", 0.09, 0.09},
      {" G^2/Hz", 0.05, 0.38},
      {"1 ", 0.147, 0.71},
      {"2KHZ.", 0.88, 0.71},
      {" MY TEST", 0.2, 0.07},
      {"QTX-4 DIGITAL RANDOM CONTROLLER DEMO    KELBROOK DYNAMICS         MAPLE RIDGE, USA", 0.12, 0.039},
  };
  for (const Expected& e : expected) {
    const DrawRecord* t = page.FindText(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->text, e.text);
    EXPECT_NEAR(t->x1, e.x * kW, 1e-6) << e.text;
    EXPECT_NEAR(t->y1, e.y * kH, 1e-6) << e.text;
    EXPECT_EQ(t->fontSize, 10);
  }
  // 16 status cells, 12 axis labels, 4 frequency numbers after "1 ", title,
  // header and 4 legends.
  EXPECT_EQ(page.Count(Kind::Text), 16u + 12 + 5 + 1 + 1 + 4);
}

struct AxisCase {
  float xZoom;
  std::vector<std::pair<std::string, double>> numbers;  // text, x in W
};

class ReportFrequencyAxis : public testing::TestWithParam<AxisCase> {};

// Each number stands a little left of its decade line, on one line under
// the plot.
TEST_P(ReportFrequencyAxis, NumbersOfTheRangeAtTheirPlaces) {
  RandomReportSnapshot s = DemoSnapshot();
  s.xZoom = GetParam().xZoom;
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  std::vector<std::pair<std::string, double>> numbers;
  for (const DrawRecord& t : page.Filter(Kind::Text)) {
    if (Near(t.y1, 0.71 * kH)) numbers.emplace_back(t.text, t.x1 / kW);
  }
  ASSERT_EQ(numbers.size(), GetParam().numbers.size());
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    EXPECT_EQ(numbers[k].first, GetParam().numbers[k].first);
    EXPECT_NEAR(numbers[k].second, GetParam().numbers[k].second, 1e-9) << numbers[k].first;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ReportFrequencyAxis,
    testing::Values(
        AxisCase{4, {{"1 ", 0.147}, {"10", 0.343}, {"100", 0.551}, {"1000", 0.735}, {"4KHZ.", 0.88}}},
        AxisCase{3, {{"1 ", 0.147}, {"10", 0.367}, {"100", 0.589}, {"1000", 0.816}, {"2KHZ.", 0.88}}},
        AxisCase{2, {{"1 ", 0.147}, {"10", 0.385}, {"100", 0.635}, {"1000", 0.88}}},
        AxisCase{1, {{"1 ", 0.147}, {"10", 0.413}, {"100", 0.691}, {" 500", 0.88}}}, AxisCase{0, {{"1 ", 0.147}}}));

TEST(ReportTexts, LegendsInChannelColoursAndTheLastColourStays) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewResponse[0], names::kViewResponse[2]};
  s.editionCode = 13;  // no header line
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);

  const DrawRecord* ch1 = page.FindText("Ch#1--");
  const DrawRecord* ch3 = page.FindText("Ch#3--");
  ASSERT_NE(ch1, nullptr);
  ASSERT_NE(ch3, nullptr);
  EXPECT_EQ(page.FindText("Ch#2--"), nullptr);
  EXPECT_EQ(page.FindText("QTX-4"), nullptr);
  EXPECT_EQ(ch1->color, PaletteColor(12));
  EXPECT_EQ(ch3->color, PaletteColor(4));
  EXPECT_NEAR(ch1->x1, 0.08 * kW, 1e-6);
  EXPECT_NEAR(ch3->y1, 0.606 * kH, 1e-6);
  // Channel 4's colour is set although its legend is not printed.
  EXPECT_EQ(page.ForeColor(), PaletteColor(9));

  s.printColorMode = PrintColor::kMonochrome;
  page.ClearRecords();
  PrintReportText(page, s);
  for (const DrawRecord& t : page.Filter(Kind::Text)) EXPECT_EQ(t.color, kBlack) << t.text;
  EXPECT_EQ(page.ForeColor(), kBlack);
}

// Every channel's legend, each where its curve's colour is explained.
TEST(ReportTexts, EachShownResponseHasItsLegend) {
  struct Legend {
    const char* text;
    double x, y;
    int color;
  };
  const Legend legends[] = {{"Ch#1--", 0.08, 0.127, 12},
                            {"Ch#2--", 0.08, 0.163, 13},
                            {"Ch#3--", 0.08, 0.606, 4},
                            {"Ch#4--", 0.08, 0.642, 9}};
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2],
                    names::kViewResponse[3]};
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  for (const Legend& l : legends) {
    SCOPED_TRACE(l.text);
    const DrawRecord* printed = page.FindText(l.text);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->text, l.text);
    EXPECT_NEAR(printed->x1, l.x * kW, 1e-6);
    EXPECT_NEAR(printed->y1, l.y * kH, 1e-6);
    EXPECT_EQ(printed->color, PaletteColor(l.color));
  }
}

// ---------------------------------------------------------------- curves

TEST(ReportCurves, NothingSummedLiesOnTheBottomEdgeFromTheFirstBreakpoint) {
  RandomReportSnapshot s = DemoSnapshot();
  s.loopCount = {};
  s.demoMode = false;
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);

  const auto ch1 = page.LinesIn(PaletteColor(12));
  // 10 Hz is display line 2 at 5 Hz a line: the curve starts there, with
  // nothing measured on the bottom edge all the way to line 397, the last
  // whose three-line mean lies inside the controlled band.
  ASSERT_EQ(ch1.size(), 395u);
  for (const DrawRecord& r : ch1) EXPECT_DOUBLE_EQ(r.y2, 0.7 * kH);
  EXPECT_NEAR(ch1.front().x1 / kW, 0.377, 0.001);
  EXPECT_NEAR(ch1.back().x2, (0.15 + 0.75 * s.xAxisScale * std::log(1985.0)) * kW, 1e-6);  // line 397
  for (const DrawRecord& r : ch1) EXPECT_EQ(r.width, 3);
  EXPECT_EQ(page.DrawWidth(), 1);
  EXPECT_EQ(page.Count(Kind::Text), 0u);  // no demo mark outside demo mode
  EXPECT_EQ(page.Points().front().x1, 0.6 * kW);
}

// A curve's drawn stretches and the gaps between them, as fractions of W,
// along the polyline: (run, gap, run, gap, ...), the first `n` of them.
std::vector<double> DashSignature(const std::vector<DrawRecord>& lines, std::size_t n) {
  std::vector<double> lengths;
  double run = 0;
  for (std::size_t i = 0; i < lines.size() && lengths.size() < n; ++i) {
    const DrawRecord& r = lines[i];
    run += std::hypot(r.x2 - r.x1, r.y2 - r.y1);
    const bool joined = i + 1 < lines.size() && Near(lines[i + 1].x1, r.x2) && Near(lines[i + 1].y1, r.y2);
    if (joined) continue;
    lengths.push_back(run / kW);
    run = 0;
    if (i + 1 < lines.size()) lengths.push_back(std::hypot(lines[i + 1].x1 - r.x2, lines[i + 1].y1 - r.y2) / kW);
  }
  lengths.resize(std::min(lengths.size(), n));
  for (double& l : lengths) l = std::round(l * 1e4) / 1e4;
  return lengths;
}

// On a monochrome page every curve is black: the four channel responses
// each run in a dash of their own, the one their legend shows under its
// words, dashes running on across the curve's short segments. In colour
// they are solid.
TEST(ReportCurves, MonochromeChannelsEachInTheDashTheirLegendShows) {
  std::vector<std::vector<double>> curves;
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    RandomReportSnapshot s = DemoSnapshot();
    s.printColorMode = PrintColor::kMonochrome;
    s.demoMode = false;
    s.checkedMenus = {names::kViewResponse[static_cast<std::size_t>(c - 1)]};
    // A flat 1 g^2/Hz: a straight curve of 397 short segments.
    s.responseSum[static_cast<std::size_t>(c)].fill(2000);
    RecordingSurface page(kW, kH);
    PrintSelectedViews(page, s);
    const std::vector<double> curve = DashSignature(page.LinesIn(kBlack), 8);
    ASSERT_EQ(curve.size(), 8u);
    for (double l : curve) EXPECT_GT(l, 0);
    for (const DrawRecord& r : page.LinesIn(kBlack)) EXPECT_EQ(r.width, 3);

    RecordingSurface text(kW, kH);
    PrintReportText(text, s);
    const std::vector<double> legend = DashSignature(text.LinesIn(kBlack), 8);
    EXPECT_EQ(std::vector<double>(legend.begin(), legend.begin() + 4),
              std::vector<double>(curve.begin(), curve.begin() + 4));
    curves.push_back(curve);

    s.printColorMode = PrintColor::kColors;
    page.ClearRecords();
    PrintSelectedViews(page, s);
    EXPECT_EQ(page.Lines().size(), 395u);
    text.ClearRecords();
    PrintReportText(text, s);
    EXPECT_TRUE(text.Lines().empty());
  }
  for (std::size_t a = 0; a < curves.size(); ++a) {
    for (std::size_t b = a + 1; b < curves.size(); ++b) EXPECT_NE(curves[a], curves[b]) << a + 1 << " " << b + 1;
  }
}

// A curve ends where its data ends: no stroke down to the bottom edge before
// its first measured line or after its last, and none along the right edge
// past it.
TEST(ReportCurves, EndWhereTheirDataEnds) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewResponse[1]};
  for (int n = 20; n <= 390; ++n) s.responseSum[2][static_cast<std::size_t>(n)] = 2000;
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto lines = page.LinesIn(PaletteColor(13));
  ASSERT_FALSE(lines.empty());
  for (const DrawRecord& r : lines) {
    EXPECT_LT(r.y1, 0.7 * kH);
    EXPECT_LT(r.y2, 0.7 * kH);
  }
  const auto x = [&](double n) { return (0.15 + 0.75 * s.xAxisScale * std::log(n * 5)) * kW; };
  EXPECT_NEAR(lines.front().x1, x(19), 1e-6);  // the three-line mean reaches line 20 from 19
  EXPECT_NEAR(lines.back().x2, x(391), 1e-6);

  // In the 500 Hz range the plot ends at 500 Hz: the curve stops on its edge.
  SetZoom(s, 1, 3);
  page.ClearRecords();
  PrintSelectedViews(page, s);
  const auto zoomed = page.LinesIn(PaletteColor(13));
  ASSERT_FALSE(zoomed.empty());
  EXPECT_DOUBLE_EQ(zoomed.back().x2, 0.9 * kW);
  for (std::size_t i = 0; i + 1 < zoomed.size(); ++i) EXPECT_LT(zoomed[i].x2, 0.9 * kW);
}

TEST(ReportCurves, ResponseLevelsFollowTheTraceScale) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewResponse[1]};
  // v = 0.5 x scale 1 x 3 lines x S / 3 blocks = 0.5 S: S = 200 gives v = 100.
  s.spectrumDisplayScale = 1;
  s.loopCount[2] = 3;
  s.responseSum[2].fill(200);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto ch2 = page.LinesIn(PaletteColor(13));
  ASSERT_EQ(ch2.size(), 395u);
  // ASD (100/100)^2 = 1 g^2/Hz on the 0.0001 bottom: 4 decades up.
  const double expected = (0.7 - 1.2 * s.yAxisScale * std::log(100.0)) * kH;
  EXPECT_NEAR(ch2[100].y2, expected, 1e-6);
  // A level below the threshold lies on the bottom edge.
  s.responseSum[2].fill(1.9f);  // v = 0.95
  page.ClearRecords();
  PrintSelectedViews(page, s);
  EXPECT_DOUBLE_EQ(page.LinesIn(PaletteColor(13))[100].y2, 0.7 * kH);
}

struct ColourCase {
  const char* name;
  std::vector<std::string> menus;
  float averageMask;
  float transferChannel;
  int colour;  // palette in colour mode
  int mono;    // palette in monochrome
};

class ReportCurveColours : public testing::TestWithParam<ColourCase> {};

TEST_P(ReportCurveColours, EachCurveInItsColour) {
  const ColourCase& c = GetParam();
  for (PrintColor mode : {PrintColor::kColors, PrintColor::kMonochrome, PrintColor::kNotChosen}) {
    RandomReportSnapshot s = DemoSnapshot();
    s.printColorMode = mode;
    s.checkedMenus = {c.menus.begin(), c.menus.end()};
    s.averageMask = c.averageMask;
    s.transferChannel = c.transferChannel;
    s.waveform[1].fill(2048);
    RecordingSurface page(kW, kH);
    PrintSelectedViews(page, s);
    const Rgb expected = PaletteColor(mode == PrintColor::kColors ? c.colour : c.mono);
    // A waveform has 398 segments, a spectral curve 395; a response on a
    // monochrome page is dashed, in more pieces.
    const bool wave = c.name[0] == 'w';
    const bool dashed = c.name[0] == 'c' && mode != PrintColor::kColors;
    if (!dashed) EXPECT_EQ(page.Lines().size(), wave ? 398u : 395u) << "mode " << static_cast<int>(mode);
    EXPECT_GT(page.Lines().size(), 0u);
    EXPECT_EQ(page.CountLines(expected), page.Lines().size()) << "mode " << static_cast<int>(mode);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ReportCurveColours,
    testing::Values(ColourCase{"ch1", {names::kViewResponse[0]}, 0, 0, 12, 0}, ColourCase{"ch2", {names::kViewResponse[1]}, 0, 0, 13, 0},
                    ColourCase{"ch3", {names::kViewResponse[2]}, 0, 0, 4, 0}, ColourCase{"ch4", {names::kViewResponse[3]}, 0, 0, 9, 0},
                    ColourCase{"drive", {names::kViewDrive}, 0, 0, 3, 0},
                    ColourCase{"wave1", {names::kViewWaveform[0]}, 0, 0, 2, 12},
                    ColourCase{"wave4", {names::kViewWaveform[3]}, 0, 0, 2, 9},
                    ColourCase{"average", {names::kViewAverage[0]}, 1, 0, 10, 0},
                    // On paper the transfer function is olive, not the live plot's white.
                    ColourCase{"transfer", {}, 0, 2, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a curve's level lands, at display line 102: mapped by the trace scale of
// its YZoom, or on the bottom edge when the level is not above the curve's
// threshold. Only Ch#1 is held inside the bottom edge; the others map below
// it where their level lies between the threshold and the edge's level 1/k.
enum class Lands { Mapped, OnBottomEdge };

struct LevelCase {
  const char* name;
  std::set<std::string, std::less<>> menus;
  float averageMask;
  float transferChannel;
  int colour;
  float yZoom;
  float sum;    // every line of the summed spectra of channels 1 to 4
  float drive;  // every line of the drive spectrum
  double level;  // the curve's level at line 102
  Lands lands;
};

// Three blocks summed per channel, display scale 1: a response level is
// 0.5 x 3 lines x sum / 3 = sum / 2.
constexpr double ResponseLevel(double sum) { return sum / 2; }
// 10 x 3 lines x sum / (20 blocks of channel 1 x the drive estimate of an
// even line, 0.33 x 3 lines x drive / (1 + 0.007 n)).
constexpr double TransferLevel(double sum, double drive) {
  return 10 * 3 * sum / (20 * (0.33 * 3 * drive / (1 + 0.007 * 102)));
}

class ReportCurveLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(ReportCurveLevels, LandWhereTheirScaleThresholdAndClampPutThem) {
  const LevelCase& c = GetParam();
  RandomReportSnapshot s = DemoSnapshot();
  SetZoom(s, 3, c.yZoom);
  s.checkedMenus = c.menus;
  s.averageMask = c.averageMask;
  s.transferChannel = c.transferChannel;
  s.spectrumDisplayScale = 1;
  s.loopCount = {0, 20, 3, 3, 3};
  if (c.transferChannel == 0) s.loopCount[1] = 3;
  for (int ch = 1; ch <= 4; ++ch) s.responseSum[static_cast<std::size_t>(ch)].fill(c.sum);
  s.driveSpectrum.fill(c.drive);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);

  const auto lines = page.LinesIn(PaletteColor(c.colour));
  ASSERT_GT(lines.size(), 100u);
  const double k = *TraceFactor(c.yZoom);
  const double expected =
      c.lands == Lands::Mapped ? (0.7 - 1.2 * s.yAxisScale * std::log(k * c.level)) * kH : 0.7 * kH;
  const double x = (0.15 + 0.75 * s.xAxisScale * std::log(102 * 5.0)) * kW;
  const auto at = std::find_if(lines.begin(), lines.end(), [x](const DrawRecord& r) { return std::fabs(r.x2 - x) < 1e-6; });
  ASSERT_NE(at, lines.end());
  EXPECT_NEAR(at->y2, expected, 0.01);  // float sums against double levels
}

INSTANTIATE_TEST_SUITE_P(
    Curves, ReportCurveLevels,
    testing::Values(
        // YZoom 0 maps responses above 0.1; 0.2 lies under the 0.316 edge.
        LevelCase{"ch1_held_on_the_edge", {names::kViewResponse[0]}, 0, 0, 12, 0, 0.4f, 0, ResponseLevel(0.4), Lands::OnBottomEdge},
        LevelCase{"ch2_below_the_edge", {names::kViewResponse[1]}, 0, 0, 13, 0, 0.4f, 0, ResponseLevel(0.4), Lands::Mapped},
        LevelCase{"ch3_below_the_edge", {names::kViewResponse[2]}, 0, 0, 4, 0, 0.4f, 0, ResponseLevel(0.4), Lands::Mapped},
        LevelCase{"ch4_below_the_edge", {names::kViewResponse[3]}, 0, 0, 9, 0, 0.4f, 0, ResponseLevel(0.4), Lands::Mapped},
        // YZoom 4: the edge is 1/0.316, the threshold 1.
        LevelCase{"ch1_held_zoom4", {names::kViewResponse[0]}, 0, 0, 12, 4, 4, 0, ResponseLevel(4), Lands::OnBottomEdge},
        LevelCase{"ch4_below_zoom4", {names::kViewResponse[3]}, 0, 0, 9, 4, 4, 0, ResponseLevel(4), Lands::Mapped},
        // The average's threshold is 1 at YZoom 0 where the responses' is 0.1,
        // and 0.1 at YZoom -1.
        LevelCase{"average_zoom0_under_its_threshold", {names::kViewAverage[1]}, 2, 0, 10, 0, 1.6f, 0, ResponseLevel(1.6),
                  Lands::OnBottomEdge},
        LevelCase{"average_zoom0_over_its_threshold", {names::kViewAverage[1]}, 2, 0, 10, 0, 2.4f, 0, ResponseLevel(2.4),
                  Lands::Mapped},
        LevelCase{"response_zoom0_same_level", {names::kViewResponse[1]}, 0, 0, 13, 0, 1.6f, 0, ResponseLevel(1.6),
                  Lands::Mapped},
        LevelCase{"average_zoom_minus1", {names::kViewAverage[1]}, 2, 0, 10, -1, 0.4f, 0, ResponseLevel(0.4), Lands::Mapped},
        // Channel 2 over the drive, divided by channel 1's block count.
        LevelCase{"transfer", {}, 0, 2, 6, 3, 50, 10, TransferLevel(50, 10), Lands::Mapped},
        LevelCase{"transfer_zoom0", {}, 0, 2, 6, 0, 2, 10, TransferLevel(2, 10), Lands::Mapped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCurves, DemoMarkOnlyWithTheChannelOneCurve) {
  RandomReportSnapshot s = DemoSnapshot();
  RecordingSurface page(kW, kH);
  page.SetForeColor(PaletteColor(9));  // what the previous page's legends left
  PrintSelectedViews(page, s);
  const DrawRecord* mark = page.FindText("DEMO MODE PRINTOUT");
  ASSERT_NE(mark, nullptr);
  EXPECT_DOUBLE_EQ(mark->x1, 0.6 * kW);
  EXPECT_DOUBLE_EQ(mark->y1, 0.5 * kH);
  EXPECT_EQ(mark->color, PaletteColor(9));
  EXPECT_EQ(page.Points().front().color, PaletteColor(9));

  s.checkedMenus.erase(names::kViewResponse[0]);
  page.ClearRecords();
  PrintSelectedViews(page, s);
  EXPECT_EQ(page.Count(Kind::Text), 0u);
}

TEST(ReportCurves, WaveformAcrossThePlotAndHeldInsideIt) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewWaveform[2]};
  s.waveform[3].fill(2048);
  s.waveform[3][100] = 4000;  // below the plot: held on its bottom edge
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto lines = page.Lines();
  ASSERT_EQ(lines.size(), 398u);
  EXPECT_DOUBLE_EQ(page.Points().front().x1, 0.15 * kW);
  EXPECT_DOUBLE_EQ(lines[0].x2, 0.15 * kW);          // sample 2 on the left edge
  EXPECT_NEAR(lines[0].y2, 0.512 * kH, 1e-6);          // mid-scale
  EXPECT_NEAR(lines[48].x2, 0.005 * 50 * kW, 1e-6);    // sample 50
  EXPECT_DOUBLE_EQ(lines[98].y2, 0.7 * kH);            // sample 100
  EXPECT_DOUBLE_EQ(lines[397].x2, 0.9 * kW);           // sample 399 on the right edge
}

TEST(ReportCurves, DriveIsFlooredAndLiftedAtTheFirstLine) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewDrive};
  s.profile[1].frequency = 5;  // display line 1: the curve starts at line 2
  s.profile[1].level = 0.1f;   // at least 0.7 x row 2's level: lifted
  s.driveSpectrum.fill(10);
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto lines = page.Lines();
  ASSERT_EQ(lines.size(), 395u);
  const auto y = [&](double v) { return (0.7 - 1.2 * s.yAxisScale * std::log(v)) * kH; };
  EXPECT_NEAR(lines[0].y1, y(1.4 * 0.67 * 30 / 1.02), 1e-6);  // line 2, even
  EXPECT_NEAR(lines[0].y2, y(20 / 1.03), 1e-6);              // line 3, odd

  s.driveSpectrum.fill(0);
  page.ClearRecords();
  PrintSelectedViews(page, s);
  // The floor 0.1 maps below 0.9 H, where the drive curve is held.
  EXPECT_GT(y(0.1), 0.9 * kH);
  EXPECT_DOUBLE_EQ(page.Lines()[5].y2, 0.9 * kH);
}

TEST(ReportCurves, GuardsAgainstLevelsWithoutAScale) {
  // A first breakpoint of 0 has no logarithm: the curves begin at display
  // line 2, and no box is needed.
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewResponse[0]};
  s.demoMode = false;
  s.profile[1].frequency = 0;
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  EXPECT_EQ(page.Lines().size(), 395u);
  EXPECT_EQ(page.Points().size(), 1u);  // the demo-mark point
  for (const DrawRecord& r : page.records) EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1));

  // A first breakpoint beyond every array: lines past the ends read as 0,
  // and the curve, past the right edge from its first line, draws nothing.
  s.profile[1].frequency = 1e6f;
  s.responseSum[1].fill(1000);
  page.ClearRecords();
  PrintSelectedViews(page, s);
  EXPECT_TRUE(page.Lines().empty());

  // An unknown YZoom draws no spectral curve, but the waveforms and the demo mark.
  s = DemoSnapshot();
  s.checkedMenus.insert(names::kViewDrive);
  s.checkedMenus.insert(names::kViewWaveform[1]);
  s.averageMask = 3;
  s.transferChannel = 1;
  s.yZoom = 5;
  page.ClearRecords();
  PrintSelectedViews(page, s);
  EXPECT_EQ(page.Lines().size(), 398u);
  EXPECT_EQ(page.CountLines(PaletteColor(2)), 398u);
  EXPECT_NE(page.FindText("DEMO MODE PRINTOUT"), nullptr);

  // An unknown transfer channel draws no transfer curve.
  for (float channel : {5.0f, 2.5f, 1e30f}) {
    s = DemoSnapshot();
    s.checkedMenus = {};
    s.transferChannel = channel;
    page.ClearRecords();
    PrintSelectedViews(page, s);
    EXPECT_TRUE(page.Lines().empty()) << channel;
    EXPECT_TRUE(page.Points().empty()) << channel;
  }
}

TEST(ReportCurves, AverageOfTheCheckedChannelsOnly) {
  RandomReportSnapshot s = DemoSnapshot();
  s.checkedMenus = {names::kViewAverage[0], names::kViewAverage[2]};
  s.averageMask = 5;
  s.responseSum[1].fill(400);  // v = 0.5 x 3 x 400 / 20 = 30
  s.responseSum[3].fill(1200);  // v = 90
  s.responseSum[2].fill(1e6f);  // not checked
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  const auto lines = page.LinesIn(PaletteColor(10));
  ASSERT_EQ(lines.size(), 395u);
  EXPECT_NEAR(lines[50].y2, (0.7 - 1.2 * s.yAxisScale * std::log(60.0)) * kH, 1e-6);

  // With no Average item checked the curve lies on the bottom edge.
  s.checkedMenus.clear();
  page.ClearRecords();
  PrintSelectedViews(page, s);
  EXPECT_DOUBLE_EQ(page.LinesIn(PaletteColor(10))[50].y2, 0.7 * kH);
}

// ---------------------------------------------------------------- whole page

TEST(RandomReportPage, FrameProfileCurvesThenTextsThenTheEndOfTheDocument) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  const RandomReportSnapshot s = DemoSnapshot();
  PrintReport(printer, dialogs, s);

  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  const auto& records = printer.page.records;
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().color, kCyan);              // the border first
  EXPECT_EQ(records.back().text, "Ch#4--");             // the last legend last
  EXPECT_EQ(printer.page.CountLines(kYellow), 6u);      // bands
  EXPECT_EQ(printer.page.CountLines(PaletteColor(12)), 395u);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(RandomReportPage, StoredReportPicturePrintsTheWindowOnly) {
  report::ExpectOpenedPicturePrintsTheWindowOnly(DemoSnapshot());
}

TEST(RandomReportPage, CancelInTheCurvesStillPrintsTheTextsAndEndsThePage) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  const RandomReportSnapshot s = DemoSnapshot();
  // Fails the curves' first statement, which widens the pen once the
  // profile's bands are on the page.
  bool failed = false;
  printer.drawFault = [&]() -> std::optional<FileError> {
    if (failed || printer.page.DrawWidth() != 3 || printer.page.CountLines(kYellow) != 6) return std::nullopt;
    failed = true;
    return FileError{482, "Printer error"};
  };
  PrintReport(printer, dialogs, s);
  EXPECT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_EQ(printer.page.CountLines(PaletteColor(12)), 0u);  // curves left
  EXPECT_NE(printer.page.FindText("Ch#1--"), nullptr);       // texts printed
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  EXPECT_EQ(printer.page.DrawWidth(), 3);  // the cancelled curves left the wide pen
}

// An opened report picture stays what Print Report prints until the plot is
// drawn again over it; from then on the page is printed.
TEST(RandomReportProgram, PrintReportPrintsThePageOnceTheOpenedPictureIsErased) {
  report::ExpectPrintReportPrintsThePageOnceErased(&CoreProgram::StartSettled, {{"Q", false}, {names::kViewRefresh, true}, {"J", true}, {"X", true}});
}

// ---------------------------------------------------------------- snapshot

TEST(RandomReportSnapshot, TakesStateLabelsAndMarksOfTheProgram) {
  RandomProgram p;
  p.run.PrintColorMode = PrintColor::kColors;
  p.run.EditionCode = 10;
  p.run.AccelModel = "M1";
  p.run.LoopCount = 7;
  ChannelLoopCount(p, 3) = 5;
  p.setup[XZoom] = 4;
  p.setup[TransferChannel] = 2;
  p.setup.Profile[1].Frequency = 20;
  p.setup.Profile[1].Level = 0.01f;
  p.setup.Profile[32].AbortDb = 3;
  p.plot.XAxisScale = 0.12f;
  p.signals.ResponseSum[4][512] = 9;
  p.signals.AcquisitionBuffer[1024] = 77;
  p.signals.AcquisitionBuffer[1025] = 88;  // channel 2's first sample of the block
  p.signals.WaveCh4[3] = 66;
  p.window.SetCaption(names::kLblLoop, " LOOP # = 7");
  // A label the report does not read.
  const char* const kUnreadLabel = "lblUnrelated";
  p.window.SetCaption(kUnreadLabel, "x");
  p.window.Check(names::kViewDrive, true);
  p.window.Check(names::kViewResponse[1], false);

  const RandomReportSnapshot s = TakeReportSnapshot(p);
  EXPECT_EQ(s.printColorMode, PrintColor::kColors);
  EXPECT_EQ(s.accelModel, "M1");
  EXPECT_EQ(s.loopCount[1], 7);
  EXPECT_EQ(s.loopCount[3], 5);
  EXPECT_EQ(s.xZoom, 4);
  EXPECT_EQ(s.transferChannel, 2);
  EXPECT_EQ(s.profile[1].frequency, 20);
  EXPECT_EQ(s.profile[32].abortDb, 3);
  EXPECT_EQ(s.profile[33].frequency, 0);
  EXPECT_EQ(s.xAxisScale, 0.12f);
  EXPECT_EQ(s.responseSum[4][512], 9);
  EXPECT_EQ(s.waveform[1][1024], 77);
  EXPECT_EQ(s.waveform[4][3], 66);
  EXPECT_EQ(s.Caption(names::kLblLoop), " LOOP # = 7");
  EXPECT_EQ(s.Caption(kUnreadLabel), "");
  EXPECT_TRUE(s.Checked(names::kViewDrive));
  EXPECT_FALSE(s.Checked(names::kViewResponse[1]));
}

TEST(RandomReportSnapshot, ElapsedTimeCellShowsTheDesignCaptionUntilTheTestClockRuns) {
  RandomProgram p;
  LoadMainWindowModel(p);
  EXPECT_EQ(TakeReportSnapshot(p).Caption(names::kLblElapsedTime), "  E.T.=OO:OO:OO");
  p.window.SetCaption(names::kLblElapsedTime, " E.T. = 00:00:05");
  EXPECT_EQ(TakeReportSnapshot(p).Caption(names::kLblElapsedTime), " E.T. = 00:00:05");
}

TEST(RandomReportPage, PrintsTheSpectralWarningInTheTitlesPlaceWhileItStands) {
  RandomProgram p;
  p.run.TestTitle = " SHAKER RUN 12";
  p.window.SetCaption(names::kLblTestTitle, kSpectralWarningTitle);
  const auto titleOnPage = [&]() -> std::string {
    RecordingSurface page(kW, kH);
    PrintReportText(page, TakeReportSnapshot(p));
    for (const DrawRecord& t : page.Filter(Kind::Text)) {
      if (Near(t.x1, 0.2 * kW) && Near(t.y1, 0.07 * kH)) return t.text;
    }
    return "(no title)";
  };
  EXPECT_EQ(titleOnPage(), kSpectralWarningTitle);
  // The saved title is still the test's own.
  EXPECT_EQ(TitleForFiles(p), " SHAKER RUN 12");
  p.window.SetCaption(names::kLblTestTitle, " EDITED TITLE");
  EXPECT_EQ(titleOnPage(), " EDITED TITLE");
}

}  // namespace
}  // namespace qtx::random
