/*
 * Turns an operator's typed answer into a verdict on a setup setting and, for the box, into a
 * value to store. The builders copy a NumberEntry by value and return it changed, so calls nest to
 * describe an item. AskNumber is the path through a box: it repairs the setting, shows the input
 * box, hands the answer to JudgeAnswer, and shows the refusal message, the last check's refusal or
 * the note. WithinBounds, RepairedValue and BoundsOnOpen apply the same rules to values that come
 * from a profile file rather than the box, and BoundsText puts the bounds into words.
 */
#include "shared/setup/number_entry.h"

#include <algorithm>
#include <cmath>

#include "shared/core/numbers.h"
#include "shared/core/units.h"

namespace qtx::setup {

namespace {

// An inclusive bound refuses only numbers strictly beyond it, and an exclusive one refuses
// equality too: Above(1) refuses 1, while AtLeast(5) takes 5.
bool Passes(const NumberEntry& e, double v) {
  if (e.lower && (e.lower->inclusive ? v < e.lower->value : v <= e.lower->value)) return false;
  if (e.upper && (e.upper->inclusive ? v > e.upper->value : v >= e.upper->value)) return false;
  return true;
}

// A setting holds what the box stored: the typed bound 1961.4 is stored as
// the nearest single, which may lie just beyond it; and the box judges a
// number as the single it stores, so that what it takes a file keeps.
bool PassesAsStored(const NumberEntry& e, double v) {
  // Zero is taken before the bounds are narrowed, whatever they are.
  if (e.zeroForNone && v == 0) return true;
  NumberEntry stored = e;
  // Only the copy's bounds are rounded to float. The entry passed in is left untouched, and `v` is
  // still compared as a double.
  for (std::optional<Bound>* bound : {&stored.lower, &stored.upper}) {
    if (*bound) (*bound)->value = static_cast<float>((*bound)->value);
  }
  return Passes(stored, v);
}

bool OffStep(const NumberEntry& e, double v) {
  // The test is exact equality with the nearest multiple. With step 1, 2.5 is off step; with step
  // 0.5, 1.5 gives 3 × 0.5 = 1.5 and is on step. It applies only when an off-step text is set,
  // since otherwise the value is rounded to the step instead.
  return e.step > 0 && !e.offStepText.empty() && std::isfinite(v) && v != std::nearbyint(v / e.step) * e.step;
}

bool InMessageRange(const MessageTest& m, double v) {
  // The limits are strict, and a missing limit never matches. An entry whose `below` is empty
  // therefore refuses low numbers in silence.
  return (m.below && v < *m.below) || (m.above && v > *m.above);
}

// The single that a profile file's seven digits give back for `v`.
double AsFileHoldsIt(double v) {
  const float stored = static_cast<float>(v);
  // When the float cast overflows to infinity, the double is returned unchanged.
  if (!std::isfinite(stored)) return v;
  return SingleAsListed(stored);
}

// The largest number of two significant digits not above `v` (> 0).
double TwoDigitsDown(double v) {
  // `v` must be positive because log10(0) is -inf. For 0.204: floor(log10) is -1, the scale is
  // 100, and floor(20.4)/100 gives 0.2. For 0.099 the scale is 1000 and the result stays 0.099.
  const double scale = std::pow(10.0, 1 - std::floor(std::log10(v)));
  // The allowance keeps 0.99 from coming out as 0.98 by its binary form.
  return std::floor(v * scale * (1 + 1e-12)) / scale;
}

}  // namespace

// Repair, message, note, steps and unit factors keep their defaults until a With* builder sets
// them.
NumberEntry Entry(const char* prompt, const char* title, std::optional<Bound> lower,
                  std::optional<Bound> upper) {
  NumberEntry e;
  e.prompt = prompt;
  e.title = title;
  e.lower = lower;
  e.upper = upper;
  return e;
}

NumberEntry WithMetric(NumberEntry e, const char* metricPrompt) {
  e.metricPrompt = metricPrompt;
  return e;
}

NumberEntry WithRepair(NumberEntry e, Repair r) {
  e.repair = r;
  return e;
}

NumberEntry WithMessage(NumberEntry e, MessageTest m) {
  e.message = std::move(m);
  return e;
}

NumberEntry WithNote(NumberEntry e, MessageTest m) {
  e.note = std::move(m);
  return e;
}

// Sets the flag and then lets WithNote store the test, so the two always travel together.
NumberEntry WithNoteWhenStored(NumberEntry e, MessageTest m) {
  e.noteOnlyWhenStored = true;
  return WithNote(std::move(e), std::move(m));
}

NumberEntry Absolute(NumberEntry e) {
  e.storeAbsolute = true;
  return e;
}

NumberEntry InSteps(NumberEntry e, double step) {
  e.step = step;
  return e;
}

NumberEntry ZeroForNone(NumberEntry e) {
  e.zeroForNone = true;
  return e;
}

NumberEntry OnlyInSteps(NumberEntry e, double step, const char* offStepText) {
  e.step = step;
  e.offStepText = offStepText;
  return e;
}

// The message range equals the bounds, so every refused factor gets the message.
NumberEntry CalibrationFactorEntry(const char* prompt) {
  return WithMessage(
      Entry(prompt, "Setup Calibration Factors", AtLeast(0.75), AtMost(1.25)),
      MessageTest{0.75, 1.25, "The Number must be between 0.75 and 1.25.", "Out Of Bounds"});
}

NumberEntry AbortBandEntry() {
  return WithMessage(Entry(" Enter a uniform Abort Limit for the entire profile In Db. Use Modify Profile to "
                           "enter individual abort segments.",
                           " Test Abort Limits", AtLeast(kLowestAbortDb), AtMost(kHighestAbortDb)),
                     MessageTest{kLowestAbortDb, kHighestAbortDb, "The Abort Limit must be from 0.01 to 100 dB.",
                                 "Out Of Bounds"});
}

NumberEntry SensitivityEntry(const char* prompt, const char* belowText, const char* title) {
  // The program's texts start with a blank or not; the range's follows.
  const std::string lead = belowText[0] == ' ' ? " " : "";
  // `text` covers numbers above the top; `belowText` replaces it for numbers under 5.
  MessageTest range{5, kHighestSensitivity, lead + "The Number must be from 5.0 to 10000.", title};
  range.belowText = belowText;
  return WithMessage(Entry(prompt, "Setup Inputs", AtLeast(5), AtMost(kHighestSensitivity)), std::move(range));
}

NumberEntry SystemLimitEntry(const char* englishPrompt, const char* metricPrompt, const char* title,
                             double toMetric, double toEnglish, const char* unit, const char* metricUnit) {
  // There is no upper bound and no message, so a number of 1 or less is refused without a word.
  NumberEntry e = WithMetric(Entry(englishPrompt, title, Above(1)), metricPrompt);
  e.toMetric = toMetric;
  e.toEnglish = toEnglish;
  e.unit = unit;
  e.metricUnit = metricUnit;
  return e;
}

// The repair compares the float setting with 0 exactly, so only a setting of exactly 0 becomes
// 0.1.
NumberEntry ManualStepEntry() {
  // Below the bound the box stays silent, as it always has.
  return WithMessage(
      WithRepair(Entry(" Enter the Manual Mode Level step size multiplier", " Setup Manual Mode stepsize", Above(0),
                       AtMost(kHighestManualStep)),
                 Repair{Repair::When::Equal, 0, 0.1f}),
      MessageTest{std::nullopt, kHighestManualStep, "The Number must be above 0 and at most 10.", "Out Of Bounds"});
}

NumberEntry LowGainTripEntry(const char* prompt, const char* title) {
  return WithRepair(Entry(prompt, title, Above(1)), Repair{Repair::When::Below, 1, 20});
}

NumberEntry OpenLoopTripEntry(std::optional<Bound> upper) {
  return WithRepair(Entry(" Enter the Open-Loop trip point in Db. greater than 0.1. Open-Loop is defined as the "
                          "minimum compression point.",
                          " Open-Loop Trip Point", Above(0.1), upper),
                    Repair{Repair::When::Below, 0.1f, 0.5f});
}

// Follows AskNumber's repair rule, then rounds to the step when no off-step text is set. With step
// 1, 2.6 gives 3.
double RepairedValue(const NumberEntry& entry, double value) {
  if (entry.repair) {
    const Repair& r = *entry.repair;
    if (r.when == Repair::When::Equal ? value == r.threshold : value < r.threshold) value = r.value;
  }
  if (entry.step > 0 && entry.offStepText.empty() && std::isfinite(value)) {
    value = std::nearbyint(value / entry.step) * entry.step;
  }
  return value;
}

bool WithinBounds(const NumberEntry& entry, double value) {
  // Every comparison with NaN is false, so Passes would let NaN through; it is refused here
  // instead.
  if (std::isnan(value)) return false;
  const double repaired = RepairedValue(entry, value);
  return PassesAsStored(entry, repaired) && !OffStep(entry, repaired);
}

NumberEntry BoundsOnOpen(const NumberEntry& entry, bool metric) {
  const double factor = metric ? entry.toMetric : entry.toEnglish;
  // An entry with no conversion factor (or a NaN one) or no lower bound keeps the box's bounds.
  if (!(factor > 0) || !entry.lower) return entry;
  // A thousand switches there and back move a value by less than this.
  constexpr double kCreepAllowance = 0.99;
  // Takes the smaller of the bound and its converted form, less the creep allowance. A lower bound
  // of 1 with a factor of 0.102 gives 0.10098, which TwoDigitsDown turns into 0.1. Only the value
  // changes; inclusiveness stays as it was.
  const double allowed = std::min(entry.lower->value, entry.lower->value * factor) * kCreepAllowance;
  // This guard keeps a zero or negative bound out of TwoDigitsDown's logarithm.
  if (!(allowed > 0)) return entry;
  NumberEntry bounds = entry;
  bounds.lower->value = TwoDigitsDown(allowed);
  return bounds;
}

std::string ValueText(const NumberEntry& entry, double value, bool metric) {
  // In metric units the English unit is used when no metric unit is set.
  const std::string& unit = metric && !entry.metricUnit.empty() ? entry.metricUnit : entry.unit;
  return ReadableNumber(value) + (unit.empty() ? "" : " " + unit);
}

std::string BoundsText(const NumberEntry& entry, bool metric) {
  // For example, ZeroForNone with AtLeast(0.01) gives "0 or at least 0.01".
  std::string text = entry.zeroForNone ? "0 or " : "";
  if (entry.lower) {
    text += (entry.lower->inclusive ? "at least " : "above ") + ValueText(entry, entry.lower->value, metric);
  }
  if (entry.upper) {
    text += (entry.lower ? " and " : "") +
            std::string(entry.upper->inclusive ? "at most " : "below ") +
            ValueText(entry, entry.upper->value, metric);
  }
  // The step wording goes in front: step 1 with AtLeast(1) gives "a whole number at least 1".
  if (entry.step > 0 && !entry.offStepText.empty()) {
    const std::string steps = entry.step == 1 ? "a whole number" : "a multiple of " + PlainNumber(entry.step);
    text = steps + (text.empty() ? "" : " ") + text;
  }
  return text;
}

EntryVerdict JudgeAnswer(const NumberEntry& entry, std::string_view answer,
                         char decimalSeparator) {
  const std::optional<double> number = ParseEntryNumber(answer, decimalSeparator);
  // A default verdict is NotANumber, and AskNumber treats it like Cancel.
  if (!number) return {};
  // Judged as the profile file will hold it, seven digits, and in its
  // steps: 1999.9999 is saved as 2000, and a Lower Limit of 2000 below an
  // Upper Limit of 2000 would refuse the saved file.
  double v = *number;
  if (FitsSingle(v)) v = AsFileHoldsIt(v);
  // Rounding to the step comes after the file rounding, so the step judged is the one the file
  // would hold.
  if (entry.step > 0 && entry.offStepText.empty() && FitsSingle(v)) v = std::nearbyint(v / entry.step) * entry.step;
  // A refused value is never stored, so `value` is 0; `number` keeps the double that message
  // choices are made on.
  const EntryVerdict refused{entry.message ? EntryVerdict::Kind::RefusedWithMessage
                                           : EntryVerdict::Kind::Refused,
                             0, v};
  // A number that cannot be stored gets the message whatever the message's range.
  if (!FitsSingle(v)) return refused;
  if (!PassesAsStored(entry, v)) {
    // Outside the message's range the refusal is silent.
    if (entry.message && InMessageRange(*entry.message, v)) return refused;
    return {EntryVerdict::Kind::Refused, 0, v};
  }
  if (OffStep(entry, v)) return {EntryVerdict::Kind::RefusedOffStep, 0, v};
  // The absolute value is taken only after the tests, so the bounds judge the signed number.
  const double stored = entry.storeAbsolute ? std::fabs(v) : v;
  return {EntryVerdict::Kind::Accepted, static_cast<float>(stored), v};
}

std::optional<std::string> PromptFor(const NumberEntry& entry, float units) {
  if (entry.metricPrompt.empty()) return entry.prompt;
  // The units code is compared as an exact float.
  if (units == kEnglishUnits) return entry.prompt;
  if (units == kMetricUnits) return entry.metricPrompt;
  return std::nullopt;
}

std::optional<float> AskNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting,
                               float units, const LastCheck& lastCheck) {
  // The repair writes through the reference, so it stays even when the box is cancelled.
  if (entry.repair) {
    const Repair& r = *entry.repair;
    const bool due = r.when == Repair::When::Equal ? setting == r.threshold : setting < r.threshold;
    if (due) setting = r.value;
  }
  const auto prompt = PromptFor(entry, units);
  if (!prompt) return std::nullopt;
  // The box is preset with the setting, already repaired.
  const auto answer = dialogs.InputBox(*prompt, entry.title, PlainNumber(setting));
  if (!answer) return std::nullopt;
  const EntryVerdict verdict = JudgeAnswer(entry, *answer, dialogs.DecimalSeparator());
  if (verdict.kind == EntryVerdict::Kind::NotANumber) return std::nullopt;
  if (verdict.kind == EntryVerdict::Kind::RefusedWithMessage) {
    const MessageTest& m = *entry.message;
    // `belowText` is used only when it is set and the number lies under `below`; any other refusal
    // shows `text`.
    const bool low = !m.belowText.empty() && m.below && verdict.number < *m.below;
    dialogs.MessageBox(low ? m.belowText : m.text, MsgButtons::Ok, MsgIcon::None, m.title);
  }
  if (verdict.kind == EntryVerdict::Kind::RefusedOffStep) {
    dialogs.MessageBox(entry.offStepText, MsgButtons::Ok, MsgIcon::None, entry.message ? entry.message->title : "");
  }
  // The last check sees only accepted values. Its refusal returns before the note, since the value
  // will not be stored.
  if (verdict.kind == EntryVerdict::Kind::Accepted && lastCheck) {
    if (const auto refused = lastCheck(verdict.value)) {
      dialogs.MessageBox(*refused, MsgButtons::Ok, MsgIcon::None, entry.message ? entry.message->title : "");
      return std::nullopt;
    }
  }
  // Without noteOnlyWhenStored the note follows refusals too, after their message.
  const bool noted = !entry.noteOnlyWhenStored || verdict.kind == EntryVerdict::Kind::Accepted;
  if (entry.note && noted && FitsSingle(verdict.number) && InMessageRange(*entry.note, verdict.number)) {
    dialogs.MessageBox(entry.note->text, MsgButtons::Ok, MsgIcon::None, entry.note->title);
  }
  if (verdict.kind != EntryVerdict::Kind::Accepted) return std::nullopt;
  return verdict.value;
}

bool EnterNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting, float units) {
  // Passes no last check, so only the entry's own rules apply.
  const auto value = AskNumber(dialogs, entry, setting, units);
  if (!value) return false;
  setting = *value;
  return true;
}

bool EnterText(OperatorDialogs& dialogs, const std::string& prompt, const std::string& title,
               std::string& text, std::size_t keep, bool presetWithText) {
  const auto answer = dialogs.InputBox(prompt, title, presetWithText ? text : std::string());
  // Cancel and an empty answer both leave `text` as it was.
  if (!answer || answer->empty()) return false;
  // Texts are Latin-1, a byte a character.
  text = answer->substr(0, keep);
  return true;
}

}  // namespace qtx::setup
