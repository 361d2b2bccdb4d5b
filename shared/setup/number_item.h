#pragma once
// A setup menu's number-entry item as a row of its program's table: the menu
// item, the setting it stores and its box, and what the program does beyond
// the box. One command serves the items of every program; the profile checks
// and the slot lookups read the same rows.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/core/common_window_names.h"
#include "shared/core/controller_program.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/units.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/profile_file.h"

namespace qtx::setup {

template <class Program>
struct NumberItem {
  const char* control;  // the menu item
  const char* name;     // as the operator knows the setting
  bool calibration;     // the value is a CalibrationTable element, not a slot
  int index;            // slot or element
  NumberEntry entry;
  // What a changed value does to a test under way (run_roads.h), taken by
  // the glue once the box is answered with a value other than the one in
  // force: an end before it is stored, an adjustment once it is stored and
  // what follows it has run.
  RoadOf<Program> road;
  // What follows a stored value (a pulse rebuilt from it).
  void (*then)(Program&) = nullptr;
  // The box in metric units, when its bounds differ there.
  std::optional<NumberEntry> metricEntry{};
  // `then` only for a value other than the setting's before the box (an
  // abort band copied into every profile point: the same value keeps the
  // bands edited row by row in the editor).
  bool thenOnlyOnChange = false;
  // Where the box's value is kept when not in the setting itself: the box
  // shows it, and a stored value goes there and into the setting (dwell
  // times' copies in a run loop's dwell points).
  float& (*shownIn)(Program&) = nullptr;
  // A last test of a value the box took, against the rest of the setup (a
  // pulse's length against its record at the sampling frequency): why
  // it is refused, shown in the box's message box, or nothing.
  std::optional<std::string> (*refusal)(const Program&, float value) = nullptr;
};

template <class Program>
using NumberItems = std::vector<NumberItem<Program>>;

template <ControllerProgram Program>
float& SettingOf(Program& p, const NumberItem<Program>& item) {
  return item.calibration ? p.setup.Calibration[item.index] : p.setup[item.index];
}

// The item's box in the units given: its metric box in metric units when it
// has one.
template <ControllerProgram Program>
const NumberEntry& EntryIn(const NumberItem<Program>& item, float units) {
  return units == kMetricUnits && item.metricEntry ? *item.metricEntry : item.entry;
}

// The click of an item: its box in the program's units (the setting in
// `unitsSlot`), the value stored, then what the row says follows. Without a
// window every box answers as if cancelled.
template <ControllerProgram Program>
void EnterItemNumber(Program& p, const NumberItem<Program>& item, int unitsSlot) {
  const float units = p.setup[unitsSlot];
  float& setting = SettingOf(p, item);
  const float before = setting;
  float& shown = item.shownIn ? item.shownIn(p) : setting;
  const NumberEntry& entry = EntryIn(item, units);
  LastCheck lastCheck;
  if (item.refusal) lastCheck = [&p, &item](float value) { return item.refusal(p, value); };
  const auto value = AskNumber(Dialogs(p), entry, shown, units, lastCheck);
  if (!value) return;
  const bool changed = *value != shown;
  if (changed) AnswerChanges(p);
  shown = *value;
  setting = shown;
  if (changed) ChangeMade(p);
  if (item.then && !(item.thenOnlyOnChange && setting == before)) item.then(p);
}

// The System menu's limits, alike in the three programs but for the wording
// of their prompts and the slot each program keeps them in.
enum class SystemLimit { Displacement, Velocity, Acceleration };

struct SystemLimitRow {
  const char* control;
  const char* name;
  const char* title;
  double UnitFactors::*factor;  // the one the units items convert it with
  const char* unit;             // English and metric, as messages give them
  const char* metricUnit;
};

inline constexpr SystemLimitRow kSystemLimitRows[] = {
    {common_names::kSystemMaxD, "Max. Displacement", " Setup Maximum Displacement Limit", &UnitFactors::displacement,
     "mils pk-pk", "mm pk-pk"},
    {common_names::kSystemMaxV, "Max. Velocity", " Setup Maximum Velocity Limit", &UnitFactors::velocity, "in/s",
     "cm/s"},
    {common_names::kSystemMaxA, "Max. Acceleration", " Setup Maximum Acceleration Limit", &UnitFactors::acceleration,
     "G", "m/s^2"},
};

template <ControllerProgram Program>
NumberItem<Program> SystemLimitItem(SystemLimit limit, int slot, const char* englishPrompt, const char* metricPrompt,
                                    const RoadOf<Program>& road) {
  const SystemLimitRow& row = kSystemLimitRows[static_cast<std::size_t>(limit)];
  return {row.control, row.name, false, slot,
          SystemLimitEntry(englishPrompt, metricPrompt, row.title, kToMetric.*row.factor, kToEnglish.*row.factor,
                           row.unit, row.metricUnit),
          road};
}

// A channel's calibration factor, alike in the three programs but for its
// item's name in the program's window (`control`) and the block of the
// calibration table that holds the program's factors; channel 1 to 4, its
// factor the block's element channel - 1.
template <ControllerProgram Program>
NumberItem<Program> CalibrationFactorItem(int channel, const char* control, int block, const RoadOf<Program>& road) {
  static constexpr const char* kNames[] = {"Ch#1 Calibration Factor", "Ch#2 Calibration Factor",
                                           "Ch#3 Calibration Factor", "Ch#4 Calibration Factor"};
  static constexpr const char* kPrompts[] = {"Enter Channel #1 calibration factor between 0.75 and 1.25",
                                             "Enter Channel #2 calibration factor between 0.75 and 1.25",
                                             "Enter Channel #3 calibration factor between 0.75 and 1.25",
                                             "Enter Channel #4 calibration factor between 0.75 and 1.25"};
  const auto n = static_cast<std::size_t>(channel - 1);
  return {control, kNames[n], true, block + channel - 1, CalibrationFactorEntry(kPrompts[n]), road};
}

// A channel's accelerometer sensitivity in a four-channel program, whose
// prompts give the box's range; channel 1 to 4, stored in `slot`. The
// box's word for a number below 5 is the program's own (SensitivityEntry);
// the 1000 of the prompts has never been tested, the box's bound is
// kHighestSensitivity.
template <ControllerProgram Program>
NumberItem<Program> SensitivityItem(int channel, const char* control, int slot,
                                    NumberEntry (*entry)(const char* prompt), const RoadOf<Program>& road) {
  static constexpr const char* kNames[] = {"Ch#1 Sensitivity", "Ch#2 Sensitivity", "Ch#3 Sensitivity",
                                           "Ch#4 Sensitivity"};
  static constexpr const char* kPrompts[] = {"Enter Channel #1 Sensitivity in MV/G between 5.0 and 1000.",
                                             "Enter Channel #2 Sensitivity in MV/G between 5.0 and 1000.",
                                             "Enter Channel #3 Sensitivity in MV/G between 5.0 and 1000.",
                                             "Enter Channel #4 Sensitivity in MV/G between 5.0 and 1000."};
  const auto n = static_cast<std::size_t>(channel - 1);
  return {control, kNames[n], false, slot, entry(kPrompts[n]), road};
}

// The box of the item that stores `slot`, in the units given; nothing when
// no item stores the slot.
template <ControllerProgram Program>
const NumberEntry* EntryOfSlot(const NumberItems<Program>& items, int slot, float units) {
  for (const NumberItem<Program>& item : items) {
    if (!item.calibration && item.index == slot) return &EntryIn(item, units);
  }
  return nullptr;
}

// A profile's slots within the bounds their items' boxes keep (in metric
// units the metric box's), for every item that stores a slot but those of
// `skipped` (bounded otherwise, or not at all).
template <ControllerProgram Program>
void AddItemBounds(ProfileChecks& checks, const NumberItems<Program>& items, std::span<const int> skipped = {}) {
  for (const NumberItem<Program>& item : items) {
    if (item.calibration || std::ranges::find(skipped, item.index) != skipped.end()) continue;
    checks.slots.push_back({item.index, item.name, &item.entry, item.metricEntry ? &*item.metricEntry : nullptr});
  }
}

}  // namespace qtx::setup
