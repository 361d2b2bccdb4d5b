// What the shock program writes to the card and when: the initialisation,
// the bus check and demo mode, the current-source byte, the sample clock and
// the converter loads before a pulse.
#include <gtest/gtest.h>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

using Args = std::vector<std::int32_t>;

// Each test starts from a powered-on program in demo mode, with power-on's card calls and dialogs
// cleared, so the card log holds only what the test itself caused.
class ShockCardAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  CoreProgram prog;
};

TEST_F(ShockCardAccessTest, BaseAddressInitialisesTheCardAndLeavesDemoMode) {
  InitializeCard(prog.p);
  CheckCardBus(prog.p);
  EXPECT_EQ(prog.card.Routines(), (std::vector<std::string>{"DLLDATE", "INITIALIZECARD", "SHOCKTEST", "LOADMAX532",
                                                            "LOADMAX532", "LOADMAX532", "LOADMAX532", "NEWINPUT"}));
  EXPECT_EQ(prog.card.Calls("INITIALIZECARD")[0].args, (Args{25089, 43}));
  EXPECT_EQ(prog.card.Calls("SHOCKTEST")[0].args, (Args{25089, 0, 128}));
  const auto loads = prog.card.Calls("LOADMAX532");
  EXPECT_EQ(loads[0].args, (Args{25088, 5, 400, 400}));
  EXPECT_EQ(loads[1].args, (Args{25088, 4, 400, 400}));
  // No drive on a card just set up: only a pulse loads a level.
  EXPECT_EQ(loads[2].args, (Args{25088, 3, 4000, 0}));
  EXPECT_EQ(loads[3].args, (Args{25088, 2, 0, 1}));
  EXPECT_EQ(prog.card.Calls("NEWINPUT")[0].args, (Args{25088, 4}));
  EXPECT_FALSE(prog.p.run.DemoMode);
  EXPECT_FALSE(prog.Ticked(names::kTestDemo));
  EXPECT_FLOAT_EQ(prog.p.card.DllVersion, 4.2f);
  EXPECT_NE(prog.Caption(names::kLblControlMode), "  DEMO MODE");
}

// The pass band is 2028 to 2068 inclusive, and each edge is tried from both sides: 2027 and 2069
// fail, and a full-scale 4095 fails too.
TEST_F(ShockCardAccessTest, BusCheckPassesOnlyNearMidScale) {
  const std::pair<std::int16_t, bool> readings[] = {{2027, false}, {2028, true}, {2068, true}, {2069, false}, {4095, false}};
  for (const auto& [sample, passes] : readings) {
    // Cleared each round, so that MessageTexts holds only this reading's box, whose text ends with
    // the sample that was read.
    prog.dialogs.shown.clear();
    prog.card.SetSample(4, sample);
    // A failing reading leaves demo mode set, and CheckCardBus then does nothing. The next reading
    // can pass only because this re-initialisation clears demo mode first.
    InitializeCard(prog.p);
    CheckCardBus(prog.p);
    EXPECT_EQ(prog.p.run.DemoMode, !passes) << sample;
    EXPECT_EQ(prog.Ticked(names::kTestDemo), !passes);
    if (!passes) {
      EXPECT_EQ(prog.dialogs.MessageTexts(),
                (std::vector<std::string>{"Buss not active; check address setting\r\nDemo mode has been activated\r\n"
                                          "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n" +
                                          std::to_string(sample)}));
    }
  }
}

TEST_F(ShockCardAccessTest, BusCheckInDemoModeDoesNothing) {
  CheckCardBus(prog.p);
  // At power-on no card has been set up, so the check writes nothing and leaves the program in
  // demo mode.
  EXPECT_TRUE(prog.card.Calls().empty());
  EXPECT_TRUE(prog.p.run.DemoMode);
}

