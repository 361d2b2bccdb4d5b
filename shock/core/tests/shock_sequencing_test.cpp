// Runs of pulses paced by the window's timers (a fake clock drives them):
// equalising first when needed, single and repetitive runs, the pulse count,
// and what Abort, keys and the automatic save do to a run.
#include <gtest/gtest.h>

#include <cmath>

#include "shock/core/tests/shock_core_fixture.h"

namespace qtx::shock {
namespace {

class ShockSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  double T0() const { return prog.clock.MonotonicSeconds(); }
  std::vector<double> PulsesSince(double t0) const {
    std::vector<double> at;
    for (double t : prog.FiredAt(names::kTmrPulse)) at.push_back(std::round((t - t0) * 100) / 100);
    return at;
  }
  void Equalize() {
    EqualizeSystem(prog.p);
    ASSERT_TRUE(prog.p.run.Equalized) << prog.Caption(names::kLblStatus);
  }
  void Repetitive(float pulses, float interval) {
    prog.p.setup[RepetitionMode] = 2;
    prog.p.setup[NumberOfPulses] = pulses;
    prog.p.setup[RepetitionInterval] = interval;
    SyncMenusFromSetup(prog.p);
  }
  CoreProgram prog;
};

// A run asked for before equalising equalises instead, says that its button
// is to be pressed again, and fires nothing on its own afterwards: its
// verdict goes on saying so, as the operator now has to press it.
TEST_F(ShockSequenceTest, RunBeforeEqualisingEqualizesAndSaysToPressAgain) {
  const struct {
    void (*command)(ShockProgram&);
    const char* status;
    const char* again;
  } cases[] = {{StartTest, "NOT EQUALIZED: EQUALIZING FIRST, THEN PRESS START AGAIN", " G/V-Drive: PRESS START AGAIN"},
               {StartPretest, "NOT EQUALIZED: EQUALIZING FIRST, THEN PRESS PRE-TEST AGAIN",
                " G/V-Drive: PRESS PRE-TEST AGAIN"}};
  for (const auto& c : cases) {
    prog.p.run.Equalized = false;
    c.command(prog.p);
    prog.RunTimers(0.25);
    EXPECT_EQ(prog.Caption(names::kLblStatus), c.status);
    EXPECT_TRUE(prog.Ticked(names::kRunEqual));
    EXPECT_FALSE(prog.Ticked(names::kRunStart));
    EXPECT_EQ(prog.p.run.PulseCount, 0);

    const std::size_t equalisations = prog.FiredAt(names::kTmrEqualize).size();
    prog.RunTimers(2.0);
    EXPECT_EQ(prog.FiredAt(names::kTmrEqualize).size(), equalisations + 1);
    EXPECT_TRUE(prog.p.run.Equalized);
    const std::string& status = prog.Caption(names::kLblStatus);
    EXPECT_EQ(status.rfind("EQUALIZATION COMPLETE ,SYSTEM GAIN = ", 0), 0u) << status;
    EXPECT_TRUE(status.ends_with(c.again)) << status;
    EXPECT_FALSE(prog.Ticked(names::kRunEqual));

    // No pulse follows on its own: the operator starts again.
    prog.RunTimers(3);
    EXPECT_EQ(prog.p.run.PulseCount, 0);
    EXPECT_FALSE(prog.Timer(names::kTmrEqualize).enabled);
  }
}

// An abort says so on the status line, also over a pending equalisation.
TEST_F(ShockSequenceTest, AbortReplacesTheStatusOfWhatItStopped) {
  StartEqualize(prog.p);
  prog.RunTimers(1);
  AbortTest(prog.p);
  prog.RunTimers(5);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED");
  EXPECT_FALSE(prog.p.run.Equalized);

  Equalize();
  Repetitive(5, 1);
  StartTest(prog.p);
  prog.RunTimers(1.5);
  ASSERT_EQ(prog.p.run.PulseCount, 2);
  HandleKeyCommand(prog.p, 'A');
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED");
}

TEST_F(ShockSequenceTest, SinglePulseRunFiresOnceThenFinishes) {
  Equalize();
  prog.p.setup[AutoPrint] = 1;
  StartTest(prog.p);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " FULL TEST LEVEL SHOCK PULSE ");
  EXPECT_TRUE(prog.Red(names::kCmdStart));
  const double t0 = T0();
  prog.RunTimers(3);
  EXPECT_EQ(PulsesSince(t0), (std::vector<double>{0.2}));
  EXPECT_EQ(prog.p.run.PulseCount, 1);
  EXPECT_FALSE(prog.Timer(names::kTmrPulse).enabled);
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
  EXPECT_FALSE(prog.Red(names::kCmdStart));
  EXPECT_EQ(prog.reportsPrinted, 1);
  EXPECT_EQ(prog.p.run.AbortCode, 0) << prog.p.run.AbortText;
  EXPECT_TRUE(prog.Ticked(names::kViewCh1));
  EXPECT_NEAR(prog.p.live.MeasuredPeakG, 15, 1.5);
}

