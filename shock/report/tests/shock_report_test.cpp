/*
 * Checks the report page on a recording surface of 16000 by 11000 units. It covers the frame's
 * line count, order, pens and positions; each text's caption, place and colour; and how curves map
 * samples to x and amplitudes to y, with clipping, the abort envelope, integrals, drive, spectrum
 * and colour modes. It also checks that zero scales are guarded, the whole page's order and its
 * Cancel handling through a recording printer, and the running program's Auto Print and snapshots.
 * Snapshots start from QuietSnapshot and are analysed from a RawPulse by Analyse, so each test
 * sets only what it checks.
 */
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "shock/core/shock_core.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shared/report/testing/opened_report_picture.h"
#include "shared/report/testing/recording_printer.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::shock {
namespace {

using Kind = DrawRecord::Kind;

// Expectations are page fractions times these sizes; for example, the plot's left edge at 0.15 W
// is 2400 and its top at 0.1 H is 1100.
constexpr double kW = 16000;
constexpr double kH = 11000;

// Palette indices as the views print them on white: accel 12, abort 9, velocity 14 shown as 6,
// displacement 13, drive and spectrum 4. The legends use 4, 14 and 5, and the frame uses cyan with
// a green grid.
const Rgb kBlack = PaletteColor(0);
const Rgb kCyan = PaletteColor(3);
const Rgb kGreen = PaletteColor(2);
const Rgb kLightRed = PaletteColor(12);
const Rgb kLightBlue = PaletteColor(9);
// The velocity's light yellow as it shows on the white page.
const Rgb kDarkYellow = PaletteColor(6);
const Rgb kLightMagenta = PaletteColor(13);
const Rgb kRed = PaletteColor(4);
const Rgb kMagenta = PaletteColor(5);

// The raw pulse a snapshot's analysis is worked out from, as the program
// works it out: a reference pulse (80 = the amplitude) and a capture of both
// channels, 10 ms wide at the snapshot's sampling factor.
struct RawPulse {
  // A value of 80 equals the reference amplitude, so with QuietSnapshot's 15 it traces 15 G and
  // 160 traces 30 G.
  std::array<double, kRecordElements> reference{};
  // Each sample is filled with 2048, the zero level given to CaptureScale, so an untouched capture
  // traces flat on the centre line.
  std::array<std::int16_t, kIoElements> io{};
  float inputLevelFraction = 0.15f;
  // Channel 2's doubled sensitivity halves the G read from the same counts: 7.2 G on Ch#1 gives
  // 3.6 G on Ch#2.
  float ch1Sensitivity = 10, ch2Sensitivity = 20;
  RawPulse() { io.fill(2048); }
};

// Runs the program's own tracing, so the curves under test are those a real pulse would give at
// the snapshot's amplitude and sampling factor.
void Analyse(ShockReportSnapshot& s, const RawPulse& r) {
  s.analysis.reference = TraceReference(r.reference, s.referenceAmplitude, s.sampleRateFactor);
  CaptureScale scale{2048, r.inputLevelFraction, r.ch1Sensitivity, s.sampleRateFactor, 12.8f * s.sampleRateFactor};
  s.analysis.ch1 = TraceCapture(r.io, 1, scale);
  // The scale is reused, so the sensitivity must be switched before channel 2 is traced; otherwise
  // Ch#2 would read with Ch#1's sensitivity.
  scale.sensitivity = r.ch2Sensitivity;
  s.analysis.ch2 = TraceCapture(r.io, 2, scale);
}

// A quiet pulse: a flat capture at its zero level, a drive at mid code, no
// reference pulse; 1.28 kHz x 4, zoom 1 across and 0.25 up, in colour.
ShockReportSnapshot QuietSnapshot(std::initializer_list<const char*> checked = {}) {
  // Each field is set explicitly rather than left at the struct's defaults, so every test starts
  // from the same known page.
  ShockReportSnapshot s;
  s.printColorMode = PrintColor::kColors;
  // Edition code 10 prints the header line at x 0.12.
  s.editionCode = 10;
  s.timeZoom = 1;
  // With time zoom 1 and factor 4, sample i lies at 0.15 + 0.00587 i / 4 W, so indices up to 511
  // fit inside 0.9 W, giving 511 profile segments.
  s.sampleRateFactor = 4;
  // At zoom 0.25 the 15 G peak lies at 0.4 - 15 * 0.003 / 0.25 = 0.22 H.
  s.amplitudeZoom = 0.25f;
  s.referenceAmplitude = 15;
  s.abortLimitDb = 6;
  Analyse(s, RawPulse{});
  // A drive at mid code draws flat along the centre line.
  s.driveWaveform.fill(kDriveMidCode);
  for (const char* menu : checked) s.checkedMenus.insert(menu);
  return s;
}

// Draws the curves alone and checks that the pen width, set to 3 for the curves, is back at 1
// afterwards.
std::vector<DrawRecord> Curves(const ShockReportSnapshot& s) {
  RecordingSurface page(kW, kH);
  PrintSelectedViews(page, s);
  EXPECT_EQ(page.DrawWidth(), 1);
  return page.Lines();
}

// Separates one view's curve by its colour. This only works in colour mode, since monochrome draws
// every curve black.
std::vector<DrawRecord> CurvesIn(const ShockReportSnapshot& s, Rgb color) {
  std::vector<DrawRecord> in;
  for (const DrawRecord& r : Curves(s)) {
    if (r.color == color) in.push_back(r);
  }
  return in;
}

// ---------------------------------------------------------------- frame

class ShockReportFrame : public testing::TestWithParam<PrintColor> {};

// The surface starts dotted at width 7, so the test shows the frame setting its own pens and
// leaving width 1 and a solid style behind.
TEST_P(ShockReportFrame, BorderTimeGridAndStatusBoxesInTheModesColours) {
  ShockReportSnapshot s = QuietSnapshot();
  s.printColorMode = GetParam();
  RecordingSurface page(kW, kH);
  page.SetDrawStyle(DrawStyle::Dotted);
  page.SetDrawWidth(7);
  PrintReportFrame(page, s);

  const bool colour = GetParam() == PrintColor::kColors;
  const Rgb frame = colour ? kCyan : kBlack;
  const Rgb grid = colour ? kGreen : kBlack;
  const auto lines = page.Lines();
  // 16 frame lines; 10 rows, 20 left ticks, 10 columns, 49 bottom ticks; 16 boxes.
  ASSERT_EQ(lines.size(), 16u + 89 + 64);
  EXPECT_EQ(page.Count(Kind::Text), 0u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool isGrid = i >= 16 && i < 16 + 89;
    EXPECT_EQ(lines[i].color, isGrid ? grid : frame) << i;
    EXPECT_EQ(lines[i].width, isGrid ? 1 : 3) << i;
    EXPECT_EQ(lines[i].style, isGrid ? DrawStyle::Dotted : DrawStyle::Solid) << i;
  }

  // Left 0.15 * 16000 = 2400, top 0.1 * 11000 = 1100, right 14400, bottom 7700.
  const double left = 2400, top = 1100, right = 0.9 * kW, bottom = 0.7 * kH;
  // Plot box, then the rows from its top edge down, 0.06 H apart.
  EXPECT_EQ(lines[12].x1, left);
  EXPECT_EQ(lines[12].y1, top);
  for (int k = 0; k < 10; ++k) {
    const DrawRecord& row = lines[static_cast<std::size_t>(16 + k)];
    // Row k lies at 1100 + 660 k, so row 9 is at 7040. The bottom edge at 7700 is the box's own
    // solid line, not a row.
    EXPECT_DOUBLE_EQ(row.y1, top + 0.06 * kH * k);
    EXPECT_EQ(row.x1, left);
    EXPECT_DOUBLE_EQ(row.x2, right);
  }
  // Left ticks every half division, the first on the top edge.
  const DrawRecord& firstTick = lines[26];
  EXPECT_EQ(firstTick.y1, top);
  EXPECT_DOUBLE_EQ(firstTick.x2, left + 0.01 * kW);
  EXPECT_DOUBLE_EQ(lines[45].y1, top + 0.03 * kH * 19);
  // Columns 0.075 W apart, the tenth on the right edge.
  for (int i = 1; i <= 10; ++i) {
    const DrawRecord& column = lines[static_cast<std::size_t>(45 + i)];
    EXPECT_DOUBLE_EQ(column.x1, left + 0.075 * kW * i);
    EXPECT_EQ(column.y1, top);
    EXPECT_DOUBLE_EQ(column.y2, bottom);
  }
  // 49 bottom ticks, 0.015 W apart, none on either end.
  EXPECT_DOUBLE_EQ(lines[56].x1, left + 0.015 * kW);
  EXPECT_DOUBLE_EQ(lines[56].y1, 0.69 * kH);
  EXPECT_DOUBLE_EQ(lines[56].y2, bottom);
  EXPECT_DOUBLE_EQ(lines[104].x1, left + 0.015 * kW * 49);
  // The first status box's top edge, the last box's bottom edge.
  EXPECT_DOUBLE_EQ(lines[105].x1, 0.074 * kW);
  EXPECT_DOUBLE_EQ(lines[105].y1, 0.75 * kH);
  EXPECT_DOUBLE_EQ(lines.back().y1, 0.94 * kH);

  // The pen is restored to width 1 and a solid style for the procedures that follow.
  EXPECT_EQ(page.DrawWidth(), 1);
  EXPECT_EQ(page.Style(), DrawStyle::Solid);
}

// The last, a code no item sets.
INSTANTIATE_TEST_SUITE_P(ColourModes, ShockReportFrame,
                         testing::Values(PrintColor::kColors, PrintColor::kMonochrome, PrintColor::kNotChosen,
                                         static_cast<PrintColor>(7)));

// ---------------------------------------------------------------- texts

struct PlacedText {
  std::string text;
  double x, y;
  Rgb color;
};

// Positions are divided back into page fractions so that they compare directly with the report's
// tables; every text is printed at size 10.
std::vector<PlacedText> PrintedTexts(const ShockReportSnapshot& s) {
  RecordingSurface page(kW, kH);
  PrintReportText(page, s);
  std::vector<PlacedText> texts;
  for (const DrawRecord& r : page.Filter(Kind::Text)) {
    EXPECT_EQ(r.fontSize, 10);
    texts.push_back({r.text, r.x1 / kW, r.y1 / kH, r.color});
  }
  return texts;
}

// Each label's caption is its own name, so that the page shows where it put it.
ShockReportSnapshot CaptionedSnapshot() {
  // The accelerometer's model and serial become the first two status lines; the fourteen labels
  // follow.
  ShockReportSnapshot s = QuietSnapshot();
  s.accelModel = "M1";
  s.accelSerial = "S2";
  for (const char* label : kReportLabels) s.captions[label] = label;
  return s;
}

// There are 39 texts: 16 status, 9 amplitude numbers, the origin's 0, 5 time numbers, title,
// header, unit, 3 legends and 2 lowest numbers. The lowest are -80 and -100 times zoom 0.25,
// printed as -20 and -25.
TEST(ShockReportText, StatusBlockAxisNumbersTitleHeaderAndEnglishLegends) {
  const ShockReportSnapshot s = CaptionedSnapshot();
  const auto texts = PrintedTexts(s);
  const std::vector<PlacedText> expected = {
      {" ACC.MODEL# M1", 0.075, 0.755, kBlack}, {" ACC.SERIAL# S2", 0.075, 0.805, kBlack},
      {names::kLblTestLevel, 0.075, 0.855, kBlack},   {names::kLblDuration, 0.075, 0.905, kBlack},
      {names::kLblShockNo, 0.297, 0.755, kBlack},     {names::kLblElapsedTime, 0.297, 0.805, kBlack},
      {names::kLblTime, 0.2973, 0.855, kBlack},       {names::kLblDate, 0.297, 0.905, kBlack},
      {names::kLblDref, 0.518, 0.755, kBlack},        {names::kLblVref, 0.518, 0.805, kBlack},
      {names::kLblAref, 0.518, 0.855, kBlack},        {names::kLblProfile, 0.518, 0.905, kBlack},
      {names::kLblDisp, 0.74, 0.755, kBlack},         {names::kLblVel, 0.74, 0.805, kBlack},
      {names::kLblAccBottom, 0.74, 0.855, kBlack},    {names::kLblComp, 0.74, 0.905, kBlack},
      {names::kLblY[0], 0.108, 0.09, kBlack},           {names::kLblY[1], 0.108, 0.15, kBlack},
      {names::kLblY[2], 0.108, 0.21, kBlack},           {names::kLblY[3], 0.108, 0.27, kBlack},
      {names::kLblY[4], 0.108, 0.33, kBlack},           {names::kLblY[5], 0.11, 0.39, kBlack},
      {names::kLblY[6], 0.1, 0.45, kBlack},             {names::kLblY[7], 0.1, 0.51, kBlack},
      {names::kLblY[8], 0.1, 0.57, kBlack},             {" 0", 0.13, 0.71, kBlack},
      {names::kLblX[0], 0.28, 0.71, kBlack},            {names::kLblX[1], 0.43, 0.71, kBlack},
      {names::kLblX[2], 0.58, 0.71, kBlack},            {names::kLblX[3], 0.73, 0.71, kBlack},
      {names::kLblX[4], 0.88, 0.71, kBlack},            {names::kLblTestTitle, 0.2, 0.07, kBlack},
      {"QTX-4 DIGITAL SHOCK CONTROLLER DEMO    KELBROOK DYNAMICS          MAPLE RIDGE, USA", 0.12, 0.039, kBlack},
      {"MSEC", 0.5, 0.71, kBlack},
      {"ACCELERATION- G-Peak", 0.175, 0.12, kRed},
      {"VELOCITY- IPS-Peak", 0.175, 0.18, kDarkYellow},
      {"DISPLACEMENT- MILSp-p (X10)", 0.175, 0.24, kMagenta},
      // Grid line 9 and the bottom edge, in the last legend's colour.
      {"-20", 0.1, 0.63, kMagenta},
      {"-25", 0.1, 0.69, kMagenta},
  };
  // Compared index by index, so the printing order is part of what is checked.
  ASSERT_EQ(texts.size(), expected.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_NEAR(texts[i].x, expected[i].x, 1e-9) << texts[i].text;
    EXPECT_NEAR(texts[i].y, expected[i].y, 1e-9) << texts[i].text;
    EXPECT_EQ(texts[i].color, expected[i].color) << texts[i].text;
  }
}

struct LegendCase {
  const char* name;
  float units;
  bool spectrum;
  PrintColor colorMode;
  // Index 33 is where the tail starts: 16 status, 9 amplitude, 1 origin, 5 time, title and header
  // texts come before it.
  std::vector<std::string> tail;  // what follows the title and header line
  Rgb numberColor;
};

class ShockReportLegends : public testing::TestWithParam<LegendCase> {};

TEST_P(ShockReportLegends, UnitLegendsAndLowestNumbersByViewUnitsAndColour) {
  const LegendCase& c = GetParam();
  ShockReportSnapshot s = CaptionedSnapshot();
  s.units = c.units;
  s.printColorMode = c.colorMode;
  if (c.spectrum) s.checkedMenus.insert(names::kViewSrs);
  const auto texts = PrintedTexts(s);
  ASSERT_EQ(texts.size(), 33 + c.tail.size());
  for (std::size_t i = 0; i < c.tail.size(); ++i) EXPECT_EQ(texts[33 + i].text, c.tail[i]) << i;
  // Only tails that end in the two lowest numbers have a colour worth checking; the unknown-units
  // tail is the unit alone.
  if (c.tail.size() > 2) {
    EXPECT_EQ(texts.back().color, c.numberColor);
    EXPECT_EQ(texts[texts.size() - 2].color, c.numberColor);
  }
  // The unit is black in every mode, including the spectrum's " HZ.".
  EXPECT_EQ(texts[33].color, kBlack);  // the unit
}

// Metric lowest numbers are -800 and -1000 times 0.25; the spectrum's are 20 and 0 times 0.25,
// printed as " 5" and " 0". The spectrum's numbers take red from its title legend, and units code
// 2 prints the unit alone.
INSTANTIATE_TEST_SUITE_P(
    ViewsAndUnits, ShockReportLegends,
    testing::Values(
        LegendCase{"Metric", 1, false, PrintColor::kColors,
                   {"MSEC", "ACCELERATION- M/Sec.^2", "VELOCITY- CM/Sec.", "DISPLACEMENT- MM-pk (X10)", "-200", "-250"},
                   kMagenta},
        LegendCase{"SpectrumColour", 0, true, PrintColor::kColors, {" HZ.", " SHOCK RESPONSE SPECTRUM ", " 5", " 0"}, kRed},
        LegendCase{"SpectrumMetricMonochrome", 1, true, PrintColor::kMonochrome,
                   {" HZ.", " SHOCK RESPONSE SPECTRUM ", " 5", " 0"}, kBlack},
        LegendCase{"EnglishMonochrome", 0, false, PrintColor::kMonochrome,
                   {"MSEC", "ACCELERATION- G-Peak", "VELOCITY- IPS-Peak", "DISPLACEMENT- MILSp-p (X10)", "-20", "-25"},
                   kBlack},
        LegendCase{"UnknownUnits", 2, false, PrintColor::kColors, {"MSEC"}, kBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes outside 1 to 12 print no header, so 38 texts remain and the unit moves up to index 32.
// Code 1 uses the first placement, at x 0.2, and code 12 the last, at 0.12.
TEST(ShockReportText, HeaderLineByEditionCode) {
  ShockReportSnapshot s = CaptionedSnapshot();
  for (const int code : {0, 13}) {
    s.editionCode = static_cast<std::int16_t>(code);
    const auto texts = PrintedTexts(s);
    EXPECT_EQ(texts.size(), 38u) << code;
    EXPECT_EQ(texts[32].text, "MSEC") << code;
  }
  s.editionCode = 1;
  auto texts = PrintedTexts(s);
  EXPECT_EQ(texts[32].text.rfind("QTX-4 DIGITAL SHOCK CONTROLLER  TAMARIX LABORATORIES  ", 0), 0u);
  EXPECT_DOUBLE_EQ(texts[32].x, 0.2);
  s.editionCode = 3;
  texts = PrintedTexts(s);
  EXPECT_EQ(texts[32].text.rfind("QTX-4 DIGITAL SHOCK CONTROLLER    RUVALO INSTRUMENTS    ", 0), 0u);
  s.editionCode = 12;
  texts = PrintedTexts(s);
  EXPECT_EQ(texts[32].text.rfind("QTX-4 DIGITAL SHOCK CONTROLLER  PENDRY ASSOCIATES, INC.  ", 0), 0u);
  EXPECT_DOUBLE_EQ(texts[32].x, 0.12);
}

// ---------------------------------------------------------------- curves

struct MappingCase {
  float timeZoom;
  float sampleRateFactor;
  // The last fitting index is the largest i with 0.00587 i / (zoom * factor) <= 0.75. Factor 1
  // gives 127, factor 2 gives 255, and factor 8 gives 1022. At 8 by 8 the trace's own last index,
  // 1023, ends it first.
  std::size_t profileSegments;  // indices 1 .. last that fits
};

class ShockReportTimeMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(ShockReportTimeMapping, ViewsEndAtThePlotsRightEdge) {
  const MappingCase& c = GetParam();
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewAcc});
  s.timeZoom = c.timeZoom;
  s.sampleRateFactor = c.sampleRateFactor;
  const auto profile = Curves(s);
  ASSERT_EQ(profile.size(), c.profileSegments);
  // The first segment is joined from index 0, at the plot's left edge.
  EXPECT_DOUBLE_EQ(profile.front().x1, 0.15 * kW);
  EXPECT_LE(profile.back().x2, 0.9 * kW);
  for (const DrawRecord& r : profile) EXPECT_EQ(r.width, 3);

  s.checkedMenus = {names::kViewCh1, names::kViewAcc};
  const auto response = Curves(s);
  // A response's first segment ends at index 3 and the profile's at 1, so two fewer fit; the
  // response trace ends by 1022.
  EXPECT_EQ(response.size(), std::min<std::size_t>(c.profileSegments, 1022) - 2);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ShockReportTimeMapping,
                         testing::Values(MappingCase{1, 4, 511}, MappingCase{1, 1, 127}, MappingCase{1, 2, 255},
                                         MappingCase{1, 8, 1022}, MappingCase{8, 8, 1023}));

TEST(ShockReportCurves, TimeMappingAtZoomOneAndFactorFour) {
  const auto lines = Curves(QuietSnapshot({names::kViewTest, names::kViewAcc}));
  ASSERT_EQ(lines.size(), 511u);
  // The first segment ends at 0.15 + 0.00587 / 4 = 0.1514675. The last ends at 0.15 + 0.00587 *
  // 511 / 4 = 0.8998925.
  EXPECT_NEAR(lines[0].x2 / kW, 0.1514675, 1e-7);
  EXPECT_NEAR(lines[510].x2 / kW, 0.8998925, 1e-7);
}

// The acceleration is drawn on the G scale in either units; only velocity
// and displacement change their scale with metric units.
class ShockReportProfileUnits : public testing::TestWithParam<float> {};

TEST_P(ShockReportProfileUnits, TestProfileInGClippedToThePlot) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewAcc});
  s.units = GetParam();
  RawPulse raw;
  // Segment k ends at index k + 1, so lines[99] ends at this sample.
  raw.reference[100] = 80;   // the pulse peak: 15 G
  // 30 G lies at 0.4 - 0.36 = 0.04 H and is clipped to the top edge, 0.1. Likewise -30 G at 0.76
  // is clipped to the bottom edge, 0.7.
  raw.reference[200] = 160;  // 30 G lies above the plot
  raw.reference[300] = -160;
  Analyse(s, raw);
  const auto lines = CurvesIn(s, kLightRed);
  ASSERT_EQ(lines.size(), 511u);
  EXPECT_NEAR(lines[99].y2 / kH, 0.22, 1e-9);
  EXPECT_NEAR(lines[100].y1 / kH, 0.22, 1e-9);
  EXPECT_NEAR(lines[199].y2 / kH, 0.1, 1e-9);
  EXPECT_NEAR(lines[299].y2 / kH, 0.7, 1e-9);
  // The first segment rises from the centre line, since the value before the first sample starts
  // at 0.
  EXPECT_NEAR(lines[0].y1 / kH, 0.4, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Units, ShockReportProfileUnits, testing::Values(0.0f, 1.0f));

