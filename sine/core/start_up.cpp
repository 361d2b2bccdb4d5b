#include <utility>

#include "card/card_registers.h"
#include "shared/core/numbers.h"
#include "shared/core/update_period.h"
#include "shared/setup/main_window_commands.h"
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
    {names::kLblTestTitle, "         ACCELERATION RESPONSE FOR TEST # __________________"},
};

constexpr const char* kExitQuestion = "Exit JWQ Program?";

// Both ways out stop the test and leave the card with its current sources
// off and the drive at its minimum (nothing reaches the card in demo mode).
void ShutDown(SineProgram& p) {
  AbortTest(p);
  p.card.InputGainWord = kRestingInputGainWords;
  p.card.CurrentSourceBits = 0;
  WriteCardRegisters(p);
}

}  // namespace

// Exit gives the printer's orientation back too; closing the window only
// its font size.
void ExitProgram(SineProgram& p) {
  setup::ExitAfterAsking(p, kExitQuestion, [](SineProgram& q) {
    ShutDown(q);
    setup::GiveBackPrinterOrientation(q);
  });
}

void CloseMainWindow(SineProgram& p) {
  ShutDown(p);
  setup::GiveBackPrinterFontSize(p);
}

void LoadMainWindowModel(SineProgram& p) {
  WindowModel& w = p.window;
  // The designed caption, unless SetDealerWindowTitle has already given the
  // window its edition's start-up title.
  if (w.caption.empty()) w.caption = SineCoreDescription().product;
  for (const MenuEntry& e : SineCoreDescription().menuTree()) {
    if (e.separator) continue;
    MenuItemState& m = w.menus[e.name];
    m.checked = e.checked;
    m.enabled = e.enabled;
    m.visible = e.visible;
  }
  for (const auto& [label, caption] : kInitialCaptions) w.SetCaption(label, caption);
  // The lamps' letters are white on whatever colour the segment mode gives.
  for (const char* lamp : {names::kLblDMode, names::kLblVMode, names::kLblAMode}) {
    w.Label(lamp).foreColor = Rgb{255, 255, 255};
    w.Label(lamp).colorSet = true;
  }
  for (const char* b : {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold}) {
    w.buttons[b] = ButtonState{};
  }
  w.images[names::kImgSine] = false;
  w.images[names::kImgAbort] = true;
  w.gauges[names::kGauge] = 0;
  w.timers[names::kTmrUpdate] = TimerState{false, 20};
}

void StartController(SineProgram& p) {
  SetDefaultSetup(p);
  p.card.CardHandle = RoundToInt32(static_cast<double>(p.setup[BaseAddress]) + kRegisterAddressOffset);
  ReadCalibrationFile(p);
  p.run.DriveFrequency = p.setup[LowerFreqLimit];
  p.run.ProfileEndFreq = p.setup[UpperFreqLimit];
  SetInputCurrentBits(p);
  SetSampleClock(p);
  // The main window loads here: its design-time state, then the printer
  // font size that closing the window puts back.
  LoadMainWindowModel(p);
  setup::KeepPrinterFontSize(p);
  AbortTest(p);
  SyncMenusFromSetup(p);
  if (p.io.showMainWindow) p.io.showMainWindow();
  RedrawPlot(p);
  // The run loop's passes start here, paced by the update timer.
  p.loop.periodMs = UpdatePeriodMs(p.setup[UpdateRate], p.loop.periodMs);
  p.window.timers[names::kTmrUpdate] = TimerState{true, p.loop.periodMs};
}

}  // namespace qtx::sine
