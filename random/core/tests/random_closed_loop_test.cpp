// The random controller against the stand-in card library and its simulated
// shaker (one resonance, one dip in band): a test started from START must
// reach full level, equalise the shaker's response and hold the profile; a
// disconnected accelerometer must abort the test and leave the drive at 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "random/core/menu_commands.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/tests/random_standin_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

constexpr double kTickSeconds = 0.1;
// The stand-in's documented input scale: 10 mV/g accelerometers, and a full
// scale of 2048 codes either side of mid-scale at gain code x 10 V / 4096.
constexpr double kCodesPerGTimesGain = 0.010 * 2048.0 * 4096.0 / 10.0;

class ClosedLoopTest : public StandInProgramTest {
 protected:
  void Tick() {
    clock.Advance(kTickSeconds);
    RunControlLoopStep(p);
  }
  double DbOff(double measured, double wanted) const { return 20 * std::log10(measured / wanted); }
};

// An acceleration spectral density measured apart from the controller: each
// tick's channel-1 block, Hann-windowed, in g^2/Hz on the analysis lines.
class AsdMeter {
 public:
  explicit AsdMeter(double sampleRate) : sampleRate_(sampleRate) {
    for (int k = 0; k < 1024; ++k) {
      window_[static_cast<std::size_t>(k)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / 1024);
      windowPower_ += window_[static_cast<std::size_t>(k)] * window_[static_cast<std::size_t>(k)];
    }
  }
  void Add(RandomProgram& p) {
    const double gPerCode = p.card.InputGainWord[1] / kCodesPerGTimesGain;
    std::vector<float> re(1025), im(1025);
    for (int k = 0; k < 1024; ++k) {
      const double g = (p.signals.AcquisitionBuffer[static_cast<std::size_t>(k)] - 2048) * gPerCode;
      squares_ += g * g;
      re[static_cast<std::size_t>(k + 1)] = static_cast<float>(g * window_[static_cast<std::size_t>(k)]);
    }
    p.io.card->TBFFTDLL(re.data(), im.data(), 1024, 1);
    for (int j = 0; j <= 512; ++j) {
      const double m2 = double{re[static_cast<std::size_t>(j + 1)]} * re[static_cast<std::size_t>(j + 1)] +
                        double{im[static_cast<std::size_t>(j + 1)]} * im[static_cast<std::size_t>(j + 1)];
      power_[static_cast<std::size_t>(j)] += 2 * m2 / (sampleRate_ * windowPower_);
    }
    ++blocks_;
  }
  // Analysis line i sits on transform bin 2i; its two neighbours share it.
  double LineAsd(int i) const {
    const auto b = static_cast<std::size_t>(2 * i);
    return (power_[b - 1] + power_[b] + power_[b + 1]) / (3.0 * blocks_);
  }
  double Rms() const { return std::sqrt(squares_ / (1024.0 * blocks_)); }

 private:
  double sampleRate_;
  std::array<double, 1024> window_{};
  double windowPower_ = 0;
  std::array<double, 513> power_{};
  double squares_ = 0;
  int blocks_ = 0;
};

// How far each analysis line of the measured ASD lies from the reference,
// in dB, over lines 10 to 199 (50 to 995 Hz at 10-2000 Hz).
struct ProfileFit {
  int lines = 0;
  int within3Db = 0;
  double worstDb = 0;
  std::string outside;  // the lines beyond 3 dB, for the failure message

  bool HoldsTheProfile() const { return within3Db >= lines * 95 / 100 && std::fabs(worstDb) <= 7; }
};

