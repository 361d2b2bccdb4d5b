/*
 * Checks the words the program builds for the card and the order in which it sends them. This
 * covers the drive amplitude's range and code, the frequency word and sample clock for each
 * frequency range, and the current-source bits kept for the next pass. It also covers one pass in
 * demo mode (no calls at all) and in card mode (writes, then reads). The bus check run after
 * InitializeCard or DemoRoutine must fall back to demo mode with a message when channel 4 reads
 * outside 2028 to 2068.
 */
#include <gtest/gtest.h>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

using Args = std::vector<std::int32_t>;

// The range switches at 0.01 and 0.1: below 0.01 it is 40, below 0.1 it is 400, and above that
// 4000. Within a range the code is close to 4095 times the level over the range's top, so 0.05 of
// 0.1 gives 2048.
TEST(SineCardWords, DriveAmplitudeCodes) {
  struct Case {
    float level;
    std::int32_t range, code;
  };
  const Case cases[] = {{0.0001f, 40, 41}, {0.005f, 40, 2047},   {0.00999f, 40, 4091}, {0.01f, 400, 409},
                        {0.05f, 400, 2048}, {0.0999f, 400, 4091}, {0.1f, 4000, 410},    {1.0f, 4000, 4095}};
  for (const Case& k : cases) {
    const DriveCode code = DriveAmplitudeCode(k.level);
    EXPECT_EQ(code.range, k.range) << k.level;
    EXPECT_EQ(code.level, k.code) << k.level;
  }
}

// At 1000 Hz, range 1's word (5243) is half of range 0's (10486) and range 2's (41944) is four
// times it. FREQOUT must carry the stored word unchanged, and each range has its own clock value
// in PORTOUT.
TEST(SineCardWords, FrequencyWordAndClockByRange) {
  CoreProgram c;
  c.Start();
  c.p.run.DemoMode = false;
  c.p.run.DriveFrequency = 1000;
  const struct {
    float range;
    float word;
    std::int16_t clock;
  } cases[] = {{0, 10486, 171}, {1, 5243, 170}, {2, 41944, 173}};
  for (const auto& k : cases) {
    c.p.setup[FrequencyRange] = k.range;
    WriteDriveFrequency(c.p);
    SetSampleClock(c.p);
    EXPECT_NEAR(c.p.card.FrequencyWord, k.word, 0.01);
    EXPECT_EQ(c.card.Last("FREQOUT")->number, c.p.card.FrequencyWord);
    EXPECT_EQ(c.card.Last("PORTOUT")->args, (Args{25089, 6, k.clock}));
  }
}

// Ch1 and Ch3 set to 2 together give 80. SetInputCurrentBits only stores the bits.
TEST(SineCardWords, CurrentSourceBits) {
  CoreProgram c;
  c.Start();
  c.p.setup[Ch1Current] = 2;
  c.p.setup[Ch3Current] = 2;
  SetInputCurrentBits(c.p);
  EXPECT_EQ(c.p.card.CurrentSourceBits, 80);
  EXPECT_EQ(c.card.Calls().size(), 0u) << "the bits go out with the next pass";
}

// Start leaves the program in demo mode, where a pass makes no card call.
TEST(SineCardPass, DemoModeWritesNothingAndReadsNothing) {
  CoreProgram c;
  c.Start();
  c.Pass();
  EXPECT_EQ(c.card.Calls().size(), 0u);
}

