// The traces that grow as the sweep advances and the response history.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "shared/plot/plot_background.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

const Rgb kCh1{255, 0, 0}, kCh2{255, 0, 255}, kCh3{128, 0, 0}, kCh4{0, 0, 255};
const Rgb kAverage{0, 255, 0}, kDrive{255, 255, 0}, kTransfer{128, 128, 128};

class SineTraces : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Start();
    for (int ch = 1; ch <= 4; ++ch) Level(ch) = 1;
    r.DriveLevel = 0.001f;
    r.DriveFrequency = 100;
    DrawPlotGrid(c.p);
    c.surface.ClearRecords();
  }
  float& Level(int ch) { return c.p.live.ChannelLevels[static_cast<std::size_t>(ch)].Filtered; }
  double X(double hz) const { return 9000 * 0.1086 * std::log(hz); }
  double Y(double k, double v) const { return 6000 * (1 - 0.1315 * std::log(k * v)); }
  float Row(int row, int col) const {
    return c.p.signals.ResponseHistory[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }

  CoreProgram c;
  RunState& r = c.p.run;
  SineSetup& s = c.p.setup;
};

TEST_F(SineTraces, EachShownTraceGrowsOneSegmentFromWhereItWasInItsColour) {
  // Demo mode shows all four responses.
  c.p.signals.DriveShown = true;
  s[AverageMask] = 3;
  s[TransferChannel] = 2;
  Level(1) = 0.5f;
  Level(2) = 2;
  RecordAndDrawResponses(c.p);

  const auto lines = c.surface.Lines();
  ASSERT_EQ(lines.size(), 7u);
  const Rgb order[] = {kCh1, kCh2, kCh3, kCh4, kAverage, kDrive, kTransfer};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[i].color, order[i]) << i;
    EXPECT_NEAR(lines[i].x1, X(100), 0.01) << "from the frequency of the last grid";
    EXPECT_NEAR(lines[i].x2, X(100), 0.01);
  }
  EXPECT_EQ(lines[0].y1, 6000) << "a reset pen rises from the bottom edge";
  EXPECT_NEAR(lines[0].y2, Y(10, 0.5), 0.01);
  EXPECT_NEAR(lines[1].y2, Y(10, 2), 0.01);
  EXPECT_NEAR(lines[4].y2, (Y(10, 0.5) + Y(10, 2)) / 2, 0.01) << "the geometric mean of Ch#1 and Ch#2";
  EXPECT_NEAR(lines[5].y2, Y(2000, 0.001), 0.01);
  EXPECT_NEAR(lines[6].y2, Y(10, 2 * 0.1 / 0.001), 0.01);

  r.DriveFrequency = 120;
  c.surface.ClearRecords();
  RecordAndDrawResponses(c.p);
  const auto next = c.surface.Lines();
  ASSERT_EQ(next.size(), 7u);
  EXPECT_NEAR(next[0].x1, X(100), 0.01);
  EXPECT_NEAR(next[0].y1, Y(10, 0.5), 0.01) << "the next segment starts where the last ended";
  EXPECT_NEAR(next[0].x2, X(120), 0.01);
  EXPECT_EQ(c.surface.passes, 1);
}

TEST_F(SineTraces, AnAbortPutsThePensBackToTheBottomEdgeAtTheCurrentFrequency) {
  RecordAndDrawResponses(c.p);
  r.DriveFrequency = 300;
  const float transfer = c.p.signals.Pens.transfer;
  AbortTest(c.p);
  const PlotPens& pens = c.p.signals.Pens;
  EXPECT_NEAR(pens.x, X(300), 0.01);
  for (int ch = 1; ch <= 4; ++ch) EXPECT_EQ(pens.ch[static_cast<std::size_t>(ch)], 6000);
  EXPECT_EQ(pens.drive, 6000);
  EXPECT_EQ(pens.transfer, transfer);
}

TEST_F(SineTraces, HiddenTracesAreNotDrawnButTheirPensFollow) {
  c.p.signals.DemoShowsResponse.fill(false);
  for (const Slot view : {Ch1View, Ch2View, Ch4View}) s[view] = 1;
  s[Ch3View] = 2;
  Level(1) = 5;
  RecordAndDrawResponses(c.p);
  ASSERT_EQ(c.surface.Lines().size(), 1u);
  EXPECT_EQ(c.surface.Lines()[0].color, kCh3);
  EXPECT_NEAR(c.p.signals.Pens.ch[1], Y(10, 5), 0.01);
}

