/*
 * Checks how the core program drives the data-acquisition card, through a recording card stub:
 * initialisation, the bus check on channel 4, register writes, the sample clock, the
 * current-source bits and entry into demo mode. Each test builds a CoreProgram, settles it with
 * StartSettled (which leaves it in demo mode), calls one core routine and compares the recorded
 * routine names and integer arguments with the expected ones. In demo mode most of these routines
 * write nothing; the sample-clock write is the exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

using ::testing::ElementsAre;
using Args = std::vector<std::int32_t>;

// Leaving demo mode happens before any card call, so the whole set-up sequence below reaches the
// stub.
TEST(RandomCardAccess, InitializeCardLeavesDemoModeAndLoadsTheCard) {
  CoreProgram c;
  c.StartSettled();
  InitializeCard(c.p);
  EXPECT_FALSE(c.p.run.DemoMode);
  EXPECT_FALSE(c.Ticked(names::kTestDemo));
  EXPECT_FLOAT_EQ(c.p.card.DllVersion, 4.2f);

  ASSERT_THAT(c.card.Routines(), ElementsAre("DLLDATE", "INITIALIZECARD", "LOADMAX532", "LOADMAX532",
                                             "LOADMAX532", "LOADMAX532", "LOADFILTER", "NEWINPUTSET"));
  const auto& calls = c.card.Calls();
  // calls[0] is the DLLDATE query, whose arguments are not checked.
  EXPECT_EQ(calls[1].args, (Args{25088, 171}));
  EXPECT_EQ(calls[2].args, (Args{25088, 5, 200, 200}));
  EXPECT_EQ(calls[3].args, (Args{25088, 4, 200, 200}));
  EXPECT_EQ(calls[4].args, (Args{25088, 3, 0, 0}));
  EXPECT_EQ(calls[5].args, (Args{25088, 2, 4000, 1}));
  EXPECT_EQ(calls[6].args, (Args{25088, 1024}));
  EXPECT_EQ(calls[7].args, (Args{25088, 1024, 8}));  // the first block, eight channels
}

// One bus-check case: the mid-scale reading to place on channel 4, and whether the check should
// accept it.
struct BusCase {
  std::int16_t sample;
  bool passes;
};

class BusCheck : public ::testing::TestWithParam<BusCase> {};

// ClearCalls after InitializeCard leaves only the bus check's own reads. A rejected sample puts
// the program back into demo mode and shows one message that ends with the sample read.
TEST_P(BusCheck, ChannelFourMustReadMidScaleWithinTwenty) {
  const BusCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  InitializeCard(c.p);
  c.card.ClearCalls();
  c.card.SetSample(4, tc.sample);
  CheckCardBus(c.p);

  ASSERT_THAT(c.card.Routines(), ::testing::IsSupersetOf({"NEWINPUT"}));
  // The check reads twice; only the second read is pinned to channel 4.
  EXPECT_EQ(c.card.Count("NEWINPUT"), 2u);
  EXPECT_EQ(c.card.Calls("NEWINPUT")[1].args, (Args{25088, 4}));
  EXPECT_EQ(c.p.run.DemoMode, !tc.passes);
  EXPECT_EQ(c.Ticked(names::kTestDemo), !tc.passes);
  if (tc.passes) {
    EXPECT_TRUE(c.dialogs.shown.empty());
  } else {
    EXPECT_EQ(c.dialogs.MessageTexts(),
              std::vector<std::string>{"Buss not active; check address setting\r\n"
                                       "Demo mode has been activated\r\n"
                                       "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n" +
                                       std::to_string(tc.sample)});
  }
}

// The accepted band is 2048 ± 20: 2028 and 2068 pass, and 2027 and 2069, one code outside, fail.
// Zero and a negative reading also fail.
INSTANTIATE_TEST_SUITE_P(Random, BusCheck,
                         ::testing::Values(BusCase{2027, false}, BusCase{2028, true}, BusCase{2048, true},
                                           BusCase{2068, true}, BusCase{2069, false}, BusCase{0, false},
                                           BusCase{-3, false}));

// StartSettled leaves demo mode on, so the check makes no reads and shows nothing.
TEST(RandomCardAccess, BusCheckInDemoModeReadsNothing) {
  CoreProgram c;
  c.StartSettled();
  CheckCardBus(c.p);
  EXPECT_TRUE(c.card.Calls().empty());
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST(RandomCardAccess, WriteCardRegistersOrderAndDemoSilence) {
  CoreProgram c;
  c.StartSettled();
  CardWords& w = c.p.card;
  w.CurrentSourceBits = 48;
  w.DriveClipCode = 53;
  // Element 0 is never written; elements 1 and 2 go to register 5, and 3 and 4 to register 4.
  w.InputGainWord = {0, 11, 12, 13, 14};
  w.DriveLevelCode = 777;
  WriteCardRegisters(c.p);
  // The same call with demo mode off must produce the full sequence below.
  EXPECT_TRUE(c.card.Calls().empty());  // demo mode

  c.p.run.DemoMode = false;
  WriteCardRegisters(c.p);
  const auto& calls = c.card.Calls();
  ASSERT_THAT(c.card.Routines(),
              ElementsAre("PORTOUT", "SHOCKTEST", "LOADMAX532", "LOADMAX532", "LOADMAX532", "LOADMAX532"));
  EXPECT_EQ(calls[0].args, (Args{25089, 2, 48}));
  EXPECT_EQ(calls[1].args, (Args{25089, 171, 53}));
  EXPECT_EQ(calls[2].args, (Args{25089, 5, 11, 12}));
  EXPECT_EQ(calls[3].args, (Args{25089, 4, 13, 14}));
  // Register 3 pairs the fixed 4000 with the drive level, and register 2 is written with zeros.
  EXPECT_EQ(calls[4].args, (Args{25089, 3, 4000, 777}));
  EXPECT_EQ(calls[5].args, (Args{25089, 2, 0, 0}));
}

struct ClockCase {
  float range;
  std::int16_t code;
};

class SampleClock : public ::testing::TestWithParam<ClockCase> {};

// The clock register is written even in demo mode. Starting from 99 shows which ranges leave the
// code unchanged.
TEST_P(SampleClock, RegisterSixByFrequencyRangeAlsoInDemoMode) {
  CoreProgram c;
  c.StartSettled();
  c.p.card.SampleClockCode = 99;
  c.p.setup[FrequencyRange] = GetParam().range;
  SetSampleClock(c.p);
  EXPECT_EQ(c.p.card.SampleClockCode, GetParam().code);
  ASSERT_EQ(c.card.Count("PORTOUT"), 1u);
  EXPECT_EQ(c.card.Last("PORTOUT")->args, (Args{25089, 6, GetParam().code}));
}

// Each range step from 1 to 4 lowers the code by 8 (187, 179, 171, 163). Range 0 gives the same
// code as range 1. Range 5 and the fractional 2.5 match no case, so the code stays at 99 but is
// still written.
INSTANTIATE_TEST_SUITE_P(Random, SampleClock,
                         ::testing::Values(ClockCase{0, 187}, ClockCase{1, 187}, ClockCase{2, 179},
                                           ClockCase{3, 171}, ClockCase{4, 163},
                                           ClockCase{5, 99}, ClockCase{2.5f, 99}));  // unknown: unchanged

struct CurrentCase {
  float ch1, ch2, ch3, ch4;
  std::int16_t bits;
};

class CurrentBits : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentBits, RegisterTwoFromTheFourSources) {
  const CurrentCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  c.p.setup[Ch1Current] = tc.ch1;
  c.p.setup[Ch2Current] = tc.ch2;
  c.p.setup[Ch3Current] = tc.ch3;
  c.p.setup[Ch4Current] = tc.ch4;
  SetInputCurrentBits(c.p);
  EXPECT_EQ(c.p.card.CurrentSourceBits, tc.bits);
  EXPECT_EQ(c.card.Last("PORTOUT")->args, (Args{25089, 2, tc.bits}));
}

// A source at 2 sets its own bit: channel 1 gives 16 and channels 2 and 3 give 32 + 64 = 96. All
// four together give 16 + 32 + 64 + 128 = 240.
INSTANTIATE_TEST_SUITE_P(Random, CurrentBits,
                         ::testing::Values(CurrentCase{1, 1, 1, 1, 0}, CurrentCase{2, 1, 1, 1, 16},
                                           CurrentCase{1, 2, 2, 1, 96}, CurrentCase{2, 2, 2, 2, 240},
                                           // damaged profile values saturate instead of wrapping
                                           CurrentCase{1e9f, 1, 1, 1, 32767},
                                           CurrentCase{-1e9f, 1, 1, 1, -32768}));

// With the card live and drive at 1500, the drive must reach zero before demo mode cuts off
// writes. The third LOADMAX532 carries it as register 3's level.
TEST(RandomCardAccess, EnteringDemoModeWhileDrivingZeroesTheDriveFirst) {
  CoreProgram c;
  c.StartSettled();
  c.p.run.DemoMode = false;
  c.p.card.DriveLevelCode = 1500;
  EnterDemoMode(c.p);
  EXPECT_TRUE(c.p.run.DemoMode);
  EXPECT_TRUE(c.Ticked(names::kTestDemo));
  ASSERT_EQ(c.card.Count("LOADMAX532"), 4u);
  EXPECT_EQ(c.card.Calls("LOADMAX532")[2].args, (Args{25089, 3, 4000, 0}));

  // Already in demo mode, or not driving: nothing is written.
  c.card.ClearCalls();
  // First call: already in demo mode. Second call: demo mode is off again, but the drive is
  // already zero.
  EnterDemoMode(c.p);
  c.p.run.DemoMode = false;
  EnterDemoMode(c.p);
  EXPECT_TRUE(c.card.Calls().empty());
}

// A failed bus check during a run takes the same path as EnterDemoMode: register 3 gets a zero
// level before demo mode stops the writes.
TEST(RandomCardAccess, FailedBusCheckDuringATestZeroesTheDrive) {
  CoreProgram c;
  c.StartSettled();
  InitializeCard(c.p);
  c.p.card.DriveLevelCode = 2000;
  c.card.SetSample(4, 0);
  c.card.ClearCalls();
  CheckCardBus(c.p);
  EXPECT_TRUE(c.p.run.DemoMode);
  ASSERT_EQ(c.card.Count("LOADMAX532"), 4u);
  EXPECT_EQ(c.card.Calls("LOADMAX532")[2].args[3], 0);
}

}  // namespace
}  // namespace qtx::random
