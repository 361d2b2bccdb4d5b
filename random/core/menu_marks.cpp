/*
 * Ties setup slots of the random controller to menu check marks through one table. Each row gives
 * a mark kind, a setup slot, the value that marks the item and the item's name, and switch rows
 * add a second value. The functions below either hand out that table or pass the core
 * description's marks, with TestSetup and the window, to shared helpers that apply a click, test a
 * mark or set every mark.
 */
#include "shared/core/menu_marks.h"

#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/plot/plot_background.h"

namespace qtx::random {

namespace {

using K = MarkKind;

// In the order SyncMenusFromSetup sets them.
constexpr MarkRow kMarks[] = {
    {K::Radio, ControlMode, kManualControl, names::kTestControlManual},
    {K::Radio, ControlMode, kAverageControl, names::kTestControlAverage},
    {K::Radio, ControlMode, kExtremalControl, names::kTestControlExtremal},
    {K::Radio, WindowType, kHammingWindow, names::kProfileFilterHamm},
    {K::Radio, WindowType, kHanningWindow, names::kProfileFilterHann},
    {K::Radio, WindowType, kRectangularWindow, names::kProfileFilterRect},
    {K::Radio, WindowType, kBlackmanWindow, names::kProfileFilterBlack},
    {K::Radio, FrequencyRange, 0, names::kProfileFreq250},
    {K::Radio, FrequencyRange, 1, names::kProfileFreq500},
    {K::Radio, FrequencyRange, 2, names::kProfileFreq1000},
    {K::Radio, FrequencyRange, 3, names::kProfileFreq2000},
    {K::Radio, FrequencyRange, 4, names::kProfileFreq4000},
    {K::Radio, ControlRate, kSlowControl, names::kTestRateSlow},
    {K::Radio, ControlRate, kNormalControl, names::kTestRateNormal},
    {K::Radio, ControlRate, kFastControl, names::kTestRateFast},
    {K::Switch, Ch1Current, 2, names::kInputsCurrent[0], 1},
    {K::Switch, Ch2Current, 2, names::kInputsCurrent[1], 1},
    {K::Switch, Ch3Current, 2, names::kInputsCurrent[2], 1},
    {K::Switch, Ch4Current, 2, names::kInputsCurrent[3], 1},
    // The slot's sense is the reverse of the mark's: 0 polls the lines.
    {K::Switch, RemoteControls, kRandomRemoteLinesOn, names::kInputsRemote, 1},
    {K::Exclusive, Units, kEnglishUnits, names::kUnitsEnglish},
    {K::Exclusive, Units, kMetricUnits, names::kUnitsMetric},
    {K::Switch, SoftwareRemote, kRemoteFileOn, names::kInputsDllControl, 0},
    {K::Switch, AutoPrint, 1, names::kTestAutoPrint, 0},
    {K::Switch, AutoSave, 1, names::kTestAutoSave, 0},
    {K::Switch, SpectralCheck, 1, names::kTestSpectral, 0},
    {K::Switch, Ch1Control, kControlChannel, names::kTestControlChannel[0], kMonitorChannel},
    {K::Switch, Ch2Control, kControlChannel, names::kTestControlChannel[1], kMonitorChannel},
    {K::Switch, Ch3Control, kControlChannel, names::kTestControlChannel[2], kMonitorChannel},
    {K::Switch, Ch4Control, kControlChannel, names::kTestControlChannel[3], kMonitorChannel},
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

// Exposes kMarks, in the order listed, as the shared MarkTable.
MarkTable MenuMarkTable() { return kMarks; }

// Hands the clicked item name, the test setup and the window to ClickMark over the core
// description's marks, and returns the row that ClickMark gives back.
const MarkRow* ClickMenuMark(RandomProgram& p, std::string_view menu) {
  return ClickMark(RandomCoreDescription().marks(), menu, p.setup.TestSetup, p.window);
}

// Answers from TestSetup rather than from the window's marks, so the drawing code gets the same
// result whether or not the menus have been synced.
bool MarkedBySetting(const RandomProgram& p, std::string_view item) {
  return MarkedBySlot(RandomCoreDescription().marks(), item, p.setup.TestSetup);
}

// n counts channels from 1, so WriteLegends passes its loop index plus one; the plot's
// DemoShowsResponse flags enter the answer beside the setup slots.
bool ResponseShown(const RandomProgram& p, int n) {
  return DemoOrSlotShowsResponse(RandomCoreDescription().marks(), names::kViewResponse, p.plot.DemoShowsResponse, n,
                                 p.setup.TestSetup);
}

// Sets the window from the setup in three steps: the mark rows first, then the Demo Routine tick
// from the run state, then the demo response marks with that same flag.
void SyncMenusFromSetup(RandomProgram& p) {
  WindowModel& w = p.window;
  SyncMarks(RandomCoreDescription().marks(), p.setup.TestSetup, w);
  const bool demo = p.run.DemoMode;
  w.Check(names::kTestDemo, demo);
  ShowDemoResponses(demo, names::kViewResponse, p.plot.DemoShowsResponse, w);
}

}  // namespace qtx::random
