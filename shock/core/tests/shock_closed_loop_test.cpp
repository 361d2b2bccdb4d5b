// The shock controller against the stand-in card library and its simulated
// shaker: equalisation must bring a full-level half-sine to its demanded
// peak, as a meter of the test's own reads it from the card's raw samples;
// without equalisation a shaker of another gain misses it; a disconnected
// accelerometer must abort, the drive that found no response still shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "card/card_driver.h"
#include "card/testing/logged_card.h"
#include "card/testing/standin_card.h"
#include "shock/core/shock_core.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::shock {
namespace {

// The stand-in's documented input scale: 10 mV/g accelerometers, and a full
// scale of 2048 codes either side of mid-scale at gain code x 10 V / 4096.
constexpr double kCodesPerGTimesGain = 0.010 * 2048.0 * 4096.0 / 10.0;

// The peak acceleration of the last capture's Ch#1 record in G, read from
// the raw samples with the gain code the card was loaded with.
double MeteredPeakG(const ShockProgram& p) {
  int largest = 0;
  for (int k = 1; k <= kRecordPoints; ++k) {
    largest = std::max(largest, std::abs(p.signals.IoBuffer[static_cast<std::size_t>(k)] - 2048));
  }
  return largest * p.card.InputGainWord[1] / kCodesPerGTimesGain;
}

// The shock program bound to the stand-in card at power-up, started and past
// System > Base Address with the card present.
struct StandInShock {
  std::unique_ptr<CardDriver> card = LoadFreshStandInCard(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;

  StandInShock() {
    p.io.card = card.get();
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    StartController(p);
    InitializeCard(p);
    CheckCardBus(p);
  }
};

// The shaker's gain for the card made after it (the stand-in reads its
// environment at every call).
struct ShakerGain {
  explicit ShakerGain(double gain) {
    setenv("QTX_CARD_SHAKER_GAIN", std::to_string(gain).c_str(), 1);
    unsetenv("QTX_CARD_OPEN_LOOP");
  }
};

class ShockClosedLoopTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override { ASSERT_FALSE(p.run.DemoMode) << "the stand-in card did not pass the bus check"; }
  void TearDown() override {
    unsetenv("QTX_CARD_SHAKER_GAIN");
    unsetenv("QTX_CARD_OPEN_LOOP");
  }

  // One full-level pulse as the pulse timer fires it.
  void FullLevelPulse() {
    p.setup[RepetitionMode] = 1;
    StartTest(p);
    OnPulseTimer(p);
  }

