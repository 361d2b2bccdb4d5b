#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/menu_marks.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

using K = MarkKind;

// The marks the setup sets, in the order they are set; the radio groups
// leave their marks as they were for a code none of their items stands for.
constexpr MarkRow kMarks[] = {
    {K::Switch, ControlMode, kAutomaticControl, "mnuTestControlAuto", kManualControl},
    {K::Switch, ControlMode, kManualControl, "mnuTestControlManual", kAutomaticControl},
    {K::Radio, PulseShape, 1, "mnuShockShapeHalfsine"},
    {K::Radio, PulseShape, 2, "mnuShockShapeTPSaw"},
    {K::Radio, PulseShape, 3, "mnuShockShapeIPSaw"},
    {K::Radio, PulseShape, 4, "mnuShockShapeTriangle"},
    {K::Radio, PulseShape, 5, "mnuShockShapeTrap"},
    {K::Radio, PulseShape, 6, "mnuShockShapeQuarter"},
    {K::Radio, PulseShape, 7, "mnuShockShapeCusp"},
    {K::Radio, PulseShape, 8, "mnuShockShapeSineBurst"},
    {K::Radio, PulseShape, 9, "mnuShockShapeCustom"},
    {K::Radio, PulsePolarity, kPositivePolarity, "mnuShockPolarityPos"},
    {K::Radio, PulsePolarity, kNegativePolarity, "mnuShockPolarityNeg"},
    {K::Radio, RepetitionMode, kSinglePulse, names::kShockRepSingle},
    {K::Radio, RepetitionMode, kRepetitivePulses, names::kShockRepRep},
    {K::Switch, Ch1Current, 2, "mnuInputsCh1Current", 1},
    {K::Switch, Ch2Current, 2, "mnuInputsCh2Current", 1},
    {K::Radio, SampleRate, 1, "mnuShockSample128"},
    {K::Radio, SampleRate, 2, "mnuShockSample256"},
    {K::Radio, SampleRate, 3, "mnuShockSample512"},
    {K::Radio, SampleRate, 4, "mnuShockSample1024"},
    {K::Switch, RemoteControls, kRemoteOn, "mnuInputsRemote", 0},
    {K::Switch, Units, kEnglishUnits, "mnuSystemUnitsEnglish", kMetricUnits},
    {K::Switch, Units, kMetricUnits, "mnuSystemUnitsMetric", kEnglishUnits},
    {K::Switch, ShowDisplacement, 2, names::kViewDisp, 1},
    {K::Switch, ShowVelocity, 2, names::kViewVel, 1},
    {K::Switch, ShowAcceleration, 2, names::kViewAcc, 1},
    {K::Switch, SoftwareRemote, kRemoteOn, "mnuInputsDllControl", 0},
    {K::Radio, CompensationMode, kAutomaticCompensation, "mnuShockCompAuto"},
    {K::Radio, CompensationMode, kManualCompensation, "mnuShockCompManual"},
    {K::Switch, AutoPrint, 1, names::kTestAutoPrint, 0},
    {K::Switch, AutoSave, 1, names::kTestAutoSave, 0},
    {K::Radio, PlotBackground, plot::kBlackBackground, "mnuViewPlotColorBlack"},
    {K::Radio, PlotBackground, plot::kWhiteBackground, "mnuViewPlotColorWhite"},
    {K::Radio, LoadCompensation, 0, "mnuTestComp1"},
    {K::Radio, LoadCompensation, 1, "mnuTestComp2"},
    {K::Radio, LoadCompensation, 2, "mnuTestComp3"},
    {K::Radio, LoadCompensation, 3, "mnuTestComp4"},
    {K::Radio, LoadCompensation, 4, "mnuTestComp5"},
};

}  // namespace

MarkTable ShockMenuMarks() { return kMarks; }

void SyncMenusFromSetup(ShockProgram& p) {
  WindowModel& w = p.window;
  SyncMarks(kMarks, p.setup.TestSetup, w);
  // Only the Test Run marks and the button colours go idle here; the running
  // image is the run commands' own.
  const bool running = w.images[names::kImgSine];
  ShowIdle(p);
  w.images[names::kImgSine] = running;
  w.Check(names::kTestDemo, p.run.DemoMode == 1.0f);
}

}  // namespace qtx::shock
