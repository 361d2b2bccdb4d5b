// A random operator drives every declared road of the sine program, the
// profile editor's Update and Open Profile among them, with waits, the
// sweep's turns and its next profile rows between, from power-on against the
// stand-in card: at every pass the level measured follows the profile times
// the level in force, never past a system limit, no abort comes of a value
// the program took, a remote request refused stays refused, every end puts
// the drive at rest with its words, and the history records no servo ramp.
// The sequences found failing once are kept below as fixed cases.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "shared/core/common_window_names.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/profile_file.h"
#include "shared/testing/random_operator.h"
#include "shared/testing/stand_in_operator.h"
#include "sine/core/sine_core.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"
#include "sine/setup/tests/sine_on_stand_in.h"

namespace qtx::sine {
namespace {

using testing_support::OperatorAct;
using testing_support::RoadSource;

// The servo holds the level within this long of a change (the field
// profile's bands are 3 dB; the servo's own settling is 2 s).
constexpr double kSettlingSeconds = 4;
constexpr double kLevelTolerance = 1.10;  // 10 %
constexpr double kHistoryToleranceDb = 1.5;
constexpr double kLowestJudgedG = 0.5;
// How long a servo started climbs to its level, and the drop of the drive
// that starts it again.
constexpr double kRampSeconds = 5;
constexpr double kRestartDrop = 0.5;
constexpr double kMeterTolerance = 1.03;
// A level the operator puts in force stays this far under the system
// limits, so that the servo's ripple does not trip them.
constexpr double kLimitMargin = 1.02;

// The profile editor's changes an Update makes: a row's level up or down, a
// row's frequency moved, a level far beyond the system limits.
struct EditorChange {
  int row, col;
  const char* text;
};
constexpr EditorChange kEditorChanges[] = {
    {3, 3, "  7.063"}, {3, 3, "  3.5"}, {2, 1, "  20"}, {4, 3, "  80"},
};

class SineOperator : public SineOnStandIn<testing_support::StandInOperator<SineProgram>> {
 public:
  void Prepare() override {
    PlaceFieldProfile(p);
    p.setup[NumberOfSweeps] = 3;
    // System limits a few level clicks above the profile, as a shaker's
    // are: 8 g, 12 in/s (3.1 g at 15.92 Hz), 250 mils (1.6 times the
    // displacement segment's).
    p.setup[MaxAcceleration] = 8;
    p.setup[MaxVelocity] = 12;
    p.setup[MaxDisplacement] = 250;
    // Profiles to open: the one in force, another range at a higher level,
    // one far lower.
    for (int i = 0; i < 3; ++i) {
      SineSetup other = p.setup;
      if (i == 1) {
        other[FrequencyRange] = 1;
        other.Profile[3].Level = 6;
      }
      if (i == 2) {
        other.Profile[1].Level = 38.5f;
        for (int row = 2; row <= 4; ++row) other.Profile[row].Level = 0.5f;
      }
      profiles.push_back(folder.File("QTXFileS.00" + std::to_string(i + 1)));
      setup::WriteProfileFile(dialogs, profiles.back(), other.TestSetup, other.Profile, "OPERATOR", "", "");
    }
  }

  // "Turn": the sweep heads the other way or stops; "NextRow": the drive
  // frequency passes the next profile row.
  void Do(const OperatorAct& act) override {
    if (act.kind == OperatorAct::Kind::Step) {
      stepDirection = p.run.SweepDirection;
      stepRow = RowAt(p.run.DriveFrequency);
      return;
    }
    const std::optional<double> before = p.run.ServoOn() ? LevelAsked() : std::nullopt;
    StandInOperator::Do(act);
    JudgeAct(before);
  }
  bool StepDone(const OperatorAct& step) override {
    if (!p.run.SweepRunning()) return true;
    if (step.name == "Turn") return p.run.SweepDirection != stepDirection;
    return RowAt(p.run.DriveFrequency) != stepRow;
  }
  double StepSeconds() const override { return 20; }
  int RowAt(float hz) const {
    int row = 0;
    for (int i = 1; i <= 32; ++i) {
      if (p.setup.Profile[i].Frequency > 0 && p.setup.Profile[i].Frequency <= hz) row = i;
    }
    return row;
  }

