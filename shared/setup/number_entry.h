#pragma once
// The number-entry box of the setup menus: an input box preset with the
// setting's value, a range test, an optional repair of the setting before the
// box and an optional "Out Of Bounds" message. The items themselves are rows
// of each program's table; this is the one behaviour they share.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/operator_dialogs.h"

namespace qtx::setup {

struct Bound {
  double value = 0;
  bool inclusive = false;  // false: the value itself is refused
};

// Before the box opens the setting is repaired: when it equals (or lies
// below) `threshold` it becomes `value`, and stays so even after Cancel.
struct Repair {
  enum class When { Equal, Below };
  When when = When::Below;
  float threshold = 0;
  float value = 0;
};

// A refused number below `below` or above `above` is answered by a message
// box with OK; other refused numbers are dropped without a word.
struct MessageTest {
  std::optional<double> below;
  std::optional<double> above;
  std::string text;
  std::string title;
  // When set, the text for a number below `below` (`text` is then for one
  // above `above`).
  std::string belowText = {};
};

struct NumberEntry {
  std::string prompt;
  // When set, `prompt` is for English units (0) and this for metric (1); any
  // other units code shows no box.
  std::string metricPrompt;
  std::string title;
  std::optional<Bound> lower;
  std::optional<Bound> upper;
  std::optional<Repair> repair;
  std::optional<MessageTest> message;
  // A second box, shown after the first for a number in its range whether
  // the number is stored or not (a warning, not a refusal); with
  // `noteOnlyWhenStored`, only for a number the box takes.
  std::optional<MessageTest> note;
  bool noteOnlyWhenStored = false;
  bool storeAbsolute = false;
  // 0 stands for none (a dwell time of 0: no dwell) and is taken beside the
  // range.
  bool zeroForNone = false;
  // When above 0, a count in these steps: the box stores the nearest step,
  // and a profile's value is taken as that step.
  double step = 0;
  // When set (with a step), a number off the steps is refused with this text
  // in the message's box, in place of being taken to the nearest step; a
  // profile's value off the steps is refused too.
  std::string offStepText;
  // For a setting the units items convert: its factors from English to
  // metric and back (0 when they leave it alone).
  double toMetric = 0;
  double toEnglish = 0;
  // The unit a message gives the setting's values in, English and metric
  // (empty: none).
  std::string unit = {};
  std::string metricUnit = {};
};

// Builders for the programs' tables of entry items.
constexpr Bound Above(double v) { return Bound{v, false}; }
constexpr Bound AtLeast(double v) { return Bound{v, true}; }
constexpr Bound Below(double v) { return Bound{v, false}; }
constexpr Bound AtMost(double v) { return Bound{v, true}; }
NumberEntry Entry(const char* prompt, const char* title, std::optional<Bound> lower,
                  std::optional<Bound> upper = std::nullopt);
NumberEntry WithMetric(NumberEntry e, const char* metricPrompt);
NumberEntry WithRepair(NumberEntry e, Repair r);
NumberEntry WithMessage(NumberEntry e, MessageTest m);
NumberEntry WithNote(NumberEntry e, MessageTest m);
// The note warns about a value that will be used: a refused one gets only
// the refusal.
NumberEntry WithNoteWhenStored(NumberEntry e, MessageTest m);
NumberEntry Absolute(NumberEntry e);
NumberEntry InSteps(NumberEntry e, double step);
NumberEntry OnlyInSteps(NumberEntry e, double step, const char* offStepText);
NumberEntry ZeroForNone(NumberEntry e);

// The entries the programs share: a channel's calibration factor (0.75 to
// 1.25, "Out Of Bounds" outside) and an accelerometer's sensitivity (5 mV/g
// to kHighestSensitivity: 10 V/g is the most sensitive seismic accelerometer
// made, and beyond it the drive scale runs off towards infinity).
NumberEntry CalibrationFactorEntry(const char* prompt);
// The uniform abort band of a program with a profile's abort band, copied
// into every profile point: from kLowestAbortDb (a band whose factor is 1, 0 or less
// included, aborts at once) to kHighestAbortDb, where its factor still fits
// a single-precision value.
inline constexpr double kLowestAbortDb = 0.01;
inline constexpr double kHighestAbortDb = 100;
NumberEntry AbortBandEntry();
inline constexpr double kHighestSensitivity = 10000;
// `belowText` is the program's own text for a number below 5.
NumberEntry SensitivityEntry(const char* prompt, const char* belowText = " The Number must be 5.0 or greater.",
                             const char* title = " Out Of Bounds");
// The System items of every program: a system limit (above 1, its
// prompt by units, converted by the units items with `toMetric` and
// `toEnglish`), the manual step (0 repaired to 0.1, above 0 and at most
// kHighestManualStep: each click multiplies or adds it, so a larger one
// reaches infinity in a few clicks), the low-gain trip point (below 1
// repaired to 20, above 1; a program may word its box its own way)
// and the open-loop trip point (below 0.1 repaired to 0.5, above 0.1 and
// below `upper`).
NumberEntry SystemLimitEntry(const char* englishPrompt, const char* metricPrompt, const char* title,
                             double toMetric, double toEnglish, const char* unit = "",
                             const char* metricUnit = "");
inline constexpr double kHighestManualStep = 10;
NumberEntry ManualStepEntry();
inline constexpr const char* kLowGainTripPrompt =
    " Enter the Low-Gain trip point in Db. greater than 1.0. Low-Gain is defined as the "
    "compression point where at least 0.25 G feedback is expected.";
NumberEntry LowGainTripEntry(const char* prompt = kLowGainTripPrompt, const char* title = " Low Gain Trip Point");
NumberEntry OpenLoopTripEntry(std::optional<Bound> upper = std::nullopt);

// What an answer comes to, without any box.
struct EntryVerdict {
  enum class Kind { NotANumber, Accepted, Refused, RefusedWithMessage, RefusedOffStep };
  Kind kind = Kind::NotANumber;
  float value = 0;  // the value to store when Accepted
  double number = 0;  // the number read (every kind but NotANumber)
};

// What a setting holding `value` comes to once the item's box has repaired
// it (before the box opens) and taken it to its steps.
double RepairedValue(const NumberEntry& entry, double value);
// True when the item's box would store `value`, once repaired.
bool WithinBounds(const NumberEntry& entry, double value);
// The bounds a profile's value of the item meets, in the profile's units:
// the box's, but for a setting the units items convert the lower bound is
// also the other units' bound converted, less the creep of back-and-forth
// switching, as a switch carries a value the box took across its own bound
// (metric 2 m/s^2 becomes 0.204 G), and the program saves it so. That bound
// is taken down to two digits, so that a message gives it as a person
// reads it: 0.1 G, not .10098.
NumberEntry BoundsOnOpen(const NumberEntry& entry, bool metric);
// A value of the item in words, with its unit in the units given: "0.1 G".
std::string ValueText(const NumberEntry& entry, double value, bool metric = false);
// The bounds in words: "above 0.1 and at most 1000", "at least 5", "0 or at
// least 0.01", "above 0.1 G", "a whole number at least 1" (only in steps).
std::string BoundsText(const NumberEntry& entry, bool metric = false);

// A number that is not finite or does not fit a single-precision value is
// refused, with the item's message when it has one: it could not be stored.
// The answer is read with the desktop's decimal separator or ".".
EntryVerdict JudgeAnswer(const NumberEntry& entry, std::string_view answer,
                         char decimalSeparator = '.');

// The box's prompt for a units code; nothing when no box is shown.
std::optional<std::string> PromptFor(const NumberEntry& entry, float units);

// A last test of a number the box took, against the rest of the setup: why
// it is refused, or nothing.
using LastCheck = std::function<std::optional<std::string>(float value)>;
// Repairs the setting, shows the box and its message; the accepted value, not
// yet stored, or nothing. A number `lastCheck` refuses is refused in the
// message's box, before any note, since it will not be stored.
std::optional<float> AskNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting,
                               float units = 0, const LastCheck& lastCheck = {});
// AskNumber, then stores an accepted value. True when stored.
bool EnterNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting,
                 float units = 0);

// A text input (model, serial number): a non-empty answer, cut to its first
// `keep` characters, replaces the text; an empty one or Cancel keeps it.
// True when replaced. The box is preset with the text, or empty when
// presetWithText is false.
bool EnterText(OperatorDialogs& dialogs, const std::string& prompt, const std::string& title,
               std::string& text, std::size_t keep, bool presetWithText = true);

}  // namespace qtx::setup
