/*
 * Copies everything the report reads out of the program into one RandomReportSnapshot, so the page
 * procedures draw from fixed values and printing never touches the program. It copies the run
 * state, setup codes, profile rows 1 to 32, the live plot's scales and the signal arrays field by
 * field. The two name lists choose which label captions and menu check marks TakeWindowTexts
 * copies; any other label reads as empty in the snapshot.
 */
#include <algorithm>

#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "random/core/window_names.h"
#include "random/report/random_report.h"

namespace qtx::random {

const std::array<const char*, 27> kReportLabels = {
    names::kLblTestTitle, names::kLblFilter, names::kLblLoop, names::kLblTest, names::kLblElapsedTime, names::kLblTime, names::kLblDate,
    names::kLblDref, names::kLblVref, names::kLblAref, names::kLblProfile, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp,
    names::kYAxisUnit, names::kYAxisUnitSpare,
    names::kYAxisNumbers[0], names::kYAxisNumbers[1], names::kYAxisNumbers[2], names::kYAxisNumbers[3], names::kYAxisNumbers[4],
    names::kYAxisNumbers[5], names::kYAxisNumbers[6], names::kYAxisNumbers[7], names::kYAxisNumbers[8], names::kYAxisNumbers[9],
};

const std::array<const char*, 14> kReportMenus = {
    names::kViewAbort, names::kViewDrive,
    names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3],
    names::kViewWaveform[0], names::kViewWaveform[1], names::kViewWaveform[2], names::kViewWaveform[3],
    names::kViewAverage[0], names::kViewAverage[1], names::kViewAverage[2], names::kViewAverage[3],
};

RandomReportSnapshot TakeReportSnapshot(RandomProgram& p) {
  RandomReportSnapshot s;
  report::TakeRunState(s, p.run);
  s.demoMode = p.run.DemoMode;
  // Index 0 of loopCount stays zero; channels 1 to 4 fill indices 1 to 4, so a channel number
  // indexes the array directly.
  for (int c = 1; c <= 4; ++c) s.loopCount[static_cast<std::size_t>(c)] = ChannelLoopCount(p, c);

  s.units = p.setup[Units];
  s.xZoom = p.setup[XZoom];
  s.yZoom = p.setup[YZoom];
  s.averageMask = p.setup[AverageMask];
  s.transferChannel = p.setup[TransferChannel];
  // Only rows 1 to 32 are copied; rows 0 and 33 keep their zero defaults, and PrintProfile stops
  // at the first zero row.
  for (int row = 1; row <= kReportProfileRows; ++row) {
    const ProfilePoint& point = p.setup.Profile[row];
    s.profile[static_cast<std::size_t>(row)] = {point.Frequency, point.Level, point.AbortDb};
  }

  s.xAxisScale = p.plot.XAxisScale;
  s.yAxisScale = p.plot.YAxisScale;
  s.yDecades = p.plot.YDecades;
  s.spectrumDisplayScale = p.plot.SpectrumDisplayScale;

  const RandomSignals& sig = p.signals;
  s.freqScale = sig.FreqScale;
  s.responseSum = sig.ResponseSum;
  s.driveSpectrum = sig.DriveSpectrum;
  // The acquisition buffer runs on past channel 1's block into the other channels' samples, so
  // only its first kBlockPoints + 1 entries are taken.
  std::copy_n(sig.AcquisitionBuffer.begin(), kBlockPoints + 1, s.waveform[1].begin());
  s.waveform[2] = sig.WaveCh2;
  s.waveform[3] = sig.WaveCh3;
  s.waveform[4] = sig.WaveCh4;

  // The title label is copied as it stands: while the spectral-limits
  // warning occupies it, the page prints the warning in the title's place
  // (only the saved and exported titles keep the test's own).
  report::TakeWindowTexts(s, p.window, kReportLabels, kReportMenus);
  return s;
}

}  // namespace qtx::random