TEST(ShockReportCurves, AbortEnvelopeOnlyWithTheTestProfileInAColourThatShowsOnPaper) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewAbort});
  RawPulse raw;
  raw.reference[100] = 80;
  Analyse(s, raw);
  // Each sample draws two segments, outer limit first and then inner.
  const auto lines = Curves(s);  // Acceleration unchecked: the envelope alone
  ASSERT_EQ(lines.size(), 2u * 511);
  for (const DrawRecord& r : lines) EXPECT_EQ(r.color, kLightBlue);
  // With e = exp(0.115 * 6), about 1.994, the pulse at 0.22 gives an outer limit of 0.4 - 0.18 *
  // 1.994, about 0.041, and an inner limit of 0.4 - 0.18 / 1.994, about 0.3097.
  EXPECT_NEAR(lines[2 * 99].y2 / kH, 0.1, 1e-9);         // outer limit, 0.0411 H, held at the top edge
  EXPECT_NEAR(lines[2 * 99 + 1].y2 / kH, 0.3097, 1e-4);  // inner limit
  EXPECT_NEAR(lines[0].y1 / kH, 0.4, 1e-9);              // both on the centre line at 0

  s.printColorMode = PrintColor::kMonochrome;
  for (const DrawRecord& r : Curves(s)) EXPECT_EQ(r.color, kBlack);

  s.checkedMenus = {names::kViewCh1, names::kViewAbort};
  // Responses take no envelope, and with Acceleration unchecked nothing is drawn.
  EXPECT_TRUE(Curves(s).empty());
  // Nor across the spectrum, whose axis is in hertz.
  s.printColorMode = PrintColor::kColors;
  for (const auto& views : {std::set<std::string, std::less<>>{names::kViewSrs, names::kViewAbort},
                            std::set<std::string, std::less<>>{names::kViewCh2, names::kViewSrs, names::kViewAbort}}) {
    s.checkedMenus = views;
    const auto page = Curves(s);
    EXPECT_FALSE(page.empty()) << "the spectrum is printed";
    for (const DrawRecord& r : page) EXPECT_NE(r.color, kLightBlue);
  }
}

