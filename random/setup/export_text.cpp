/*
 * Turns a snapshot of the random program into the export file's list lines and into the clipboard
 * text, which share one layout. CollectExportData copies the response sums, loop count, drive
 * spectrum, header, elapsed time and live readings, so later program changes do not affect the
 * output. Both writers walk the same sections in the same order: 1024 data lines from Data, 64
 * setup lines, seven text lines and the trailer numbers. Data turns averaged sums into scaled
 * powers, which the two writers format differently: typed list items for the file, comma-joined
 * signed numbers ended by CR for the clipboard.
 */
#include "random/setup/export_text.h"

#include <cstdint>

#include "random/core/random_core.h"
#include "random/setup/random_setup.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

constexpr int kTopLine = 400;        // the top of the analysis range
constexpr int kLastDriveLine = 199;  // only these lines carry the drive spectrum
// Operators' spreadsheets were built on these factors.
constexpr double kCh1Factor = 0.00016;
constexpr double kFactor = 0.00015;
// Three neighbouring powers are summed with this factor, so 3 × 0.000053 = 0.000159 is close to
// the single-line factors.
constexpr double kSmoothFactor = 0.000053;

// One data line's values; what is not a double is a whole zero or the line
// number.
struct DataLine {
  bool numbered = false;  // lines above the range: the line number and zeros
  // Item 0 is the frequency, items 1 to 4 are the channel powers and item 5 is the drive value.
  double item[6]{};
  bool driveItem = false;  // item 6 is the single-precision drive value
};

// The square of the averaged sum for channel c at line k, where row 0 of responseSum is unused; a
// sum of 6 over 3 loops gives mean 2 and power 4.
double Power(const ExportData& d, int c, int k) {
  const double mean =
      static_cast<double>(d.responseSum[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]) /
      static_cast<double>(d.loopCount);
  return mean * mean;
}

DataLine Data(const ExportData& d, int i, double ch1EdgeFactor) {
  DataLine line;
  if (i > kTopLine) {
    line.numbered = true;
    return line;
  }
  line.item[0] = i * 1.25 * static_cast<double>(d.freqScale);
  const bool edge = i == 1 || i == kTopLine;
  for (int c = 1; c <= 4; ++c) {
    const bool smoothed = !edge && c <= 2;
    if (smoothed) {
      line.item[c] = kSmoothFactor * (Power(d, c, i - 1) + Power(d, c, i) + Power(d, c, i + 1));
    } else {
      line.item[c] = (c == 1 ? ch1EdgeFactor : kFactor) * Power(d, c, i);
    }
  }
  line.driveItem = i <= kLastDriveLine;
  if (line.driveItem) line.item[5] = d.driveSpectrum[static_cast<std::size_t>(i)];
  return line;
}

std::string Signed(double v, int digits) { return SignedListNumber(v, digits); }

std::string ElapsedText(const ExportData& d) { return Signed(d.elapsedAsTime, 7); }

// Trailer lines 8 to 15.
std::array<float, 8> TrailerNumbers(const ExportData& d) {
  // The order here is the trailer's line order, and ClipboardText writes the last entry
  // separately.
  const LiveReadings& l = d.live;
  // The file has always carried the count as a single-precision number.
  return {static_cast<float>(d.loopCount), l.MeasuredAccel, l.MeasuredVel,   l.MeasuredDisp,
          l.ProfileRms,                    l.ReferenceVel,  l.ReferenceDisp, l.ControlValue};
}

}  // namespace

ExportData CollectExportData(const RandomProgram& p) {
  ExportData d;
  d.responseSum = p.signals.ResponseSum;
  d.loopCount = p.run.LoopCount;
  // With no counted loops but a held manual block, that block is exported as a single loop so
  // Power divides by 1; otherwise loopCount stays as it was.
  if (!(d.loopCount > 0) && p.signals.ManualBlockHeld) {
    d.responseSum = p.signals.ManualBlockSum;
    d.loopCount = 1;
  }
  d.freqScale = p.signals.FreqScale;
  d.driveSpectrum = p.signals.DriveSpectrum;
  // Fills the inherited ExportHeader part from the setup, run, clock and file title.
  CollectExportHeader(d, p.setup, p.run, p.io.clock, TitleForFiles(p));
  d.elapsedAsTime = p.run.ElapsedAsTime;
  d.live = p.live;
  return d;
}

