/*
 * Keeps menu check marks and the setup vector's slots in step through one table of MarkRow
 * entries. SyncMarks walks the table once and handles each Radio or Exclusive group only at its
 * first row, through SyncGroup; Switch and Bit rows are set directly. ClickMarkOnly changes only
 * the marks for a click. ClickMark calls it first and then reads the mark it just set to choose
 * the slot's new value, so the marks must change before the slot. The demo helpers keep one flag
 * per channel beside the marks.
 */
#include "shared/core/menu_marks.h"

#include <string>

#include "shared/core/common_window_names.h"
#include "shared/core/numbers.h"

namespace qtx {

namespace {

bool IsGroup(MarkKind kind) { return kind == MarkKind::Radio || kind == MarkKind::Exclusive; }

// A group is keyed by kind and slot together, so Radio and Exclusive rows on one slot form two
// separate groups, and Switch or Bit rows never belong to a group.
bool SameGroup(const MarkRow& a, const MarkRow& b) {
  return IsGroup(a.kind) && a.kind == b.kind && a.slot == b.slot;
}

// The slot number indexes the setup vector directly, so every row's slot must lie within it.
float& Slot(TestSetupVector& setup, int slot) { return setup[static_cast<std::size_t>(slot)]; }
float Slot(const TestSetupVector& setup, int slot) { return setup[static_cast<std::size_t>(slot)]; }

// Rounds half to even (2.5 gives 2), and a negative slot counts as no bits, so -1 marks no Bit row
// rather than every one.
std::int32_t Bits(float value) {
  const std::int32_t bits = RoundToInt32(value);
  return bits < 0 ? 0 : bits;
}

void SyncGroup(MarkTable table, const MarkRow& first, float value, WindowModel& window) {
  bool known = false;
  // True when any row of the group stands for the stored value; float codes are compared exactly.
  for (const MarkRow& r : table) known = known || (SameGroup(r, first) && r.code == value);
  // A Radio group leaves its marks alone for an unknown code. An Exclusive group carries on, and
  // since no row matches, every item is cleared (codes 1 and 2, value 3: both unticked).
  if (!known && first.kind == MarkKind::Radio) return;
  for (const MarkRow& r : table) {
    if (SameGroup(r, first)) window.Check(r.menu, r.code == value);
  }
}

const MarkRow* Find(MarkTable table, std::string_view menu) {
  for (const MarkRow& r : table) {
    if (menu == r.menu) return &r;
  }
  return nullptr;
}

}  // namespace

void SyncMarks(MarkTable table, const TestSetupVector& setup, WindowModel& window) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const MarkRow& row = table[i];
    const float value = Slot(setup, row.slot);
    switch (row.kind) {
      case MarkKind::Radio:
      case MarkKind::Exclusive: {
        bool seen = false;
        // Only the group's first row in table order triggers SyncGroup; later rows of the same
        // group find an earlier member and are skipped, so each group is set once.
        for (std::size_t j = 0; j < i; ++j) seen = seen || SameGroup(table[j], row);
        if (!seen) SyncGroup(table, row, value, window);
        break;
      }
      case MarkKind::Switch:
        window.Check(row.menu, value == row.code);
        break;
      case MarkKind::Bit:
        // The slot is taken as a bit set: a slot of 5 (binary 101) ticks the rows with code 1 and
        // code 4 but not code 2.
        window.Check(row.menu, (Bits(value) & RoundToInt32(row.code)) != 0);
        break;
    }
  }
}

bool MarkedBySlot(MarkTable table, std::string_view menu, const TestSetupVector& setup) {
  const MarkRow* row = Find(table, menu);
  if (!row) return false;
  const float value = Slot(setup, row->slot);
  if (row->kind == MarkKind::Bit) return (Bits(value) & RoundToInt32(row->code)) != 0;
  // Unlike SyncMarks, which can leave a Radio group's marks untouched, this gives false for every
  // item of a group whose slot holds a code no item stands for.
  return value == row->code;
}

const MarkRow* ClickMarkOnly(MarkTable table, std::string_view menu, WindowModel& window) {
  const MarkRow* row = Find(table, menu);
  if (!row) return nullptr;
  if (IsGroup(row->kind)) {
    for (const MarkRow& r : table) {
      // Rows are compared by address, so exactly the clicked row is ticked even when another row
      // of the group has the same code.
      if (SameGroup(r, *row)) window.Check(r.menu, &r == row);
    }
  } else {
    // Switch and Bit rows turn over the mark as currently shown; the slot is not consulted here.
    window.Check(row->menu, !window.Checked(row->menu));
  }
  return row;
}

const MarkRow* ClickMark(MarkTable table, std::string_view menu, TestSetupVector& setup,
                         WindowModel& window) {
  const MarkRow* row = ClickMarkOnly(table, menu, window);
  if (!row) return nullptr;
  float& value = Slot(setup, row->slot);
  // The mark ClickMarkOnly has just set decides the value stored below.
  const bool ticked = window.Checked(row->menu);
  switch (row->kind) {
    case MarkKind::Radio:
    case MarkKind::Exclusive:
      value = row->code;
      break;
    case MarkKind::Switch:
      value = ticked ? row->code : row->off;
      break;
    case MarkKind::Bit: {
      const std::int32_t bit = RoundToInt32(row->code);
      // With a slot of 5, ticking bit 2 stores 7 and unticking bit 4 stores 1; a negative slot
      // starts from no bits.
      const std::int32_t bits = ticked ? (Bits(value) | bit) : (Bits(value) & ~bit);
      value = static_cast<float>(bits);
      break;
    }
  }
  return row;
}

void ShowDemoResponses(bool demo, const common_names::ChannelNames& responseItems,
                       DemoResponses& demoShowsResponse, WindowModel& window) {
  // Turning demo off clears the flags without touching the marks.
  demoShowsResponse.fill(demo);
  if (demo) {
    for (const char* item : responseItems) window.Check(item, true);
  }
}

bool DemoOrSlotShowsResponse(MarkTable table, const common_names::ChannelNames& responseItems,
                             const DemoResponses& demoShowsResponse, int n, const TestSetupVector& setup) {
  // n counts channels from 1, so Ch#1 reads index 0.
  const auto i = static_cast<std::size_t>(n - 1);
  return demoShowsResponse[i] || MarkedBySlot(table, responseItems[i], setup);
}

}  // namespace qtx
