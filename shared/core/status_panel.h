#pragma once
// What the three programs' status panels show alike. A program's
// UpdateStatusPanel writes its own labels and then ShowCommonStatus.
#include <span>
#include <string_view>

#include "shared/core/clock.h"
#include "shared/core/controller_run_state.h"
#include "shared/core/window_model.h"

namespace qtx {

// A setting's code and the label text that shows it.
struct CodeText {
  float code;
  const char* text;
};

// The text of `code` in `table`, or `other` for a code the table does not hold.
const char* TextOfCode(std::span<const CodeText> table, float code, const char* other);

// How long the plot cursor's read-out stays after a click on the plot.
inline constexpr double kCursorShownSeconds = 3.0;

// With a clock: the time of day and the date, and the cursor's read-out
// hidden once it has been shown long enough. Then the edition's window
// title over the program's `product` text, where the edition has one.
void ShowCommonStatus(WindowModel& w, const ControllerRunState& run, const Clock* clock, std::string_view product);

}  // namespace qtx