  bool AbortTripped() override { return p.run.AbortCode != 0; }
  std::string AbortWhy() override {
    std::ostringstream m;
    m << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz, measured " << MeterG(p) << " g, asked "
      << LevelAsked().value_or(0) << " g, the system limits' " << HighestLevelWithinSystemLimits(p, p.run.DriveFrequency)
      << " g";
    return m.str();
  }
  // The level the test runs at, the servo off as on.
  std::vector<float> RemoteInForce() override {
    return {static_cast<float>(LevelAsked().value_or(p.run.ReferenceLevel)), p.run.DriveFrequency};
  }
  // The words of the last end.
  std::string EndWords() override { return EndWordsOf(p.run.Run.lastEnd); }
  void Answer(const OperatorAct& act) override {
    dialogs.fileAnswers = {profiles[opened++ % profiles.size()]};
    if (act.name == common_names::kSystemAddress) dialogs.inputAnswers = {"6200"};
  }
  // (d) A level the operator's act put in force (a spin click, a remote
  // level, an Update) leaves a margin to the system limits at the drive
  // frequency, or is refused.
  void JudgeAct(std::optional<double> before) {
    const std::optional<double> after = LevelAsked();
    if (!before && p.run.ServoOn()) TestBegins();
    if (!p.run.ServoOn() || !after || (before && *after <= *before * 1.0001) || limitSet) return;
    const double highest = HighestLevelWithinSystemLimits(p, p.run.DriveFrequency);
    std::ostringstream m;
    m << "a level of " << *after << " g taken at " << p.run.DriveFrequency << " Hz, against the system limits' "
      << highest << " g there";
    Check(*after * kLimitMargin <= highest, "d.margin-to-limits", m.str());
  }
  void DoOwn(const OperatorAct& act) override {
    const EditorChange& change = kEditorChanges[static_cast<std::size_t>(act.amount) % std::size(kEditorChanges)];
    ProfileEditor editor(p);
    editor.Load();
    editor.grid.SetCell(change.row, change.col, change.text);
    editor.Update();
  }

  // The average of the control channels' paths over Ch#1's: the stand-in
  // reads the shaker's motion on Ch#1 to Ch#4 by paths of 1.0, 0.9, 1.1 and
  // 0.8 (its README).
  double ControlPathShare() const {
    constexpr double kPaths[] = {1.0, 0.9, 1.1, 0.8};
    constexpr int kControlSlots[] = {Ch1Control, Ch2Control, Ch3Control, Ch4Control};
    double sum = 0;
    int count = 0;
    for (int c = 0; c < 4; ++c) {
      if (p.setup[kControlSlots[c]] != kControlChannel) continue;
      sum += kPaths[c];
      ++count;
    }
    return count > 0 ? sum / count / kPaths[0] : 1.0;
  }

  // What the level in force asks at the drive frequency: the remote level,
  // or the profile there times the level factor.
  std::optional<double> LevelAsked() {
    if (p.run.RemoteLevelOn) return p.run.RemoteLevel;
    const std::optional<float> profile = ProfileAccelAt(p, p.run.DriveFrequency);
    if (!profile) return std::nullopt;
    return *profile * p.run.LevelFactor;
  }

