// The traces that grow as the sweep advances (responses, average, drive,
// transfer ratio) and the response history that the report and the export
// read.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "shared/plot/plot_background.h"
#include "sine/core/live_plot.h"
#include "sine/core/plot_pass.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// Palette indices; on a white plot a pale one takes its darker partner.
constexpr int kChannelColors[kChannels] = {12, 13, 4, 9};

// The ratio of a channel's level to the drive is drawn on the level scale
// as if it were G, a tenth of the level over the drive, within these bounds.
constexpr float kTransferShare = 0.1f;
constexpr float kLowestTransfer = 0.01f;
constexpr float kHighestTransfer = 200;

// A row is taken each time the frequency has moved 1 % from the last one.
constexpr float kRecordStepUp = 1.01f;
constexpr float kRecordStepDown = 0.99f;

// One measured point as the traces draw it: the frequency, the levels of
// Ch#1 to Ch#4 (at 1 to 4) in G and the drive.
struct TracePoint {
  float hz = 0;
  std::array<float, kChannels + 1> level{};
  float drive = 0;
};

float Filtered(const SineProgram& p, int channel) {
  return p.live.ChannelLevels[static_cast<std::size_t>(channel)].Filtered;
}

// The y of a level; a level the log axis cannot take keeps the pen where it
// was.
float LevelY(const PlotFrame& frame, float yScale, double k, double level, float previous) {
  return OnLogAxis(level) ? static_cast<float>(LevelToY(frame, yScale, k, level)) : previous;
}

float WithinTransferBounds(float ratio) {
  // A ratio that is no number (a damaged level) takes the lowest bound.
  return std::clamp(std::isnan(ratio) ? kLowestTransfer : ratio, kLowestTransfer, kHighestTransfer);
}

// Reads the drive only: the pass floors it before the traces are drawn.
void RefreshTransferRatio(SineProgram& p) {
  const float drive = std::max(p.run.DriveLevel, kDriveAtRest);
  float& ratio = p.signals.TransferRatio;
  if (const std::optional<int> c = TransferChannelShown(p)) ratio = Filtered(p, *c) * kTransferShare / drive;
  ratio = WithinTransferBounds(ratio);
}

bool Averaged(const SineProgram& p, int c) { return MarkedBySetting(p, names::kViewAverage[static_cast<std::size_t>(c - 1)]); }

// The average mask with only the bits of the four channels' items.
float ChannelMask(const SineProgram& p) {
  float mask = 0;
  for (int c = 1; c <= kChannels; ++c) {
    if (Averaged(p, c)) mask += static_cast<float>(1 << (c - 1));
  }
  return mask;
}

// The pens moved to a point: every channel's whether shown or not, the drive
// and the transfer ratio, each on its scale. A drive at rest puts the drive
// and the ratio over it on the bottom edge.
void PlacePens(const SineProgram& p, const PlotFrame& frame, const TracePoint& point, float ratio, PlotPens& to) {
  const float xScale = p.signals.XAxisScale;
  const float yScale = p.signals.YAxisScale;
  const float yZoom = p.setup[YZoom];
  const double k = ResponseFactor(yZoom);
  const auto bottom = static_cast<float>(frame.Bottom());
  if (OnLogAxis(point.hz)) to.x = static_cast<float>(FrequencyToX(frame, xScale, point.hz));
  for (int c = 1; c <= kChannels; ++c) {
    float& y = to.ch[static_cast<std::size_t>(c)];
    y = LevelY(frame, yScale, k, point.level[static_cast<std::size_t>(c)], y);
  }
  const bool rest = DriveAtRest(point.drive);
  to.drive = rest ? bottom : LevelY(frame, yScale, DriveFactor(yZoom), point.drive, to.drive);
  to.transfer = rest ? bottom : LevelY(frame, yScale, k, ratio, to.transfer);
}

// The average's pen from the channels it averages, the average mask kept to
// their bits; false when no average is drawn.
bool PlaceAverage(SineProgram& p, PlotPens& to) {
  if (!(p.setup[AverageMask] > 0)) return false;
  p.setup[AverageMask] = ChannelMask(p);
  // The mean of the checked channels' positions: on the log axis, the
  // geometric mean of their levels. No channel left puts it on the top edge
  // for this one segment.
  float sum = 0;
  int count = 0;
  for (int c = 1; c <= kChannels; ++c) {
    if (!Averaged(p, c)) continue;
    sum += to.ch[static_cast<std::size_t>(c)];
    ++count;
  }
  to.average = count > 0 ? sum / static_cast<float>(count) : 0;
  return true;
}

// One segment per shown trace from `from` to `to`.
void DrawSegments(const SineProgram& p, DrawingSurface& s, const PlotPens& from, const PlotPens& to, bool average) {
  const float background = p.setup[PlotBackground];
  const auto segment = [&](float y0, float y1, int color) {
    s.Line(from.x, y0, to.x, y1, plot::TraceColorOn(color, background));
  };
  for (int c = 1; c <= kChannels; ++c) {
    const auto i = static_cast<std::size_t>(c);
    if (ResponseShown(p, c)) segment(from.ch[i], to.ch[i], kChannelColors[i - 1]);
  }
  if (average) segment(from.average, to.average, kAverageColorIndex);
  if (p.signals.DriveShown) segment(from.drive, to.drive, kDriveColorIndex);
  if (TransferChannelShown(p)) segment(from.transfer, to.transfer, kTransferColorIndex);
}

