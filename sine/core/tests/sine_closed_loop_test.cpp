// The sine controller against the stand-in card library and its simulated
// shaker (suspension at 5 Hz, a dip at 300 Hz, a resonance at 800 Hz): a full
// logarithmic sweep of the power-on profile with the servo on must hold the
// profile's acceleration across the band, as an independent meter reads it
// from the card's own detector; with the servo's correction replaced by a
// drive that only follows the reference, the same sweep must miss, which
// shows that the controller controls and the plant alone does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "card/testing/standin_card.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The stand-in's documented scale: 10 mV/g on Ch#1's path of 1.0, input
// full scale 2048 codes either side at gain code x 10 V / 4096, and a
// detector that reads 2/pi of the peak above 2047.
constexpr double kCodesPerGTimesGain = 0.010 * 2048.0 * 4096.0 / 10.0;

// Ch#1's peak acceleration in g from raw detector readings, taken by the
// test itself between passes: the mean of a few, as a meter settles.
double MeterG(SineProgram& p) {
  constexpr int kReadings = 8;
  double sum = 0;
  for (int i = 0; i < kReadings; ++i) {
    std::int16_t reading = 0, word = 0;
    p.io.card->NEWINPUT(p.card.CardHandle - 1, 0, reading, word);
    sum += reading - 2047;
  }
  const double peakCodes = sum / kReadings * kPi / 2;
  return peakCodes * std::floor(p.card.InputGainWord[1]) / kCodesPerGTimesGain;
}

struct SweepResult {
  double worstOffPercent = 0;
  double worstAtHz = 0;
  int measured = 0;
  bool finished = false;
};

class SineClosedLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QTX_CARD_OPEN_LOOP");
    card = LoadFreshStandInCard(ProgramDirectory());
    p.io.card = card.get();
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    p.io.paths.calibrationFile = "/nonexistent/QTX16Cal.Dat";
    dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    StartController(p);
    // System > Base Address with the card present.
    InitializeCard(p);
    CheckCardBus(p);
    ASSERT_EQ(p.run.DemoMode, 0) << "the stand-in card did not pass the bus check";
  }
  void TearDown() override {
    unsetenv("QTX_CARD_OPEN_LOOP");
    unsetenv("QTX_CARD_REMOTE_LINES");
  }

  void Pass() {
    clock.Advance(p.loop.periodMs / 1000.0);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }

  // One up-and-down logarithmic sweep with the servo on. With `followOnly`,
  // each pass's drive is set to a fixed multiple of the reference instead of
  // the servo's correction, the multiple that held the level at the start.
  SweepResult Sweep(bool followOnly) {
    StartServo(p);
    RunSweep(p);
    SweepResult result;
    const int kSettlePasses = 250;  // 5 s from the servo's start at 0.0005
    double drivePerG = 0;
    for (int pass = 1; pass < 40000 && p.run.SweepRunning == 1.0f; ++pass) {
      Pass();
      if (p.run.AbortCode != 0) break;
      if (pass == kSettlePasses) drivePerG = p.run.DriveLevel / p.run.ReferenceLevel;
      if (followOnly && pass >= kSettlePasses) p.run.DriveLevel = static_cast<float>(drivePerG * p.run.ReferenceLevel);
      // The pass that ends the test switches the servo off.
      if (pass <= kSettlePasses || p.run.ServoOn == 0) continue;
      const double wanted = p.live.ProfileAccel * p.run.LevelFactor;
      const double off = 100 * std::fabs(MeterG(p) / wanted - 1);
      ++result.measured;
      if (off > result.worstOffPercent) {
        result.worstOffPercent = off;
        result.worstAtHz = p.run.DriveFrequency;
      }
    }
    result.finished = p.run.SweepRunning == 0 && p.run.SweepCount == 0.5f && p.run.AbortCode == 0;
    return result;
  }

  SineProgram p;
  std::unique_ptr<CardDriver> card;
  ScriptedDialogs dialogs;
  FakeClock clock;
};

TEST_F(SineClosedLoop, ServoHoldsTheProfileWithinFivePercentAcrossTheBand) {
  const SweepResult r = Sweep(false);
  EXPECT_TRUE(r.finished) << "aborted: " << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
  EXPECT_GT(r.measured, 15000);
  EXPECT_LT(r.worstOffPercent, 5) << "worst at " << r.worstAtHz << " Hz";
}

TEST_F(SineClosedLoop, WithoutTheCorrectionTheSameSweepMissesTheProfile) {
  const SweepResult r = Sweep(true);
  EXPECT_GT(r.worstOffPercent, 5) << "the plant alone held the profile: the test would show nothing";
}

TEST_F(SineClosedLoop, DisconnectedAccelerometerAbortsWithTheDriveDropped) {
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  StartServo(p);
  RunSweep(p);
  for (int pass = 0; pass < 3000 && p.run.AbortCode == 0; ++pass) Pass();
  ASSERT_NE(p.run.AbortCode, 0) << "no abort; drive " << p.run.DriveLevel;
  // Open loop, under-test or low gain, whichever the drive reaches first.
  EXPECT_TRUE(p.run.AbortCode == 1 || p.run.AbortCode == 4 || p.run.AbortCode == 6) << p.run.AbortText;
  EXPECT_EQ(p.run.ServoOn, 0);
  EXPECT_EQ(p.run.DriveLevel, 0.0001f);
}

// Servo On held on remote line 5: the servo starts once and the drive
// reaches the profile's level; the under-test grace runs out once, so the
// under-test check then judges the test: with the accelerometer
// disconnected it aborts, once.
TEST_F(SineClosedLoop, AHeldServoOnLineReachesTheLevelAndTheUnderTestCheckActsOnce) {
  setenv("QTX_CARD_REMOTE_LINES", "0x10", 1);
  p.setup[RemoteControls] = 2;
  for (int pass = 0; pass < 1600; ++pass) Pass();  // 32 s
  ASSERT_EQ(p.run.ServoOn, 1);
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  const double wanted = p.live.ProfileAccel * p.run.LevelFactor;
  EXPECT_NEAR(MeterG(p) / wanted, 1.0, 0.05) << "the drive never reached the level";

  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  for (int pass = 0; pass < 100; ++pass) Pass();  // 2 s
  std::vector<std::string> underTests;
  for (const std::string& text : dialogs.MessageTexts()) {
    if (text == " UNDER-TEST ") underTests.push_back(text);
  }
  EXPECT_EQ(underTests.size(), 1u) << "the grace was started again at every pass";
}

}  // namespace
}  // namespace qtx::sine
