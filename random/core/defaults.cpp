#include <utility>

#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/menu_tree.h"
#include "shared/core/numbers.h"
#include "shared/plot/plot_background.h"

namespace qtx::random {

namespace {

// The power-on test setup. Slots not listed (Units among them, so English)
// start at 0; the spare slots stay as they are so that a profile carrying
// values there writes them back unchanged.
constexpr SlotDefault kPowerOnSetup[] = {
    {ControlMode, kAverageControl}, {TestDuration, 600},        {PretestLevelDb, 6},
    {WindowType, kRectangularWindow},         {ClippingRatio, 3},         {AbortLimitDb, 6},
    {FrequencyRange, 3},     {Spare7, 2},                {Spare8, 2},
    {Ch1Sensitivity, 10},    {Ch2Sensitivity, 10},       {Ch1Current, 1},
    {Ch2Current, 1},         {ControlRate, kNormalControl},           {FulltestTransitionDb, 2},
    {BaseAddress, 25088},    {UpdateRate, 10},           {MaxAcceleration, 100},
    {MaxDisplacement, 1000}, {MaxVelocity, 100},         {RemoteControls, 1},
    {Spare21, 0},            {ManualStep, 0.1f},         {SoftwareRemote, 0},
    {AutoPrint, 0},          {AutoSave, 0},              {SpectralCheck, 0},
    {LowGainTrip, 20},       {OpenLoopTrip, 0.5f},       {Ch3Sensitivity, 10},
    {Ch4Sensitivity, 10},    {Ch3Current, 1},            {Ch4Current, 1},
    {Ch1Control, kControlChannel}, {Ch2Control, kMonitorChannel}, {Ch3Control, kMonitorChannel},
    {Ch4Control, kMonitorChannel},         {Ch1View, 2},               {Ch2View, 1},
    {Ch3View, 1},            {Ch4View, 1},               {XZoom, k2000HzZoom},
    {YZoom, 3},              {PlotBackground, plot::kBlackBackground},        {AverageMask, 0},
    {TransferChannel, 0},
};

// Rises from 10 Hz to a flat top from 100 to 500 Hz and falls to 2000 Hz,
// inside the default 10-2000 Hz range. The random program reads no mode; the
// first row's 3 is only written to its files and exports.
constexpr ProfileDefault kDefaultProfile[] = {
    {1, 10, 3, 0.001f}, {2, 100, 0, 0.1f}, {3, 500, 0, 0.1f}, {4, 2000, 0, 0.001f}};

constexpr const char* kDefaultProfileName = " DEFAULT PROFILE";
constexpr const char* kDefaultTestTitle =
    "          RESPONSE PLOT FOR TEST # _____________________________";

// Captions, marks and controls the main window shows before the logic first
// writes them (its design-time state).
constexpr std::pair<const char*, const char*> kInitialCaptions[] = {
    {names::kLblCursor, "Cursor"},
    {names::kLblChannel, "CH#1"},
    // Kept until the test clock first runs; the printed report copies it too.
    {names::kLblElapsedTime, "  E.T.=OO:OO:OO"},
};

}  // namespace

void SetDefaultSetup(RandomProgram& p) {
  RunState& run = p.run;
  CardWords& card = p.card;
  LiveReadings& live = p.live;

  run.EditionCode = p.builtEdition;
  card.SampleClockCode = 171;
  card.ChannelCount = 8;
  card.AdcMidScale = 2048;

  p.plot.SpectrumDisplayScale = 1.0f;
  live.MeasuredAccel = live.MeasuredVel = live.MeasuredDisp = 0.1f;
  live.CompDb = kMaxCompressionDb;

  run.TestTime = TestClock{};
  if (p.io.clock) {
    run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
    run.TestTime.CountFrom(p.io.clock->MonotonicSeconds());
    run.StartDate = p.io.clock->Today();
  }
  run.ElapsedAsTime = 0;
  run.ElapsedSeconds = 0;

  run.LevelFactor = kPowerOnLevel;
  run.ManualLevel = kPowerOnLevel;
  run.DemoMode = true;
  run.DisplayChannel = 1;
  run.ReportShown = false;
  p.plot.YDecades = 3;

  SetPowerOnSetup(p.setup, kPowerOnSetup, kCalibrationBlock);
  p.setup[EditionCodeCopy] = run.EditionCode;

  SetDefaultProfile(p.setup.Profile, kDefaultProfile, p.setup[AbortLimitDb]);
  p.setup.Profile[0].Mode = 0;

  card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  run.ProfileName = kDefaultProfileName;
  run.TestTitle = kDefaultTestTitle;
  if (p.io.printerOrientation) run.SavedPrinterOrientation = p.io.printerOrientation();
  run.ElapsedDaysText.clear();
  SetDealerWindowTitle(p);
}

void LoadMainWindowModel(RandomProgram& p) {
  WindowModel& w = p.window;
  // A dealer title set before the window loaded stays, as the old form kept
  // the caption that SetDealerWindowTitle gave it while loading it.
  if (w.caption.empty()) w.caption = names::kDesignedCaption;
  LoadDesignedMenus(w, RandomCoreDescription().menuTree());
  for (const auto& [label, caption] : kInitialCaptions) w.SetCaption(label, caption);
  w.Label(names::kLblCursor).visible = false;
  w.SetCaption(names::kLblTestTitle, p.run.TestTitle);
  for (const char* b : {names::kCmdStart, names::kCmdStop, names::kCmdFullTest, names::kCmdPreTest,
                        names::kCmdEqual, names::kCmdHold}) {
    w.buttons[b] = ButtonState{};
  }
  w.images[names::kImgSine] = false;
  w.images[names::kImgAbort] = true;
  w.gauges[names::kGauge] = 0;
  w.timers[names::kTmrUpdate] = TimerState{true, 100};
  w.timers[names::kTimerStartup] = TimerState{false, 7000};
}

}  // namespace qtx::random
