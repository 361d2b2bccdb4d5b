#include <initializer_list>

#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

struct RadioItem {
  float code;
  const char* menu;
};

// A radio group ticks the item of the stored code; a code that matches no
// item leaves the group's marks as they were.
struct RadioGroup {
  int slot;
  std::initializer_list<RadioItem> items;
};

// A two-state item is ticked exactly when its slot holds the "on" value.
struct MarkItem {
  int slot;
  float on;
  const char* menu;
};

const RadioGroup kRadioGroups[] = {
    {PulseShape,
     {{1, "mnuShockShapeHalfsine"},
      {2, "mnuShockShapeTPSaw"},
      {3, "mnuShockShapeIPSaw"},
      {4, "mnuShockShapeTriangle"},
      {5, "mnuShockShapeTrap"},
      {6, "mnuShockShapeQuarter"},
      {7, "mnuShockShapeCusp"},
      {8, "mnuShockShapeSineBurst"},
      {9, "mnuShockShapeCustom"}}},
    {PulsePolarity, {{1, "mnuShockPolarityPos"}, {2, "mnuShockPolarityNeg"}}},
    {RepetitionMode, {{1, names::kShockRepSingle}, {2, names::kShockRepRep}}},
    {SampleRate,
     {{1, "mnuShockSample128"}, {2, "mnuShockSample256"}, {3, "mnuShockSample512"}, {4, "mnuShockSample1024"}}},
    {CompensationMode, {{0, "mnuShockCompAuto"}, {1, "mnuShockCompManual"}}},
    {PlotBackground, {{0, "mnuViewPlotColorBlack"}, {1, "mnuViewPlotColorWhite"}}},
    {LoadCompensation,
     {{0, "mnuTestComp1"}, {1, "mnuTestComp2"}, {2, "mnuTestComp3"}, {3, "mnuTestComp4"}, {4, "mnuTestComp5"}}},
};

constexpr MarkItem kMarks[] = {
    {ControlMode, 0, "mnuTestControlAuto"},
    {ControlMode, 1, "mnuTestControlManual"},
    {Ch1Current, 2, "mnuInputsCh1Current"},
    {RemoteControls, 1, "mnuInputsRemote"},
    {Units, 0, "mnuSystemUnitsEnglish"},
    {Units, 1, "mnuSystemUnitsMetric"},
    {ShowDisplacement, 2, names::kViewDisp},
    {ShowVelocity, 2, names::kViewVel},
    {ShowAcceleration, 2, names::kViewAcc},
    {SoftwareRemote, 1, "mnuInputsDllControl"},
    {AutoPrint, 1, names::kTestAutoPrint},
    {AutoSave, 1, names::kTestAutoSave},
};

}  // namespace

void SyncMenusFromSetup(ShockProgram& p) {
  WindowModel& w = p.window;
  for (const MarkItem& m : kMarks) w.Check(m.menu, p.setup[m.slot] == m.on);
  for (const RadioGroup& g : kRadioGroups) {
    bool known = false;
    for (const RadioItem& item : g.items) known = known || p.setup[g.slot] == item.code;
    if (!known) continue;
    for (const RadioItem& item : g.items) w.Check(item.menu, p.setup[g.slot] == item.code);
  }
  // Only the Test Run marks and the button colours go idle here; the running
  // image is the run commands' own.
  const bool running = w.images[names::kImgSine];
  ShowIdle(p);
  w.images[names::kImgSine] = running;
  w.Check(names::kTestDemo, p.run.DemoMode == 1.0f);
  w.Touch();
}

}  // namespace qtx::shock
