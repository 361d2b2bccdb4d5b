/*
 * Tests that a table of mark rows ties menu items to numbered slots of a setup vector. SyncMarks
 * ticks every item from its slot's value, MarkedBySlot answers the same question for a single item
 * without a window, and ClickMark changes the item's tick and its slot together. Each test gets a
 * fresh fixture, so the vector and window start empty.
 */
#include "shared/core/menu_marks.h"

#include <gtest/gtest.h>

namespace qtx {
namespace {

using K = MarkKind;

// Rows share slots by kind: the two radio items both read slot 0 with codes 1 and 2, the exclusive
// pair reads slot 1 with codes 0 and 1, the switch reads slot 2, and the bit items read slot 3
// with masks 1 and 4.
constexpr MarkRow kTable[] = {
    {K::Radio, 0, 1, "mnuModeA"},    {K::Radio, 0, 2, "mnuModeB"},
    {K::Exclusive, 1, 0, "mnuEng"},  {K::Exclusive, 1, 1, "mnuMet"},
    {K::Switch, 2, 0, "mnuLines", 1},  // on when 0
    {K::Bit, 3, 1, "mnuAve1"},       {K::Bit, 3, 4, "mnuAve3"},
};

struct Marks : testing::Test {
  // Value-initialised, so every slot starts at zero and the first SyncMarks in the click test sees
  // code 0 everywhere.
  TestSetupVector setup{};
  WindowModel window;
  bool Ticked(const char* m) const { return window.Checked(m); }
};

TEST_F(Marks, SyncSetsEachKindFromItsSlot) {
  setup[0] = 2;
  setup[1] = 1;
  setup[2] = 0;
  // 5 is 1 | 4, so both averaging items tick.
  setup[3] = 5;
  SyncMarks(kTable, setup, window);
  EXPECT_FALSE(Ticked("mnuModeA"));
  EXPECT_TRUE(Ticked("mnuModeB"));
  EXPECT_TRUE(Ticked("mnuMet"));
  EXPECT_TRUE(Ticked("mnuLines"));
  EXPECT_TRUE(Ticked("mnuAve1"));
  EXPECT_TRUE(Ticked("mnuAve3"));

  // Codes no item stands for: a radio group keeps its marks, an exclusive
  // group is cleared; 2.5 rounds half to even to 2, which holds neither bit.
  setup[0] = 4;
  setup[1] = 2;
  setup[2] = 7;
  setup[3] = 2.5f;
  SyncMarks(kTable, setup, window);
  EXPECT_TRUE(Ticked("mnuModeB"));
  EXPECT_FALSE(Ticked("mnuEng"));
  EXPECT_FALSE(Ticked("mnuMet"));
  EXPECT_FALSE(Ticked("mnuLines"));
  EXPECT_FALSE(Ticked("mnuAve1"));
  EXPECT_FALSE(Ticked("mnuAve3"));
}

TEST_F(Marks, MarkedBySlotReadsTheSettingAsSyncShowsIt) {
  struct Case {
    int slot;
    float value;
    const char* menu;
    bool marked;
  };
  // Cases run in order on the same vector, so each value stays in its slot for the cases after it;
  // an unknown menu name reads as unmarked.
  const Case cases[] = {
      {0, 2, "mnuModeB", true},  {0, 2, "mnuModeA", false}, {0, 4, "mnuModeA", false},
      {1, 1, "mnuMet", true},    {1, 1, "mnuEng", false},   {2, 0, "mnuLines", true},
      {2, 1, "mnuLines", false}, {3, 5, "mnuAve3", true},   {3, 2.5f, "mnuAve1", false},
      {3, -1, "mnuAve1", false}, {0, 1, "mnuNone", false},
  };
  for (const Case& c : cases) {
    setup[static_cast<std::size_t>(c.slot)] = c.value;
    EXPECT_EQ(MarkedBySlot(kTable, c.menu, setup), c.marked) << c.menu << " at " << c.value;
  }
}

// ClickMark returns the row it acted on, or nullptr for a name not in the table.
TEST_F(Marks, ClickKeepsMarkAndSlotTogether) {
  SyncMarks(kTable, setup, window);
  ASSERT_NE(ClickMark(kTable, "mnuModeA", setup, window), nullptr);
  EXPECT_EQ(setup[0], 1);
  ClickMark(kTable, "mnuModeB", setup, window);
  EXPECT_EQ(setup[0], 2);
  EXPECT_FALSE(Ticked("mnuModeA"));
  EXPECT_TRUE(Ticked("mnuModeB"));
  ClickMark(kTable, "mnuModeB", setup, window);  // a radio item stays ticked
  EXPECT_TRUE(Ticked("mnuModeB"));

  ClickMark(kTable, "mnuLines", setup, window);  // ticked at 0: now off
  EXPECT_FALSE(Ticked("mnuLines"));
  EXPECT_EQ(setup[2], 1);
  ClickMark(kTable, "mnuLines", setup, window);
  EXPECT_EQ(setup[2], 0);

  // From no bits, clicking Ave3 sets 4, Ave1 adds 1 to give 5, and Ave3 again clears 4 to leave 1.
  setup[3] = -3;  // no bits
  ClickMark(kTable, "mnuAve3", setup, window);
  EXPECT_EQ(setup[3], 4);
  ClickMark(kTable, "mnuAve1", setup, window);
  EXPECT_EQ(setup[3], 5);
  ClickMark(kTable, "mnuAve3", setup, window);
  EXPECT_EQ(setup[3], 1);

  const TestSetupVector before = setup;
  const MarkRow* met = ClickMarkOnly(kTable, "mnuMet", window);
  ASSERT_NE(met, nullptr);
  EXPECT_EQ(met->code, 1);
  EXPECT_TRUE(Ticked("mnuMet"));
  EXPECT_FALSE(Ticked("mnuEng"));
  EXPECT_EQ(ClickMark(kTable, "mnuUnknown", setup, window), nullptr);
  EXPECT_EQ(setup, before);
}

}  // namespace
}  // namespace qtx