class ClosedLoopProfileTest : public ClosedLoopTest {
 protected:
  // From START to full level, then 300 ticks; the last 100 blocks measured.
  ProfileFit RunFullTest() {
    EXPECT_EQ(p.setup[FrequencyRange], 3);  // 10-2000 Hz: 5120 samples per second
    StartTest(p);
    EXPECT_TRUE(TestUnderWay(p));

    int fullLevelAt = 0;
    for (int tick = 1; tick <= 30 && fullLevelAt == 0; ++tick) {
      Tick();
      if (AtFullLevel(p) && std::fabs(DbOff(p.live.ControlValue, p.live.ProfileRms)) < 1) fullLevelAt = tick;
    }
    EXPECT_NE(fullLevelAt, 0) << "full level not reached in 30 ticks; control " << p.live.ControlValue
                              << " g, drive " << p.card.DriveLevelCode << ", full test " << AtFullLevel(p);

    // Let the equalisation converge, then measure the last 100 blocks.
    for (int tick = fullLevelAt + 1; tick <= 300; ++tick) {
      Tick();
      if (!TestUnderWay(p)) {
        ADD_FAILURE() << "aborted at tick " << tick << ": " << p.run.AbortText;
        return {};
      }
      if (tick > 200) meter.Add(p);
    }

    ProfileFit fit;
    for (int i = 10; i <= 199; ++i, ++fit.lines) {
      const double reference = std::pow(p.signals.ReferenceSpectrum[static_cast<std::size_t>(i)] / 100.0, 2);
      const double off = 10 * std::log10(meter.LineAsd(i) / reference);
      if (std::fabs(off) > std::fabs(fit.worstDb)) fit.worstDb = off;
      if (std::fabs(off) <= 3) {
        ++fit.within3Db;
      } else {
        fit.outside += " " + std::to_string(i) + ":" + std::to_string(off);
      }
    }
    return fit;
  }

  AsdMeter meter{5120};
};

TEST_F(ClosedLoopProfileTest, FullTestReachesFullLevelAndHoldsTheProfile) {
  const ProfileFit fit = RunFullTest();
  ASSERT_GT(fit.lines, 0);
  EXPECT_GE(fit.within3Db, fit.lines * 95 / 100)
      << fit.within3Db << " of " << fit.lines << " lines within 3 dB; outside:" << fit.outside;
  EXPECT_LE(std::fabs(fit.worstDb), 7) << "worst line " << fit.worstDb << " dB; outside 3 dB:" << fit.outside;
  EXPECT_NEAR(meter.Rms() / p.live.ProfileRms, 1, 0.1) << "measured " << meter.Rms() << " g rms";
  EXPECT_NEAR(p.live.ChannelAccel[1] / p.live.ProfileRms, 1, 0.1);
  EXPECT_EQ(p.run.AbortCode, 0);
}

// The same test in Hold: the level servo alone brings the rms to the
// profile, but the shaker's resonance and dip stay in the spectrum. That the
// profile is missed here shows the test above measures the equalisation,
// not a plant that would follow the profile by itself.
TEST_F(ClosedLoopProfileTest, HoldWithoutEqualisationMissesTheProfile) {
  SetHoldMode(p);
  const ProfileFit fit = RunFullTest();
  ASSERT_GT(fit.lines, 0);
  EXPECT_FALSE(fit.HoldsTheProfile()) << fit.within3Db << " of " << fit.lines << " lines within 3 dB, worst "
                                      << fit.worstDb << " dB";
  EXPECT_FALSE(p.run.EqualizeOn);
}

TEST_F(ClosedLoopTest, DemoModeAlsoReachesAndHoldsFullLevel) {
  EnterDemoMode(p);
  StartTest(p);
  for (int tick = 1; tick <= 300; ++tick) {
    Tick();
    ASSERT_TRUE(TestUnderWay(p)) << "aborted at tick " << tick << ": " << p.run.AbortText;
    if (tick == 30) {
      EXPECT_TRUE(AtFullLevel(p));
      EXPECT_LT(std::fabs(DbOff(p.live.ControlValue, p.live.ProfileRms)), 1);
    }
  }
  EXPECT_NEAR(p.live.ChannelAccel[1] / p.live.ProfileRms, 1, 0.1);
}

