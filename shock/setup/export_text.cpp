// The last pulse as the export file (list text, 1104 lines) and as the
// clipboard text (CR only). Nothing reads them back; spreadsheets and
// operators' tools do, so the factors and the layout stay as they have
// always been.

#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/latin1_text.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

// Milliseconds per sample at 1.28 kHz as the export has always written it.
constexpr double kMsPerSample = 0.7812;
// Counts to G at full input range, per mV/g of sensitivity.
constexpr float kGPerCount = 6;
constexpr double kDriveFactor = 0.01;

struct SampleRow {
  double time;
  float ch1, ch2;
  double reference, drive;
};

SampleRow Sample(const ExportData& d, int i) {
  const auto at = [](const auto& array, int k) { return array[static_cast<std::size_t>(k)]; };
  const auto channel = [&](int k, float fraction, float sensitivity) {
    return kGPerCount * fraction * static_cast<float>(at(d.io, k) - d.zeroLevel) / sensitivity;
  };
  SampleRow r;
  // The sample's own time: the plot's zoom has no say in it.
  r.time = i * kMsPerSample / static_cast<double>(d.sampleRateFactor);
  r.ch1 = channel(i, d.inputFraction, d.ch1Sensitivity);
  r.ch2 = channel(i + kRecordPoints, d.ch2InputFraction, d.ch2Sensitivity);
  r.reference = at(d.reference, i) * (static_cast<double>(d.referenceAmplitude) * kGPerReferenceUnit);
  r.drive = (at(d.drive, i) - kDriveMidCode) * kDriveFactor * static_cast<double>(d.referenceAmplitude);
  return r;
}

std::array<std::string, 6> TrailerTexts(const ExportData& d) {
  return {d.profileName, d.title, d.model, d.serial, d.dateText, d.timeText};
}

// Trailer lines 8 to 14; line 15 is the drive in per cent, a double.
std::array<float, 7> TrailerNumbers(const ExportData& d) {
  const LiveReadings& l = d.live;
  return {static_cast<float>(d.pulseCount), l.MeasuredPeakG, l.MeasuredVel,
          l.MeasuredDisp * 2, l.ReferenceAccel, l.ReferenceVel,
          l.ReferenceDisp * 2};
}

double DrivePercentOf(const ExportData& d) { return DrivePercent(d.driveLevelCode, d.driveRange); }

std::string Single(float v) { return SignedListNumber(v, 7); }
std::string Double(double v) { return SignedListNumber(v, 15); }

}  // namespace

ExportData CollectExportData(ShockProgram& p) {
  ExportData d;
  d.io = p.signals.IoBuffer;
  d.zeroLevel = p.signals.ResponseZero;
  // The fraction of the pulse captured, not of the pulse a setup change has
  // prepared since.
  d.inputFraction = p.analysis.inputLevelFraction;
  d.ch2InputFraction = p.analysis.ch2InputLevelFraction;
  CollectExportHeader(d, p.setup, p.run, p.io.clock, p.window.Caption(names::kLblTestTitle));
  d.pulseCount = p.run.PulseCount;
  d.live = p.live;
  // The capture beside the setup, profile, title, reference and drive it was
  // fired with: a shape, rate, level or profile changed since belongs to the
  // next pulse. Before the first pulse the record is empty and the setup is
  // the one in force.
  const FiredPulse& f = p.analysis.firedWith;
  if (f.fired) {
    d.setup = f.setup;
    d.profile = f.profile;
    d.profileName = PathAsLatin1(f.profileName);
    d.title = f.title;
    d.model = f.model;
    d.serial = f.serial;
    d.reference = f.reference;
    d.referenceAmplitude = f.referenceAmplitude;
    d.drive = f.drive;
    d.sampleRateFactor = f.sampleRateFactor;
    d.driveLevelCode = f.driveLevelCode;
    d.driveRange = f.driveRange;
    d.live.ReferenceAccel = f.referenceAccel;
    d.live.ReferenceVel = f.referenceVel;
    d.live.ReferenceDisp = f.referenceDisp;
  } else {
    d.reference = p.signals.ReferencePulse;
    d.referenceAmplitude = p.run.ReferenceAmplitude;
    d.drive = p.signals.DriveWaveform;
    d.sampleRateFactor = p.run.SampleRateFactor;
    d.driveLevelCode = p.card.DriveLevelCode;
    d.driveRange = p.card.DriveRange;
  }
  d.ch1Sensitivity = d.setup[Ch1Sensitivity];
  d.ch2Sensitivity = d.setup[Ch2Sensitivity];
  return d;
}

setup::ListLines ExportLines(const ExportData& d) {
  setup::ListLines lines;
  lines.reserve(kExportSampleLines + kExportSetupLines + 16);
  for (int i = 1; i <= kExportSampleLines; ++i) {
    const SampleRow r = Sample(d, i);
    lines.push_back({r.time, r.ch1, r.ch2, r.reference, r.drive});
  }
  for (int i = 0; i < kExportSetupLines; ++i) {
    const ProfilePoint& row = d.profile[i];
    lines.push_back({d.setup[static_cast<std::size_t>(i)], row.Frequency, row.Mode, row.Level, row.AbortDb,
                     row.Spare, row.Comment});
  }
  for (const std::string& text : TrailerTexts(d)) lines.push_back({text});
  lines.push_back({" "});
  for (float v : TrailerNumbers(d)) lines.push_back({v});
  lines.push_back({DrivePercentOf(d)});
  lines.push_back({" "});
  return lines;
}

std::string ClipboardText(const ExportData& d) {
  std::string text;
  text.reserve(80000);
  auto endLine = [&text] { text += '\r'; };
  for (int i = 1; i <= kExportSampleLines; ++i) {
    const SampleRow r = Sample(d, i);
    text += Double(r.time) + "," + Single(r.ch1) + "," + Single(r.ch2) + "," + Double(r.reference) + "," +
            Double(r.drive);
    endLine();
  }
  for (int i = 0; i < kExportSetupLines; ++i) {
    const ProfilePoint& row = d.profile[i];
    for (float v : {d.setup[static_cast<std::size_t>(i)], row.Frequency, row.Mode, row.Level, row.AbortDb, row.Spare}) {
      text += Single(v) + ",";
    }
    text += row.Comment;
    endLine();
  }
  for (const std::string& t : TrailerTexts(d)) {
    text += t;
    endLine();
  }
  text += " ";
  endLine();
  for (float v : TrailerNumbers(d)) {
    text += Single(v);
    endLine();
  }
  text += Double(DrivePercentOf(d)) + " ";
  endLine();
  return text;
}

}  // namespace qtx::shock