TEST_F(SineTraces, YZoomZeroPutsATenthOfAGOneDecadeAboveTheBottomEdge) {
  s[YZoom] = 0;
  DrawPlotGrid(c.p);
  Level(1) = 0.1f;
  RecordAndDrawResponses(c.p);
  EXPECT_NEAR(c.p.signals.Pens.ch[1], 6000 - 6000 * 0.1315 * std::log(10.0), 0.01);
  EXPECT_NEAR(c.p.signals.Pens.drive, Y(20000, 0.001), 0.01);
}

struct TransferCase {
  float level, drive;
  float ratio;
};

TEST_F(SineTraces, TransferRatioIsATenthOfTheLevelOverTheDriveWithinItsLimits) {
  s[TransferChannel] = 2;
  const TransferCase cases[] = {
      {0.5f, 0.0002f, 200},   // 250 capped
      {0.5f, 0.001f, 50},
      {0.01f, 0.5f, 0.01f},   // 0.002 raised
      {1, 0, 200},            // over a drive at rest: 1000 capped
  };
  for (const TransferCase& t : cases) {
    SCOPED_TRACE(t.drive);
    Level(2) = t.level;
    r.DriveLevel = t.drive;
    RecordAndDrawResponses(c.p);
    EXPECT_FLOAT_EQ(c.p.signals.TransferRatio, t.ratio);
  }
}

// What the servo, the card and the aborts work with, as a redraw must leave it.
struct ControlState {
  float drive, reference, servoSpeed, frequency, compDb, controlRaw, controlValue;
  int abortCode;
  std::array<float, kChannels + 1> gainWords;
  bool operator==(const ControlState&) const = default;
};

ControlState ControlStateOf(const SineProgram& p) {
  return {p.run.DriveLevel,     p.run.ReferenceLevel,  p.run.ServoSpeed,       p.run.DriveFrequency,
          p.live.CompDb,        p.live.ControlRaw,     p.live.ControlValue,    p.run.AbortCode,
          p.card.InputGainWord};
}

TEST_F(SineTraces, DrawingLeavesTheControlStateAsItWas) {
  c.p.signals.DriveShown = true;
  s[TransferChannel] = 2;
  r.SweepDirection = Direction::kUp;
  r.LastRecordedFreq = 50;
  r.HistoryIndex = 1;
  for (const float drive : {0.0f, 0.00005f, 0.002f}) {
    SCOPED_TRACE(drive);
    r.DriveLevel = drive;
    const ControlState before = ControlStateOf(c.p);
    RecordAndDrawResponses(c.p);
    EXPECT_EQ(ControlStateOf(c.p), before) << "traces";
    RedrawResizedPlot(c.p);
    EXPECT_EQ(ControlStateOf(c.p), before) << "resize";
    RedrawPlot(c.p);
    EXPECT_EQ(ControlStateOf(c.p), before) << "redraw";
    ASSERT_FALSE(c.surface.Lines().empty());
  }
}

TEST_F(SineTraces, AverageMaskKeepsOnlyItsChannelsBitsAndNoChannelEndsTheTraceAtTheTop) {
  s[AverageMask] = 26;  // Ch#2, Ch#4 and a bit of no item
  RecordAndDrawResponses(c.p);
  EXPECT_EQ(s[AverageMask], 10);

  s[AverageMask] = 16;
  c.surface.ClearRecords();
  RecordAndDrawResponses(c.p);
  const auto green = c.surface.LinesIn(kAverage);
  ASSERT_EQ(green.size(), 1u);
  EXPECT_EQ(green[0].y2, 0);
  EXPECT_EQ(s[AverageMask], 0);
  c.surface.ClearRecords();
  RecordAndDrawResponses(c.p);
  EXPECT_TRUE(c.surface.LinesIn(kAverage).empty());
}

TEST_F(SineTraces, NothingTheLogAxesCannotTakeReachesTheDrawing) {
  c.p.signals.DriveShown = true;
  r.DriveFrequency = 0;
  Level(1) = 0;
  Level(2) = -1;
  Level(3) = std::nanf("");
  r.DriveLevel = -1;
  RecordAndDrawResponses(c.p);
  r.DriveFrequency = -5;
  RecordAndDrawResponses(c.p);
  ASSERT_FALSE(c.surface.Lines().empty());
  for (const DrawRecord& d : c.surface.records) {
    EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2) && std::isfinite(d.y2));
  }
}