TEST(ShockReportCurves, AbortEnvelopeIsFormedFromThePulseAsClipped) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewAbort});
  RawPulse raw;
  raw.reference[100] = 160;  // 30 G: above the plot, drawn at its top edge
  Analyse(s, raw);
  // With e = exp(0.345), about 1.412, the pulse clipped at 0.1 H gives an inner limit of 0.4 - 0.3
  // / e, about 0.1875. The outer limit of 0.4 - 0.3 * e falls above the plot and is held at 0.1.
  s.abortLimitDb = 3;
  const auto lines = Curves(s);
  ASSERT_EQ(lines.size(), 2u * 511);
  const double e = std::exp(0.115 * 3);
  EXPECT_NEAR(lines[2 * 99 + 1].y2 / kH, 0.4 - 0.3 / e, 1e-6);  // not 0.4 - 0.36 / e
  EXPECT_NEAR(lines[2 * 99].y2 / kH, 0.1, 1e-9);
}

TEST(ShockReportCurves, ResponsesAreFourSampleMeansInG) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewCh1, names::kViewAcc});
  RawPulse raw;
  // Four samples 100 counts above the zero level on each channel; the trace at index 100 reads 7.2
  // G on Ch#1.
  for (int k = 98; k <= 101; ++k) {
    raw.io[static_cast<std::size_t>(k)] = 2148;
    raw.io[static_cast<std::size_t>(1024 + k)] = 2148;
  }
  Analyse(s, raw);
  auto lines = Curves(s);
  // Indices 3 to 511 give 509 segments; lines[97] ends at index 100.
  ASSERT_EQ(lines.size(), 509u);
  // 0.4 - 7.2 * 0.003 / 0.25 = 0.3136.
  EXPECT_NEAR(lines[97].y2 / kH, 0.3136, 1e-6);  // 7.2 G at index 100
  EXPECT_DOUBLE_EQ(lines[0].x1, kW * (0.15 + 0.00587 * 2 / 4));  // from index 2

  // Ch#2 with its own sensitivity, Ch#1's zero level and input level.
  s.checkedMenus = {names::kViewCh2, names::kViewAcc};
  lines = Curves(s);
  ASSERT_EQ(lines.size(), 509u);
  // 0.4 - 3.6 * 0.012 = 0.3568.
  EXPECT_NEAR(lines[97].y2 / kH, 0.3568, 1e-6);  // 3.6 G
}

