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
#include <ostream>
#include <string>
#include <vector>

#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

struct SweepResult {
  double worstOffPercent = 0;
  double worstAtHz = 0;
  int measured = 0;
  bool finished = false;
};

class SineClosedLoop : public SineStandIn {
 protected:
  // One up-and-down logarithmic sweep with the servo on. With `followOnly`,
  // each pass's drive is set to a fixed multiple of the reference instead of
  // the servo's correction, the multiple that held the level at the start.
  SweepResult Sweep(bool followOnly) {
    StartServo(p);
    RunSweep(p);
    SweepResult result;
    const int kSettlePasses = 250;  // 5 s from the servo's start at 0.0005
    double drivePerG = 0;
    for (int pass = 1; pass < 40000 && p.run.SweepRunning(); ++pass) {
      Pass();
      if (p.run.AbortCode != 0) break;
      if (pass == kSettlePasses) drivePerG = p.run.DriveLevel / p.run.ReferenceLevel;
      if (followOnly && pass >= kSettlePasses) p.run.DriveLevel = static_cast<float>(drivePerG * p.run.ReferenceLevel);
      // The pass that ends the test switches the servo off.
      if (pass <= kSettlePasses || !p.run.ServoOn()) continue;
      const double wanted = p.live.ProfileAccel * p.run.LevelFactor;
      const double off = 100 * std::fabs(MeterG(p) / wanted - 1);
      ++result.measured;
      if (off > result.worstOffPercent) {
        result.worstOffPercent = off;
        result.worstAtHz = p.run.DriveFrequency;
      }
    }
    result.finished = !p.run.SweepRunning() && p.run.HalfSweeps == 0 && p.run.AbortCode == 0;
    return result;
  }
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
  EXPECT_FALSE(p.run.ServoOn());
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
  ASSERT_TRUE(p.run.ServoOn());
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

// A stall of the program (a busy machine, a long print, the process held)
// in the middle of a sweep: the sweep goes on from where it stood at the set
// rate, the servo holding the level on every pass, with no abort; a jump
// across the stall would drive the new frequency at the old one's level.
struct StalledSweepCase {
  const char* name;
  float fromHz;
  Direction direction;
  double stallSeconds;
};

void PrintTo(const StalledSweepCase& k, std::ostream* os) { *os << k.name; }

class SineStalledSweep : public SineStandIn, public ::testing::WithParamInterface<StalledSweepCase> {};

TEST_P(SineStalledSweep, GoesOnAtTheSetRateHoldingTheLevel) {
  const StalledSweepCase& k = GetParam();
  p.run.DwellPoints = {0, 0, 0, 0};
  p.run.DriveFrequency = k.fromHz;
  p.run.SweepDirection = k.direction;
  StartServo(p);
  RunSweep(p);
  for (int pass = 0; pass < 250; ++pass) Pass();  // the servo settles
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  clock.Advance(k.stallSeconds);
  // Four nominal passes at 3 oct/min and 50 passes a second.
  constexpr double kMostOctavesAPass = 4 * 3.0 / 60 / 50;
  double worstOff = 0;
  float after = 0;
  for (int pass = 0; pass < 1550; ++pass) {
    const float before = p.run.DriveFrequency;
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, pass " << pass;
    ASSERT_LE(std::fabs(std::log2(p.run.DriveFrequency / before)), kMostOctavesAPass * 1.001) << "a band skipped at pass " << pass;
    worstOff = std::max(worstOff, std::fabs(LevelRatio() - 1));
    if (pass == 49) after = p.run.DriveFrequency;
  }
  EXPECT_NEAR(std::fabs(std::log2(p.run.DriveFrequency / after)), 1.5, 0.02) << "3 oct/min for half a minute";
  EXPECT_LT(worstOff, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sine, SineStalledSweep,
                         ::testing::Values(StalledSweepCase{"Up", 7.1f, Direction::kUp, 20}, StalledSweepCase{"Down", 1180, Direction::kDown, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Servo On starts the drive far below the level: the level rises to the
// profile's from below and never overshoots it, at the lower limit where the
// suspension makes the shaker most sensitive.
TEST_F(SineClosedLoop, ServoOnRisesToTheLevelFromBelow) {
  StartServo(p);
  RunSweep(p);
  double highest = 0;
  for (int pass = 0; pass < 250; ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
    highest = std::max(highest, LevelRatio());
  }
  EXPECT_NEAR(LevelRatio(), 1, 0.05) << "the level was not reached";
  EXPECT_LT(highest, 1.05) << "the servo started above the level";
}

// Servo On with the sweep held at the lowest frequencies, where the servo's
// speed is capped at a fifth of the frequency and held slower still: the
// first pass reads what the start drive gives and the drive goes to 1 dB
// under the level, so that the level is within 10 % in 2 s, never past it
// by more than the servo's ripple. Climbing from the start drive alone it
// takes 5 s and more.
struct LowStartCase {
  float g;
  float hz;
};

void PrintTo(const LowStartCase& k, std::ostream* os) { *os << k.g << " g at " << k.hz << " Hz"; }

class SineServoStartLow : public SineStandIn, public ::testing::WithParamInterface<LowStartCase> {};

TEST_P(SineServoStartLow, ReachesTheLevelWithinTwoSeconds) {
  const LowStartCase& k = GetParam();
  for (int i = 1; i <= 32; ++i) p.setup.Profile[i] = {};
  p.setup.Profile[1] = {5, kAcceleration, k.g, 3, 0, ""};
  p.setup.Profile[2] = {5000, kAcceleration, k.g, 3, 0, ""};
  p.run.DriveFrequency = k.hz;
  StartServo(p);
  ASSERT_TRUE(p.run.ServoOn());
  double highest = 0;
  for (int pass = 0; pass < 250; ++pass) {  // 5 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
    if (pass >= 1) highest = std::max(highest, LevelRatio());
    if (pass == 100) EXPECT_NEAR(LevelRatio(), 1, 0.1) << "not within 10 % after 2 s";
  }
  EXPECT_NEAR(LevelRatio(), 1, 0.05);
  EXPECT_LT(highest, 1.05) << "the start went past the level";
}

INSTANTIATE_TEST_SUITE_P(Sine, SineServoStartLow,
                         ::testing::Values(LowStartCase{0.2f, 5}, LowStartCase{1, 5}, LowStartCase{0.2f, 7.6f},
                                           LowStartCase{2, 7.6f}),
                         [](const auto& info) {
                           return "Deci" + std::to_string(static_cast<int>(std::lround(10 * info.param.g))) + "gAt" +
                                  std::to_string(static_cast<int>(std::lround(10 * info.param.hz))) + "DeciHz";
                         });

// The power-on profile's displacement segment (500 mils pk-pk from 5 to
// 20 Hz) held a few percent under the displacement limit, its frequency
// spun up a click a pass (a button held) or swept up at 10 oct/min: the
// drive follows the profile's climb of the acceleration, and the
// displacement, as the shaker makes it and as the readout the limit judges
// reads it, stays at the segment's. Scaled as the acceleration at every
// pass, the readout climbs 4 % a pass above it; with the drive scaled by
// the profile alone, the shaker's gain rising off its suspension carries
// the level 20 % over; either trips the limit.
class SineDisplacementClimbed : public SineStandIn, public ::testing::WithParamInterface<bool> {};

TEST_P(SineDisplacementClimbed, KeepsItsReadoutAndTheLimit) {
  const bool spun = GetParam();
  {
    p.setup[MaxDisplacement] = 560;
    p.setup[SweepRate] = 10;
    p.run.DwellPoints = {0, 0, 0, 0};
    StartServo(p);
    for (int pass = 0; pass < 300; ++pass) Pass();  // 6 s held at 5 Hz
    ASSERT_NEAR(p.live.MeasuredDisp / 500, 1, 0.05) << "the level was not reached";
    if (!spun) RunSweep(p);
    double highest = 0;
    double shaker = 0;
    for (int pass = 0; pass < (spun ? 80 : 300); ++pass) {
      if (spun) HandleCommand(p, names::kSpnFreqUp);
      Pass();
      ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
      highest = std::max(highest, static_cast<double>(p.live.MeasuredDisp));
      const double hz = p.run.DriveFrequency;
      // 19560 mils pk-pk per g at 1 Hz.
      if (hz < 20) shaker = std::max(shaker, MeterG(p) * 19560 / (hz * hz));
    }
    EXPECT_GT(p.run.DriveFrequency, 9);
    EXPECT_LT(highest, 530) << "mils pk-pk read on a segment of 500";
    EXPECT_LT(shaker, 530) << "mils pk-pk the shaker made on a segment of 500";
  }
}

INSTANTIATE_TEST_SUITE_P(Sine, SineDisplacementClimbed, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Spun") : std::string("Swept"); });

// Servo On at a flat profile's level, the sweep held or running, at the
// medium rate of power-on and at the fast rate: from 3 s on the drive moves
// smoothly and the level holds the profile's. At 1 g and below a control
// channel of 10 mV/g reads on the smallest input range, where one detector
// count is 1 to 5 % of the level; a servo whose correction rides on that
// noise swings the drive by 10 dB and more from pass to pass for as long as
// the test runs.
enum class ServoMode { Held, Sweeping, SweepingFast };

struct ServoCase {
  float g;
  float hz;
  ServoMode mode;
};

class SineServoAtEveryLevel : public SineStandIn, public ::testing::WithParamInterface<ServoCase> {};

TEST_P(SineServoAtEveryLevel, TheDriveSettlesWithoutSwingingAndHoldsTheLevel) {
  const ServoCase& k = GetParam();
  for (int i = 1; i <= 32; ++i) p.setup.Profile[i] = {};
  p.setup.Profile[1] = {5, kAcceleration, k.g, 6, 0, ""};
  p.setup.Profile[2] = {5000, kAcceleration, k.g, 6, 0, ""};
  if (k.mode == ServoMode::SweepingFast) p.setup[ServoRate] = kFastServo;
  p.run.DwellPoints = {0, 0, 0, 0};
  p.run.DriveFrequency = k.hz;
  StartServo(p);
  if (k.mode != ServoMode::Held) RunSweep(p);

  std::vector<float> drive;
  double worstDb = 0;
  for (int pass = 0; pass < 650; ++pass) {  // 13 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
    if (pass < 150) continue;  // 3 s
    drive.push_back(p.run.DriveLevel);
    worstDb = std::max(worstDb, std::fabs(20 * std::log10(LevelRatio())));
  }
  int steps = 0;
  for (std::size_t i = 1; i < drive.size(); ++i) {
    if (std::fabs(20 * std::log10(drive[i] / drive[i - 1])) > 3) ++steps;
  }
  EXPECT_LT(steps, static_cast<int>(drive.size()) / 50) << "passes whose drive stepped by more than 3 dB";
  // At 0.2 g one count of the detector is 0.4 dB, and the fast servo
  // follows a count's flicker by up to 1.5 dB.
  EXPECT_LT(worstDb, k.mode == ServoMode::SweepingFast ? 1.5 : 1) << "dB off the profile's level";
}

std::vector<ServoCase> EveryLevelFrequencyAndMode() {
  std::vector<ServoCase> cases;
  for (float g : {0.2f, 0.5f, 1.0f, 2.0f, 10.0f}) {
    for (float hz : {30.0f, 200.0f, 1000.0f}) {
      for (ServoMode mode : {ServoMode::Held, ServoMode::Sweeping, ServoMode::SweepingFast}) cases.push_back({g, hz, mode});
    }
  }
  return cases;
}

std::string ServoCaseName(const ::testing::TestParamInfo<ServoCase>& info) {
  const ServoCase& k = info.param;
  const char* mode = k.mode == ServoMode::Held ? "Held" : k.mode == ServoMode::Sweeping ? "Sweeping" : "SweepingFast";
  return "Centi" + std::to_string(static_cast<int>(std::lround(100 * k.g))) + "gAt" + std::to_string(static_cast<int>(k.hz)) + "Hz" + mode;
}

INSTANTIATE_TEST_SUITE_P(Sine, SineServoAtEveryLevel, ::testing::ValuesIn(EveryLevelFrequencyAndMode()), ServoCaseName);

// The drive frequency moved at once while the servo holds the power-on
// profile: by a remote frequency (as the remote-command file's override sets
// it), or by frequency spin clicks, all between two passes or one every few
// passes as a held button repeats. A move the servo cannot follow (the drive
// found at 2000 Hz for 100 g is ten times what 20 Hz wants) starts it again
// as Servo On does: the level rises to the new one from below, with no
// overshoot, no swing and no abort. A move it follows leaves it holding the
// level, without the drop of a restart.
enum class MovedBy { Remote, SpinUp, SpinDown };

struct FrequencyMoveCase {
  const char* name;
  float fromHz;
  MovedBy by;
  float toHz;          // Remote
  int clicks;          // spin clicks ...
  int passesBetween;   // ... this many passes apart (0: all between two passes)
  bool sweeping;
  bool servoFollows;   // held within 2.5 dB throughout; else started again
};

void PrintTo(const FrequencyMoveCase& k, std::ostream* os) { *os << k.name; }

class SineFrequencyMove : public SineStandIn, public ::testing::WithParamInterface<FrequencyMoveCase> {
 protected:
  // Off the profile's level, and the steepest rise from one pass to the
  // next that ends within 3 dB of the level or above it.
  struct Watched {
    double highestDb = -100, lowestDb = 100, endDb = 0;
    double steepestRiseNearLevelDb = 0;
  };

  void Watch(Watched& w, int passes) {
    double before = 20 * std::log10(MeterG(p));
    for (int pass = 0; pass < passes; ++pass) {
      Pass();
      ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, pass " << pass;
      const double now = 20 * std::log10(MeterG(p));
      const double offDb = 20 * std::log10(LevelRatio());
      w.highestDb = std::max(w.highestDb, offDb);
      w.lowestDb = std::min(w.lowestDb, offDb);
      if (offDb > -3) w.steepestRiseNearLevelDb = std::max(w.steepestRiseNearLevelDb, now - before);
      w.endDb = offDb;
      before = now;
    }
  }
};

TEST_P(SineFrequencyMove, TheLevelRisesToTheNewOneFromBelowOrIsHeld) {
  const FrequencyMoveCase& k = GetParam();
  p.run.DwellPoints = {0, 0, 0, 0};
  p.run.DriveFrequency = k.fromHz;
  StartServo(p);
  for (int pass = 0; pass < 400; ++pass) Pass();  // 8 s: the servo holds the level
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_NEAR(LevelRatio(), 1, 0.05);
  if (k.sweeping) RunSweep(p);

  Watched w;
  if (k.by == MovedBy::Remote) {
    p.run.RemoteFreq = k.toHz;
    p.run.RemoteFreqOn = true;
  }
  for (int click = 0; click < k.clicks; ++click) {
    HandleCommand(p, k.by == MovedBy::SpinUp ? names::kSpnFreqUp : names::kSpnFreqDown);
    Watch(w, k.passesBetween);
    if (HasFatalFailure()) return;
  }
  Watch(w, 600);  // 12 s
  if (HasFatalFailure()) return;

  EXPECT_LT(w.highestDb, 2) << "dB over the profile's level at " << p.run.DriveFrequency << " Hz";
  EXPECT_LT(w.steepestRiseNearLevelDb, 3) << "dB in one pass near the level";
  EXPECT_NEAR(w.endDb, 0, 1) << "dB off the level at the end";
  if (k.servoFollows) EXPECT_GT(w.lowestDb, -2.5) << "the servo was started again for a move it follows";
  // The card is driven at the remote frequency, inside the sweep limits or not.
  if (k.by == MovedBy::Remote) EXPECT_EQ(p.run.DriveFrequency, k.toHz);
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineFrequencyMove,
    ::testing::Values(
        // 10 g to 100 g, and back: the drive found at 2000 Hz hits the
        // velocity limit at 20 Hz.
        FrequencyMoveCase{"Remote20To2000Hz", 20, MovedBy::Remote, 2000, 0, 0, false, false},
        FrequencyMoveCase{"Remote2000To20Hz", 2000, MovedBy::Remote, 20, 0, 0, false, false},
        FrequencyMoveCase{"Remote2000To20HzSweeping", 2000, MovedBy::Remote, 20, 0, 0, true, false},
        // Onto a displacement segment's lower level: over-test.
        FrequencyMoveCase{"Remote100To30Hz", 100, MovedBy::Remote, 30, 0, 0, false, false},
        // Off the anti-resonance and down the resonance: the same level
        // wants less drive.
        FrequencyMoveCase{"Remote290To193Hz", 290, MovedBy::Remote, 193.3f, 0, 0, false, false},
        FrequencyMoveCase{"Remote1000To833Hz", 1000, MovedBy::Remote, 833.3f, 0, 0, false, false},
        FrequencyMoveCase{"Remote2000To6000HzBeyondTheUpperLimit", 2000, MovedBy::Remote, 6000, 0, 0, false, false},
        // Ten coarse clicks between two passes, onto the displacement segment.
        FrequencyMoveCase{"TenSpinClicks25To15Hz", 25, MovedBy::SpinDown, 0, 10, 0, false, false},
        // Moves of a tenth, and spin clicks one at a time.
        FrequencyMoveCase{"Remote800To880Hz", 800, MovedBy::Remote, 880, 0, 0, false, true},
        FrequencyMoveCase{"Remote1000To909Hz", 1000, MovedBy::Remote, 909.1f, 0, 0, false, true},
        FrequencyMoveCase{"Remote100To110HzSweeping", 100, MovedBy::Remote, 110, 0, 0, true, true},
        FrequencyMoveCase{"OneCoarseSpinClick12To11Hz", 12, MovedBy::SpinDown, 0, 1, 0, false, true},
        FrequencyMoveCase{"FiveFineSpinClicks9_5To10Hz", 9.5f, MovedBy::SpinUp, 0, 5, 3, false, true},
        FrequencyMoveCase{"FiftyRepeatingSpinClicks100To150Hz", 100, MovedBy::SpinUp, 0, 50, 3, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::sine

