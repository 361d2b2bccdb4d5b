// Reference spectrum, start drive, profile rms and the profile warnings.
#include <gtest/gtest.h>

#include <cmath>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {
namespace {

// Fixture for the reference-spectrum tests; the scripted dialogs record every warning text, so
// tests can compare the messages that CheckProfileLimits shows.
class ReferenceTest : public ::testing::Test {
 protected:
  // Spectra are not built here, so each test can change settings first and then call Build.
  void SetUp() override {
    SetDefaultSetup(p);
    p.io.dialogs = &dialogs;
  }
  // Tests that change Units or FrequencyRange call this again, so the spectra and rms follow the
  // new setting.
  void Build() {
    BuildReferenceSpectrum(p);
    ComputeProfileRms(p);
  }
  float Ref(int i) const { return p.signals.ReferenceSpectrum[static_cast<std::size_t>(i)]; }
  float Drive(int i) const { return p.signals.DriveSpectrum[static_cast<std::size_t>(i)]; }

  RandomProgram p;
  ScriptedDialogs dialogs;
};

TEST_F(ReferenceTest, DefaultProfileGivesEightGRmsAndItsFirstLines) {
  Build();
  EXPECT_FLOAT_EQ(p.signals.FreqScale, 4.0f);
  EXPECT_NEAR(p.live.ProfileRms, 8.0, 0.01);
  EXPECT_NEAR(p.live.ReferenceVel, 7.6956, 0.001);
  EXPECT_NEAR(p.live.ReferenceDisp, 60.584, 0.01);
  // Line 1 is the first breakpoint itself, above 3.16 and so reduced by 0.7.
  EXPECT_NEAR(Ref(1), 100 * std::sqrt(0.001) * 0.7, 1e-4);
  EXPECT_NEAR(Ref(2), 6.32158, 1e-4);
  EXPECT_NEAR(Ref(3), 9.47977, 1e-4);
  EXPECT_NEAR(Ref(10), 31.6228, 1e-3);
  EXPECT_NEAR(Ref(199), 3.19368, 1e-4);
  // Lines outside the profile hold the floor of 0.0001, not zero.
  EXPECT_FLOAT_EQ(Ref(0), 0.0001f);
  EXPECT_FLOAT_EQ(Ref(200), 0.0001f);  // the last breakpoint's line is not covered
  EXPECT_FLOAT_EQ(Ref(255), 0.0001f);
}

// Drive(1) is 0.9 x Ref(1) and Drive(19) equals Ref(19); with the full range the top line is
// raised by both tilts, about 3.227 times its reference.
TEST_F(ReferenceTest, StartDriveIsTiltedTowardsTheTopOfTheBand) {
  Build();
  EXPECT_FLOAT_EQ(Drive(0), 0);
  EXPECT_NEAR(Drive(1), Ref(1) * 0.9, 1e-5);
  EXPECT_NEAR(Drive(19), Ref(19), 1e-5);
  EXPECT_NEAR(Drive(199) / Ref(199), 2.074 * 1.556, 1e-3);
  EXPECT_FLOAT_EQ(Drive(200), 0);

  p.setup[FrequencyRange] = 1;  // 2.5-500 Hz: the first tilt only
  Build();
  EXPECT_NEAR(Drive(199) / Ref(199), 2.074, 1e-3);

  p.signals.DriveSpectrum[50] = 77;
  ResetDriveSpectrum(p);
  EXPECT_NEAR(Drive(50), Ref(50) * (1 + 0.006 * 30), 1e-4);
}

TEST_F(ReferenceTest, MetricUnitsScaleEveryLineButLineZero) {
  Build();
  const std::array<float, 257> english = p.signals.ReferenceSpectrum;
  p.setup[Units] = 1;
  Build();
  for (int i : {2, 10, 120, 199, 200, 255}) EXPECT_NEAR(Ref(i), english[static_cast<std::size_t>(i)] * 0.102, 1e-6 + 1e-6 * Ref(i)) << i;
  EXPECT_FLOAT_EQ(Ref(0), 0.0001f);
}

// A used row with no positive frequency or level ends the profile: the lines
// it would have shaped hold the floor and nothing becomes NaN.
struct CutRow {
  const char* name;
  int row;
  float frequency, level;
};

class ReferenceCutTest : public ReferenceTest, public ::testing::WithParamInterface<CutRow> {};

// The cut row and every row after it are dropped, so UsedProfileRows counts row - 1; five lines
// past the last used breakpoint must already be at the floor.
TEST_P(ReferenceCutTest, RowEndsTheProfile) {
  const CutRow& cut = GetParam();
  p.setup.Profile[cut.row].Frequency = cut.frequency;
  p.setup.Profile[cut.row].Level = cut.level;
  Build();
  EXPECT_EQ(UsedProfileRows(p.setup.Profile), cut.row - 1);
  for (int i = 0; i <= 255; ++i) ASSERT_TRUE(std::isfinite(Ref(i))) << i;
  ASSERT_TRUE(std::isfinite(p.live.ProfileRms));
  const int firstFloorLine = cut.row == 2 ? 1 : 10;  // row 2 is 100 Hz, line 10
  EXPECT_FLOAT_EQ(Ref(firstFloorLine + 5), 0.0001f);
  if (cut.row == 3) {
    EXPECT_NEAR(Ref(5), 100 * std::sqrt(0.001 * std::pow(10.0, 2 * 0.434 * std::log(5.0))), 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReferenceCutTest,
                         ::testing::Values(CutRow{"ZeroLevel", 2, 100, 0}, CutRow{"NegativeLevel", 3, 500, -0.1f},
                                           CutRow{"NegativeFrequency", 3, -500, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// All three problems are reported, in this order: low frequency, high frequency, then
// acceleration.
TEST_F(ReferenceTest, ProfileOutsideTheRangeAndLimitsIsReported) {
  p.setup.Profile[1].Frequency = 5;     // below line 1 (10 Hz)
  p.setup.Profile[4].Frequency = 2500;  // above line 200 (2000 Hz)
  p.setup[MaxAcceleration] = 5;         // the profile is 8 g rms
  Build();
  CheckProfileLimits(p);
  EXPECT_EQ(dialogs.MessageTexts(), (std::vector<std::string>{"Illegal Frequency- Too Low",
                                                              "Illegal Frequency- Too High",
                                                              " A > System A Limit "}));
}

// Limits are compared after conversion: 70 < 78.5 and 19 < 19.5 are reported, while 2 mm > 1.54 mm
// passes; velocity comes before acceleration.
TEST_F(ReferenceTest, MetricLimitsCompareConvertedValues) {
  Build();
  p.setup[Units] = 1;
  p.setup[MaxAcceleration] = 70;  // 8 g = 78.5 m/s^2
  p.setup[MaxVelocity] = 19;      // 7.7 in/s = 19.5 cm/s
  p.setup[MaxDisplacement] = 2;   // 60.6 mils = 1.54 mm
  CheckProfileLimits(p);
  EXPECT_EQ(dialogs.MessageTexts(), (std::vector<std::string>{" V > System V Limit ", " A > System A Limit "}));
}

}  // namespace
}  // namespace qtx::random
