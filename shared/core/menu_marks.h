#pragma once
// Settings shown as menu check marks, as one table per program that serves
// both ways: SyncMarks sets every mark from the setting vector at once (at
// start-up, after a profile was opened), ClickMark keeps mark and slot
// together when the operator picks an item. A program lists its rows in the
// order its SyncMenusFromSetup sets them and adds what is its own (demo mode,
// run-state copies) around the call.
#include <array>
#include <span>
#include <string_view>

#include "shared/core/common_window_names.h"
#include "shared/core/profile_table.h"
#include "shared/core/window_model.h"

namespace qtx {

enum class MarkKind {
  // Items of one slot, each standing for a code (all Radio rows of the slot
  // form the group): the item of the stored code ticked, the others not; a
  // code no item stands for leaves the group's marks as they were. A click
  // marks the item, clears the rest of the group and stores the item's code.
  Radio,
  // As Radio, except that a code no item stands for clears the whole group.
  Exclusive,
  // One item, ticked exactly when its slot holds `code`. A click turns the
  // mark over and stores `code` when it is now ticked, `off` when not.
  Switch,
  // One item per bit of the slot taken as a whole number (half to even),
  // `code` being the bit's value (1, 2, 4, 8): ticked when the bit is set. A
  // click turns the mark over and sets or clears the bit; a negative slot
  // counts as no bits.
  Bit,
};

struct MarkRow {
  MarkKind kind;
  int slot;
  float code;
  const char* menu;
  float off = 0;  // Switch only
};

using MarkTable = std::span<const MarkRow>;

// Sets the marks of every row from the setup, group by group in table order.
void SyncMarks(MarkTable table, const TestSetupVector& setup, WindowModel& window);

// The operator picked `menu`: its marks and its slot, as its kind says. The
// row, or nullptr when the table holds no such item (nothing changes then).
const MarkRow* ClickMark(MarkTable table, std::string_view menu, TestSetupVector& setup,
                         WindowModel& window);

// Whether the setting kept in `menu`'s slot marks it, as SyncMarks would
// show it; the logic decides from this, never from the mark. A radio group's
// slot holding a code none of its items stands for marks none of them.
// False for an item the table does not hold.
bool MarkedBySlot(MarkTable table, std::string_view menu, const TestSetupVector& setup);

// The marks of a click alone, the slot left to the caller (a value that is
// converted, or stored only when it differs).
const MarkRow* ClickMarkOnly(MarkTable table, std::string_view menu, WindowModel& window);

// ---- a four-channel window's Ch#n Response items in demo mode (the
// program's names, `responseItems`). Demo mode simulates all four
// channels, so it shows all four responses, each until its item is clicked,
// whatever the Ch#n View slots hold; the slots keep the stored settings for
// when the card is in use again. Ch#1 to Ch#4 at 0..3.
using DemoResponses = std::array<bool, 4>;

// Demo mode switched on or off: all four responses shown by it, their items
// ticked, or none shown by it (the marks then stay as SyncMarks left them).
void ShowDemoResponses(bool demo, const common_names::ChannelNames& responseItems,
                       DemoResponses& demoShowsResponse, WindowModel& window);

// Whether Ch#n's response is drawn: demo mode shows it, or its slot marks
// its item.
bool DemoOrSlotShowsResponse(MarkTable table, const common_names::ChannelNames& responseItems,
                             const DemoResponses& demoShowsResponse, int n, const TestSetupVector& setup);

}  // namespace qtx
