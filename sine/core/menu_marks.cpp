/*
 * Ties menu items to test setup slots through one table, and sets the window's check marks from
 * the setup. Each row pairs a slot and a value with an item name in one of three kinds: a radio
 * choice among several values, a switch between two values, or one bit of a mask. The shared mark
 * procedures read this table both to test whether an item is marked and to set every mark at once.
 * SyncMenusFromSetup brings the whole window in line with the setup: the table's marks, the dwell
 * points, the transfer items and the demo items.
 */
#include "shared/core/menu_marks.h"

#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "shared/plot/plot_background.h"

namespace qtx::sine {

namespace {

using K = MarkKind;

// In the order SyncMenusFromSetup sets them.
constexpr MarkRow kMarks[] = {
    {K::Radio, ControlMode, kManualControl, names::kTestControlManual},
    {K::Radio, ControlMode, kAverageControl, names::kTestControlAverage},
    {K::Radio, ControlMode, kExtremalControl, names::kTestControlExtremal},
    {K::Radio, SweepType, kLogarithmicSweep, names::kSweepTypeLog},
    {K::Radio, SweepType, kLinearSweep, names::kSweepTypeLinear},
    {K::Radio, SweepType, kMil167Sweep, names::kSweepTypeMIL167},
    {K::Radio, ServoRate, kSlowServo, names::kSweepServoRateSlow},
    {K::Radio, ServoRate, kMediumServo, names::kSweepServoRateMedium},
    {K::Radio, ServoRate, kFastServo, names::kSweepServoRateFast},
    {K::Switch, Ch1Current, 2, names::kInputsCh1Current, 1},
    {K::Switch, Ch2Current, 2, names::kInputsCh2Current, 1},
    {K::Switch, Ch3Current, 2, names::kInputsCh3Current, 1},
    {K::Switch, Ch4Current, 2, names::kInputsCh4Current, 1},
    {K::Radio, DisplayMode, kAccelerationOnly, names::kViewDisplayAcc},
    {K::Radio, DisplayMode, kControlledResponse, names::kViewDisplayControl},
    {K::Switch, RemoteControls, kSineRemoteLinesOn, names::kInputsRemote, 1},
    {K::Radio, Units, kEnglishUnits, names::kUnitsEnglish},
    {K::Radio, Units, kMetricUnits, names::kUnitsMetric},
    {K::Radio, FrequencyRange, 0, names::kSystemFreq6250},
    {K::Radio, FrequencyRange, 1, names::kSystemFreq10000},
    {K::Radio, FrequencyRange, 2, names::kSystemFreq1250},
    {K::Switch, SoftwareRemote, kRemoteFileOn, names::kInputsDllControl, 0},
    {K::Switch, AutoPrint, 1, names::kTestAutoPrint, 0},
    {K::Switch, AutoSave, 1, names::kTestAutoSave, 0},
    {K::Switch, Ch1Control, kControlChannel, names::kTestControlCh1, kMonitorChannel},
    {K::Switch, Ch2Control, kControlChannel, names::kTestControlCh2, kMonitorChannel},
    {K::Switch, Ch3Control, kControlChannel, names::kTestControlCh3, kMonitorChannel},
    {K::Switch, Ch4Control, kControlChannel, names::kTestControlCh4, kMonitorChannel},
    {K::Switch, Ch1View, 2, names::kViewResponse[0], 1},
    {K::Switch, Ch2View, 2, names::kViewResponse[1], 1},
    {K::Switch, Ch3View, 2, names::kViewResponse[2], 1},
    {K::Switch, Ch4View, 2, names::kViewResponse[3], 1},
    {K::Radio, PlotBackground, plot::kBlackBackground, names::kViewPlotBlack},
    {K::Radio, PlotBackground, plot::kWhiteBackground, names::kViewPlotWhite},
    {K::Bit, AverageMask, 1, names::kViewAverage[0]},
    {K::Bit, AverageMask, 2, names::kViewAverage[1]},
    {K::Bit, AverageMask, 4, names::kViewAverage[2]},
    {K::Bit, AverageMask, 8, names::kViewAverage[3]},
};

}  // namespace

// The rows are handed out in table order, which is the order SyncMarks sets them in.
MarkTable MenuMarkTable() { return kMarks; }

bool MarkedBySetting(const SineProgram& p, std::string_view item) {
  return MarkedBySlot(SineCoreDescription().marks(), item, p.setup.TestSetup);
}

// Channel n counts from 1, and the demo flags take part beside the view slots, so the answer also
// holds in demo mode.
bool ResponseShown(const SineProgram& p, int n) {
  return DemoOrSlotShowsResponse(SineCoreDescription().marks(), names::kViewResponse, p.signals.DemoShowsResponse, n,
                                 p.setup.TestSetup);
}

// The slot holds a float, so only an exact 1, 2, 3 or 4 names a channel. The power-on 0, or a
// stray 2.5, gives none.
std::optional<int> TransferChannelShown(const SineProgram& p) {
  const float channel = p.setup[TransferChannel];
  if (channel != 1 && channel != 2 && channel != 3 && channel != 4) return std::nullopt;
  return static_cast<int>(channel);
}

// With the slot at 3, only the third item (names index 2) is checked. With the slot at 0, none is
// checked.
void ShowTransferItems(SineProgram& p) {
  for (int c = 1; c <= kChannels; ++c) {
    p.window.Check(names::kViewTransferOut[static_cast<std::size_t>(c - 1)], p.setup[TransferChannel] == static_cast<float>(c));
  }
}

void SyncMenusFromSetup(SineProgram& p) {
  const SineSetup& s = p.setup;
  WindowModel& w = p.window;
  SyncMarks(SineCoreDescription().marks(), s.TestSetup, w);
  // The four dwell slots are copied into the run state, so the run uses the loaded values: at
  // power-on, 200 Hz for 0.1 and 400 Hz for 0.1.
  p.run.DwellPoints = {s[DwellFreq1], s[DwellTime1], s[DwellFreq2], s[DwellTime2]};
  // The transfer ratio a profile was saved with is shown again, so that the
  // trace, its legend, its item and the page all name the same channel.
  ShowTransferItems(p);
  // Demo mode is run state, not a setup slot, so its mark and the demo responses are set here
  // rather than from the table.
  const bool demo = p.run.DemoMode;
  w.Check(names::kRunDemo, demo);
  ShowDemoResponses(demo, names::kViewResponse, p.signals.DemoShowsResponse, w);
}

}  // namespace qtx::sine
