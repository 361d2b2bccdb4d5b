// The traces that grow as the sweep advances (responses, average, drive,
// transfer ratio) and the response history that the report and the export
// read.
#include <algorithm>
#include <cmath>

#include "sine/core/live_plot.h"
#include "sine/core/plot_pass.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr int kChannelColors[kChannels] = {12, 13, 4, 9};
const Rgb kAverageColor = PaletteColor(10);
const Rgb kDriveColor = PaletteColor(14);
const Rgb kTransferColor = PaletteColor(15);

// The ratio of a channel's level to the drive is drawn on the level scale
// as if it were G, a tenth of the level over the drive, within these bounds.
constexpr float kTransferShare = 0.1f;
constexpr float kLowestTransfer = 0.01f;
constexpr float kHighestTransfer = 200;
constexpr float kLowestDrive = 0.0001f;

// A row is taken each time the frequency has moved 1 % from the last one.
constexpr float kRecordStepUp = 1.01f;
constexpr float kRecordStepDown = 0.99f;
constexpr int kLevelColumn = 2;
constexpr int kDriveColumn = 6;

float Filtered(const SineProgram& p, int channel) {
  return p.live.ChannelLevels[static_cast<std::size_t>(channel)].Filtered;
}

// The y of a level; a level the log axis cannot take keeps the pen where it
// was.
float LevelY(const PlotFrame& frame, float yScale, double k, double level, float previous) {
  return OnLogAxis(level) ? static_cast<float>(LevelToY(frame, yScale, k, level)) : previous;
}

void RefreshTransferRatio(SineProgram& p) {
  float& drive = p.run.DriveLevel;
  if (drive < kLowestDrive) drive = kLowestDrive;
  float& ratio = p.signals.TransferRatio;
  for (int c = 1; c <= kChannels; ++c) {
    if (p.window.Checked(names::kViewTransferOut[static_cast<std::size_t>(c - 1)])) {
      ratio = Filtered(p, c) * kTransferShare / drive;
    }
  }
  // A ratio that is no number (a damaged level) takes the lowest bound.
  ratio = std::clamp(std::isnan(ratio) ? kLowestTransfer : ratio, kLowestTransfer, kHighestTransfer);
}

// The average mask as the Average Response marks have it now.
float MaskFromMarks(const WindowModel& w) {
  float mask = 0;
  for (int c = 1; c <= kChannels; ++c) {
    if (w.Checked(names::kViewAverage[static_cast<std::size_t>(c - 1)])) mask += static_cast<float>(1 << (c - 1));
  }
  return mask;
}

void RecordRow(SineProgram& p) {
  RunState& run = p.run;
  auto& row = p.signals.ResponseHistory[static_cast<std::size_t>(run.HistoryIndex)];
  row[1] = run.DriveFrequency;
  for (int c = 1; c <= kChannels; ++c) row[static_cast<std::size_t>(kLevelColumn + c - 1)] = Filtered(p, c);
  row[kDriveColumn] = run.DriveLevel;
  run.LastRecordedFreq = run.DriveFrequency;
  run.HistoryIndex += 1;
}

// At most one row a call: sweeping up at each rise of more than 1 % above the
// last recorded frequency, down at each fall of more than 1 % below it.
void RecordHistory(SineProgram& p) {
  RunState& run = p.run;
  if (run.HistoryIndex < 0 || run.HistoryIndex > kHistoryRows) return;
  if (run.LastRecordedFreq < 1) run.LastRecordedFreq = 1;
  if (run.SweepDirection == 2 && run.DriveFrequency / run.LastRecordedFreq > kRecordStepUp) {
    RecordRow(p);
    return;
  }
  if (run.SweepDirection == 1 && run.DriveFrequency / run.LastRecordedFreq < kRecordStepDown) RecordRow(p);
}

}  // namespace

void RecordAndDrawResponses(SineProgram& p) {
  const PlotPens from = p.signals.Pens;
  PlotPens& to = p.signals.Pens;
  if (p.io.plot != nullptr) {
    DrawingSurface& s = *p.io.plot;
    const PlotFrame frame = ReadPlotSize(s).Frame();
    const float xScale = p.signals.XAxisScale;
    const float yScale = p.signals.YAxisScale;
    const float yZoom = p.setup[YZoom];
    const double k = ResponseFactor(yZoom);
    const WindowModel& w = p.window;

    if (OnLogAxis(p.run.DriveFrequency)) {
      to.x = static_cast<float>(FrequencyToX(frame, xScale, p.run.DriveFrequency));
    }
    for (int c = 1; c <= kChannels; ++c) {
      float& y = to.ch[static_cast<std::size_t>(c)];
      y = LevelY(frame, yScale, k, Filtered(p, c), y);
    }
    to.drive = LevelY(frame, yScale, DriveFactor(yZoom), p.run.DriveLevel, to.drive);
    RefreshTransferRatio(p);
    to.transfer = LevelY(frame, yScale, k, p.signals.TransferRatio, to.transfer);

    const auto segment = [&](float y0, float y1, Rgb color) { s.Line(from.x, y0, to.x, y1, color); };
    for (int c = 1; c <= kChannels; ++c) {
      const auto i = static_cast<std::size_t>(c);
      if (w.Checked(names::kViewResponse[i - 1])) segment(from.ch[i], to.ch[i], PaletteColor(kChannelColors[i - 1]));
    }
    if (p.setup[AverageMask] > 0) {
      p.setup[AverageMask] = MaskFromMarks(w);
      // The mean of the checked channels' positions: on the log axis, the
      // geometric mean of their levels. No channel left puts it on the top
      // edge for this one segment.
      float sum = 0;
      int count = 0;
      for (int c = 1; c <= kChannels; ++c) {
        if (!w.Checked(names::kViewAverage[static_cast<std::size_t>(c - 1)])) continue;
        sum += to.ch[static_cast<std::size_t>(c)];
        ++count;
      }
      to.average = count > 0 ? sum / static_cast<float>(count) : 0;
      segment(from.average, to.average, kAverageColor);
    }
    if (w.Checked(names::kViewDrive)) segment(from.drive, to.drive, kDriveColor);
    if (p.setup[TransferChannel] > 0) segment(from.transfer, to.transfer, kTransferColor);
    s.EndPass();
  }
  RecordHistory(p);
}

}  // namespace qtx::sine