  ShakerGain gain{GetParam()};
  StandInShock rig;
  ShockProgram& p = rig.p;
  ScriptedDialogs& dialogs = rig.dialogs;
};

TEST_P(ShockClosedLoopTest, EqualisedHalfSineHitsItsPeak) {
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << "status: " << p.window.Caption(names::kLblStatus);
  EXPECT_NEAR(p.setup[DriveGain] * GetParam(), 1, 0.2);

  FullLevelPulse();
  ASSERT_EQ(p.run.PulseCount, 1) << p.window.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  const double peak = MeteredPeakG(p);
  EXPECT_NEAR(peak / 15, 1, 0.1) << "metered " << peak << " G, controller " << p.live.MeasuredPeakG << " G";
  EXPECT_NEAR(p.live.MeasuredPeakG / peak, 1, 0.05);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_P(ShockClosedLoopTest, WithoutEqualisationOnlyTheNominalShakerHitsThePeak) {
  // The drive level code that automatic control gives 15 G at the start
  // gain of 1, fired without equalising.
  p.setup[ControlMode] = 1;
  p.run.ManualLevel = 1.5f;
  FullLevelPulse();
  ASSERT_EQ(p.card.DriveLevelCode, 150);
  const double off = std::fabs(MeteredPeakG(p) / 15 - 1);
  if (GetParam() == 1.0) {
    EXPECT_LT(off, 0.1);
  } else {
    EXPECT_GT(off, 0.1) << "metered " << MeteredPeakG(p) << " G";
  }
}

INSTANTIATE_TEST_SUITE_P(ShakerGains, ShockClosedLoopTest, ::testing::Values(1.0, 0.5, 2.0));

TEST(ShockOpenLoop, DisconnectedAccelerometerAbortsShowingTheDriveThatFoundNothing) {
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  StandInShock rig;
  ASSERT_FALSE(rig.p.run.DemoMode);
  EqualizeSystem(rig.p);
  unsetenv("QTX_CARD_OPEN_LOOP");
  EXPECT_EQ(rig.p.run.AbortCode, 1);
  EXPECT_TRUE(rig.dialogs.ShowedMessage(" OPEN LOOP"));
  // Above the trip point of 25 codes per unit of the default 1; the card
  // itself is left at 0 (ShockAbortLimitTest).
  EXPECT_GT(rig.p.card.DriveLevelCode, 25);
}

// What a newcomer reads in demo mode is what the card reads: the same
// equalisation, then a pretest, a full-level pulse and a Manual pulse at
// 2.5 % drive, in demo mode and against the stand-in's nominal shaker.
TEST(ShockDemoAgainstCard, PretestFullLevelAndManualReadTheSame) {
  struct Readings {
    float gain, pretest, full, manual;
  };
  const auto read = [](ShockProgram& p) {
    Readings r{};
    p.setup[RepetitionMode] = 1;
    EqualizeSystem(p);
    EXPECT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
    r.gain = p.setup[DriveGain];
    StartPretest(p);
    OnPulseTimer(p);
    r.pretest = p.live.MeasuredPeakG;
    StartTest(p);
    OnPulseTimer(p);
    r.full = p.live.MeasuredPeakG;
    p.setup[ControlMode] = 1;
    p.run.ManualLevel = 1;
    StartTest(p);
    OnPulseTimer(p);
    EXPECT_EQ(p.card.DriveLevelCode, 100);
    r.manual = p.live.MeasuredPeakG;
    return r;
  };
  StandInShock card;
  ASSERT_FALSE(card.p.run.DemoMode);
  StandInShock demo;
  demo.p.run.DemoMode = true;
  const Readings onCard = read(card.p);
  const Readings inDemo = read(demo.p);
  EXPECT_NEAR(onCard.pretest, 7.52, 0.3);
  EXPECT_NEAR(inDemo.pretest / onCard.pretest, 1, 0.03) << inDemo.pretest << " G in demo, "  << onCard.pretest << " G on the card";
  EXPECT_NEAR(inDemo.full / onCard.full, 1, 0.03) << inDemo.full << " G in demo, " << onCard.full << " G on the card";
  EXPECT_NEAR(inDemo.manual / onCard.manual, 1, 0.1) << inDemo.manual << " G in demo, " << onCard.manual << " G on the card";
  EXPECT_NEAR(inDemo.gain / onCard.gain, 1, 0.1) << inDemo.gain << " in demo, " << onCard.gain << " on the card";
}

// The program on its window timers (a fake clock) against the stand-in
// card, whose remote lines `activeLines` holds active.
struct TimedStandInShock : CoreProgram {
  std::unique_ptr<CardDriver> standIn;

  explicit TimedStandInShock(const char* activeLines) {
    setenv("QTX_CARD_REMOTE_LINES", activeLines, 1);
    standIn = LoadFreshStandInCard(ProgramDirectory());
    p.io.card = standIn.get();
    StartController(p);
    InitializeCard(p);
    CheckCardBus(p);
  }
  ~TimedStandInShock() { unsetenv("QTX_CARD_REMOTE_LINES"); }
  void Hold(const char* activeLines) { setenv("QTX_CARD_REMOTE_LINES", activeLines, 1); }
  std::size_t Equalisations() const { return FiredAt(names::kTmrEqualize).size(); }
};

struct HeldLine {
  const char* name;
  const char* activeLines;
};

class ShockHeldRemoteLineTest : public ::testing::TestWithParam<HeldLine> {};

// A held Start (or Pretest) line gives one run: in automatic control the
// run equalises first and the line starts it again, its one pulse ends it,
// and the line, still held, fires nothing more until it has been released
// and raised again. Started at every poll instead, the single-pulse run
// would fire a pulse every 250 ms.
TEST_P(ShockHeldRemoteLineTest, GivesOneRunPerActivation) {
  TimedStandInShock rig(GetParam().activeLines);
  ShockProgram& p = rig.p;
  ASSERT_FALSE(p.run.DemoMode) << "the stand-in card did not pass the bus check";
  p.setup[RemoteControls] = 1;
  rig.RunTimers(20);
  EXPECT_EQ(rig.Equalisations(), 1u);
  EXPECT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.PulseCount, 1) << "pulses after the equalisation";
  EXPECT_FALSE(rig.Timer(names::kTmrPulse).enabled);

  rig.Hold("0");
  rig.RunTimers(1);
  rig.Hold(GetParam().activeLines);
  rig.RunTimers(5);
  EXPECT_EQ(rig.Equalisations(), 1u);
  EXPECT_EQ(p.run.PulseCount, 2) << "raised again, the line gives the next run";
}

INSTANTIATE_TEST_SUITE_P(Lines, ShockHeldRemoteLineTest,
                         ::testing::Values(HeldLine{"Start", "0x40"}, HeldLine{"Pretest", "0x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An abort ends the run too, and so does an equalisation that fails: a
// held line does not start the run again at the next poll.
TEST(ShockHeldRemoteLine, AnAbortOrAFailedEqualisationEndsTheRunItGave) {
  {
    TimedStandInShock rig("0x40");
    ShockProgram& p = rig.p;
    ASSERT_FALSE(p.run.DemoMode);
    p.setup[ControlMode] = 1;  // Manual: pulses without equalising
    p.setup[RemoteControls] = 1;
    p.setup[RepetitionMode] = 2;
    p.setup[NumberOfPulses] = 100;
    p.setup[RepetitionInterval] = 1;
    SyncMenusFromSetup(p);
    rig.RunTimers(1.5);
    ASSERT_TRUE(rig.Ticked(names::kRunStart));
    AbortTest(p);
    rig.RunTimers(5);
    EXPECT_FALSE(rig.Ticked(names::kRunStart)) << "started again after the abort";
    EXPECT_EQ(p.run.PulseCount, 0);
  }
  {
    TimedStandInShock rig("0x40");
    ShockProgram& p = rig.p;
    p.setup[MaxDriveVolts] = 0.05f;  // 20 codes: the equalisation's 3 G out of reach
    p.setup[RemoteControls] = 1;
    rig.RunTimers(20);
    EXPECT_FALSE(p.run.Equalized);
    EXPECT_EQ(rig.Equalisations(), 1u) << "equalised again and again";
  }
}

// A setup applied during a run ends it, and the remote lines learn so: with
// the Start line held through a repetitive run, a new sampling frequency
// stops the pulses, and none fires (no equalisation, no capture) until the
// line has been released and raised again.
TEST(ShockHeldRemoteLine, ASetupChangeEndsTheRunTheLineGave) {
  TimedStandInShock rig("0x40");
  ShockProgram& p = rig.p;
  ASSERT_FALSE(p.run.DemoMode);
  p.setup[RemoteControls] = 1;
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 200;
  p.setup[RepetitionInterval] = 1;
  for (int second = 0; second < 30 && p.run.PulseCount < 3; ++second) rig.RunTimers(1);
  ASSERT_TRUE(rig.Ticked(names::kRunStart)) << p.window.Caption(names::kLblStatus);
  ASSERT_EQ(p.run.PulseCount, 3);

  // Shock Setup > Sampling Frequency > 2.56 Khz, after its road's end.
  EndRunFor(p, RunEnd::SetupChanged);
  p.setup[SampleRate] = 2;
  p.run.SampleRateFactor = 2;
  ApplyTestSetup(p);
  const auto lastCapture = p.signals.IoBuffer;
  const std::size_t equalisations = rig.Equalisations();
  const std::size_t ticks = rig.FiredAt(names::kTmrPulse).size();
  rig.RunTimers(20);
  EXPECT_EQ(p.window.Caption(names::kLblStatus), " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED");
  EXPECT_EQ(rig.Equalisations(), equalisations) << "the held line started the run over";
  EXPECT_EQ(rig.FiredAt(names::kTmrPulse).size(), ticks);
  EXPECT_TRUE(p.signals.IoBuffer == lastCapture) << "a pulse was fired";
  EXPECT_EQ(p.run.PulseCount, 3);

  rig.Hold("0");
  rig.RunTimers(1);
  rig.Hold("0x40");
  rig.RunTimers(1);
  EXPECT_TRUE(rig.Ticked(names::kRunEqual)) << "raised again, the line gives its run: equalising first";
}

class ShockDemoThenCardTest : public ::testing::TestWithParam<double> {
 protected:
  void TearDown() override { unsetenv("QTX_CARD_SHAKER_GAIN"); }
};

// The gain an equalisation finds in demo mode is the demo table's: System >
// Base Address forgets it, so the first Start on the card equalises there
// before any full-level pulse, and that pulse hits its level, on the
// stand-in's nominal shaker and on one of twice its gain.
TEST_P(ShockDemoThenCardTest, TheFirstStartOnTheCardEqualisesThere) {
  ShakerGain gain{GetParam()};
  std::unique_ptr<CardDriver> card = LoadFreshStandInCard(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;
  p.io.card = card.get();
  p.io.dialogs = &dialogs;
  p.io.clock = &clock;
  StartController(p);
  p.setup[RepetitionMode] = 1;
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized);
  ASSERT_TRUE(p.run.DemoMode);

  SetUpCardAt(p, 25088);
  ASSERT_FALSE(p.run.DemoMode);
  int equalisations = 0;
  for (int start = 0; start < 3 && p.run.PulseCount == 0; ++start) {
    StartTest(p);
    OnPulseTimer(p);
    if (p.run.Run.phase.run != ShockRun::Equalizing) break;
    OnEqualizeTimer(p);
    ++equalisations;
    ASSERT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
  }
  EXPECT_EQ(equalisations, 1) << "full-level pulse fired with the demo gain " << p.setup[DriveGain];
  ASSERT_EQ(p.run.PulseCount, 1);
  const double peak = MeteredPeakG(p);
  EXPECT_NEAR(peak / 15, 1, 0.05) << "metered " << peak << " G";
  EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(ShakerGains, ShockDemoThenCardTest, ::testing::Values(1.0, 2.0));

class ShockShapesOnCardTest : public ::testing::TestWithParam<int> {};

// Every built-in shape equalises on the stand-in and fires its full-level
// pulse inside the tolerance band, in single and in repetitive runs.
TEST_P(ShockShapesOnCardTest, EqualisesAndFiresWithoutAbort) {
  StandInShock rig;
  ShockProgram& p = rig.p;
  ASSERT_FALSE(p.run.DemoMode);
  p.setup[PulseShape] = static_cast<float>(GetParam());
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 3;
  ApplyTestSetup(p);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
  StartTest(p);
  for (int i = 0; i < 3; ++i) OnPulseTimer(p);
  EXPECT_NEAR(MeteredPeakG(p) / 15, 1, 0.1) << "shape " << GetParam();
  EXPECT_EQ(p.run.PulseCount, 3);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  EXPECT_FALSE(p.window.timers[names::kTmrPulse].enabled);
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShockShapesOnCardTest, ::testing::Range(1, 9));

struct RecordEndCase {
  const char* name;
  float shape, durationMs, sampleRate;
};

class ShockRecordEndOnCardTest : public ::testing::TestWithParam<RecordEndCase> {};

// The card holds the last code of a record until the next pulse: every
// record the stand-in is handed, the equalisation's included, ends at the
// mid code, from the power-on pulse to the longest each sampling frequency
// takes.
TEST_P(ShockRecordEndOnCardTest, EveryRecordTheCardGetsEndsAtTheMidCode) {
  unsetenv("QTX_CARD_SHAKER_GAIN");
  unsetenv("QTX_CARD_OPEN_LOOP");
  const std::unique_ptr<CardDriver> standIn = LoadFreshStandInCard(ProgramDirectory());
  LoggedCard card(*standIn);
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;
  p.io.card = &card;
  p.io.dialogs = &dialogs;
  p.io.clock = &clock;
  StartController(p);
  InitializeCard(p);
  CheckCardBus(p);
  ASSERT_FALSE(p.run.DemoMode);
  p.setup[PulseShape] = GetParam().shape;
  p.setup[PulseDuration] = GetParam().durationMs;
  p.setup[SampleRate] = GetParam().sampleRate;
  p.setup[RepetitionMode] = 1;
  // The long pulses move the table further than the power-on limits allow.
  for (int slot : {MaxDisplacement, MaxVelocity, MaxAcceleration}) p.setup[slot] = 1e9f;
  ASSERT_FALSE(PulseFitProblem(GetParam().durationMs, GetParam().sampleRate));
  ApplyTestSetup(p);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.PulseCount, 1) << p.window.Caption(names::kLblStatus) << " " << p.run.AbortText;
  // The equalisation's 25 pulses and the full-level one.
  std::vector<std::int16_t> lastCodes;
  for (const CardCall& call : card.Log()) {
    if (call.routine == "SHOCKSAMPLE") lastCodes.push_back(call.data.back());
  }
  ASSERT_EQ(lastCodes.size(), 26u);
  for (const std::int16_t code : lastCodes) EXPECT_NEAR(code, 128, 1);
}

INSTANTIATE_TEST_SUITE_P(Pulses, ShockRecordEndOnCardTest,
                         ::testing::Values(RecordEndCase{"PowerOn", 1, 10, 3},
                                           RecordEndCase{"Longest10k", 1, 16, 4},
                                           RecordEndCase{"JustShorter10k", 1, 15.9f, 4},
                                           RecordEndCase{"Longest5k", 1, 32, 3},
                                           RecordEndCase{"InitialPeakSawtooth5k", 3, 10, 3},
                                           RecordEndCase{"Longest2k", 1, 64, 2},
                                           RecordEndCase{"BoxLongest1k", 1, 100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::shock
