// The test data of a sine test as the export file and the clipboard text.
// Nothing reads them back; spreadsheets and operators' tools do, so the
// layout stays as it has always been.
#include <cstdint>

#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

namespace {

constexpr int kZeroLines = 124;  // rows 901 to 1024 of the old 1024-row block
constexpr int kSetupRows = 64;   // slots and profile rows 0 to 63

std::string Signed(double v) { return SignedListNumber(v, 7); }

std::string ElapsedText(const ExportData& d) { return Signed(d.elapsedAsTime); }

}  // namespace

// Takes one snapshot of history, header and live readings so the two writers below agree. A
// missing title label gives an empty title instead of failing.
ExportData CollectExportData(const SineProgram& p) {
  ExportData d;
  d.history = p.signals.ResponseHistory;
  const auto title = p.window.labels.find(names::kLblTestTitle);
  CollectExportHeader(d, p.setup, p.run, p.io.clock, title != p.window.labels.end() ? title->second.caption : "");
  d.elapsedAsTime = p.run.ElapsedAsTime;
  d.sweepCount = RecordedSweepCount(p);
  d.accel = p.live.MeasuredAccel;
  d.vel = p.live.MeasuredVel;
  d.disp = p.live.MeasuredDisp;
  return d;
}

// Builds the export as lists of items in a fixed order: history rows, zero rows, 64
// setup-and-profile rows, seven text lines, four number lines and a blank row. ClipboardText
// writes the same order, so a row added to one must be added to the other.
setup::ListLines ExportLines(const ExportData& d) {
  setup::ListLines lines;
  lines.reserve(kExportLines);
  // Row 0 and column 0 of the history are left out; only rows 1 to kHistoryRows and columns 1 to 6
  // are written.
  for (int i = 1; i <= kHistoryRows; ++i) {
    const auto& row = d.history[static_cast<std::size_t>(i)];
    setup::ListLine items;
    for (int c = 1; c <= 6; ++c) items.emplace_back(row[static_cast<std::size_t>(c)]);
    lines.push_back(std::move(items));
  }
  // Each zero row holds six 16-bit integer zeros, not floats.
  const std::int16_t zero = 0;
  for (int i = 0; i < kZeroLines; ++i) lines.push_back({zero, zero, zero, zero, zero, zero});
  for (int i = 0; i < kSetupRows; ++i) {
    const ProfilePoint& r = d.profile[i];
    lines.push_back({d.setup[static_cast<std::size_t>(i)], r.Frequency, r.Mode, r.Level, r.AbortDb, r.Spare,
                     r.Comment});
  }
  // The elapsed time goes out as a formatted signed number in a text line, not as a float item.
  for (const std::string& text : {d.profileName, d.title, d.model, d.serial, d.dateText, d.timeText, ElapsedText(d)}) {
    lines.push_back({text});
  }
  for (float v : {d.sweepCount, d.accel, d.vel, d.disp}) lines.push_back({v});
  const std::string blank = " ";
  // The last row holds five single-space items.
  lines.push_back({blank, blank, blank, blank, blank});
  return lines;
}

// The text twin of ExportLines. Each row ends with a bare carriage return and no line feed. The
// reserve is only a size hint.
std::string ClipboardText(const ExportData& d) {
  std::string text;
  text.reserve(90000);
  const auto endLine = [&text] { text += '\r'; };
  for (int i = 1; i <= kHistoryRows; ++i) {
    const auto& row = d.history[static_cast<std::size_t>(i)];
    // Commas go only between the six values, so the row has no trailing comma.
    for (int c = 1; c <= 6; ++c) text += (c > 1 ? "," : "") + Signed(row[static_cast<std::size_t>(c)]);
    endLine();
  }
  for (int i = 0; i < kZeroLines; ++i) {
    text += "0,0,0,0,0,0";
    endLine();
  }
  for (int i = 0; i < kSetupRows; ++i) {
    const ProfilePoint& r = d.profile[i];
    for (float v : {d.setup[static_cast<std::size_t>(i)], r.Frequency, r.Mode, r.Level, r.AbortDb, r.Spare}) {
      // Every one of the six numbers is followed by a comma, so the comment is always the seventh
      // field, even when empty.
      text += Signed(v) + ",";
    }
    text += r.Comment;
    endLine();
  }
  for (const std::string& t : {d.profileName, d.title, d.model, d.serial, d.dateText, d.timeText, ElapsedText(d)}) {
    text += t;
    endLine();
  }
  for (float v : {d.sweepCount, d.accel, d.vel, d.disp}) {
    text += Signed(v);
    endLine();
  }
  // Five spaces stand for the five blank items that end ExportLines.
  text += "     ";
  endLine();
  return text;
}

}  // namespace qtx::sine
