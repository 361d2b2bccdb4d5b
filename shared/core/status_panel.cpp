/*
 * Writes the status-panel parts that every program shares into a WindowModel, and looks up a
 * setting's label text from its code.
 */
#include "shared/core/status_panel.h"

#include <string>

#include "shared/core/common_window_names.h"
#include "shared/core/edition_table.h"

namespace qtx {

const char* TextOfCode(std::span<const CodeText> table, float code, const char* other) {
  for (const CodeText& t : table) {
    // The first exact match wins; an empty table, or no match, gives `other`.
    if (t.code == code) return t.text;
  }
  return other;
}

void ShowCommonStatus(WindowModel& w, const ControllerRunState& run, const Clock* clock, std::string_view product) {
  if (clock) {
    w.SetCaption(common_names::kLblTime, " " + ClockText(clock->SecondsSinceMidnight(), true));
    w.SetCaption(common_names::kLblDate, " " + DateText(clock->Today()));
    // This only ever hides the label: if it was shown at 100.0, it is hidden once the reading
    // passes 103.0.
    if (clock->MonotonicSeconds() - run.CursorShownAt > kCursorShownSeconds) w.Label(common_names::kLblCursor).visible = false;
  }
  const std::string title = EditionWindowTitle(run.EditionCode, product);
  if (!title.empty()) w.caption = title;
}

}  // namespace qtx
