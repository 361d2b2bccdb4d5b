/*
 * Puts the shock program into its power-on state. SetDefaultSetup fills the setup slots from a
 * table, sets the card words and run state to match, and starts in demo mode until the card is
 * initialised and its bus checked. LoadMainWindowModel gives the main window's captions, checked
 * menus, images and timers the state they have before the logic first writes them.
 */
#include <cmath>
#include <utility>

#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/core/edition_table.h"
#include "shared/core/numbers.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

// The power-on test setup, in index order. Slots not listed (the spares,
// Auto Print and Auto Save among them) are left as they are: 0 at power-on.
constexpr SlotDefault kPowerOnSetup[] = {
    {ControlMode, kAutomaticControl},        {PulseShape, kHalfSine}, {PulseAmplitude, 15},   {PulseDuration, 10},
    {PulsePolarity, kPositivePolarity},      {RepetitionMode, kSinglePulse},    {RepetitionInterval, 1}, {NumberOfPulses, 1},
    {AbortLimitDb, 6},       {Ch1Sensitivity, 10},   {Ch2Sensitivity, 10},    {Ch1Current, 1},
    {Ch2Current, 1},         {SampleRate, 3},        {EqualizeDelay, 1},      {BaseAddress, 25088},
    {PretestLevelDb, 6},     {EqualizeLevel, 3},     {MaxDisplacement, 1000}, {MaxVelocity, 100},
    {MaxAcceleration, 100},  {Units, kEnglishUnits},             {RemoteControls, 0},     {ShowDisplacement, 2},
    {ShowVelocity, 2},       {ShowAcceleration, 2},  {MaxDriveVolts, 4},      {EditionCodeCopy, kBuiltEdition},
    {ManualStep, 0.1f},      {SoftwareRemote, 0},    {DriveGain, 1},          {CompensationMode, kAutomaticCompensation},
    {PrePulseComp, 13},      {PostPulseComp, 13},    {LowGainTrip, 20},       {OpenLoopTrip, 0.5f},
    {Ch3Sensitivity, 10},    {Ch4Sensitivity, 10},   {Ch3Current, 1},         {Ch4Current, 1},
    {XZoom, 1},              {YZoom, 0.25f},         {PlotBackground, plot::kBlackBackground},     {LoadCompensation, 0},
};

// This is the sample-clock code for the default SampleRate of 3 in the card's code table, so the
// card words agree with the setup at power-on.
constexpr std::int16_t kPowerOnSampleClock = 43;  // 5.12 kHz
constexpr std::int16_t kPowerOnChannelCount = 8;

constexpr const char* kDefaultProfileName = " DEFAULT PROFILE";
// The title the program keeps, and the longer line the window was designed
// with: the title label (screen and page) shows the designed one until the
// operator or a profile gives another.
constexpr const char* kDefaultTestTitle =
    "          RESPONSE PLOT FOR SHOCK TEST # _____________________________";
// This caption has more underscores than kDefaultTestTitle. Only the title label starts with it;
// the run keeps the shorter title.
constexpr const char* kDesignedTitleCaption =
    "          RESPONSE PLOT FOR SHOCK TEST # ______________________________________";

// Captions and marks the main window shows before the logic first writes them.
constexpr std::pair<const char*, const char*> kInitialCaptions[] = {
    {names::kLblCursor, "Cursor"},
    {names::kLblTestTitle, kDesignedTitleCaption},
    {names::kLblMode, " MODE "},
};

constexpr const char* kCheckedAtDesign[] = {names::kViewTest, names::kViewVel, names::kViewDisp,
                                            names::kFileColorsMono, names::kTestPretest};

}  // namespace

void SetDefaultSetup(ShockProgram& p) {
  p.run.EditionCode = p.builtEdition;
  SetPowerOnSetup(p.setup, kPowerOnSetup, kCalibrationBlock);
  // Replaces the table's EditionCodeCopy with this build's edition, the same value the run's
  // EditionCode was given above.
  p.setup[EditionCodeCopy] = p.builtEdition;

  p.card.ChannelCount = kPowerOnChannelCount;
  p.card.CurrentSourceBits = 0;
  p.card.SampleClockCode = kPowerOnSampleClock;
  // The card address follows the BaseAddress slot just set (25088 by default), rounded to a whole
  // number.
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);

  p.run.TimeZoom = p.setup[XZoom];
  p.run.AmplitudeZoom = p.setup[YZoom];
  // The factor is 2 raised to SampleRate - 1: the default rate 3 gives 4, and rate 1 gives 1.
  p.run.SampleRateFactor = static_cast<float>(std::pow(2.0, p.setup[SampleRate] - 1));

  p.run.PulseLevelFactor = 1;
  p.run.InputLevelFraction = 1;
  // The program starts in demo mode; only initialising the card and passing the bus check take it
  // out.
  p.run.DemoMode = true;
  p.run.ManualLevel = 1;
  p.run.PulseCount = 0;
  // No equalisation gain survives from before power-on.
  ForgetEqualization(p);

  p.run.PrintColorMode = PrintColor::kMonochrome;
  p.signals.ResponseZero = kInputMidScale;
  p.card.DriveRange = 1;
  p.run.ReportShown = false;

  p.run.ProfileName = kDefaultProfileName;
  p.run.TestTitle = kDefaultTestTitle;
  // The orientation is saved only when a printer-orientation query is supplied.
  if (p.io.printerOrientation) p.run.SavedPrinterOrientation = p.io.printerOrientation();
  SetDealerWindowTitle(p);
}

void LoadMainWindowModel(ShockProgram& p) {
  WindowModel& w = p.window;
  for (const auto& [label, text] : kInitialCaptions) w.SetCaption(label, text);
  w.labels[names::kLblCursor].visible = false;
  for (const char* menu : kCheckedAtDesign) w.Check(menu, true);
  w.images[names::kImgSine] = false;
  w.images[names::kImgAbort] = true;
  // The equalize and pulse timers start stopped, with an interval of 1000; only the poll timer
  // runs from the start, at 250.
  w.timers[names::kTmrEqualize] = {false, 1000};
  w.timers[names::kTmrPulse] = {false, 1000};
  w.timers[names::kTmrPoll] = {true, 250};
}

}  // namespace qtx::shock
