/*
 * Tests the test doubles themselves: how the fake clock wraps time of day into the calendar, the
 * scripted dialogs' default answers and their record of every box, and the recording surface's pen
 * state and current position. Each test builds its own fake, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "shared/testing/fake_clock.h"
#include "shared/testing/recording_surface.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx {
namespace {

// One wrap case: the clock starts at start seconds past midnight on day and advances by advance.
// It must then read timeAfter on dayAfter.
struct WrapCase {
  const char* name;
  double start;
  CalendarDate day;
  double advance;
  double timeAfter;
  CalendarDate dayAfter;
};

// Lets gtest name a failing parameter by its case name instead of printing its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class FakeClockWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(FakeClockWrap, TimeOfDayWrapsIntoTheNextDayWhileMonotonicKeepsCounting) {
  const WrapCase& c = GetParam();
  FakeClock clock(c.start, c.day, 500.0);
  clock.Advance(c.advance);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), c.timeAfter);
  EXPECT_EQ(clock.Today(), c.dayAfter);
  // The monotonic count started at 500 and takes the whole advance, however many midnights it
  // crossed.
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 500.0 + c.advance);
}

// Midnight: 86399 + 2 is 86401, one second into the next day. NoLeapDayIn1900: 1900 divides by 100
// but not by 400, so February 28 goes to March 1. SeveralDays: 3 days and 10 s from January 30
// ends at 10 s on February 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeClockWrap,
    ::testing::Values(WrapCase{"SameDay", 3600, {2001, 5, 9}, 0.5, 3600.5, {2001, 5, 9}},
                      WrapCase{"Midnight", 86399, {2001, 5, 9}, 2, 1, {2001, 5, 10}},
                      WrapCase{"ExactlyMidnight", 86000, {2001, 5, 31}, 400, 0, {2001, 6, 1}},
                      WrapCase{"NewYear", 86399.5, {1999, 12, 31}, 1, 0.5, {2000, 1, 1}},
                      WrapCase{"LeapDay", 86000, {2000, 2, 28}, 400, 0, {2000, 2, 29}},
                      WrapCase{"NoLeapDayIn1900", 86000, {1900, 2, 28}, 400, 0, {1900, 3, 1}},
                      WrapCase{"SeveralDays", 0, {2001, 1, 30}, 3 * 86400.0 + 10, 10, {2001, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FakeClock, NegativeAdvanceIsIgnored) {
  FakeClock clock;
  clock.Advance(-5);
  EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 1000.0);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 12 * 3600.0);
}

TEST(ScriptedDialogs, EmptyQueuesDeclineAndEveryBoxIsRecorded) {
  ScriptedDialogs d;
  EXPECT_EQ(d.MessageBox("a"), MsgAnswer::Ok);
  EXPECT_EQ(d.MessageBox("b", MsgButtons::YesNo, MsgIcon::Stop), MsgAnswer::No);
  EXPECT_EQ(d.MessageBox("c", MsgButtons::RetryCancel), MsgAnswer::Cancel);
  EXPECT_EQ(d.InputBox("Prompt", "T", "5"), std::nullopt);
  EXPECT_EQ(d.OpenFile({"Open", "All|*.*", "*.*"}), std::nullopt);
  // With nothing queued, each box takes its declining answer: Ok for an Ok box, No for Yes/No,
  // Cancel for Retry/Cancel, no text for input and file boxes, and false for printer setup.
  EXPECT_FALSE(d.PrinterSetup());

  d.messageAnswers = {MsgAnswer::Yes};
  d.inputAnswers = {std::string("7")};
  d.fileAnswers = {std::string("/tmp/x.rpt")};
  EXPECT_EQ(d.MessageBox("d", MsgButtons::YesNo), MsgAnswer::Yes);
  EXPECT_EQ(d.InputBox("Prompt", "", "5"), std::optional<std::string>("7"));
  EXPECT_EQ(d.SaveFile({"Save", "R|QTXTestR.*", "QTXTestR.*"}), std::optional<std::string>("/tmp/x.rpt"));

  // Nine boxes: the six above, printer setup included, then the three answered ones. shown[3] is
  // the first input box and shown[8] the save box.
  ASSERT_EQ(d.shown.size(), 9u);
  EXPECT_EQ(d.shown[1].icon, MsgIcon::Stop);
  EXPECT_EQ(d.shown[3].defaultText, "5");
  EXPECT_EQ(d.shown[8].request.fileName, "QTXTestR.*");
  EXPECT_EQ(*d.shown[8].textAnswer, "/tmp/x.rpt");
  EXPECT_EQ(d.MessageTexts(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(d.LastMessage()->answer, MsgAnswer::Yes);
  EXPECT_TRUE(d.ShowedMessage("d"));
}

TEST(ScriptedDialogs, ABoxOpenedFromInsideAnotherIsRecordedAfterIt) {
  ScriptedDialogs d;
  d.whileOpen = [&](const ShownBox& box) {
    if (box.text == "outer") d.MessageBox("inner");
  };
  // With an empty queue the Ok/Cancel outer box answers Cancel, and the inner box opened from
  // whileOpen is recorded after it.
  d.MessageBox("outer", MsgButtons::OkCancel);
  EXPECT_EQ(d.MessageTexts(), (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(d.shown[0].answer, MsgAnswer::Cancel);
}

TEST(RecordingSurface, RecordsPenAndMovesTheCurrentPositionLikeAPictureBox) {
  RecordingSurface s(1000, 800);
  s.SetDrawWidth(2);
  s.SetDrawStyle(DrawStyle::Dotted);
  s.Line(10, 20, 30, 40, PaletteColor(3));
  EXPECT_EQ(s.CurrentX(), 30);
  s.LineTo(50, 60, PaletteColor(12));
  s.SetFontSize(10);
  s.SetForeColor(PaletteColor(15));
  s.SetCurrentX(100);
  s.Print("Freq");
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 60 + s.TextHeight("Freq"));
  s.Box(0, 0, 10, 10, PaletteColor(3));

  // Five lines in color 3: the first Line and the Box's four edges.
  EXPECT_EQ(s.CountLines(PaletteColor(3)), 5u);
  const DrawRecord second = s.Lines()[1];
  // LineTo starts from the current position that the first Line left at (30, 40).
  EXPECT_EQ(second.x1, 30);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(second.style, DrawStyle::Dotted);
  const DrawRecord* text = s.FindText("Fre");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->x1, 100);
  EXPECT_EQ(text->fontSize, 10);
  EXPECT_EQ(text->color, PaletteColor(15));
  EXPECT_GT(s.TextWidth("Freq"), s.TextWidth("Fr"));

  s.SetBackColor(PaletteColor(0));
  s.Point(5, 5, PaletteColor(10));
  // Setting the back color counts as an erase, so only the point follows it.
  ASSERT_EQ(s.SinceLastErase().size(), 1u);
  EXPECT_EQ(s.SinceLastErase()[0].kind, DrawRecord::Kind::Point);
  s.Clear();
  EXPECT_TRUE(s.SinceLastErase().empty());
  // Clear itself is recorded, drawn in the back color.
  EXPECT_EQ(s.records.back().color, PaletteColor(0));
}

}  // namespace
}  // namespace qtx
