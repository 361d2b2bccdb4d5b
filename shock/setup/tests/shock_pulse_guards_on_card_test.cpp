// What is judged before a pulse and after it, against the stand-in card with
// every card call logged: a pulse the drive limit held down teaches the gain
// nothing; no pulse is fired past a system limit or with a drive too long for
// its record; a stored profile with such a pulse opens, and fires once a rate
// that holds it is chosen; a new duration or custom shape ends a run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shock/core/test_run.h"
#include "shock/setup/tests/shock_on_card.h"

namespace qtx::shock {
namespace {

constexpr const char* kDriveLimited = " - DRIVE LIMITED BY MAX. DRIVE LEVEL";

const std::string& Status(ShockOnCard& c) { return c.Caption(names::kLblStatus); }

// Equalised at 15 G, then nine pulses held at 0.3 V by Max. Drive Level (about
// 12 G): each says so, and the gain stays as equalised. With the limit back
// at 4 V every pulse lands within 10 % of 15 G; taught by the held pulses
// the first fired at 28 G and the next four came down only slowly.
TEST(LimitedPulsesOnCard, TeachTheGainNothingAndThePulsesAfterLandOnTheLevel) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << Status(c);
  const float gain = p.setup[DriveGain];

  c.dialogs.inputAnswers.push_back("0.3");
  c.Click(names::kTestDrive);
  for (int pulse = 0; pulse < 9; ++pulse) {
    StartTest(p);
    OnPulseTimer(p);
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
    EXPECT_EQ(c.PulseDrives().back(), 120);
    EXPECT_LT(p.live.MeasuredPeakG, 13.5f);
    EXPECT_EQ(Status(c), std::string(" FULL TEST LEVEL SHOCK RUN ENDED") + kDriveLimited);
  }
  EXPECT_EQ(p.setup[DriveGain], gain);