  void JudgeMore() override {
    JudgeDriven();
    remoteLevelBefore = p.run.RemoteLevelOn;
  }
  void JudgeDriven() {
    const bool servoed =
        p.run.ServoOn() && p.setup[ControlMode] == kAverageControl && !plantToldOtherwise && !p.run.DemoMode;
    if (!servoed) {
      servoSeconds = 0;
      historyRows = p.run.HistoryIndex;
      lastServoDrive = 0;
      return;
    }
    if (!justActed) servoSeconds += TickSeconds();
    const double measured = MeterG(p);
    const float hz = p.run.DriveFrequency;
    // (c) The system limits hold the shaker at every pass, within the
    // meter's reading.
    const double highest = HighestLevelWithinSystemLimits(p, hz);
    if (highest >= kLowestJudgedG && !limitSet && !plantToldOtherwise) {
      std::ostringstream m;
      m << "measured " << measured << " g at " << hz << " Hz, past the system limits' " << highest << " g";
      Check(measured <= highest * kMeterTolerance, "c.within-system-limits", m.str());
    }
    const std::optional<double> asked = LevelAsked();
    // (a) Settled, the level measured is the level asked, on the average
    // of the control channels that the servo holds: the meter reads Ch#1,
    // and the stand-in's other paths read the shaker's motion by their own
    // factors.
    // The meter reads a detector in whole codes: under half a g its reading
    // is too coarse to judge by 10 %.
    const double controlled = measured * ControlPathShare();
    if (asked && *asked >= kLowestJudgedG && servoSeconds >= kSettlingSeconds &&
        secondsSinceAct >= kSettlingSeconds) {
      std::ostringstream m;
      m << "measured " << controlled << " g (Ch#1 " << measured << " g) at " << hz << " Hz against " << *asked
        << " g asked ("
        << (p.run.RemoteLevelOn ? "remote level" : "profile x level factor " + std::to_string(p.run.LevelFactor))
        << ")";
      Check(controlled <= *asked * kLevelTolerance && controlled * kLevelTolerance >= *asked, "a.level-as-shown",
            m.str());
    }
    // (h) A row the history records in the seconds a started servo climbs
    // (Servo On, or a start again where the drive drops to its start drive)
    // is the level it reached, not its ramp.
    for (const double d : drivesNow) {
      if (d > 0 && lastServoDrive > 0 && d < lastServoDrive * kRestartDrop) rampFrom = seconds;
      lastServoDrive = d;
    }
    const bool ramping = SinceServoStart(p) < kRampSeconds || seconds - rampFrom < kRampSeconds;
    for (; historyRows < p.run.HistoryIndex; ++historyRows) {
      const auto& r = p.signals.ResponseHistory[static_cast<std::size_t>(historyRows)];
      const std::optional<float> profile = ProfileAccelAt(p, r[kFrequencyColumn]);
      // A row the pass recorded under a remote level that the same pass's
      // poll let go was driven at the remote level.
      const bool remote = p.run.RemoteLevelOn || remoteLevelBefore;
      if (!profile || remote || !ramping || plantToldOtherwise) continue;
      const double wanted = *profile * p.run.LevelFactor;
      std::ostringstream m;
      m << "history row " << historyRows << " at " << r[kFrequencyColumn] << " Hz records " << r[kLevelColumn]
        << " g against " << wanted << " g";
      Check(std::fabs(testing_support::Db(r[kLevelColumn] / wanted)) <= kHistoryToleranceDb, "h.nothing-recorded-from-a-ramp",
            m.str());
    }
  }

  std::vector<std::string> profiles;
  bool remoteLevelBefore = false;  // the remote level in force at the last judging
  std::size_t opened = 0;
  double servoSeconds = 0;
  int historyRows = 0;
  double lastServoDrive = 0;
  double rampFrom = -100;
  Direction stepDirection = Direction::kUp;
  int stepRow = 0;
};

std::vector<OperatorAct> SineActs() {
  std::vector<OperatorAct> acts =
      testing_support::OperatorActsOf(SineCoreDescription(), SineSetupDescription(), {common_names::kExit});
  acts.push_back(testing_support::StepAct("Turn"));
  acts.push_back(testing_support::StepAct("NextRow"));
  acts.push_back(testing_support::OwnAct("Update"));
  return acts;
}

double SineWeight(const OperatorAct& a) {
  if (a.kind == OperatorAct::Kind::Step) return 3;
  if (a.kind == OperatorAct::Kind::Own) return 3;
  const std::string& n = a.name;
  if (n == names::kCmdServoOn || n == names::kRunServoOn || n == names::kCmdRun || n == names::kRunRun) return 6;
  if (n == names::kSpnLevelUp) return 5;
  if (n == names::kSpnLevelDown || n == names::kSpnFreqUp || n == names::kSpnFreqDown) return 2;
  if (a.source == RoadSource::RemoteOverride || a.source == RoadSource::RemoteOverrideChanged) return 3;
  if (a.source == RoadSource::RemoteLine || a.source == RoadSource::RemoteFile) return 1;
  if (a.source == RoadSource::Key) return 0.3;
  return 0.5;
}

testing_support::SessionFactory SineSession() {
  return [] { return std::make_unique<SineOperator>(); };
}

class SineOperatorTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("QTX_CARD_REMOTE_LINES"); }
};

