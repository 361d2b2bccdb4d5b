/*
 * Tests how ComputeReferenceLevel turns the setup's profile into the run's reference level and
 * segment mode at the drive frequency, and how SegmentAccel converts one segment's level to G for
 * each mode and unit system. The parameterised cases start a servo-on run on the power-on profile
 * and probe points across its segments. The other tests cover rejected conversions, frequencies
 * where no row converts, servo off and manual control mode.
 */
#include <gtest/gtest.h>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

struct ReferenceCase {
  const char* name;
  float frequency;
  float units;
  float expectedG;
  float expectedMode;
};

// Lets gtest name each parameter by its case name in test output.
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceLevel : public ::testing::TestWithParam<ReferenceCase> {
 protected:
  void SetUp() override {
    c.Start();
    // Without a servo-on run, ComputeReferenceLevel gives the 0.01 G minimum instead of following
    // the profile.
    BeginRun(c.p, RunBegin::ServoOn);
  }
  CoreProgram c;
};

TEST_P(ReferenceLevel, FollowsTheSegmentAtTheDriveFrequency) {
  const ReferenceCase& tc = GetParam();
  c.p.setup[Units] = tc.units;
  c.p.run.DriveFrequency = tc.frequency;
  ComputeReferenceLevel(c.p);
  EXPECT_NEAR(c.p.run.ReferenceLevel, tc.expectedG, tc.expectedG * 1e-5);
  EXPECT_EQ(c.p.run.CurrentSegmentMode, tc.expectedMode);
}

// Displacement scales with the frequency squared: 500 mils at 5 Hz give 25 * 500 / 19560, about
// 0.639 G.
INSTANTIATE_TEST_SUITE_P(
    PowerOnProfile, ReferenceLevel,
    ::testing::Values(ReferenceCase{"DisplacementAt5Hz", 5, 0, 25 * 500 / 19560.0f, 1},
                      ReferenceCase{"AccelerationAt30Hz", 30, 0, 10, 3},
                      ReferenceCase{"DisplacementAt100Hz", 100, 0, 10000 * 100 / 19560.0f, 1},
                      ReferenceCase{"UpperLimitRowCatchesTheTop", 5000, 0, 100, 3},
                      ReferenceCase{"MetricDisplacement", 5, 1, 25 * 500 / 496.0f, 1},
                      ReferenceCase{"MetricAcceleration", 200, 1, 100 / 9.807f, 3}));

TEST(SineReferenceLevel, ModeConversionsPerUnits) {
  struct Conversion {
    float mode, level, f, units, g;
  };
  // Level per radian divides by 2 pi f: 628 at 10 Hz gives 628 / 62.8 = 10 G, with metric also
  // dividing by 9.807.
  const Conversion cases[] = {
      {kDisplacement, 100, 10, 0, 10 * 10 * 100 / 19560.0f}, {kDisplacement, 100, 10, 1, 10 * 10 * 100 / 496.0f},
      {kVelocity, 10, 100, 0, 100 * 10 / 61.45f},            {kVelocity, 10, 100, 1, 100 * 10 / 156.0f},
      {kAcceleration, 98.07f, 1, 1, 10},                     {kLevelPerRadian, 628, 10, 0, 10},
      {kLevelPerRadian, 628 * 9.807f, 10, 1, 10},
  };
  for (const Conversion& k : cases) {
    const auto g = SegmentAccel(k.mode, k.level, k.f, k.units);
    ASSERT_TRUE(g) << k.mode << " " << k.units;
    EXPECT_NEAR(*g, k.g, k.g * 1e-5) << k.mode << " " << k.units;
  }
  // An unknown mode, an unknown units value or a zero frequency yields an empty result.
  EXPECT_FALSE(SegmentAccel(5, 1, 10, 0));
  EXPECT_FALSE(SegmentAccel(kAcceleration, 1, 10, 2));
  EXPECT_FALSE(SegmentAccel(kLevelPerRadian, 1, 0, 0)) << "no division by a frequency of 0";
}

TEST(SineReferenceLevel, KeepsThePreviousValueWhereNoRowConverts) {
  CoreProgram c;
  c.Start();
  BeginRun(c.p, RunBegin::ServoOn);
  // Seeding 7 tells a kept value apart from a recomputed one.
  c.p.run.ReferenceLevel = 7;
  c.p.run.DriveFrequency = 3;  // below the first breakpoint
  ComputeReferenceLevel(c.p);
  EXPECT_EQ(c.p.run.ReferenceLevel, 7);

  c.p.setup.Profile[2].Level = 0;  // an empty row in the middle
  c.p.run.DriveFrequency = 30;
  ComputeReferenceLevel(c.p);
  EXPECT_EQ(c.p.run.ReferenceLevel, 7);
}

TEST(SineReferenceLevel, ServoOffGivesTheMinimumAndManualKeepsItsLevel) {
  CoreProgram c;
  c.Start();
  c.p.run.DriveFrequency = 100;
  ComputeReferenceLevel(c.p);
  EXPECT_EQ(c.p.run.ReferenceLevel, 0.01f);

  BeginRun(c.p, RunBegin::ServoOn);
  // LevelFactor scales the profile level: 2 × 51.1 G at 100 Hz.
  c.p.run.LevelFactor = 2;
  ComputeReferenceLevel(c.p);
  EXPECT_NEAR(c.p.run.ReferenceLevel, 2 * 10000 * 100 / 19560.0f, 1e-3);

  // In control mode 1 the reference level stays as set, even at a new frequency.
  c.p.setup[ControlMode] = 1;
  c.p.run.ReferenceLevel = 3;
  c.p.run.DriveFrequency = 1000;
  ComputeReferenceLevel(c.p);
  EXPECT_EQ(c.p.run.ReferenceLevel, 3);
}

}  // namespace
}  // namespace qtx::sine