  c.dialogs.inputAnswers.push_back("4");
  c.Click(names::kTestDrive);
  for (int pulse = 0; pulse < 5; ++pulse) {
    StartTest(p);
    OnPulseTimer(p);
    ASSERT_TRUE(p.run.Equalized);
    EXPECT_NEAR(p.live.MeasuredPeakG / 15, 1, 0.1) << "pulse " << pulse;
    EXPECT_EQ(Status(c), " FULL TEST LEVEL SHOCK RUN ENDED");
  }
}

struct PulseRoad {
  const char* name;
  void (*take)(ShockOnCard&);
  // How the status line names the press it refuses.
  const char* refused;
};

// Every road to a pulse: the run buttons, key P while idle, and Equalize.
const PulseRoad kPulseRoads[] = {
    {"Start", [](ShockOnCard& c) { c.Click(names::kCmdStart); }, " START -"},
    {"Pretest", [](ShockOnCard& c) { c.Click(names::kCmdPreTest); }, " PRE-TEST -"},
    {"KeyP",
     [](ShockOnCard& c) {
       HandleKeyCommand(c.p, 'P');
       c.p.taken.RunAll(c.p);
     },
     " PRE-TEST -"},
    {"Equalize", [](ShockOnCard& c) { c.Click(names::kCmdEqual); }, " EQUALIZE -"},
};

struct LimitCase {
  const char* name;
  const char* item;
  const char* limit;
  const char* words;
  const char* raised;
};

class ASystemLimitJustSetOnCard : public ::testing::TestWithParam<std::tuple<PulseRoad, LimitCase>> {};

// A 40 G, 10 ms half-sine and a system limit set below it: the status line
// says so at once, with the numbers; no road fires a pulse, and the line
// names the press it refused. With the limit raised back the line drops it
// and the same road fires. START fired the 40 G pulse, and aborted only
// after it.
TEST_P(ASystemLimitJustSetOnCard, FiresNoPulseAndSaysWhich) {
  const auto& [road, limit] = GetParam();
  ShockOnCard c;
  c.dialogs.inputAnswers = {"40", limit.limit};
  c.Click(names::kShockAmplitude);
  c.Click(limit.item);
  ASSERT_EQ(c.p.setup[PulseAmplitude], 40);
  const std::string refusal = std::string(" NO PULSE:") + limit.words;
  EXPECT_EQ(Status(c), refusal);
  c.dialogs.shown.clear();

  const std::size_t before = c.Logged();
  road.take(c);
  c.RunTimers(6);
  EXPECT_TRUE(c.PulseDrives(before).empty());
  EXPECT_EQ(Status(c), road.refused + refusal);
  EXPECT_EQ(c.p.run.Run.phase.run, ShockRun::Idle);

  c.dialogs.inputAnswers = {limit.raised};
  c.Click(limit.item);
  EXPECT_EQ(Status(c), "");
  road.take(c);
  c.RunTimers(6);
  EXPECT_FALSE(c.PulseDrives(before).empty()) << Status(c);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ASystemLimitJustSetOnCard,
    ::testing::Combine(::testing::ValuesIn(kPulseRoads),
                       ::testing::Values(
                           LimitCase{"Acceleration", names::kSystemMaxA, "30", " Test A 40 G > System A Limit 30 G", "100"},
                           LimitCase{"Velocity", names::kSystemMaxV, "50", " Test V 52 IPS > System V Limit 50 IPS", "100"},
                           LimitCase{"Displacement", names::kSystemMaxD, "500", " Test D 665 MILS > System D Limit 500 MILS",
                                     "1000"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// A profile of 18 ms at 10.24 kHz, which the record cannot hold, as a
// program saved it before the fit was judged: it opens with its title and
// amplitude and says at once, in short, at which rate it fits; no road fires
// at that rate, and each press is answered; 5.12 kHz chosen, the words go,
// and it equalises and fires at its level, its drive record ending at rest.
// The profile was refused whole on Open; then its words ran past the
// window's edge, and stayed after the rate was chosen.
TEST(ALongPulseProfileOnCard, OpensFiresNothingAtItsRateAndFiresAtTheRateChosen) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  p.setup[PulseDuration] = 18;
  p.setup[SampleRate] = 4;
  p.setup[PulseAmplitude] = 20;
  p.setup[MaxDisplacement] = 5000;  // the long pulse's stroke
  p.window.SetCaption(names::kLblTestTitle, "LONG PULSE");
  c.Choose("QTXFileC.018");
  c.Click(names::kFileSaveProfile);
  p.setup[PulseDuration] = 10;
  p.setup[SampleRate] = 3;
  p.setup[PulseAmplitude] = 15;
  p.setup[MaxDisplacement] = 1000;
  p.window.SetCaption(names::kLblTestTitle, "OTHER");
  ApplyTestSetup(p);

  c.Choose("QTXFileC.018");
  c.Click(names::kFileOpenProfile);
  EXPECT_EQ(c.Title(), "LONG PULSE");
  EXPECT_EQ(p.setup[PulseAmplitude], 20);
  EXPECT_EQ(p.setup[PulseDuration], 18);
  EXPECT_EQ(p.setup[SampleRate], 4);
  const std::string refusal = " NO PULSE: 18 ms fits at 5.12 kHz, not at 10.24 kHz (at most 16 ms there)";
  EXPECT_EQ(Status(c), refusal);

  const std::size_t opened = c.Logged();
  for (const PulseRoad& road : kPulseRoads) {
    SetStatus(p, refusal);
    road.take(c);
    c.RunTimers(6);
    EXPECT_TRUE(c.PulseDrives(opened).empty()) << road.name;
    EXPECT_EQ(Status(c), road.refused + refusal) << road.name;
  }

  c.Click(names::kShockSample512);
  ASSERT_EQ(p.setup[SampleRate], 3);
  EXPECT_EQ(Status(c), "");
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << Status(c);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.PulseCount, 1) << Status(c);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  EXPECT_NEAR(p.live.MeasuredPeakG / 20, 1, 0.1);
  EXPECT_NEAR(p.signals.DriveWaveform.back(), 128, 1);
}

struct SetupRoad {
  const char* name;
  void (*take)(ShockOnCard&);
};

class ANewPulseDuringARunOnCard : public ::testing::TestWithParam<SetupRoad> {};

// Enter Time, Enter Frequency and a custom shape loaded during a run the
// held Start line gave: the pulse the run was levelled for is gone, so the
// run ends with the drive at 0 and says so, the equalisation is forgotten,
// and no pulse follows while the line stays held.
TEST_P(ANewPulseDuringARunOnCard, EndsTheRunWithTheDriveAtZero) {
  ShockOnCard c("0x40");
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.ThreePulsesOfAHeldRun(200);
  ASSERT_EQ(p.run.PulseCount, 3) << Status(c);

  const std::size_t before = c.Logged();
  GetParam().take(c);
  EXPECT_EQ(Status(c), " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED");
  EXPECT_FALSE(c.Ticked(names::kRunStart));
  EXPECT_FALSE(p.run.Equalized);
  const std::vector<std::int32_t> loads = c.DriveLoads(before);
  ASSERT_FALSE(loads.empty());
  for (std::int32_t level : loads) EXPECT_EQ(level, 0);
  c.RunTimers(5);
  EXPECT_TRUE(c.PulseDrives(before).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Items, ANewPulseDuringARunOnCard,
    ::testing::Values(SetupRoad{"EnterTime",
                                [](ShockOnCard& c) {
                                  c.dialogs.inputAnswers.push_back("12");
                                  c.Click(names::kShockDurationTime);
                                  EXPECT_EQ(c.p.setup[PulseDuration], 12);
                                }},
                      SetupRoad{"EnterFrequency",
                                [](ShockOnCard& c) {
                                  c.dialogs.inputAnswers.push_back("40");
                                  c.Click(names::kShockDurationFreq);
                                  EXPECT_EQ(c.p.setup[PulseDuration], 12.5f);
                                }},
                      SetupRoad{"CustomShape",
                                [](ShockOnCard& c) {
                                  std::string text;
                                  for (int i = 0; i < kWaveshapeSamples; ++i) {
                                    const double v = i >= 300 && i < 350 ? std::sin((i - 300) * 3.14159265 / 50) : 0;
                                    text += std::to_string(v) + "\r\n";
                                  }
                                  c.Write("QTXWaveC.001", text);
                                  c.Choose("QTXWaveC.001");
                                  c.Click(names::kShockShapeCustom);
                                  EXPECT_EQ(c.p.setup[PulseShape], 9);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::shock