TEST_F(ClosedLoopTest, DisconnectedAccelerometerAbortsWithTheDriveAtZero) {
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  StartTest(p);
  int abortedAt = 0;
  for (int tick = 1; tick <= 20 && abortedAt == 0; ++tick) {
    Tick();
    if (p.run.AbortCode != 0) abortedAt = tick;
  }
  ASSERT_NE(abortedAt, 0) << "no abort in 20 ticks; drive " << p.card.DriveLevelCode;
  EXPECT_TRUE(p.run.AbortCode == 1 || p.run.AbortCode == 7) << p.run.AbortText;
  EXPECT_FALSE(TestUnderWay(p));
  EXPECT_EQ(p.card.DriveLevelCode, 0);

  // Reconnected, the shaker is still: the card got the zero drive.
  unsetenv("QTX_CARD_OPEN_LOOP");
  Tick();
  std::vector<std::int16_t> block(2048);
  std::int16_t word = 0;
  double squares = 0;
  for (int b = 0; b < 3; ++b) card->NEWINPUTSET(p.card.CardBaseAddress, block.data(), 1024, 2, word);
  for (int k = 0; k < 1024; ++k) squares += (block[static_cast<std::size_t>(k)] - 2048.0) * (block[static_cast<std::size_t>(k)] - 2048.0);
  EXPECT_LT(std::sqrt(squares / 1024), 5) << "codes rms on channel 1";
}

// A level click in automatic control: the shaker settles on the Gref the
// panel shows, measured by the test's own meter, whatever the stage the
// click came in: stopped at full level before START, in the pretest (as
// the soft start climbs), at full level.
struct LevelClickCase {
  const char* name;
  int upWhileStopped;  // after a test stopped at full level, before START
  double clickAt;      // seconds after START; below 0: no click then
  int upThen;
};

void PrintTo(const LevelClickCase& c, std::ostream* os) { *os << c.name; }

class LevelClickTest : public ClosedLoopTest, public ::testing::WithParamInterface<LevelClickCase> {
 protected:
  void SetUp() override {
    ClosedLoopTest::SetUp();
    RegisterViewCommands(commands);
  }
  void ClickUp(int clicks) {
    for (int k = 0; k < clicks; ++k) commands.Find(names::kSpinUp)->run(p);
  }
  void RunFor(double seconds) {
    for (int t = 0; t < static_cast<int>(std::lround(seconds / kTickSeconds)); ++t) Tick();
  }
  // The G-RMS the panel shows.
  double GrefShown() {
    const std::string& text = p.window.Caption(names::kLblAref);
    const auto at = text.find('=');
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + 1);
  }
  CommandTable commands;
  AsdMeter meter{5120};
};

TEST_P(LevelClickTest, SettlesOnTheGrefShown) {
  const LevelClickCase& c = GetParam();
  if (c.upWhileStopped > 0) {
    StartTest(p);
    RunFor(8);
    ASSERT_TRUE(AtFullLevel(p));
    StopTest(p);
    ClickUp(c.upWhileStopped);
  }
  StartTest(p);
  if (c.clickAt >= 0) {
    RunFor(c.clickAt);
    ClickUp(c.upThen);
  }
  RunFor(12);
  ASSERT_TRUE(AtFullLevel(p));
  for (int t = 0; t < 40; ++t) {
    Tick();
    meter.Add(p);
  }
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  const double shown = GrefShown();
  ASSERT_GT(shown, p.live.ProfileRms) << p.window.Caption(names::kLblAref);
  EXPECT_NEAR(DbOff(meter.Rms(), shown), 0, 0.5) << "measured " << meter.Rms() << " g rms against "
                                                 << p.window.Caption(names::kLblAref);
}

