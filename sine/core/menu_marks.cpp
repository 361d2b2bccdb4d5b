#include "shared/core/menu_marks.h"

#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "shared/plot/plot_background.h"

namespace qtx::sine {

namespace {

using K = MarkKind;

// In the order SyncMenusFromSetup sets them.
constexpr MarkRow kMarks[] = {
    {K::Radio, ControlMode, kManualControl, "mnuTestControlManual"},
    {K::Radio, ControlMode, kAverageControl, "mnuTestControlAverage"},
    {K::Radio, ControlMode, kExtremalControl, "mnuTestControlExtremal"},
    {K::Radio, SweepType, kLogarithmicSweep, "mnuSweepTypeLog"},
    {K::Radio, SweepType, kLinearSweep, "mnuSweepTypeLinear"},
    {K::Radio, SweepType, kMil167Sweep, "mnuSweepTypeMIL167"},
    {K::Radio, ServoRate, kSlowServo, "mnuSweepServoRateSlow"},
    {K::Radio, ServoRate, kMediumServo, "mnuSweepServoRateMedium"},
    {K::Radio, ServoRate, kFastServo, "mnuSweepServoRateFast"},
    {K::Switch, Ch1Current, 2, "mnuInputsCh1Current", 1},
    {K::Switch, Ch2Current, 2, "mnuInputsCh2Current", 1},
    {K::Switch, Ch3Current, 2, "mnuInputsCh3Current", 1},
    {K::Switch, Ch4Current, 2, "mnuInputsCh4Current", 1},
    {K::Radio, DisplayMode, kAccelerationOnly, "mnuViewDisplayAcc"},
    {K::Radio, DisplayMode, kControlledResponse, "mnuViewDisplayControl"},
    {K::Switch, RemoteControls, kRemoteLinesOn, "mnuInputsRemote", 1},
    {K::Radio, Units, kEnglishUnits, "mnuSystemUnitsEnglish"},
    {K::Radio, Units, kMetricUnits, "mnuSystemUnitsMetric"},
    {K::Radio, FrequencyRange, 0, "mnuSystemFreq6250"},
    {K::Radio, FrequencyRange, 1, "mnuSystemFreq10000"},
    {K::Radio, FrequencyRange, 2, "mnuSystemFreq1250"},
    {K::Switch, SoftwareRemote, kRemoteFileOn, "mnuInputsDllControl", 0},
    {K::Switch, AutoPrint, 1, names::kTestAutoPrint, 0},
    {K::Switch, AutoSave, 1, names::kTestAutoSave, 0},
    {K::Switch, Ch1Control, kControlChannel, "mnuTestControlCh1", kMonitorChannel},
    {K::Switch, Ch2Control, kControlChannel, "mnuTestControlCh2", kMonitorChannel},
    {K::Switch, Ch3Control, kControlChannel, "mnuTestControlCh3", kMonitorChannel},
    {K::Switch, Ch4Control, kControlChannel, "mnuTestControlCh4", kMonitorChannel},
    {K::Switch, Ch1View, 2, "mnuViewCh1", 1},
    {K::Switch, Ch2View, 2, "mnuViewCh2", 1},
    {K::Switch, Ch3View, 2, "mnuViewCh3", 1},
    {K::Switch, Ch4View, 2, "mnuViewCh4", 1},
    {K::Radio, PlotBackground, plot::kBlackBackground, "mnuViewPlotColorBlack"},
    {K::Radio, PlotBackground, plot::kWhiteBackground, "mnuViewPlotColorWhite"},
    {K::Bit, AverageMask, 1, "mnuViewAveCh1"},
    {K::Bit, AverageMask, 2, "mnuViewAveCh2"},
    {K::Bit, AverageMask, 4, "mnuViewAveCh3"},
    {K::Bit, AverageMask, 8, "mnuViewAveCh4"},
};

constexpr const char* kViewChannels[kChannels] = {"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"};

}  // namespace

MarkTable MenuMarkTable() { return kMarks; }

void SyncMenusFromSetup(SineProgram& p) {
  const SineSetup& s = p.setup;
  WindowModel& w = p.window;
  SyncMarks(kMarks, s.TestSetup, w);
  p.run.DwellPoints = {s[DwellFreq1], s[DwellTime1], s[DwellFreq2], s[DwellTime2]};
  // The transfer ratio a profile was saved with is shown again: its Output
  // item is checked, the others cleared, so that the trace, its legend and
  // the page all name the channel the setting names.
  for (int c = 1; c <= kChannels; ++c) {
    w.Check(names::kViewTransferOut[static_cast<std::size_t>(c - 1)], s[TransferChannel] == static_cast<float>(c));
  }
  // In demo mode all four responses are drawn; their slots stay as they are.
  const bool demo = p.run.DemoMode == 1.0f;
  w.Check(names::kRunDemo, demo);
  if (demo) {
    for (const char* item : kViewChannels) w.Check(item, true);
  }
}

}  // namespace qtx::sine
