#include <initializer_list>

#include "random/core/random_core.h"
#include "shared/core/numbers.h"

namespace qtx::random {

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

const RadioGroup kControlMode{
    ControlMode, {{1, "mnuTestControlManual"}, {2, "mnuTestControlAverage"}, {3, "mnuTestControlExtremal"}}};
const RadioGroup kFiltering{WindowType,
                            {{1, "mnuProfileFilterHamm"},
                             {2, "mnuProfileFilterHann"},
                             {3, "mnuProfileFilterRect"},
                             {4, "mnuProfileFilterBlack"}}};
const RadioGroup kFrequencyRange{FrequencyRange,
                                 {{0, "mnuProfileFreq250"},
                                  {1, "mnuProfileFreq500"},
                                  {2, "mnuProfileFreq1000"},
                                  {3, "mnuProfileFreq2000"},
                                  {4, "mnuProfileFreq4000"}}};
const RadioGroup kCorrectionRate{
    ControlRate, {{1, "mnuTestRateSlow"}, {2, "mnuTestRateNormal"}, {3, "mnuTestRateFast"}}};
const RadioGroup kPlotBackground{PlotBackground,
                                 {{0, "mnuViewPlotColorBlack"}, {1, "mnuViewPlotColorWhite"}}};

constexpr MarkItem kMarksBeforeBackground[] = {
    {Ch1Current, 2, "mnuInputsCh1Current"},
    {Ch2Current, 2, "mnuInputsCh2Current"},
    {Ch3Current, 2, "mnuInputsCh3Current"},
    {Ch4Current, 2, "mnuInputsCh4Current"},
    {RemoteControls, 0, "mnuInputsRemote"},
    {Units, 0, "mnuSystemUnitsEnglish"},
    {Units, 1, "mnuSystemUnitsMetric"},
    {SoftwareRemote, 1, "mnuInputsDllControl"},
    {AutoPrint, 1, "mnuTestAutoPrint"},
    {AutoSave, 1, "mnuTestAutoSave"},
    {SpectralCheck, 1, "mnuTestSpectral"},
    {Ch1Control, 2, "mnuTestControlCh1"},
    {Ch2Control, 2, "mnuTestControlCh2"},
    {Ch3Control, 2, "mnuTestControlCh3"},
    {Ch4Control, 2, "mnuTestControlCh4"},
    {Ch1View, 2, "mnuViewCh1"},
    {Ch2View, 2, "mnuViewCh2"},
    {Ch3View, 2, "mnuViewCh3"},
    {Ch4View, 2, "mnuViewCh4"},
};

constexpr const char* kAverageItems[4] = {"mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3",
                                          "mnuViewAveCh4"};
constexpr const char* kResponseItems[4] = {"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"};

void SetRadio(RandomProgram& p, const RadioGroup& g) {
  const float value = p.setup[g.slot];
  bool known = false;
  for (const RadioItem& item : g.items) known = known || item.code == value;
  if (!known) return;
  for (const RadioItem& item : g.items) p.window.Check(item.menu, item.code == value);
}

}  // namespace

void SyncMenusFromSetup(RandomProgram& p) {
  WindowModel& w = p.window;
  SetRadio(p, kControlMode);
  SetRadio(p, kFiltering);
  SetRadio(p, kFrequencyRange);
  SetRadio(p, kCorrectionRate);
  for (const MarkItem& m : kMarksBeforeBackground) w.Check(m.menu, p.setup[m.slot] == m.on);
  SetRadio(p, kPlotBackground);

  const std::int32_t mask = RoundToInt32(p.setup[AverageMask]);
  for (int c = 0; c < 4; ++c) w.Check(kAverageItems[c], (mask & (1 << c)) != 0);

  w.Check(names::kTestDemo, false);
  if (p.run.DemoMode == 1.0f) {
    w.Check(names::kTestDemo, true);
    // Demo mode simulates all four channels, so all four are shown; the
    // stored view settings stay for when the card is in use again.
    for (const char* item : kResponseItems) w.Check(item, true);
  }
}

}  // namespace qtx::random