// Each sample is 2047 plus 100 × (channel + 1), so a reading less 2047 shows which channel filled
// which slot.
TEST(SineCardPass, CardModeWritesFrequencyGainsDriveThenReadsEachChannel) {
  CoreProgram c;
  c.Start();
  c.p.run.DemoMode = false;
  c.p.setup[Ch2Current] = 2;
  SetInputCurrentBits(c.p);
  c.card.SetSampleSource([](std::int32_t, std::int32_t channel) {
    return static_cast<std::int16_t>(2047 + 100 * (channel + 1));
  });
  c.Pass();
  EXPECT_EQ(c.card.Routines(), (std::vector<std::string>{"FREQOUT", "PORTOUT", "LOADMAX532", "LOADMAX532",
                                                         "LOADMAX532", "LOADMAX532", "NEWINPUT", "NEWINPUT",
                                                         "NEWINPUT", "NEWINPUT", "NEWINPUT"}));
  const auto loads = c.card.Calls("LOADMAX532");
  // Ch2 set to 2 puts 32 in the PORTOUT that follows FREQOUT, the bits stored before the pass.
  EXPECT_EQ(c.card.Calls("PORTOUT")[0].args, (Args{25089, 2, 32}));
  EXPECT_EQ(loads[0].args, (Args{25089, 5, 50, 50})) << "servo off: the smallest ranges";
  EXPECT_EQ(loads[1].args, (Args{25089, 4, 50, 50}));
  EXPECT_EQ(loads[2].args, (Args{25089, 3, 0, 0}));
  EXPECT_EQ(loads[3].args, (Args{25089, 2, 40, 41})) << "drive 0.0001";
  const auto inputs = c.card.Calls("NEWINPUT");
  const std::int32_t channels[] = {0, 0, 1, 2, 3};
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(inputs[i].args, (Args{25088, channels[i]})) << i;
  // Ch#c reads the card's channel c - 1.
  EXPECT_EQ(c.p.card.InputReadings, (std::array<std::int16_t, 5>{0, 100, 200, 300, 400}));
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// The fourth LOADMAX532 carries 4000 and 1. The gain words leave channels 0 and 3 at 0.
TEST(SineCardBus, InitializeCardPreparesTheCardAndLeavesDemoMode) {
  CoreProgram c;
  c.Start();
  InitializeCard(c.p);
  EXPECT_EQ(c.card.Routines(), (std::vector<std::string>{"CONFIGIN", "DLLDATE", "INITIALIZECARD", "LOADMAX532",
                                                         "LOADMAX532", "LOADMAX532", "LOADMAX532"}));
  EXPECT_EQ(c.card.Calls("LOADMAX532")[3].args, (Args{25089, 2, 4000, 1}));
  EXPECT_FALSE(c.p.run.DemoMode);
  EXPECT_FALSE(c.Ticked(names::kRunDemo));
  EXPECT_EQ(c.p.card.InputGainWord, (std::array<float, 5>{0, 1000, 1000, 0, 1000}));
}

// Each reading gets a fresh program. Channel 4's reading passes for 2028 to 2068 inclusive, as the
// edge values 2027 and 2069 show. A failure appends the raw reading to the message, writes the
// drive at 0, 0 and ticks Demo again.
TEST(SineCardBus, ReadingsOutsideMidScaleFailBackToDemoMode) {
  const std::pair<std::int16_t, bool> cases[] = {{2027, false}, {2028, true}, {2068, true}, {2069, false}};
  for (const auto& [reading, passes] : cases) {
    CoreProgram c;
    c.Start();
    c.card.SetSample(4, reading);
    InitializeCard(c.p);
    CheckCardBus(c.p);
    EXPECT_EQ(c.p.run.DemoMode, !passes) << reading;
    EXPECT_EQ(c.Ticked(names::kRunDemo), !passes) << reading;
    EXPECT_EQ(c.card.Count("NEWINPUT"), 2u);
    EXPECT_EQ(c.card.Calls("NEWINPUT")[1].args, (Args{25088, 4}));
    if (!passes) {
      EXPECT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{
                                              "Buss not active; check address setting\r\nDemo mode has been "
                                              "activated\r\nDe-select Test Setup-Demo Mode to re-attempt "
                                              "buss-check\r\n" + std::to_string(reading)});
      EXPECT_EQ(c.card.Last("LOADMAX532")->args, (Args{25089, 2, 0, 0})) << "the drive dropped";
    }
  }
}

// The first call leaves demo mode and runs the bus check, whose two NEWINPUT reads match
// InitializeCard followed by CheckCardBus. The second call goes back to demo mode.
TEST(SineCardBus, DemoRoutineTogglesAndChecksTheBus) {
  CoreProgram c;
  c.Start();
  DemoRoutine(c.p);
  EXPECT_FALSE(c.Ticked(names::kRunDemo));
  EXPECT_FALSE(c.p.run.DemoMode);
  EXPECT_EQ(c.card.Count("NEWINPUT"), 2u);
  DemoRoutine(c.p);
  EXPECT_TRUE(c.Ticked(names::kRunDemo));
  EXPECT_TRUE(c.p.run.DemoMode);
}

}  // namespace
}  // namespace qtx::sine