// Once a run has fired its last pulse the idle window says that the run
// ended, not that a pulse is being fired; a last pulse that aborted keeps
// the abort's text.
TEST_F(ShockSequenceTest, TheStatusLineSaysWhenARunHasEnded) {
  struct Case {
    const char* name;
    void (*start)(ShockProgram&);
    float pulses;  // 1: Single Pulse
    float gain;  // times the equalised gain: 3 overshoots the band
    const char* running;
    const char* ended;
  };
  const Case cases[] = {
      {"single", StartTest, 1, 1, " FULL TEST LEVEL SHOCK PULSE ", " FULL TEST LEVEL SHOCK RUN ENDED"},
      {"single pretest", StartPretest, 1, 1, " PRE-TEST LEVEL SHOCK PULSE ", " PRE-TEST LEVEL SHOCK RUN ENDED"},
      {"repetitive", StartTest, 3, 1, " FULL TEST LEVEL SHOCK PULSE ", " FULL TEST LEVEL SHOCK RUN ENDED"},
      {"repetitive pretest", StartPretest, 3, 1, " PRE-TEST LEVEL SHOCK PULSE ", " PRE-TEST LEVEL SHOCK RUN ENDED"},
      {"single aborted", StartTest, 1, 3, " FULL TEST LEVEL SHOCK PULSE ", " ABORTED"}};
  for (const Case& c : cases) {
    Equalize();
    if (c.pulses > 1) {
      Repetitive(c.pulses, 1);
    } else {
      prog.p.setup[RepetitionMode] = 1;
      SyncMenusFromSetup(prog.p);
    }
    prog.p.setup[DriveGain] *= c.gain;
    c.start(prog.p);
    prog.RunTimers(c.pulses - 0.9f);  // before the last pulse
    EXPECT_EQ(prog.Caption(names::kLblStatus), c.running) << c.name;
    prog.RunTimers(2);
    ASSERT_FALSE(prog.Ticked(names::kRunStart) || prog.Ticked(names::kRunPretest)) << c.name;
    EXPECT_EQ(prog.Caption(names::kLblStatus).rfind(c.ended, 0), 0u) << c.name << ": " << prog.Caption(names::kLblStatus);
  }
}

TEST_F(ShockSequenceTest, RepetitiveRunFiresTheSetNumberAtTheInterval) {
  Equalize();
  Repetitive(5, 2);
  StartTest(prog.p);
  const double t0 = T0();
  prog.RunTimers(12);
  EXPECT_EQ(PulsesSince(t0), (std::vector<double>{0.2, 2.2, 4.2, 6.2, 8.2}));
  EXPECT_EQ(prog.p.run.PulseCount, 5);
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
  EXPECT_EQ(prog.p.run.AbortCode, 0) << prog.p.run.AbortText;
}

// # Pulses lowered below the count a run has fired ends the run at its next
// tick without a pulse: it fired one more, which nobody had asked for.
TEST_F(ShockSequenceTest, ACountLoweredBelowThePulsesFiredEndsTheRunWithoutAnother) {
  Equalize();
  for (void (*start)(ShockProgram&) : {StartTest, StartPretest}) {
    Repetitive(20, 1);
    start(prog.p);
    prog.RunTimers(3.5);
    ASSERT_EQ(prog.p.run.PulseCount, 4);
    prog.p.setup[NumberOfPulses] = 3;
    prog.RunTimers(3);
    EXPECT_EQ(prog.p.run.PulseCount, 4);
    EXPECT_EQ(prog.p.run.Run.phase.run, ShockRun::Idle);
    EXPECT_TRUE(prog.Caption(names::kLblStatus).ends_with(" SHOCK RUN ENDED")) << prog.Caption(names::kLblStatus);
  }
}