// A resize redraws the plot with the traces of the rows recorded so far, in
// their colours and at their places, and the next pass goes on from the last.
TEST_F(SineTraces, AResizeRedrawsTheTracesFromTheHistory) {
  c.p.signals.DriveShown = true;
  s[TransferChannel] = 2;
  const float rows[][3] = {{20, 2, 0.01f}, {40, 4, 0.02f}, {80, 1, 0.0001f}};  // Hz, Ch#1, drive
  for (int i = 0; i < 3; ++i) {
    auto& row = c.p.signals.ResponseHistory[static_cast<std::size_t>(i + 1)];
    row.fill(0);
    row[1] = rows[i][0];
    row[2] = rows[i][1];
    row[3] = rows[i][1] / 2;
    row[4] = row[5] = 1;
    row[6] = rows[i][2];
  }
  c.p.signals.ResponseHistory[4][1] = 160;  // past the rows recorded: not drawn
  r.HistoryIndex = 4;
  r.DriveFrequency = 85;
  c.surface.SetScaleSize(12000, 4500);
  RedrawResizedPlot(c.p);

  const auto shown = c.surface.SinceLastErase();
  const auto in = [&](Rgb color) {
    std::vector<DrawRecord> lines;
    for (const DrawRecord& d : shown) {
      if (d.kind == DrawRecord::Kind::Line && d.color == color) lines.push_back(d);
    }
    return lines;
  };
  const auto x = [](double hz) { return 12000 * 0.1086 * std::log(hz); };
  const auto y = [](double k, double v) { return 4500 * (1 - 0.1315 * std::log(k * v)); };
  const auto ch1 = in(kCh1);
  ASSERT_EQ(ch1.size(), 2u) << "from row to row, none into the first";
  EXPECT_NEAR(ch1[0].x1, x(20), 0.01);
  EXPECT_NEAR(ch1[0].y1, y(10, 2), 0.01);
  EXPECT_NEAR(ch1[1].x2, x(80), 0.01);
  EXPECT_NEAR(ch1[1].y2, y(10, 1), 0.01);
  EXPECT_EQ(in(kCh2).size(), 2u);
  const auto drive = in(kDrive);
  ASSERT_EQ(drive.size(), 2u);
  EXPECT_NEAR(drive[0].y2, y(2000, 0.02), 0.01);
  EXPECT_EQ(drive[1].y2, 4500) << "a drive at rest lies on the bottom edge";
  const auto transfer = in(kTransfer);
  ASSERT_EQ(transfer.size(), 2u);
  EXPECT_NEAR(transfer[0].y2, y(10, 2 * 0.1 / 0.02), 0.01);
  EXPECT_EQ(transfer[1].y2, 4500) << "no ratio over a drive at rest";
  EXPECT_FALSE(in(Rgb{255, 255, 255}).empty()) << "the profile";
  EXPECT_EQ(c.surface.passes, 1);

  // The next pass joins the last row to the current frequency.
  c.surface.ClearRecords();
  RecordAndDrawResponses(c.p);
  const auto next = c.surface.LinesIn(kCh1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0].x1, x(80), 0.01);
  EXPECT_NEAR(next[0].y1, y(10, 1), 0.01);
  EXPECT_NEAR(next[0].x2, x(85), 0.01);
}