struct IntegrationCase {
  float units;
  double scale;  // fraction of H per unit at zoom 1
};

class ShockReportIntegration : public testing::TestWithParam<IntegrationCase> {};

TEST_P(ShockReportIntegration, VelocityAndDisplacementAccumulatePerSample) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewVel, names::kViewDisp});
  s.units = GetParam().units;
  // With the amplitude at 80, a reference value of 1 traces 1 G.
  s.referenceAmplitude = 80;
  RawPulse raw;
  for (int i = 1; i <= 10; ++i) raw.reference[static_cast<std::size_t>(i)] = 1;  // 1 G
  Analyse(s, raw);
  const auto velocity = CurvesIn(s, kDarkYellow);
  const auto displacement = CurvesIn(s, kLightMagenta);
  ASSERT_EQ(velocity.size(), 511u);
  ASSERT_EQ(displacement.size(), 511u);
  EXPECT_TRUE(CurvesIn(s, kLightRed).empty());
  // The axis scale at zoom 0.25: 0.012 in English units and 0.003048 in metric.
  const double k = GetParam().scale / 0.25;
  EXPECT_NEAR(velocity[9].y2 / kH, 0.4 - 0.8 * k, 1e-6);
  // Displacement's scale is k / 10, so 0.06732 k is a displacement value of 0.6732.
  EXPECT_NEAR(displacement[9].y2 / kH, 0.4 - 0.06732 * k, 1e-6);
  // Held after the pulse.
  EXPECT_NEAR(velocity[300].y2 / kH, 0.4 - 0.8 * k, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Units, ShockReportIntegration,
                         testing::Values(IntegrationCase{0, 0.003}, IntegrationCase{1, 0.000762}));

