/*
 * Gathers everything the report page draws from into one snapshot: run state, setup values and
 * profile, signal scales and response history, and the captions and check marks of the window
 * items the page repeats. The printing steps read only this snapshot.
 */
#include "sine/core/plot_geometry.h"
#include "sine/core/sine_program.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

// The window labels whose captions the snapshot takes; the page's status texts and level-axis
// labels read them back by name.
const std::array<const char*, 20> kReportLabels = {
    names::kLblLL,        names::kLblUL,      names::kLblRate,    names::kLblSweepType, names::kLblSweepNumber, names::kLblElapsedTime, names::kLblTime,
    names::kLblDate,      names::kLblServoRate, names::kLblServoSpeed, names::kLblProfileName,  names::kLblTestTitle,   names::kYAxisNumber29,        names::kYAxisNumber30,
    names::kYAxisNumber31,      names::kYAxisNumber32,    names::kLblAxisUnit,    names::kYAxisNumber34,      names::kYAxisNumber35,        names::kYAxisNumber36,
};

// Menu items whose check marks the snapshot keeps: the response, drive, average and
// transfer-output views, which decide the curves and legends the page prints.
const std::array<const char*, 13> kReportMenus = {
    names::kViewResponse[0],    names::kViewResponse[1],    names::kViewResponse[2],    names::kViewResponse[3],
    names::kViewDrive,          names::kViewAverage[0],     names::kViewAverage[1],     names::kViewAverage[2],
    names::kViewAverage[3],     names::kViewTransferOut[0], names::kViewTransferOut[1], names::kViewTransferOut[2],
    names::kViewTransferOut[3],
};

SineReportSnapshot TakeReportSnapshot(const SineProgram& p) {
  SineReportSnapshot s;
  report::TakeRunState(s, p.run);

  const SineSetup& setup = p.setup;
  s.lowerFreqLimit = setup[LowerFreqLimit];
  s.upperFreqLimit = setup[UpperFreqLimit];
  s.abortLimitDb = setup[AbortLimitDb];
  s.ch1Sensitivity = setup[Ch1Sensitivity];
  s.ch2Sensitivity = setup[Ch2Sensitivity];
  s.units = setup[Units];
  s.xZoom = setup[XZoom];
  s.yZoom = setup[YZoom];
  s.averageMask = setup[AverageMask];
  s.transferChannel = setup[TransferChannel];
  s.profile = setup.Profile;

  s.xAxisScale = p.signals.XAxisScale;
  s.yAxisScale = p.signals.YAxisScale;
  s.yDecades = p.signals.YDecades;
  s.history = p.signals.ResponseHistory;

  report::TakeWindowTexts(s, p.window, kReportLabels, kReportMenus);
  return s;
}

std::optional<int> TransferCurveChannel(const SineReportSnapshot& s) {
  // The channel whose transfer curve the page draws, found from the transfer setting and the
  // checked Output items; empty when there is no such channel.
  return TransferOutputChannel(s.transferChannel, [&s](const char* item) { return s.Checked(item); });
}

}  // namespace qtx::sine