void RecordRow(SineProgram& p) {
  RunState& run = p.run;
  auto& row = p.signals.ResponseHistory[static_cast<std::size_t>(run.HistoryIndex)];
  row[kFrequencyColumn] = run.DriveFrequency;
  for (int c = 1; c <= kChannels; ++c) row[static_cast<std::size_t>(kLevelColumn + c - 1)] = Filtered(p, c);
  row[kDriveColumn] = run.DriveLevel;
  row[kJumpColumn] = run.SweepJumped ? 1.0f : 0.0f;
  run.SweepJumped = false;
  run.LastRecordedFreq = run.DriveFrequency;
  run.HistoryIndex += 1;
  // The finished test's rows are being written over.
  run.FinishedHistoryRows = 0;
}

// At most one row a call: sweeping up at each rise of more than 1 % above the
// last recorded frequency, down at each fall of more than 1 % below it.
void RecordHistory(SineProgram& p) {
  RunState& run = p.run;
  if (run.HistoryIndex < 0 || run.HistoryIndex > kHistoryRows) return;
  if (run.LastRecordedFreq < 1) run.LastRecordedFreq = 1;
  if (run.SweepDirection == Direction::kUp && run.DriveFrequency / run.LastRecordedFreq > kRecordStepUp) {
    RecordRow(p);
    return;
  }
  if (run.SweepDirection == Direction::kDown && run.DriveFrequency / run.LastRecordedFreq < kRecordStepDown) RecordRow(p);
}

TracePoint PointOfRow(const std::array<float, kHistoryColumns>& row) {
  TracePoint point;
  point.hz = row[kFrequencyColumn];
  for (int c = 1; c <= kChannels; ++c) {
    point.level[static_cast<std::size_t>(c)] = row[static_cast<std::size_t>(kLevelColumn + c - 1)];
  }
  point.drive = row[kDriveColumn];
  return point;
}

// The point the sweep stands on now, as the next drawing pass takes it.
TracePoint LivePoint(const SineProgram& p) {
  TracePoint point;
  point.hz = p.run.DriveFrequency;
  for (int c = 1; c <= kChannels; ++c) point.level[static_cast<std::size_t>(c)] = Filtered(p, c);
  // The drive's trace shows the drive as it is, before the ratio's floor.
  point.drive = p.run.DriveLevel;
  return point;
}

}  // namespace

// The traces of the rows recorded since the history was last rewound - or,
// until the next Servo On, those of the test that finished - each row joined
// to the next. The next drawing pass goes on from the last row only where
// that row is the newest point of a trace still being recorded; a finished
// test's last row, or the last row of a full history, lies elsewhere than
// the sweep, and a stroke from it would join points that never followed
// each other.
void DrawHistoryTraces(SineProgram& p, DrawingSurface& s) {
  const PlotFrame frame = ReadPlotSize(s).Frame();
  const std::optional<int> transfer = TransferChannelShown(p);
  const RunState& run = p.run;
  const int last = std::min<int>(std::max<int>(run.HistoryIndex - 1, run.FinishedHistoryRows), kHistoryRows);
  PlotPens& to = p.signals.Pens;
  std::optional<PlotPens> from;
  for (int i = 1; i <= last; ++i) {
    const TracePoint point = PointOfRow(p.signals.ResponseHistory[static_cast<std::size_t>(i)]);
    if (!OnLogAxis(point.hz)) continue;
    const float ratio = transfer ? WithinTransferBounds(point.level[static_cast<std::size_t>(*transfer)] *
                                                        kTransferShare / std::max(point.drive, kDriveAtRest))
                                 : p.signals.TransferRatio;
    PlacePens(p, frame, point, ratio, to);
    const bool average = PlaceAverage(p, to);
    // The traces begin at their first row rather than rising to it, and
    // again at a row the sweep jumped to.
    const bool jumped = p.signals.ResponseHistory[static_cast<std::size_t>(i)][kJumpColumn] != 0;
    if (from && !jumped) DrawSegments(p, s, *from, to, average);
    from = to;
  }
  const bool goesOn = run.FinishedHistoryRows == 0 && run.HistoryIndex <= kHistoryRows;
  if (from && !goesOn) {
    PlacePens(p, frame, LivePoint(p), p.signals.TransferRatio, to);
    PlaceAverage(p, to);
  }
}

void RecordAndDrawResponses(SineProgram& p) {
  const PlotPens from = p.signals.Pens;
  PlotPens& to = p.signals.Pens;
  if (p.io.plot != nullptr) {
    DrawingSurface& s = *p.io.plot;
    RefreshTransferRatio(p);
    PlacePens(p, ReadPlotSize(s).Frame(), LivePoint(p), p.signals.TransferRatio, to);
    const bool average = PlaceAverage(p, to);
    if (!from.lifted) DrawSegments(p, s, from, to, average);
    to.lifted = false;
    s.EndPass();
  }
  RecordHistory(p);
}

void DrawFinishedTestTraces(SineProgram& p) {
  // Servo On wipes the plot for the new test before it lets the finished
  // rows go.
  if (p.io.plot == nullptr || p.run.FinishedHistoryRows <= 0 || p.run.ServoOn()) return;
  DrawHistoryTraces(p, *p.io.plot);
}

}  // namespace qtx::sine