TEST(ShockReportCurves, UnknownUnitsLeaveVelocityAndDisplacementOut) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewTest, names::kViewAcc, names::kViewVel, names::kViewDisp});
  // Code 2 is neither English nor metric, so only the acceleration's 511 light red segments
  // remain.
  s.units = 2;
  RawPulse raw;
  raw.reference[100] = 80;
  Analyse(s, raw);
  const auto lines = Curves(s);
  EXPECT_EQ(lines.size(), 511u);
  for (const DrawRecord& r : lines) EXPECT_EQ(r.color, kLightRed);
}

TEST(ShockReportCurves, DriveIsTheCodesOffsetFromMidScaleHeldInThePlot) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewDrive});
  s.driveWaveform[50] = 100;
  s.driveWaveform[60] = 0;
  s.referenceAmplitude = 80;
  auto lines = CurvesIn(s, kRed);
  ASSERT_EQ(lines.size(), 511u);
  // Code 100 is 28 below mid code: -0.028 * 80 = -2.24, which drawn at 0.012 per unit lies 0.02688
  // below the centre line in value, hence 0.4 + 0.02688.
  EXPECT_NEAR(lines[49].y2 / kH, 0.4 + 28 * 0.001 * 80 * 0.012, 1e-6);
  EXPECT_NEAR(lines[59].y2 / kH, 0.4 + 128 * 0.001 * 80 * 0.012, 1e-6);
  // Index 49 is still at mid code, so it lies on the centre line.
  EXPECT_NEAR(lines[48].y2 / kH, 0.4, 1e-9);

  s.referenceAmplitude = 15;
  lines = CurvesIn(s, kRed);
  // 0.4 + 28 * 0.001 * 15 * 0.012 = 0.40504.
  EXPECT_NEAR(lines[49].y2 / kH, 0.40504, 1e-6);

  s.amplitudeZoom = 0.01f;  // 1.55 H would lie below the plot
  lines = CurvesIn(s, kRed);
  EXPECT_NEAR(lines[59].y2 / kH, 0.7, 1e-9);
  // The next segment starts from the same value, clipped again, so it also starts on the bottom
  // edge.
  EXPECT_NEAR(lines[60].y1 / kH, 0.7, 1e-9);
}