INSTANTIATE_TEST_SUITE_P(Random, LevelClickTest,
                         ::testing::Values(LevelClickCase{"ThreeUpWhileStoppedAtFullLevel", 3, -1, 0},
                                           LevelClickCase{"TwoUpInThePretest", 0, 0.8, 2},
                                           LevelClickCase{"ThreeUpInTheSoftStart", 0, 0.2, 3},
                                           LevelClickCase{"TwoUpAtFullLevel", 0, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Far above the profile's level (an abort band of 20 dB lets the level
// factor reach 7), the inputs' range follows the level asked: the
// converters keep their headroom, and the shaker, measured apart, gives the
// level shown. At the profile's gains the converters clip from about twice
// its level, the level reads low and the servo drives past it (7 dB at
// three times, an open loop at four). Each block is read at the gains that
// took it, whatever was clicked since.
class InputRangeTest : public ClosedLoopTest {
 protected:
  void SetUp() override {
    ClosedLoopTest::SetUp();
    RegisterViewCommands(commands);
    p.setup[AbortLimitDb] = 20;
    p.setup[ManualStep] = 1;  // each click doubles the level
  }
  void RunFor(double seconds) {
    for (int t = 0; t < static_cast<int>(std::lround(seconds / kTickSeconds)); ++t) Tick();
  }
  CommandTable commands;
};

TEST_F(InputRangeTest, FourTimesTheProfileIsReadAndDrivenTrue) {
  StartTest(p);
  RunFor(10);
  ASSERT_TRUE(AtFullLevel(p));

  commands.Find(names::kSpinUp)->run(p);
  Tick();
  EXPECT_NEAR(DbOff(p.live.ControlValue, p.live.ProfileRms), 0, 2)
      << "the block driven before the click, read at the new level's gains";
  commands.Find(names::kSpinUp)->run(p);
  ASSERT_FLOAT_EQ(p.run.LevelFactor, 4);
  RunFor(10);
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  AsdMeter meter{5120};
  int atTheRails = 0;
  for (int t = 0; t < 40; ++t) {
    Tick();
    meter.Add(p);
    for (int k = 0; k < 1024; ++k) {
      const std::int16_t code = p.signals.AcquisitionBuffer[static_cast<std::size_t>(k)];
      atTheRails += code <= 0 || code >= 4095;
    }
  }
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  // The profile's own gains leave the peaks past three sigma at the rails
  // (about 0.3 %); twice the level would put 15 % there.
  EXPECT_LT(atTheRails, 40 * 1024 / 100);
  EXPECT_NEAR(DbOff(meter.Rms(), 4 * p.live.ProfileRms), 0, 0.5);
}

// Manual control: the operator sets the level with UP and DOWN and the servo
// stays still, but the aborts judge the control channels' level all the
// same. Held inside its 6 dB band the test runs past the under-test grace of
// 60 s; UP stops 3 dB short of the band, as the level the shaker gives
// shows it; a band narrowed under that level aborts OVER-TEST.
class ManualControlTest : public ClosedLoopTest {
 protected:
  void SetUp() override {
    ClosedLoopTest::SetUp();
    RegisterViewCommands(commands);
    p.setup[ControlMode] = kManualControl;
    p.setup[ManualStep] = 1;  // each click doubles the drive
  }
  void ClickUp(int clicks) {
    for (int k = 0; k < clicks; ++k) commands.Find(names::kSpinUp)->run(p);
  }
  // Ticks of a second each, so the test clock passes the grace in few blocks.
  int SecondsUntilAbort(int seconds) {
    for (int t = 1; t <= seconds; ++t) {
      clock.Advance(1);
      RunControlLoopStep(p);
      if (p.run.AbortCode != 0) return t;
    }
    return 0;
  }
  CommandTable commands;
};

TEST_F(ManualControlTest, InsideTheBandRunsPastTheGraceAndAboveItAbortsOverTest) {
  ASSERT_EQ(p.setup[AbortLimitDb], 6);
  StartTest(p);
  ClickUp(5);  // about 5.5 g against the 8 g profile: inside 6 dB
  EXPECT_EQ(SecondsUntilAbort(90), 0) << "aborted:" << p.run.AbortText << " at control " << p.live.ControlValue
                                      << " g against " << p.live.ProfileRms << " g";
  EXPECT_TRUE(TestUnderWay(p));
  EXPECT_GT(DbOff(p.live.ControlValue, p.live.ProfileRms), -6);
  EXPECT_LT(DbOff(p.live.ControlValue, p.live.ProfileRms), 0);

  // Twice the level stays 3 dB inside the band; four times would not, and
  // the second click is refused with words.
  const float manualLevel = p.run.ManualLevel;
  ClickUp(2);
  EXPECT_FLOAT_EQ(p.run.ManualLevel, 2 * manualLevel);
  UpdateStatusPanel(p);
  EXPECT_EQ(p.window.Caption(names::kLblControlMode), " LEVEL AT LIMIT");
  EXPECT_EQ(SecondsUntilAbort(5), 0) << p.run.AbortText;

  // The band narrowed under the level the shaker gives: it aborts.
  p.setup[AbortLimitDb] = 1;
  EXPECT_NE(SecondsUntilAbort(5), 0) << "no abort at control " << p.live.ControlValue << " g";
  EXPECT_EQ(p.run.AbortCode, 5) << p.run.AbortText;
  EXPECT_EQ(p.card.DriveLevelCode, 0);
}

// Driven in Manual control far above the profile's level, where no level is
// asked, the inputs' range follows the level the shaker gives: four times
// the drive reads four times the level.
TEST_F(ManualControlTest, FourTimesTheDriveReadsFourTimesTheLevel) {
  p.setup[AbortLimitDb] = 30;
  StartTest(p);
  ClickUp(5);
  for (int t = 0; t < 30; ++t) Tick();
  double before = 0;
  for (int t = 0; t < 30; ++t, Tick()) before += p.live.ControlValue;
  ClickUp(2);
  for (int t = 0; t < 30; ++t) Tick();
  double after = 0;
  for (int t = 0; t < 30; ++t, Tick()) after += p.live.ControlValue;
  ASSERT_TRUE(TestUnderWay(p)) << p.run.AbortText;
  EXPECT_GT(after / 30, 2 * p.live.ProfileRms);
  EXPECT_NEAR(DbOff(after, 4 * before), 0, 0.5);
}

// The control mode changed during a test: Manual takes over the drive where
// the servo had it, and back in Average control the servo aims at the full
// level again. The test holds the profile's level and runs on past the
// under-test grace.
class ControlModeChangeTest : public ClosedLoopTest {
 protected:
  // The mean control level over `ticks` ticks of `seconds` each, in dB from
  // the profile; nothing once the test has stopped.
  std::optional<double> MeanDbOff(int ticks, double seconds) {
    double sum = 0;
    for (int t = 0; t < ticks; ++t) {
      clock.Advance(seconds);
      RunControlLoopStep(p);
      if (!TestUnderWay(p)) return std::nullopt;
      sum += p.live.ControlValue;
    }
    return DbOff(sum / ticks, p.live.ProfileRms);
  }
};

TEST_F(ControlModeChangeTest, ManualThenAverageMidTestHoldsTheProfileLevel) {
  StartTest(p);
  for (int tick = 1; tick <= 30 && !AtFullLevel(p); ++tick) Tick();
  ASSERT_TRUE(AtFullLevel(p)) << "full level not reached; control " << p.live.ControlValue << " g";
  ASSERT_TRUE(MeanDbOff(100, kTickSeconds));  // 10 s at full level
  const std::int16_t fullLevelDrive = p.card.DriveLevelCode;

  AdjustRun(p, ControlModeChange{kManualControl});
  const auto manual = MeanDbOff(20, kTickSeconds);
  ASSERT_TRUE(manual) << "aborted in Manual: " << p.run.AbortText;
  EXPECT_LT(std::fabs(*manual), 1) << "Manual did not take over at the present level";
  EXPECT_NEAR(p.card.DriveLevelCode, fullLevelDrive, fullLevelDrive * 0.12);

  AdjustRun(p, ControlModeChange{kAverageControl});
  const auto average = MeanDbOff(100, kTickSeconds);
  ASSERT_TRUE(average) << "aborted in Average: " << p.run.AbortText;
  EXPECT_LT(std::fabs(*average), 1) << "drive " << p.card.DriveLevelCode << ", target " << p.run.TargetRms;
  // On past the under-test grace, a minute after the entry into full test.
  const auto later = MeanDbOff(60, 1);
  ASSERT_TRUE(later) << "aborted: " << p.run.AbortText;
  EXPECT_LT(std::fabs(*later), 1);
  EXPECT_EQ(p.run.AbortCode, 0);
  EXPECT_GT(p.run.ElapsedSeconds, 60);
}

}  // namespace
}  // namespace qtx::random
