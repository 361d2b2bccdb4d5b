// A test paused or aborted after more than a minute resumes on Restart: the
// drive ramps up from 0 again, and the under-test limit gives it its grace
// from the restart, not from the test's start, while the other limits stay
// armed. Against the stand-in card, and on the recording card at the edges.
#include <gtest/gtest.h>

#include <cstdlib>

#include "random/core/random_core.h"
#include "random/core/tests/random_core_fixture.h"
#include "random/core/tests/random_standin_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

constexpr int kUnderTest = AbortCodeValue(RandomAbortCode::kUnderTest);

class RestartOnStandIn : public StandInProgramTest {
 protected:
  // One tick a second; stops at the first abort.
  void RunFor(int seconds) {
    for (int s = 0; s < seconds && p.run.AbortCode == 0; ++s) {
      clock.Advance(1);
      RunControlLoopStep(p);
    }
  }
};

struct ResumeCase {
  const char* name;
  const char* interruption;  // Test Run item between the run and Restart
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumeAfterAMinute : public RestartOnStandIn, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeAfterAMinute, RestartRampsUpAgainWithoutUnderTest) {
  StartTest(p);
  RunFor(65);
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_TRUE(AtFullLevel(p));

  HandleCommand(p, GetParam().interruption);
  ASSERT_FALSE(TestUnderWay(p));
  clock.Advance(3);
  HandleCommand(p, names::kRunRestart);
  ASSERT_TRUE(TestUnderWay(p));

  RunFor(60);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  EXPECT_TRUE(dialogs.MessageTexts().empty());
  EXPECT_TRUE(TestUnderWay(p));
  EXPECT_GT(p.live.ControlValue, p.live.ProfileRms / 2) << "the drive did not ramp up again";
}

INSTANTIATE_TEST_SUITE_P(Random, ResumeAfterAMinute,
                         ::testing::Values(ResumeCase{"Pause", names::kRunPause},
                                           ResumeCase{"Abort", names::kRunAbort}));

TEST_F(RestartOnStandIn, OtherLimitsStayArmedInTheGrace) {
  StartTest(p);
  RunFor(65);
  HandleCommand(p, names::kRunPause);
  clock.Advance(3);
  HandleCommand(p, names::kRunRestart);
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  RunFor(20);
  ASSERT_NE(p.run.AbortCode, 0) << "a disconnected accelerometer went unnoticed";
  EXPECT_NE(p.run.AbortCode, kUnderTest) << p.run.AbortText;
  EXPECT_EQ(p.card.DriveLevelCode, 0);
}

// The grace on the recording card, whose inputs never answer the drive.
class UnderTestGrace : public ::testing::Test {
 protected:
  void SetUp() override {
    c.StartSettled();
    c.p.live.ProfileRms = 1;
    c.p.live.ControlValue = 0.1f;  // far under the 6 dB band
  }
  void Command(const char* name) { HandleCommand(c.p, name); }
  int CheckAfter(double seconds) {
    c.clock.Advance(seconds);
    CheckAbortLimits(c.p);
    return c.p.run.AbortCode;
  }
  CoreProgram c;
};

TEST_F(UnderTestGrace, CountsFromTheLatestRestartOnTheClockItself) {
  Command(names::kCmdStart);
  c.clock.Advance(65);
  UpdateStatusPanel(c.p);  // the panel's elapsed reading is past the minute
  Command(names::kRunPause);
  c.clock.Advance(3);
  Command(names::kRunRestart);
  EXPECT_EQ(CheckAfter(0), 0);
  EXPECT_EQ(CheckAfter(60), 0);
  EXPECT_EQ(CheckAfter(0.5), kUnderTest);
  EXPECT_FLOAT_EQ(c.p.run.ElapsedSeconds, 65) << "the test time itself goes on counting";
}

TEST_F(UnderTestGrace, RestartWhileRunningGivesTheGraceAgain) {
  Command(names::kCmdStart);
  EXPECT_EQ(CheckAfter(50), 0);
  Command(names::kRunRestart);
  EXPECT_EQ(CheckAfter(50), 0);
  EXPECT_EQ(CheckAfter(11), kUnderTest);
}

}  // namespace
}  // namespace qtx::random
