// How closely a whole sweep holds the profile, as the export reads it: on
// the stand-in card, a profile like the ones in the field (a displacement
// segment below 16 Hz, 2 g, then 5 g from 100 Hz, 5 to 2000 Hz) and the
// power-on profile, swept up and down once, every response-history row (a
// row at each recording tick once the frequency has moved 1 %) against the
// profile's level at its frequency. The figures are in bench/README.md. Below 32 Hz the
// level climbs with the displacement segment faster than the servo (its
// speed capped at f/5) follows: the drive follows the profile's own slope
// from pass to pass, and the servo corrects only the shaker's error.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "sine/setup/tests/sine_roads_fixture.h"

namespace qtx::sine {
namespace {

struct AccuracyCase {
  const char* name;
  bool fieldProfile;  // else the power-on profile, 5 to 5000 Hz
  float octavesPerMinute;
  double within5;   // the least share of rows within 5 % of the profile
  double within10;  // and within 10 %
};

void PrintTo(const AccuracyCase& k, std::ostream* os) { *os << k.name; }

class SineSweepAccuracy : public SineStandIn, public ::testing::WithParamInterface<AccuracyCase> {
 protected:
  void PowerOn() override {
    SineStandIn::PowerOn();
    if (GetParam().fieldProfile) PlaceFieldProfile(p);
  }
};

TEST_P(SineSweepAccuracy, HoldsTheProfileAcrossTheSweep) {
  const AccuracyCase& k = GetParam();
  p.setup[SweepRate] = k.octavesPerMinute;
  p.setup[NumberOfSweeps] = 1;
  StartServo(p);
  RunSweep(p);
  int rows = 0, within5 = 0, within10 = 0;
  double worst = 0, worstHz = 0;
  int recorded = p.run.HistoryIndex;
  for (int pass = 0; pass < 60000 && p.run.SweepRunning(); ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
    // Each row as it is written (the end of the test rewinds the index).
    const bool written = p.run.HistoryIndex == recorded + 1;
    recorded = p.run.HistoryIndex;
    if (!written) continue;
    const auto& row = p.signals.ResponseHistory[static_cast<std::size_t>(recorded - 1)];
    const float hz = row[kFrequencyColumn];
    const double off = std::fabs(row[kLevelColumn] / *ProfileAccelAt(p, hz) - 1);
    ++rows;
    within5 += off <= 0.05;
    within10 += off <= 0.10;
    if (off > worst) {
      worst = off;
      worstHz = hz;
    }
  }
  ASSERT_FALSE(p.run.SweepRunning()) << "the sweep did not finish";
  // A row at the recording tick (every half second) once the frequency has
  // moved 1 %: about 200 rows at 10 oct/min; the history holds 900.
  ASSERT_GT(rows, 190);
  const double share5 = static_cast<double>(within5) / rows, share10 = static_cast<double>(within10) / rows;
  RecordProperty("within5", std::to_string(share5));
  RecordProperty("within10", std::to_string(share10));
  EXPECT_GE(share5, k.within5) << "worst " << 100 * worst << " % at " << worstHz << " Hz; within 10 %: " << share10;
  EXPECT_GE(share10, k.within10) << "worst " << 100 * worst << " % at " << worstHz << " Hz; within 5 %: " << share5;
}

INSTANTIATE_TEST_SUITE_P(Accuracy, SineSweepAccuracy,
                         ::testing::Values(AccuracyCase{"OneOctavePerMinute", true, 1, 0.99, 1},
                                           AccuracyCase{"ThreeOctavesPerMinute", true, 3, 0.99, 1},
                                           AccuracyCase{"TenOctavesPerMinute", true, 10, 0.90, 0.95},
                                           AccuracyCase{"PowerOnProfileOneOctavePerMinute", false, 1, 0.99, 1},
                                           AccuracyCase{"PowerOnProfileThreeOctavesPerMinute", false, 3, 0.99, 1},
                                           AccuracyCase{"PowerOnProfileTenOctavesPerMinute", false, 10, 0.90, 0.95}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtx::sine