// A repetitive run counts its own pulses: Start (and Pretest) begin again
// from 0 whatever the last run left. The setting decides, whatever a mark
// left behind shows.
TEST_F(ShockSequenceTest, RepetitiveStartCountsFromNothing) {
  Equalize();
  Repetitive(3, 1);
  prog.p.window.Check(names::kShockRepRep, false);
  prog.p.window.Check(names::kShockRepSingle, true);
  for (void (*start)(ShockProgram&) : {StartTest, StartPretest}) {
    prog.p.run.PulseCount = 7;
    start(prog.p);
    EXPECT_EQ(prog.p.run.PulseCount, 0);
    prog.RunTimers(4);
    EXPECT_EQ(prog.p.run.PulseCount, 3);
  }
}

// The Start mark shows the run in effect: a setup applied during a run
// leaves no mark that the pulses do not follow, nor pulses that no mark shows.
TEST_F(ShockSequenceTest, TheStartMarkShowsWhetherPulsesFollowASetupApplied) {
  prog.p.setup[ControlMode] = kManualControl;  // the pulses go on without equalising
  Repetitive(5, 1);
  StartTest(prog.p);
  prog.RunTimers(1.5);
  ASSERT_EQ(prog.p.run.PulseCount, 2);
  ApplyTestSetup(prog.p);
  const bool shown = prog.Ticked(names::kRunStart);
  prog.RunTimers(3);
  EXPECT_EQ(prog.p.run.PulseCount > 2, shown) << "Start ticked: " << shown;
}

// The pulse that aborted still measured the system: the gain follows it.
TEST_F(ShockSequenceTest, AnAbortedPulseStillUpdatesTheGain) {
  Equalize();
  prog.p.setup[DriveGain] *= 0.5f;  // a pulse at half its demand
  const float gain = prog.p.setup[DriveGain];
  RunFullLevelPulse(prog.p);
  ASSERT_EQ(prog.p.run.AbortCode, 6) << prog.p.run.AbortText;
  const float expected = gain * (0.33f * 15 / prog.p.live.MeasuredPeakG + 1) / 1.33f;
  EXPECT_FLOAT_EQ(prog.p.setup[DriveGain], expected);
  EXPECT_GT(prog.p.setup[DriveGain], gain);
}

TEST_F(ShockSequenceTest, PretestRunFiresAtThePretestLevel) {
  Equalize();
  Repetitive(2, 1);
  StartPretest(prog.p);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " PRE-TEST LEVEL SHOCK PULSE ");
  prog.RunTimers(2);
  EXPECT_EQ(prog.p.run.PulseCount, 2);
  EXPECT_FLOAT_EQ(prog.p.run.PulseLevelFactor, static_cast<float>(1 / std::exp(0.115f * 6)));
}

TEST_F(ShockSequenceTest, IntervalsLongerThanSixtyFiveSecondsKeepTheirLength) {
  Equalize();
  Repetitive(2, 100);
  StartTest(prog.p);
  const double t0 = T0();
  prog.RunTimers(101, 0.1);
  EXPECT_EQ(prog.Timer(names::kTmrPulse).intervalMs, 100000);
  EXPECT_EQ(PulsesSince(t0), (std::vector<double>{0.2, 100.2}));
  EXPECT_EQ(RepetitionIntervalMs(0), 1);
}

TEST_F(ShockSequenceTest, AbortDuringTheSettlingDelayCancelsTheEqualisation) {
  StartEqualize(prog.p);
  prog.RunTimers(1);
  AbortTest(prog.p);
  prog.RunTimers(6);
  EXPECT_TRUE(prog.FiredAt(names::kTmrEqualize).empty());
  EXPECT_FALSE(prog.p.run.Equalized);
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));
}

TEST_F(ShockSequenceTest, AbortStopsARepetitiveRun) {
  Equalize();
  Repetitive(10, 1);
  StartTest(prog.p);
  prog.RunTimers(1.5);
  HandleCommand(prog.p, names::kImgAbort);
  const int fired = prog.p.run.PulseCount;
  EXPECT_EQ(fired, 0);
  prog.RunTimers(5);
  EXPECT_EQ(prog.p.run.PulseCount, 0);
  EXPECT_FALSE(prog.p.window.images[names::kImgSine]);
}