// A finished test rewinds the history to row 1, but until the next Servo On
// a resize draws its traces again, as the page still prints them; the next
// pass does not join its last row to where the sweep stands now.
TEST_F(SineTraces, AFinishedTestsTracesSurviveAResizeUntilTheNextServoOn) {
  r.DriveFrequency = s[LowerFreqLimit];
  StartServo(c.p);
  RunSweep(c.p);
  c.Passes(25 * 12);
  const int rows = r.HistoryIndex - 1;
  ASSERT_GT(rows, 3);
  FinishTest(c.p);
  ASSERT_EQ(r.HistoryIndex, 1);

  c.surface.ClearRecords();
  RedrawResizedPlot(c.p);
  const auto ch1 = c.surface.LinesIn(kCh1);
  ASSERT_EQ(static_cast<int>(ch1.size()), rows - 1) << "row to row, as before the end";
  EXPECT_NEAR(ch1.back().x2, X(Row(rows, 1)), 0.01);

  // Manual mode draws with the servo off: its first segment starts where
  // the sweep stands (the lower limit), not at the finished test's last row.
  s[ControlMode] = 1;
  c.surface.ClearRecords();
  c.Passes(25);
  const auto next = c.surface.LinesIn(kCh1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0].x1, X(s[LowerFreqLimit]), 0.01);
  s[ControlMode] = 2;

  StartServo(c.p);
  c.surface.ClearRecords();
  RedrawResizedPlot(c.p);
  EXPECT_TRUE(c.surface.LinesIn(kCh1).empty()) << "a new test starts with an empty plot";
}

// Every redraw of a finished test - a View item, a zoom (menu or key), the
// background, Refresh Screen, key J - draws its traces again, so the screen
// and a report picture saved from it keep them; Servo On starts a clean plot.
TEST_F(SineTraces, EveryRedrawOfAFinishedTestDrawsItsTraces) {
  r.DriveFrequency = s[LowerFreqLimit];
  StartServo(c.p);
  RunSweep(c.p);
  c.Passes(25 * 12);
  const int rows = r.HistoryIndex - 1;
  ASSERT_GT(rows, 3);
  FinishTest(c.p);

  const std::function<void()> redraws[] = {
      [&] { HandleCommand(c.p, names::kViewDrive); },
      [&] { HandleCommand(c.p, names::kViewResponse[1]); },
      [&] { HandleCommand(c.p, names::kViewRefresh); },
      [&] { HandleCommand(c.p, names::kViewXaxisOut); },
      [&] { HandleCommand(c.p, names::kViewYaxisIn); },
      [&] { HandleCommand(c.p, names::kViewPlotWhite); },
      [&] { HandleKeyCommand(c.p, 'X'); },
      [&] { HandleKeyCommand(c.p, 'J'); },
  };
  for (std::size_t i = 0; i < std::size(redraws); ++i) {
    c.surface.ClearRecords();
    redraws[i]();
    EXPECT_EQ(static_cast<int>(c.surface.LinesIn(kCh1).size()), rows - 1) << "redraw " << i;
    // On white the drive's yellow takes its darker partner.
    const Rgb drive = c.p.setup[PlotBackground] == plot::kWhiteBackground ? PaletteColor(6) : kDrive;
    if (c.p.signals.DriveShown) EXPECT_EQ(static_cast<int>(c.surface.LinesIn(drive).size()), rows - 1) << i;
  }

  c.surface.ClearRecords();
  StartServo(c.p);
  EXPECT_TRUE(c.surface.LinesIn(kCh1).empty()) << "Servo On wipes the finished test";
}

// With the 900 rows full the sweep goes on without recording: after a
// resize the next pass starts at the current frequency, not at row 900.
TEST_F(SineTraces, AFullHistoryIsNotJoinedToTheSweepAfterAResize) {
  for (int i = 1; i <= 900; ++i) {
    auto& row = c.p.signals.ResponseHistory[static_cast<std::size_t>(i)];
    row.fill(1);
    row[1] = 5.0f * std::pow(1.01f, static_cast<float>(i) / 2);
  }
  r.HistoryIndex = 901;
  r.DriveFrequency = 20;
  BeginRun(c.p, RunBegin::ServoOn);
  RedrawResizedPlot(c.p);
  c.surface.ClearRecords();
  // The servo has just started: its first point begins the trace.
  RecordAndDrawResponses(c.p);
  EXPECT_TRUE(c.surface.LinesIn(kCh1).empty());
  r.DriveFrequency = 21;
  RecordAndDrawResponses(c.p);
  const auto next = c.surface.LinesIn(kCh1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0].x1, X(20), 0.01);
  EXPECT_NEAR(next[0].x2, X(21), 0.01);
}