// The seeds CI plays: a few minutes of an operator's work each; 5 records
// the history as a Servo On climbs.
TEST_F(SineOperatorTest, SeedsHoldEveryCheck) {
  for (const std::uint64_t seed : {1, 2, 3, 5}) {
    SCOPED_TRACE(seed);
    const auto report = testing_support::PlaySeed("sine", SineSession(), SineActs(), SineWeight, seed);
    EXPECT_FALSE(report) << *report;
  }
}

// scripts/operator.sh: one seed, one sequence's acts, or a long run.
TEST_F(SineOperatorTest, DISABLED_FromTheEnvironment) {
  testing_support::RunOperatorFromEnvironment("sine", SineSession(), SineActs(), SineWeight);
}

// The sequences the operator found failing, kept.
class SineOperatorFound : public SineOperatorTest,
                          public ::testing::WithParamInterface<testing_support::FixedOperatorCase> {};

TEST_P(SineOperatorFound, HoldsEveryCheck) {
  testing_support::ExpectFixedCase(SineSession(), SineActs(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sine, SineOperatorFound, ::testing::Values(
    // A remote level past the limits at the drive frequency, refused, stayed
    // in the file and was taken up once the sweep reached a frequency it
    // fitted.
    testing_support::FixedOperatorCase{"RefusedRemoteLevelTakenLater", 1022,
                                       "RemoteOverride 16; Click mnuRunRun; RemoteOverrideChanged 16 @2.85"},
    // The LEVEL spin held up stopped exactly on the system limit, where the
    // servo's ripple trips it.
    testing_support::FixedOperatorCase{"LevelSpinToTheLimit", 1040, "Click cmdServoOn; Click spnLevel_SpinUp @10"},
    // Servo On after a limit abort (a limit set under the level in force)
    // drove straight back past the limit. Written by hand on the checks'
    // find of a Servo On past the limits (seed 2012).
    testing_support::FixedOperatorCase{"ServoOnAfterALimitAbort", 0,
                                       "Click cmdServoOn; Wait 4; Number mnuSystemMaxD @0.6; Wait 1; Click cmdServoOn"},
    // An Update of 80 g at 2000 Hz against the 8 g limit was taken.
    testing_support::FixedOperatorCase{"UpdatePastASystemLimit", 7006,
                                       "Click cmdServoOn; Click mnuRunUL; Own Update @3"},
    // The profile's displacement segment moved up to 20 Hz by an Update,
    // with the LEVEL factor in force, passed the velocity limit there.
    testing_support::FixedOperatorCase{"UpdatePastALimitWithTheLevelFactor", 7088,
                                       "Click cmdRun; Wait 4.5; Click spnLevel_SpinUp @5; Click cmdServoOn; "
                                       "Own Update @2; Step NextRow"},
    // " LEVEL REFUSED" covered an end's words, before the end and after it.
    testing_support::FixedOperatorCase{"EndWordsOverARefusalBefore", 7018,
                                       "RemoteLine 1; RemoteOverrideChanged 16 @2.57; Number mnuSystemCalCh3Gain @0.35"},
    testing_support::FixedOperatorCase{"EndWordsOverARefusalAfter", 7037,
                                       "Click cmdRun; Click mnuRunDemo; RemoteOverrideChanged 16 @1.83"},
    // The frequency spun below the profile's first point, Servo On there
    // (or spun there with the servo on): the over-test, with no level asked.
    testing_support::FixedOperatorCase{"ServoOnBelowTheProfile", 7033,
                                       "Click spnFreq_SpinDown @11; Click mnuRunServoOn"},
    testing_support::FixedOperatorCase{"SpunBelowTheProfile", 7073, "Click mnuRunServoOn; Click spnFreq_SpinDown @6"},
    // A low-gain trip point of 170 dB tripped at the first pass of every
    // start.
    testing_support::FixedOperatorCase{"LowGainTripAboveTheStartDrive", 7131,
                                       "Number mnuSystemLowGain @1.5; Click mnuRunServoOn; Wait 0.4; Click cmdServoOn"},
    // A level under what the start drive gives at 5 Hz: over-test at once.
    testing_support::FixedOperatorCase{"LevelUnderTheStartDrive", 7151, "Click spnLevel_SpinDown @12; Click cmdServoOn"},
    // A sweep under a remote frequency at the lower limit counted a half
    // sweep at every pass and ended at once, its " FINISHED" under the
    // refusal's words; one running on crept from it until the servo started
    // again, pass after pass.
    testing_support::FixedOperatorCase{"SweepUnderARemoteFrequencyAtALimit", 7094,
                                       "RemoteOverrideChanged 32 @0.5; RemoteOverride 32; Click mnuRunRun"},
    testing_support::FixedOperatorCase{"SweepUnderARemoteFrequency", 7100,
                                       "Click mnuSweepTypeLinear; Click mnuRunRun; Wait 1.1; Click mnuRunServoOn; "
                                       "RemoteOverride 32"},
    // A servo started (Servo On, or again at a remote frequency) with the
    // sweep held below 10 Hz crept up from its start drive for 5 s and more.
    testing_support::FixedOperatorCase{"ServoStartHeldLow", 9088,
                                       "Click spnFreq_SpinUp @12; Click spnFreq_SpinUp @7; Click spnLevel_SpinUp @12; "
                                       "Click cmdServoOn"},
    testing_support::FixedOperatorCase{"ServoStartAtALowUpdateRate", 9257,
                                       "Click mnuRunServoOn; Number mnuSystemUpdate @0.04"},
    testing_support::FixedOperatorCase{"ServoStartAgainHeldLow", 7080,
                                       "Click mnuTestControlCh4; Click spnLevel_SpinUp @2; RemoteFile 1; "
                                       "RemoteOverrideChanged 32 @1.52"},
    // The frequency spun up a displacement segment (or moved there by a
    // remote frequency) with the LEVEL factor near its bound: the drive
    // scaled by the profile's climb alone carried the shaker past the
    // displacement limit, and the readout, scaled as the acceleration,
    // further still.
    testing_support::FixedOperatorCase{"DisplacementSegmentSpunUp", 12025,
                                       "Click spnLevel_SpinUp @8; Click mnuRunServoOn; Wait 2.4; "
                                       "Click spnFreq_SpinUp @11"},
    testing_support::FixedOperatorCase{"DisplacementSegmentMovedByARemoteFrequency", 12271,
                                       "Click spnLevel_SpinUp @10; Click cmdServoOn; Wait 9.5; "
                                       "RemoteOverrideChanged 32 @1.12"},
    // Servo On under a remote level and frequency, after an Update (or a
    // profile opened) had put the drive frequency back at the profile's
    // first point: the servo started with the drive frequency at 5 Hz, where
    // the level in force passes the limits' margin, judged at the remote
    // frequency.
    testing_support::FixedOperatorCase{"ServoOnUnderARemoteFrequencyAfterAnUpdate", 797424324,
                                       "Click cmdRun; Wait 6.9; RemoteOverride 32; RemoteOverride 16; "
                                       "Own Update @2; Click cmdServoOn"},
    testing_support::FixedOperatorCase{"ServoOnUnderARemoteFrequencyAfterAProfileOpened", 797424324,
                                       "Click cmdRun; Wait 6.9; RemoteOverride 32; RemoteOverride 16; "
                                       "Click mnuFileOpenProfile; Click cmdServoOn"},
    // The pass that swept across the 2 to 5 g step at 100 Hz drove it at
    // 2 g.
    testing_support::FixedOperatorCase{"ProfileStepCrossedInOnePass", 7059,
                                       "Click mnuSweepTypeLinear; Click cmdRun; Wait 2.9; Click mnuRunServoOn; "
                                       "Wait 17.5"}),
                         testing_support::FixedOperatorCaseName);

}  // namespace
}  // namespace qtx::sine