TEST_F(ShockSequenceTest, ManualControlFiresWithoutEqualising) {
  prog.p.setup[ControlMode] = 1;
  Repetitive(3, 1);
  StartTest(prog.p);
  prog.RunTimers(3);
  EXPECT_EQ(prog.p.run.PulseCount, 3);
  EXPECT_FALSE(prog.p.run.Equalized);
  EXPECT_TRUE(prog.dialogs.shown.empty());
}

TEST_F(ShockSequenceTest, KeyPFiresOnePretestPulseAndEndsASinglePulseRun) {
  Equalize();
  HandleKeyCommand(prog.p, 'p');
  EXPECT_EQ(prog.p.run.PulseCount, 1);
  EXPECT_FALSE(prog.Timer(names::kTmrPulse).enabled);
  EXPECT_TRUE(prog.Ticked(names::kViewCh1));
}

TEST_F(ShockSequenceTest, KeyEEqualizesAtOnce) {
  HandleKeyCommand(prog.p, 'E');
  EXPECT_TRUE(prog.p.run.Equalized);
  EXPECT_TRUE(prog.FiredAt(names::kTmrEqualize).empty());
}

// The window runs the pulse keys as timer work, so that no key fires a pulse
// inside another: E and P in either case, and no other key.
TEST(ShockKeys, OnlyEAndPFirePulses) {
  for (const char key : {'E', 'e', 'P', 'p'}) EXPECT_TRUE(KeyFiresPulses(key)) << key;
  const std::int16_t others[] = {'A', 'S', 'J', 'W', 'X', 'x', 'Q', 0, -69, 256 + 'E'};
  for (const std::int16_t key : others) EXPECT_FALSE(KeyFiresPulses(key)) << key;
}

TEST_F(ShockSequenceTest, SetupChangeAsksForANewEqualisation) {
  Equalize();
  ApplyTestSetup(prog.p);
  EXPECT_FALSE(prog.p.run.Equalized);
  EXPECT_TRUE(prog.Ticked(names::kViewTest));
  EXPECT_FALSE(prog.Ticked(names::kViewCh1));
}

TEST_F(ShockSequenceTest, AutoSaveWithoutAReportNameSaysSoAndTheRunEnds) {
  Equalize();
  prog.p.setup[AutoSave] = 1;
  StartTest(prog.p);
  prog.RunTimers(1);
  EXPECT_TRUE(prog.picture.saved.empty());
  EXPECT_TRUE(prog.dialogs.ShowedMessage("no report name has been chosen"));
  EXPECT_FALSE(prog.Timer(names::kTmrPulse).enabled);
  EXPECT_FALSE(prog.Ticked(names::kRunStart));

  prog.p.run.ReportFileName = "/tmp/QTXTestC.001";
  StartTest(prog.p);
  prog.RunTimers(1);
  EXPECT_EQ(prog.picture.saved, (std::vector<std::string>{"/tmp/QTXTestC.001"}));
}

TEST_F(ShockSequenceTest, RemoteAmplitudeOfZeroIsRefusedWithoutDividing) {
  prog.p.setup[ControlMode] = 1;
  prog.p.setup[PulseAmplitude] = 0;
  RedrawPlot(prog.p);
  StartTest(prog.p);
  prog.RunTimers(1);
  EXPECT_EQ(prog.p.run.PulseCount, 0);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " START - NO PULSE: THE PULSE AMPLITUDE MUST BE ABOVE 0");
  EXPECT_FALSE(prog.Timer(names::kTmrPulse).enabled);
}

TEST_F(ShockSequenceTest, CursorHidesThreeSecondsAfterItWasShownOnTheMonotonicClock) {
  prog.p.window.labels[names::kLblCursor].visible = true;
  prog.p.run.CursorShownAt = prog.clock.MonotonicSeconds();
  prog.clock.SetTimeOfDay(86399.5);  // midnight passes meanwhile
  prog.RunTimers(2.9);
  EXPECT_TRUE(prog.p.window.labels[names::kLblCursor].visible);
  prog.RunTimers(0.5);
  EXPECT_FALSE(prog.p.window.labels[names::kLblCursor].visible);
}

}  // namespace
}  // namespace qtx::shock