// A servo start climbs from its start drive before anything is recorded:
// the trace begins at the first point recorded, with no line up to it from
// where the pens stood while the level climbed.
TEST_F(SineTraces, AServoStartsTraceBeginsAtItsFirstPoint) {
  r.DriveFrequency = 100;
  BeginRun(c.p, RunBegin::ServoOn);
  r.DriveFrequency = 105;
  Level(1) = 0.5f;
  c.surface.ClearRecords();
  RecordAndDrawResponses(c.p);
  EXPECT_TRUE(c.surface.LinesIn(kCh1).empty()) << "a line from the foot of the plot";
  r.DriveFrequency = 110;
  RecordAndDrawResponses(c.p);
  const auto next = c.surface.LinesIn(kCh1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0].x1, X(105), 0.01);
  EXPECT_NEAR(next[0].y1, Y(10, 0.5), 0.01);
}

TEST_F(SineTraces, AResizeLeavesAnOpenedReportPictureAlone) {
  r.ReportShown = true;
  RedrawResizedPlot(c.p);
  EXPECT_TRUE(c.surface.records.empty());
}

TEST_F(SineTraces, ServoOffInAverageModeGrowsNothingAndManualGrowsWithTheServoOff) {
  c.Passes(30);
  EXPECT_TRUE(c.surface.Lines().empty());
  s[ControlMode] = 1;
  c.Passes(25);
  EXPECT_EQ(c.surface.Lines().size(), 4u);
}

// The 1 % rule: sweeping up a row is taken above 1.01 x the last recorded
// frequency, down below 0.99 x it, one row a call.
struct RecordCase {
  Direction direction;
  float last, f;
  bool recorded;
};

TEST_F(SineTraces, HistoryTakesARowAtEachPercentSweptInTheSweepsDirection) {
  const RecordCase cases[] = {
      {Direction::kUp, 100, 101.2f, true},   {Direction::kUp, 100, 100.9f, false},
      {Direction::kUp, 100, 99, false},      {Direction::kDown, 100, 98.9f, true},
      {Direction::kDown, 100, 99.1f, false}, {Direction::kDown, 100, 102, false},
      {Direction::kUp, 0, 1.02f, true},
  };
  for (const RecordCase& k : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(k.direction) << " " << k.last << " -> " << k.f);
    r.HistoryIndex = 7;
    r.SweepDirection = k.direction;
    r.LastRecordedFreq = k.last;
    r.DriveFrequency = k.f;
    Level(3) = 0.3f;
    r.DriveLevel = 0.002f;
    c.p.signals.ResponseHistory[7].fill(0);
    RecordAndDrawResponses(c.p);
    EXPECT_EQ(r.HistoryIndex, k.recorded ? 8 : 7);
    EXPECT_EQ(Row(7, 1), k.recorded ? k.f : 0);
    EXPECT_EQ(Row(7, 4), k.recorded ? 0.3f : 0);
    EXPECT_EQ(Row(7, 6), k.recorded ? 0.002f : 0);
    if (k.recorded) {
      EXPECT_EQ(r.LastRecordedFreq, k.f);
    }
  }
}

TEST_F(SineTraces, HistoryStopsAfterRowNineHundred) {
  r.SweepDirection = Direction::kUp;
  r.HistoryIndex = 900;
  r.LastRecordedFreq = 100;
  r.DriveFrequency = 200;
  RecordAndDrawResponses(c.p);
  EXPECT_EQ(Row(900, 1), 200);
  EXPECT_EQ(r.HistoryIndex, 901);
  r.DriveFrequency = 400;
  RecordAndDrawResponses(c.p);
  EXPECT_EQ(r.HistoryIndex, 901);
  EXPECT_EQ(r.LastRecordedFreq, 200);
}

TEST_F(SineTraces, ASweepUpFromTheServoStartRecordsFromRowOneAtTheLowerLimit) {
  for (auto& row : c.p.signals.ResponseHistory) row.fill(7);
  r.DriveFrequency = s[LowerFreqLimit];
  StartServo(c.p);
  EXPECT_EQ(Row(1, 1), 0) << "servo start at a limit clears the history";
  RunSweep(c.p);
  c.Passes(25 * 20);
  ASSERT_GT(r.HistoryIndex, 3);
  EXPECT_GT(Row(1, 1), 5.05f);
  for (int row = 2; row < r.HistoryIndex; ++row) {
    EXPECT_GT(Row(row, 1), Row(row - 1, 1) * 1.01f) << row;
    EXPECT_GE(Row(row, 2), 0.01f) << row;
  }
  EXPECT_EQ(Row(r.HistoryIndex, 1), 0);
}

}  // namespace
}  // namespace qtx::sine
