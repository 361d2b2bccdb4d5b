// The handlers of the sine main window's setup menus, by control name.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/menu_marks.h"
#include "shared/core/numbers.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/main_window_commands.h"
#include "shared/setup/report_picture.h"
#include "shared/setup/units.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

namespace {

constexpr const char* kOutOfBoundsTitle = "Out Of Bounds";

constexpr auto KeepMark = KeepMarkAndSlot<SineProgram>;

// ---- File menu

void NewProfile(SineProgram& p) {
  ResetProfileRows(p);
  RedrawPlot(p);
  AbortTest(p);
  // An open editor shows the new rows, so that its next update cannot put
  // the old ones back.
  RefreshProfileEditor(p);
  OpenProfileEditor(p);
}

void ExportTestData(SineProgram& p) {
  const auto path = setup::AskExportPath(Dialogs(p), SineCoreDescription().files);
  if (!path) return;
  setup::WriteListFile(Dialogs(p), *path, ExportLines(CollectExportData(p)));
}

void CopyDataToClipboard(SineProgram& p) { Dialogs(p).SetClipboardText(ClipboardText(CollectExportData(p))); }

// ---- System menu

void BaseAddressCommand(SineProgram& p) {
  // Without a window nothing is asked and the card is left as it is.
  if (!p.io.dialogs) return;
  // The servo's drive and levels belong to the card it ran on: the road
  // ends the test before the card is set up again.
  setup::BaseAddressCommand(p, kBaseAddressTitle, p.setup[BaseAddress], [&p](std::int32_t address) {
    // The sine program keeps the address after the base as its handle.
    p.card.CardHandle = address + 1;
    InitializeCard(p);
    CheckCardBus(p);
  });
}

// The range an item of the Frequency Range menu stands for.
std::optional<float> RangeCodeOf(const char* item) {
  for (const MarkRow& row : SineCoreDescription().marks()) {
    if (row.slot == FrequencyRange && row.menu == std::string_view(item)) return row.code;
  }
  return std::nullopt;
}

// A range whose top lies under the Upper Limit would have the card's
// frequency word, made for the range, drive frequencies nobody asked for
// above its top: refused, the range in force kept and nothing of the test
// changed.
std::optional<std::string> RangeRefusal(const SineProgram& p, const char* item) {
  const std::optional<float> code = RangeCodeOf(item);
  const std::optional<float> top = code ? FrequencyRangeTop(*code) : std::nullopt;
  if (!top || !(p.setup[UpperFreqLimit] > *top)) return std::nullopt;
  return "The " + PlainNumber(*top) + " Hz. range does not reach the Upper Limit of " +
         PlainNumber(p.setup[UpperFreqLimit]) + " Hz. Lower the Upper Limit to " + PlainNumber(*top) +
         " Hz. or less first; the Frequency Range was not changed.";
}

// The card takes the new clock at once and the drive frequency's word for
// it only at the next pass, and the new range may not reach the drive
// frequency: a test under way ends, at rest, before either changes. The
// range in force chosen again changes nothing.
void ChooseFrequencyRange(SineProgram& p, const char* item) {
  if (const auto refusal = RangeRefusal(p, item)) {
    Dialogs(p).MessageBox(*refusal, MsgButtons::Ok, MsgIcon::Warning, kOutOfBoundsTitle);
    return;
  }
  if (!MarkedBySetting(p, item)) AnswerChanges(p);
  KeepMark(p, item);
  SetSampleClock(p);
}

void ChooseUnits(SineProgram& p, float units, const char* item) {
  ClickMarkOnly(SineCoreDescription().marks(), item, p.window);
  const setup::LevelUnits& levels = SineLevelUnits();
  if (!setup::ChangeUnits(p.setup.TestSetup, p.setup.Profile, SineSetupDescription().units, units, levels.levelFactor,
                          levels.toEnglish)) {
    return;
  }
  RedrawPlot(p);
  RefreshProfileEditor(p);
}

// ---- Inputs menu

void SwitchCurrent(SineProgram& p, const char* item) {
  KeepMark(p, item);
  SetInputCurrentBits(p);
}

// ---- Sweep Setup menu

// A limit moved past a running sweep takes it along at once (its road).
void LowerLimit(SineProgram& p) {
  if (setup::EnterNumber(Dialogs(p), LowerLimitEntry(p.setup.Profile[1].Frequency, p.setup[UpperFreqLimit]),
                         p.setup[LowerFreqLimit])) {
    AnswerChanges(p);
  }
}

void UpperLimit(SineProgram& p) {
  const float rangeTop = FrequencyRangeTop(p.setup[FrequencyRange]).value_or(kHighestUpperLimit);
  if (setup::EnterNumber(Dialogs(p), UpperLimitEntry(p.run.ProfileEndFreq, p.setup[LowerFreqLimit], rangeTop),
                         p.setup[UpperFreqLimit])) {
    AnswerChanges(p);
  }
}

void DwellFrequency(SineProgram& p, int n) {
  const int slot = n == 1 ? DwellFreq1 : DwellFreq2;
  float& copy = p.run.DwellPoints[n == 1 ? 0 : 2];
  if (setup::EnterNumber(Dialogs(p), DwellFrequencyEntry(n, p.setup[LowerFreqLimit]), copy)) p.setup[slot] = copy;
}

const char* RatePrompt(float sweepType) {
  if (sweepType == kLogarithmicSweep) {
    return "Enter the sweep rate in Octaves/minute. Octaves can be calculated with the formula Oct = "
           "1.443*Ln(UL/LL) or 3.322 Log(UL/LL), where UL is the Upper Limit and LL is the lower limit.";
  }
  if (sweepType == kLinearSweep) return "Enter the sweep rate in Hertz/Second.";
  if (sweepType == kMil167Sweep) {
    return "Enter the sweep frequency step in Hertz/X minutes here; enter the dwell period X in the SWEEP "
           "SETUP|RATE|TIME menu";
  }
  return nullptr;
}

// A number under `lowest` is answered in words, as every box of the
// program answers a number it refuses.
setup::NumberEntry AtLeastWithWords(const char* prompt, const char* title, float lowest) {
  std::string number = PlainNumber(lowest);
  if (number.front() == '.') number.insert(0, "0");
  return setup::WithMessage(setup::Entry(prompt, title, setup::AtLeast(lowest)),
                            setup::MessageTest{lowest, std::nullopt, "The Number must be " + number + " or greater.",
                                               kOutOfBoundsTitle});
}

void EnterRate(SineProgram& p) {
  const char* prompt = RatePrompt(p.setup[SweepType]);
  if (!prompt) return;
  setup::EnterNumber(Dialogs(p), AtLeastWithWords(prompt, "Setup Sweep Parameters", kLowestSweepRate),
                     p.setup[SweepRate]);
}

void EnterTime(SineProgram& p) {
  OperatorDialogs& dialogs = Dialogs(p);
  const float type = p.setup[SweepType];
  constexpr const char* kTitle = "Setup Sweep Parameters";
  if (type == kMil167Sweep) {
    setup::EnterNumber(dialogs, AtLeastWithWords("Enter the sweep dwell period in Minutes here", kTitle, 0.01f),
                       p.setup[Mil167DwellTime]);
    return;
  }
  if (type != kLogarithmicSweep && type != kLinearSweep) return;
  const float lower = p.setup[LowerFreqLimit];
  const float upper = p.setup[UpperFreqLimit];
  // Limits or a rate that give no sweep time show an empty default.
  const auto now = SweepTime(type, lower, upper, p.setup[SweepRate]);
  const char* prompt = type == kLogarithmicSweep ? "Enter the time T desired for a sweep up or down in minutes."
                                 : "Enter the time desired for a sweep up or down in seconds.";
  const auto answer = dialogs.InputBox(prompt, kTitle, now ? PlainNumber(*now) : std::string());
  if (!answer) return;
  const setup::NumberEntry shortest = AtLeastWithWords("", "", 0.1f);
  const setup::EntryVerdict time = setup::JudgeAnswer(shortest, *answer, dialogs.DecimalSeparator());
  if (time.kind == setup::EntryVerdict::Kind::RefusedWithMessage) {
    dialogs.MessageBox(shortest.message->text, MsgButtons::Ok, MsgIcon::None, shortest.message->title);
  }
  if (time.kind != setup::EntryVerdict::Kind::Accepted) return;
  if (const auto rate = RateForTime(type, lower, upper, time.value)) p.setup[SweepRate] = static_cast<float>(*rate);
}

// ---- Test Setup menu

// The road has ended a test under way: the servo at rest starts again from
// the new mode's level.
void ChooseControlMode(SineProgram& p, const char* item) {
  KeepMark(p, item);
  PutServoAtRest(p);
}

constexpr const char* kControlChannels[kChannels] = {names::kTestControlCh1, names::kTestControlCh2, names::kTestControlCh3,
                                                     names::kTestControlCh4};
constexpr const char* kLastControlChannel =
    "At least one channel must remain a control channel; tick another channel first.";

void ToggleControlChannel(SineProgram& p, const char* item) {
  const bool others = std::any_of(std::begin(kControlChannels), std::end(kControlChannels),
                                  [&](const char* c) { return c != std::string_view(item) && MarkedBySetting(p, c); });
  // The loop needs a control channel: the last one stays ticked.
  if (MarkedBySetting(p, item) && !others) {
    Dialogs(p).MessageBox(kLastControlChannel, MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  KeepMark(p, item);
}

}  // namespace

void ProfileOpened(SineProgram& p) {
  // The sweep starts at the first point; a profile whose first point lies
  // outside the limits (an empty one) starts at the lower limit instead of
  // at 0 Hz.
  const float first = p.setup.Profile[1].Frequency;
  const bool inside = first >= p.setup[LowerFreqLimit] && first <= p.setup[UpperFreqLimit];
  p.run.DriveFrequency = inside ? first : p.setup[LowerFreqLimit];
  // Upper Limit's warning compares with the opened profile's end.
  p.run.ProfileEndFreq = LastRisingPoint(p.setup.Profile, p.setup[UpperFreqLimit]);
  SetInputCurrentBits(p);
  SetSampleClock(p);
  SyncMenusFromSetup(p);
  RedrawPlot(p);
  AbortTest(p);
  p.window.SetCaption(names::kLblElapsedTime, kElapsedAfterOpen);
  RefreshProfileEditor(p);
}

// Ends a test under way once a range other than the one in force is
// taken, after the refusal of a range that does not reach the Upper Limit.
constexpr Road kNewRange = EndsRun(RunEnd::RangeChanged).OnAnswer();

std::vector<ControlCommand<SineProgram>> SetupHandlers() {
  // Beside each, what it does to a test under way.
  return {
      // The rows a running servo drives to go: the test ends before they do.
      {names::kFileNew, NewProfile, EndsRun(RunEnd::NewProfile)},
      {names::kFileExport, ExportTestData, kNeedsNothing},
      {names::kToolsCopyClipboard, CopyDataToClipboard, kNeedsNothing},

      // The card set up again once an address is entered.
      {names::kSystemAddress, BaseAddressCommand, EndsRunOnChange(RunEnd::CardChanged)},
      // Another range is another clock on the card; the range in force
      // chosen again, or a range refused, changes nothing.
      Item(names::kSystemFreq1250, ChooseFrequencyRange, kNewRange),
      Item(names::kSystemFreq6250, ChooseFrequencyRange, kNewRange),
      Item(names::kSystemFreq10000, ChooseFrequencyRange, kNewRange),
      // The profile and the limits converted hold the same levels.
      {names::kUnitsEnglish, [](SineProgram& p) { ChooseUnits(p, kEnglishUnits, names::kUnitsEnglish); },
       kNeedsNothing},
      {names::kUnitsMetric, [](SineProgram& p) { ChooseUnits(p, kMetricUnits, names::kUnitsMetric); }, kNeedsNothing},

      // An accelerometer switched must settle again.
      Item(names::kInputsCh1Current, SwitchCurrent, EndsRun(RunEnd::InputChanged)),
      Item(names::kInputsCh2Current, SwitchCurrent, EndsRun(RunEnd::InputChanged)),
      Item(names::kInputsCh3Current, SwitchCurrent, EndsRun(RunEnd::InputChanged)),
      Item(names::kInputsCh4Current, SwitchCurrent, EndsRun(RunEnd::InputChanged)),
      // Read at each poll.
      Item(names::kInputsRemote, KeepMark, kNeedsNothing),

      // A limit moved past a running sweep takes it along, once the box
      // stores a limit.
      {names::kSweepLL, LowerLimit, kAdjusts<SweepLimits>.OnChange()},
      {names::kSweepUL, UpperLimit, kAdjusts<SweepLimits>.OnChange()},
      // The dwells, the rate and the servo's rate are read as the sweep
      // and the servo go on.
      {names::kSweepDwellFreq1, [](SineProgram& p) { DwellFrequency(p, 1); }, kNeedsNothing},
      {names::kSweepDwellFreq2, [](SineProgram& p) { DwellFrequency(p, 2); }, kNeedsNothing},
      {names::kSweepRateEnter, EnterRate, kNeedsNothing},
      {names::kSweepRateTime, EnterTime, kNeedsNothing},
      // The rate keeps its number when the type changes, and its meaning
      // follows the type: 10 oct/min read as 10 Hz/s sweeps many times
      // faster where the sweep stands, faster than the servo follows.
      // Converting the number to keep the pace would change a rate the
      // operator typed without a word, and a test swept half one way and
      // half another is neither test the operator set up: the test under
      // way ends, at rest and saying why, and the operator starts it again
      // on the new type. The type in force chosen again changes nothing.
      Item(names::kSweepTypeLog, KeepMark, EndsRunOnChange(RunEnd::SweepTypeChanged)),
      Item(names::kSweepTypeLinear, KeepMark, EndsRunOnChange(RunEnd::SweepTypeChanged)),
      Item(names::kSweepTypeMIL167, KeepMark, EndsRunOnChange(RunEnd::SweepTypeChanged)),
      Item(names::kSweepServoRateSlow, KeepMark, kNeedsNothing),
      Item(names::kSweepServoRateMedium, KeepMark, kNeedsNothing),
      Item(names::kSweepServoRateFast, KeepMark, kNeedsNothing),

      // The reference the servo held and what it read as the control
      // level belong to the mode left.
      Item(names::kTestControlAverage, ChooseControlMode, EndsRun(RunEnd::ModeChanged)),
      Item(names::kTestControlExtremal, ChooseControlMode, EndsRun(RunEnd::ModeChanged)),
      Item(names::kTestControlManual, ChooseControlMode, EndsRun(RunEnd::ModeChanged)),
      Item(kControlChannels[0], ToggleControlChannel, kAdjusts<ControlChannels>),
      Item(kControlChannels[1], ToggleControlChannel, kAdjusts<ControlChannels>),
      Item(kControlChannels[2], ToggleControlChannel, kAdjusts<ControlChannels>),
      Item(kControlChannels[3], ToggleControlChannel, kAdjusts<ControlChannels>),
      // Its Update adjusts a test under way; opening it changes nothing.
      {names::kTestModify, OpenProfileEditor<SineProgram>, kNeedsNothing},
      Item(names::kTestAutoPrint, KeepMark, kNeedsNothing),
      Item(names::kTestAutoSave, KeepMark, kNeedsNothing),
  };
}

}  // namespace qtx::sine