setup::ListLines ExportLines(const ExportData& d) {
  setup::ListLines lines;
  // 16 covers the seven text lines, the eight trailer numbers and the closing blank line: 1024 +
  // 64 + 16 = 1104 lines.
  lines.reserve(kExportDataLines + kExportSetupLines + 16);
  // A 16-bit zero, so the padding items are whole numbers rather than doubles.
  const std::int16_t zero = 0;
  for (int i = 1; i <= kExportDataLines; ++i) {
    const DataLine line = Data(d, i, kCh1Factor);
    if (line.numbered) {
      lines.push_back({static_cast<std::int16_t>(i), zero, zero, zero, zero, zero});
      continue;
    }
    setup::ListLine items;
    for (int k = 0; k < 5; ++k) items.emplace_back(line.item[k]);
    if (line.driveItem) {
      // The drive value is narrowed to single precision before it is written.
      items.emplace_back(static_cast<float>(line.item[5]));
    } else {
      items.emplace_back(zero);
    }
    lines.push_back(std::move(items));
  }
  for (int i = 0; i < kExportSetupLines; ++i) {
    const ProfilePoint& r = d.profile[i];
    lines.push_back({d.setup[static_cast<std::size_t>(i)], r.Frequency, r.Mode, r.Level, r.AbortDb,
                     r.Spare, r.Comment});
  }
  for (const std::string& text :
       {d.profileName, d.title, d.model, d.serial, d.dateText, d.timeText, ElapsedText(d)}) {
    lines.push_back({text});
  }
  for (float v : TrailerNumbers(d)) lines.push_back({v});
  // The closing line holds one space.
  lines.push_back({" "});
  return lines;
}

// 1024 + 64 + 7 + 8 = 1103 lines, because the last trailer number and the closing space share one
// line.
std::string ClipboardText(const ExportData& d) {
  std::string text;
  text.reserve(120000);
  auto endLine = [&text] { text += '\r'; };
  const std::string zero = Signed(0, 7);
  for (int i = 1; i <= kExportDataLines; ++i) {
    // The clipboard has always used 0.00015 for channel 1 at the edges too.
    const DataLine line = Data(d, i, kFactor);
    if (line.numbered) {
      text += Signed(i, 7);
      for (int k = 0; k < 5; ++k) text += "," + zero;
    } else {
      // Data values get 15 digits and no leading comma; the padding zeros get 7.
      for (int k = 0; k < 5; ++k) text += (k ? "," : "") + Signed(line.item[k], 15);
      text += "," + (line.driveItem ? Signed(static_cast<float>(line.item[5]), 7) : zero);
    }
    endLine();
  }
  for (int i = 0; i < kExportSetupLines; ++i) {
    const ProfilePoint& r = d.profile[i];
    for (float v :
         {d.setup[static_cast<std::size_t>(i)], r.Frequency, r.Mode, r.Level, r.AbortDb, r.Spare}) {
      // Each of the six numbers is followed by a comma, so the comment text ends the line.
      text += Signed(v, 7) + ",";
    }
    text += r.Comment;
    endLine();
  }
  for (const std::string& t :
       {d.profileName, d.title, d.model, d.serial, d.dateText, d.timeText, ElapsedText(d)}) {
    text += t;
    endLine();
  }
  const auto numbers = TrailerNumbers(d);
  // Every trailer number but the last, ControlValue, which is written below with a trailing space.
  for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
    text += Signed(numbers[k], 7);
    endLine();
  }
  text += Signed(d.live.ControlValue, 7) + " ";
  endLine();
  return text;
}

}  // namespace qtx::random