// The spectrum's bin i stands at (i - 1) / 400 of the plot's width, as on
// screen, whatever the time zoom; its value is held at 100, which shows
// below the top edge once the amplitude zoom is above 0.5.
struct SpectrumCase {
  float timeZoom, amplitudeZoom;
  double capY;  // where the held value lies, a fraction of H
};

class ShockReportSpectrum : public testing::TestWithParam<SpectrumCase> {};

TEST_P(ShockReportSpectrum, BinsAtTheirFrequenciesFromTheBottomEdge) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewSrs, names::kViewAcc});
  s.timeZoom = GetParam().timeZoom;
  s.amplitudeZoom = GetParam().amplitudeZoom;
  // For bin 4 at zoom 0.25, sqrt(25 * 4 / 0.25) = 20, which lies at 0.7 - 20 * 0.012 = 0.46.
  s.fftReal[4] = 3;
  s.fftImag[4] = 4;
  // Bin 10 is capped at 100, which lies at 0.7 - 0.3 / zoom: 0.4 at zoom 1 and 0.55 at zoom 2. At
  // 0.25 it would lie above the plot and is held at 0.1.
  s.fftReal[10] = 1000;
  const auto lines = CurvesIn(s, kRed);
  ASSERT_EQ(lines.size(), 400u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // lines[i] ends at bin i + 1, whatever the time zoom.
    EXPECT_NEAR(lines[i].x2 / kW, 0.15 + 0.75 * static_cast<double>(i) / 400, 1e-9) << i;
  }
  // The first segment joins bin 1 to itself, rising from the bottom edge.
  EXPECT_NEAR(lines[0].x1 / kW, 0.15, 1e-9);
  const double s4 = std::sqrt(25.0 * 4 / GetParam().amplitudeZoom);
  EXPECT_NEAR(lines[3].y2 / kH, std::max(0.1, 0.7 - s4 * 0.003 / GetParam().amplitudeZoom), 1e-6);
  EXPECT_NEAR(lines[9].y2 / kH, GetParam().capY, 1e-9);
  EXPECT_NEAR(lines[0].y1 / kH, 0.7, 1e-9);
  EXPECT_NEAR(lines[399].y2 / kH, 0.7, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ShockReportSpectrum,
                         testing::Values(SpectrumCase{1, 0.25f, 0.1}, SpectrumCase{0.1f, 0.25f, 0.1},
                                         SpectrumCase{8, 1, 0.4}, SpectrumCase{1, 2, 0.55}));

// Every curve of every view stays inside the plot box, whatever it draws.
TEST(ShockReportCurves, EveryCurveStaysInsideThePlotBox) {
  // Extreme inputs for every view: zoom 0.01, a 20 dB envelope, full-scale alternating capture,
  // drive codes 0 to 255 and huge spectrum lines.
  ShockReportSnapshot s = QuietSnapshot();
  s.amplitudeZoom = 0.01f;
  s.abortLimitDb = 20;
  RawPulse raw;
  for (int i = 1; i < 1024; ++i) raw.reference[static_cast<std::size_t>(i)] = 80 * std::sin(i * 0.05);
  for (int k = 1; k <= 2048; ++k) raw.io[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k % 2 ? 4095 : 0);
  Analyse(s, raw);
  for (int i = 1; i < 1024; ++i) s.driveWaveform[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 256);
  for (std::size_t i = 1; i <= 400; ++i) s.fftReal[i] = 1e6f;
  using Checked = std::set<std::string, std::less<>>;
  const std::vector<Checked> pages = {
      {names::kViewTest, names::kViewAbort, names::kViewAcc, names::kViewVel, names::kViewDisp},
      {names::kViewCh1, names::kViewAcc, names::kViewVel, names::kViewDisp},
      {names::kViewCh2, names::kViewDrive, names::kViewAcc, names::kViewVel, names::kViewDisp},
      {names::kViewCh2, names::kViewSrs}};
  // Both unit systems, since velocity and displacement scale differently in each.
  for (const float units : {0.0f, 1.0f}) {
    s.units = units;
    for (const Checked& checked : pages) {
      s.checkedMenus = checked;
      const auto lines = Curves(s);
      ASSERT_FALSE(lines.empty());
      for (const DrawRecord& r : lines) {
        for (const double x : {r.x1, r.x2}) {
          EXPECT_GE(x / kW, 0.15 - 1e-9);
          EXPECT_LE(x / kW, 0.9 + 1e-9);
        }
        for (const double y : {r.y1, r.y2}) {
          EXPECT_GE(y / kH, 0.1 - 1e-9) << *checked.begin();
          EXPECT_LE(y / kH, 0.7 + 1e-9) << *checked.begin();
        }
      }
    }
  }
}

