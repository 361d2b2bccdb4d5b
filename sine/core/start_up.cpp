#include <utility>

#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// Captions the main window shows before the logic first writes them.
constexpr std::pair<const char*, const char*> kInitialCaptions[] = {
    {names::kLblCursor, "Cursor"},
    {names::kLblChannel, "CH#1"},
    {names::kLblDMode, " D"},
    {names::kLblVMode, " V"},
    {names::kLblAMode, " A"},
};

}  // namespace

void LoadMainWindowModel(SineProgram& p) {
  WindowModel& w = p.window;
  w.caption = "QTX-4 DIGITAL SINE CONTROLLER";
  for (const MenuEntry& e : MainMenuTree()) {
    if (e.separator) continue;
    MenuItemState& m = w.menus[e.name];
    m.checked = e.checked;
    m.enabled = e.enabled;
    m.visible = e.visible;
  }
  for (const auto& [label, caption] : kInitialCaptions) w.SetCaption(label, caption);
  for (const char* b : {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold}) {
    w.buttons[b] = ButtonState{};
  }
  w.images[names::kImgSine] = false;
  w.images[names::kImgAbort] = true;
  w.gauges[names::kGauge] = 0;
  w.timers[names::kTmrUpdate] = TimerState{false, 20};
  w.Touch();
}

void StartController(SineProgram& p) {
  SetDefaultSetup(p);
  p.card.CardHandle = RoundToInt32(static_cast<double>(p.setup[BaseAddress]) + 1.0);
  ReadCalibrationFile(p);
  p.run.DriveFrequency = p.setup[LowerFreqLimit];
  p.run.ProfileEndFreq = p.setup[UpperFreqLimit];
  SetInputCurrentBits(p);
  SetSampleClock(p);
  // The main window loads here: its design-time state, then the printer
  // font size that closing the window puts back.
  LoadMainWindowModel(p);
  if (p.io.printerFontSize) p.run.SavedPrinterFontSize = p.io.printerFontSize();
  AbortTest(p);
  SyncMenusFromSetup(p);
  if (p.io.showMainWindow) p.io.showMainWindow();
  RedrawPlot(p);
  // The run loop's passes start here, paced by the update timer.
  p.loop.periodMs = PassPeriodMs(p.setup[UpdateRate], p.loop.periodMs);
  p.window.timers[names::kTmrUpdate] = TimerState{true, p.loop.periodMs};
  p.window.Touch();
}

}  // namespace qtx::sine
