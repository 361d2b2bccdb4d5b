/*
 * Ties setup slots to menu check marks through one table, kMarks, in which each row links a slot
 * and one of its codes to a named menu item, either as a Switch, which carries a further code, or
 * as one member of a Radio group. MenuMarkTable hands the table out. MarkedBySetting asks whether
 * the setup's current values mark a given item. SyncMenusFromSetup rewrites the marks from the
 * setup, then sets the Test Run and demo marks, which no row of the table holds.
 */
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shared/core/menu_marks.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

using K = MarkKind;

// The marks the setup sets, in the order they are set; the radio groups
// leave their marks as they were for a code none of their items stands for.
constexpr MarkRow kMarks[] = {
    {K::Switch, ControlMode, kAutomaticControl, names::kTestControlAuto, kManualControl},
    {K::Switch, ControlMode, kManualControl, names::kTestControlManual, kAutomaticControl},
    {K::Radio, PulseShape, kHalfSine, names::kShockShapeHalfsine},
    {K::Radio, PulseShape, kTerminalPeakSawtooth, names::kShockShapeTPSaw},
    {K::Radio, PulseShape, kInitialPeakSawtooth, names::kShockShapeIPSaw},
    {K::Radio, PulseShape, kTriangle, names::kShockShapeTriangle},
    {K::Radio, PulseShape, kTrapezoid, names::kShockShapeTrap},
    {K::Radio, PulseShape, kQuarterSine, names::kShockShapeQuarter},
    {K::Radio, PulseShape, kParabolicCusp, names::kShockShapeCusp},
    {K::Radio, PulseShape, kSineBurst, names::kShockShapeSineBurst},
    {K::Radio, PulseShape, kCustomShape, names::kShockShapeCustom},
    {K::Radio, PulsePolarity, kPositivePolarity, names::kShockPolarityPos},
    {K::Radio, PulsePolarity, kNegativePolarity, names::kShockPolarityNeg},
    {K::Radio, RepetitionMode, kSinglePulse, names::kShockRepSingle},
    {K::Radio, RepetitionMode, kRepetitivePulses, names::kShockRepRep},
    {K::Switch, Ch1Current, 2, names::kInputsCh1Current, 1},
    {K::Switch, Ch2Current, 2, names::kInputsCh2Current, 1},
    {K::Radio, SampleRate, 1, names::kShockSample128},
    {K::Radio, SampleRate, 2, names::kShockSample256},
    {K::Radio, SampleRate, 3, names::kShockSample512},
    {K::Radio, SampleRate, 4, names::kShockSample1024},
    {K::Switch, RemoteControls, kShockRemoteLinesOn, names::kInputsRemote, 0},
    {K::Switch, Units, kEnglishUnits, names::kUnitsEnglish, kMetricUnits},
    {K::Switch, Units, kMetricUnits, names::kUnitsMetric, kEnglishUnits},
    {K::Switch, ShowDisplacement, 2, names::kViewDisp, 1},
    {K::Switch, ShowVelocity, 2, names::kViewVel, 1},
    {K::Switch, ShowAcceleration, 2, names::kViewAcc, 1},
    {K::Switch, SoftwareRemote, kRemoteFileOn, names::kInputsDllControl, 0},
    {K::Radio, CompensationMode, kAutomaticCompensation, names::kShockCompAuto},
    {K::Radio, CompensationMode, kManualCompensation, names::kShockCompManual},
    {K::Switch, AutoPrint, 1, names::kTestAutoPrint, 0},
    {K::Switch, AutoSave, 1, names::kTestAutoSave, 0},
    {K::Radio, PlotBackground, plot::kBlackBackground, names::kViewPlotBlack},
    {K::Radio, PlotBackground, plot::kWhiteBackground, names::kViewPlotWhite},
    {K::Radio, LoadCompensation, 0, names::kTestComp1},
    {K::Radio, LoadCompensation, 1, names::kTestComp2},
    {K::Radio, LoadCompensation, 2, names::kTestComp3},
    {K::Radio, LoadCompensation, 3, names::kTestComp4},
    {K::Radio, LoadCompensation, 4, names::kTestComp5},
};

}  // namespace

// kMarks is a constexpr array with static storage, so whatever the returned MarkTable keeps of it
// stays valid after the call.
MarkTable MenuMarkTable() { return kMarks; }

// The answer is read from the setup's TestSetup values, not from the window's current ticks, so it
// can differ from what the window shows until SyncMenusFromSetup runs.
bool MarkedBySetting(const ShockProgram& p, const char* item) { return MarkedBySlot(kMarks, item, p.setup.TestSetup); }

// The order matters: the setup's marks go first, ShowRunState then sets the Test Run marks over
// them, and the demo tick comes last.
void SyncMenusFromSetup(ShockProgram& p) {
  WindowModel& w = p.window;
  // The rows come from the core description's mark list and are read against the same TestSetup
  // values that MarkedBySetting reads.
  SyncMarks(ShockCoreDescription().marks(), p.setup.TestSetup, w);
  // The Test Run marks show the run in effect; a change that ends it ends it
  // first (EndRun).
  ShowRunState(p);
  // DemoMode lives in the run state, not in TestSetup, so the table-driven pass cannot set this
  // tick and it is set by hand.
  w.Check(names::kTestDemo, p.run.DemoMode);
}

}  // namespace qtx::shock
