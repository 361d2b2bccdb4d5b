#include "shared/setup/number_entry.h"

#include <cmath>
#include <limits>

#include "shared/core/numbers.h"

namespace qtx::setup {

namespace {

bool Passes(const NumberEntry& e, double v) {
  if (e.lower && (e.lower->inclusive ? v < e.lower->value : v <= e.lower->value)) return false;
  if (e.upper && (e.upper->inclusive ? v > e.upper->value : v >= e.upper->value)) return false;
  return true;
}

bool InMessageRange(const MessageTest& m, double v) {
  return (m.below && v < *m.below) || (m.above && v > *m.above);
}

bool FitsSingle(double v) {
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

bool WithinBounds(const NumberEntry& entry, double value) {
  if (std::isnan(value)) return false;
  if (entry.repair) {
    const Repair& r = *entry.repair;
    if (r.when == Repair::When::Equal ? value == r.threshold : value < r.threshold) return true;
  }
  return Passes(entry, value);
}

std::string BoundsText(const NumberEntry& entry) {
  std::string text;
  if (entry.lower) {
    text = (entry.lower->inclusive ? "at least " : "above ") + PlainNumber(entry.lower->value);
  }
  if (entry.upper) {
    text += (text.empty() ? "" : " and ") +
            std::string(entry.upper->inclusive ? "at most " : "below ") +
            PlainNumber(entry.upper->value);
  }
  return text;
}

EntryVerdict JudgeAnswer(const NumberEntry& entry, std::string_view answer,
                         char decimalSeparator) {
  const std::optional<double> number = ParseEntryNumber(answer, decimalSeparator);
  if (!number) return {};
  const double v = *number;
  const EntryVerdict refused{entry.message ? EntryVerdict::Kind::RefusedWithMessage
                                           : EntryVerdict::Kind::Refused};
  if (!FitsSingle(v)) return refused;
  if (!Passes(entry, v)) {
    if (entry.message && InMessageRange(*entry.message, v)) return refused;
    return {EntryVerdict::Kind::Refused};
  }
  const double stored = entry.storeAbsolute ? std::fabs(v) : v;
  return {EntryVerdict::Kind::Accepted, static_cast<float>(stored)};
}

std::optional<std::string> PromptFor(const NumberEntry& entry, float units) {
  if (entry.metricPrompt.empty()) return entry.prompt;
  if (units == 0.0f) return entry.prompt;
  if (units == 1.0f) return entry.metricPrompt;
  return std::nullopt;
}

std::optional<float> AskNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting,
                               float units) {
  if (entry.repair) {
    const Repair& r = *entry.repair;
    const bool due = r.when == Repair::When::Equal ? setting == r.threshold : setting < r.threshold;
    if (due) setting = r.value;
  }
  const auto prompt = PromptFor(entry, units);
  if (!prompt) return std::nullopt;
  const auto answer = dialogs.InputBox(*prompt, entry.title, PlainNumber(setting));
  if (!answer) return std::nullopt;
  const EntryVerdict verdict = JudgeAnswer(entry, *answer, dialogs.DecimalSeparator());
  switch (verdict.kind) {
    case EntryVerdict::Kind::Accepted:
      return verdict.value;
    case EntryVerdict::Kind::RefusedWithMessage:
      dialogs.MessageBox(entry.message->text, MsgButtons::Ok, MsgIcon::None, entry.message->title);
      return std::nullopt;
    case EntryVerdict::Kind::NotANumber:
    case EntryVerdict::Kind::Refused:
      return std::nullopt;
  }
  return std::nullopt;
}

bool EnterNumber(OperatorDialogs& dialogs, const NumberEntry& entry, float& setting, float units) {
  const auto value = AskNumber(dialogs, entry, setting, units);
  if (!value) return false;
  setting = *value;
  return true;
}

bool EnterText(OperatorDialogs& dialogs, const std::string& prompt, const std::string& title,
               std::string& text) {
  const auto answer = dialogs.InputBox(prompt, title, text);
  if (!answer || answer->empty()) return false;
  text = *answer;
  return true;
}

}  // namespace qtx::setup