TEST_F(ShockCardAccessTest, CurrentSourceBitsTreatSettingsBelowOneAsOff) {
  struct Case {
    float ch1, ch2, ch3, ch4;
    std::int16_t bits;
  };
  // Channels 1 to 4 set bits 16, 32, 64 and 128, and a channel is on only at settings of 2 or
  // more. In the last case, channels 2 and 4 give 32 + 128 = 160.
  const Case cases[] = {{1, 1, 1, 1, 0}, {2, 1, 1, 1, 16}, {1, 2, 1, 1, 32}, {1, 1, 2, 1, 64},
                        {1, 1, 1, 2, 128}, {2, 2, 2, 2, 240}, {0, 0, 0, -3, 0}, {0, 2, 0.5f, 2, 160}};
  for (const Case& c : cases) {
    prog.p.setup[Ch1Current] = c.ch1;
    prog.p.setup[Ch2Current] = c.ch2;
    prog.p.setup[Ch3Current] = c.ch3;
    prog.p.setup[Ch4Current] = c.ch4;
    SetInputCurrentBits(prog.p);
    EXPECT_EQ(prog.p.card.CurrentSourceBits, c.bits) << c.ch1 << c.ch2 << c.ch3 << c.ch4;
    // A setting below 1 is raised to 1 in the setup as well as being read as off.
    for (int slot : {Ch1Current, Ch2Current, Ch3Current, Ch4Current}) EXPECT_GE(prog.p.setup[slot], 1);
  }
}

TEST_F(ShockCardAccessTest, SampleClockIsWrittenInDemoModeToo) {
  // Each rate step lowers the code by 8, from 59 down to 35. Rate 7 writes the same code as rate
  // 4.
  const std::pair<float, std::int32_t> codes[] = {{1, 59}, {2, 51}, {3, 43}, {4, 35}, {7, 35}};
  for (const auto& [rate, code] : codes) {
    prog.p.setup[SampleRate] = rate;
    SetSampleClock(prog.p);
    EXPECT_EQ(prog.card.Last("PORTOUT")->args, (Args{25089, 6, code})) << rate;
  }
}

TEST_F(ShockCardAccessTest, RegistersAreLoadedOnlyOutsideDemoMode) {
  // Still in demo mode here, so nothing reaches the card until UseCard.
  WriteCardRegisters(prog.p);
  EXPECT_TRUE(prog.card.Calls().empty());

  prog.UseCard();
  prog.p.setup[Ch1Current] = 2;
  // Sensitivities apart, so that the two channels' gain words differ.
  prog.p.setup[Ch2Sensitivity] = 20;
  SetInputCurrentBits(prog.p);
  prog.p.run.PulseLevelFactor = 0.2f;
  ComputeDriveLevels(prog.p);
  WriteCardRegisters(prog.p, prog.p.card.DriveLevelCode);
  // Register 2 takes the current-source byte, which is 16 here for Ch#1 alone.
  EXPECT_EQ(prog.card.Calls("PORTOUT")[0].args, (Args{25089, 2, 16}));
  const auto loads = prog.card.Calls("LOADMAX532");
  ASSERT_EQ(loads.size(), 4u);
  // Ch#1 then Ch#2: 0.03 V of 1 V, and 20 x 4.095 x 3 G.
  EXPECT_EQ(loads[0].args, (Args{25089, 5, 123, 246}));
  EXPECT_EQ(loads[1].args, (Args{25089, 4, 123, 123}));
  EXPECT_EQ(loads[2].args, (Args{25089, 3, 400, 300}));
  EXPECT_EQ(loads[3].args, (Args{25089, 2, 0, 0}));

  // Out of a run the card's words carry no drive, whatever level was last
  // computed; between the pulses of a run, the run's level.
  WriteCardRegisters(prog.p);
  // Each write loads the converters four times, so index 6 is the drive pair of this second write.
  // Its level of 0 is loaded even though 300 was computed.
  EXPECT_EQ(prog.card.Calls("LOADMAX532")[6].args, (Args{25089, 3, 400, 0}));
  StartTest(prog.p);
  WriteCardRegisters(prog.p);
  // Index 10 is the drive pair of the third write. Inside the run it carries the computed level of
  // 300.
  EXPECT_EQ(prog.card.Calls("LOADMAX532")[10].args, (Args{25089, 3, 400, 300}));
}

TEST_F(ShockCardAccessTest, ClosingTheWindowSwitchesTheCurrentSourcesOffInDemoModeToo) {
  CloseMainWindow(prog.p);
  // Register 2 is the current-source byte of RegistersAreLoadedOnlyOutsideDemoMode. A 0 here
  // switches every source off, even though the card was never set up.
  EXPECT_EQ(prog.card.Last("PORTOUT")->args, (Args{25089, 2, 0}));
}

}  // namespace
}  // namespace qtx::shock