TEST(ShockReportCurves, EachViewInItsColourOrBlackInMonochrome) {
  ShockReportSnapshot s = QuietSnapshot({names::kViewCh2, names::kViewDrive, names::kViewAcc, names::kViewVel, names::kViewDisp});
  RawPulse raw;
  for (int k = 1; k <= 2048; ++k) raw.io[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(2048 + k % 7);
  Analyse(s, raw);
  EXPECT_EQ(CurvesIn(s, kLightRed).size(), 509u);
  EXPECT_EQ(CurvesIn(s, kDarkYellow).size(), 509u);
  EXPECT_EQ(CurvesIn(s, kLightMagenta).size(), 509u);
  EXPECT_EQ(CurvesIn(s, kRed).size(), 511u);

  // Any mode other than colours, including an unset mode and an unlisted code, draws black.
  for (const PrintColor mode : {PrintColor::kMonochrome, PrintColor::kNotChosen, static_cast<PrintColor>(3)}) {
    s.printColorMode = mode;
    const auto lines = Curves(s);
    // Ch#2's three curves of 509 segments each, plus the drive's 511.
    EXPECT_EQ(lines.size(), 3u * 509 + 511);
    for (const DrawRecord& r : lines) EXPECT_EQ(r.color, kBlack) << static_cast<int>(mode);
  }
}

struct GuardCase {
  const char* name;
  std::function<void(ShockReportSnapshot&)> change;
  std::size_t lines;
};

class ShockReportGuards : public testing::TestWithParam<GuardCase> {};

// None of these divides by zero or draws from a value that means nothing.
TEST_P(ShockReportGuards, ViewsWithoutAScaleAreSkipped) {
  ShockReportSnapshot s = QuietSnapshot();
  GetParam().change(s);
  RecordingSurface page(kW, kH);
  if (std::string(GetParam().name) == "PageOfNoSize") page.SetScaleSize(0, 0);
  PrintSelectedViews(page, s);
  const auto lines = page.Lines();
  EXPECT_EQ(lines.size(), GetParam().lines);
  for (const DrawRecord& r : lines) {
    EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2));
  }
  EXPECT_EQ(page.DrawWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShockReportGuards,
    testing::Values(
        GuardCase{"NoViewChecked", [](ShockReportSnapshot&) {}, 0},
        GuardCase{"Ch1SensitivityZero",
                  [](ShockReportSnapshot& s) {
                    // What the analysis gives without a sensitivity.
                    s.checkedMenus = {names::kViewCh1, names::kViewAcc};
                    // An empty trace draws nothing, while the views that follow it still print.
                    s.analysis.ch1 = PulseTrace{};
                  },
                  0},
        GuardCase{"Ch2SensitivityZeroKeepsTheDrive",
                  [](ShockReportSnapshot& s) {
                    s.checkedMenus = {names::kViewCh2, names::kViewDrive, names::kViewAcc};
                    s.analysis.ch2 = PulseTrace{};
                  },
                  511},
        GuardCase{"PageOfNoSize",
                  [](ShockReportSnapshot& s) { s.checkedMenus = {names::kViewTest, names::kViewAcc, names::kViewSrs}; }, 0},
        GuardCase{"SampleRateFactorZero",
                  [](ShockReportSnapshot& s) {
                    s.checkedMenus = {names::kViewTest, names::kViewAcc};
                    // A factor of 0 gives a time scale of 0, so CanDraw refuses.
                    s.sampleRateFactor = 0;
                  },
                  0},
        // Zooms outside their ladders are brought onto them, as the live
        // plot and its axis numbers read them.
        GuardCase{"ZoomsOfZero",
                  [](ShockReportSnapshot& s) {
                    s.checkedMenus = {names::kViewTest, names::kViewAcc};
                    s.timeZoom = 0;
                    // Both zooms are taken at the values they are brought onto, giving 51 profile
                    // segments.
                    s.amplitudeZoom = 0;
                  },
                  51}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- whole page

TEST(ShockReportPage, FrameThenTextsThenCurvesThenTheEndOfTheDocument) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ShockReportSnapshot s = CaptionedSnapshot();
  s.checkedMenus = {names::kViewDrive};
  PrintReport(printer, dialogs, s);

  // The page is turned sideways first and the document is ended after the curves.
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  const auto& records = printer.page.records;
  ASSERT_FALSE(records.empty());
  // The first record is the frame in colour mode's cyan; the last is a segment of the drive, the
  // last procedure's curve.
  EXPECT_EQ(records.front().color, kCyan);
  EXPECT_EQ(records.back().kind, Kind::Line);
  EXPECT_EQ(records.back().color, kRed);
  EXPECT_NE(printer.page.FindText(names::kLblShockNo), nullptr);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(ShockReportPage, StoredReportPicturePrintsTheWindowOnly) {
  report::ExpectOpenedPicturePrintsTheWindowOnly(CaptionedSnapshot());
}

// An opened report picture stays what Print Report prints until the plot is
// drawn again over it; from then on the page is printed.
TEST(ShockReportProgram, PrintReportPrintsThePageOnceTheOpenedPictureIsErased) {
  report::ExpectPrintReportPrintsThePageOnceErased(&CoreProgram::Start, {
      {names::kViewAcc, false},  {names::kViewRefresh, true},        {"J", true},
      {names::kViewXaxisIn, true}, {names::kViewPlotWhite, true}, {names::kViewCh1, true},
  });
}

TEST(ShockReportPage, CancelInTheFrameStillPrintsTextsAndCurves) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  // The single answer given to the error box is Cancel.
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  ShockReportSnapshot s = CaptionedSnapshot();
  s.checkedMenus = {names::kViewDrive};
  // The grid's first statement (the pen going dotted) fails.
  bool failed = false;
  // Fails once, on the first statement drawn with a dotted pen; the flag keeps later dotted
  // statements from failing.
  printer.drawFault = [&]() -> std::optional<FileError> {
    if (failed || printer.page.Style() != DrawStyle::Dotted) return std::nullopt;
    failed = true;
    return FileError{482, "Printer error"};
  };
  PrintReport(printer, dialogs, s);
  EXPECT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  // No green grid line is drawn: the rest of the frame is left after the Cancel.
  EXPECT_EQ(printer.page.CountLines(kGreen), 0u);      // the rest of the frame left
  EXPECT_NE(printer.page.FindText(names::kLblTestTitle), nullptr);
  EXPECT_EQ(printer.page.CountLines(kRed), 511u);      // the curves drawn
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
}

TEST(ShockReportPage, CancelWhenTheDocumentEndsDiscardsIt) {
  report::RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  printer.endDocFault = [] { return std::optional<FileError>(FileError{482, "Printer error"}); };
  PrintReport(printer, dialogs, CaptionedSnapshot());
  // The failing end of the document, answered with Cancel, is followed by discarding it.
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc", "kill doc"}));
}

// ---------------------------------------------------------------- the program

TEST(ShockReportProgram, AutoPrintAfterADemoPulsePrintsItsResponseAndChangesNothing) {
  CoreProgram prog;
  report::RecordingPrinter printer;
  // Auto Print calls this hook at the end of the test, so the recording printer receives the page.
  prog.p.io.printReport = [&] { PrintReport(prog.p, printer); };
  prog.Start();
  prog.p.run.AccelModel = "353B";
  EqualizeSystem(prog.p);
  ASSERT_TRUE(prog.p.run.Equalized);
  prog.p.setup[AutoPrint] = 1;
  HandleCommand(prog.p, names::kFileColorsColors);
  const std::int32_t plotWidth = prog.p.signals.PlotWidth;
  StartTest(prog.p);
  prog.RunTimers(3);
  ASSERT_EQ(prog.p.run.PulseCount, 1);

  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
  EXPECT_TRUE(prog.dialogs.shown.empty());
  EXPECT_NE(printer.page.FindText(" SHOCK # = 1"), nullptr);
  EXPECT_NE(printer.page.FindText(" ACC.MODEL# 353B"), nullptr);
  EXPECT_NE(printer.page.FindText(prog.Caption(names::kLblTestLevel)), nullptr);
  // The Ch#1 response the pulse switched to, with its velocity and
  // displacement, reaching near the 15 G peak (0.22 H).
  const auto& records = printer.page.records;
  std::size_t curves = 0;
  // Counts the trailing run of line records, which belongs to the last procedure's curves alone.
  for (auto r = records.rbegin(); r != records.rend() && r->kind == Kind::Line; ++r) ++curves;
  // Ch#1's acceleration, velocity and displacement: three curves of 509 segments.
  EXPECT_EQ(curves, 3u * 509);
  double highest = 1e9;
  for (const DrawRecord& r : printer.page.LinesIn(kLightRed)) highest = std::min(highest, r.y2);
  EXPECT_NEAR(highest / kH, 0.22, 0.03);
  // Printing draws on its own page and leaves the live plot's width as it was.
  EXPECT_EQ(prog.p.signals.PlotWidth, plotWidth);
}

// The farthest point from the centre line of the page's curves of one
// colour, in the units of its axis (the numbers the window's labels put
// there).
double PagePeak(const ShockReportSnapshot& s, Rgb color, double unitsPerAxisUnit) {
  double farthest = 0;
  for (const DrawRecord& r : CurvesIn(s, color)) {
    farthest = std::max({farthest, std::fabs(0.4 - r.y1 / kH), std::fabs(0.4 - r.y2 / kH)});
  }
  // Turns the page distance back into axis units: times zoom, divided by 0.003, times 10 for
  // displacement, whose axis counts tens.
  return farthest * s.amplitudeZoom / 0.003 * unitsPerAxisUnit;
}

// At every sampling rate the page prints the velocity and displacement the
// panel shows: the Test Profile's, and a demo pulse's response.
TEST(ShockReportProgram, PagePrintsTheIntegralsThePanelShowsAtEverySamplingRate) {
  for (const float rate : {1.0f, 2.0f, 3.0f, 4.0f}) {
    CoreProgram prog;
    prog.Start();
    HandleCommand(prog.p, names::kFileColorsColors);
    prog.p.setup[SampleRate] = rate;
    ApplyTestSetup(prog.p);
    // Velocity and displacement are checked in the window, so the snapshot carries those views.
    for (const char* item : {names::kViewVel, names::kViewDisp}) prog.p.window.Check(item, true);
    ShockReportSnapshot s = TakeReportSnapshot(prog.p);
    ASSERT_TRUE(s.Checked(names::kViewTest));
    const LiveReadings& live = prog.p.live;
    // Within 2% of the panel's reading, for both the profile and the response.
    EXPECT_NEAR(PagePeak(s, kDarkYellow, 1), live.ReferenceVel, 0.02 * live.ReferenceVel) << rate;
    EXPECT_NEAR(PagePeak(s, kLightMagenta, 10), live.ReferenceDisp, 0.02 * live.ReferenceDisp) << rate;

    EqualizeSystem(prog.p);
    ASSERT_TRUE(prog.p.run.Equalized) << rate;
    RunFullLevelPulse(prog.p);
    s = TakeReportSnapshot(prog.p);
    ASSERT_TRUE(s.Checked(names::kViewCh1));
    EXPECT_NEAR(PagePeak(s, kDarkYellow, 1), live.MeasuredVel, 0.02 * live.MeasuredVel) << rate;
    EXPECT_NEAR(PagePeak(s, kLightMagenta, 10), live.MeasuredDisp, 0.02 * live.MeasuredDisp) << rate;
  }
}

// The title line of a power-on page is the window's designed caption, with
// all its underscores, as the screen shows it.
TEST(ShockReportProgram, PowerOnPagePrintsTheDesignedTitle) {
  CoreProgram prog;
  prog.Start();
  // Ten spaces, the title text, then 38 underscores; the page prints it unchanged.
  const std::string designed = "          RESPONSE PLOT FOR SHOCK TEST # " + std::string(38, '_');
  EXPECT_EQ(prog.Caption(names::kLblTestTitle), designed);
  report::RecordingPrinter printer;
  PrintReport(printer, prog.dialogs, TakeReportSnapshot(prog.p));
  const DrawRecord* title = printer.page.FindText("RESPONSE PLOT FOR SHOCK TEST");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, designed);
}

}  // namespace
}  // namespace qtx::shock
