// Drive filter synthesis: the rebuild schedule and the taps loaded into the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {


class DriveFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSetup(p);
    BuildReferenceSpectrum(p);
    ComputeProfileRms(p);
    BuildWindowTable(p);
    p.io.card = &card;
    p.run.EqualizeOn = true;
    p.run.TargetRms = p.live.ProfileRms;
  }
  // The loop counts at which ticks loaded a filter, the tick's card read
  // before its filter step.
  std::vector<int> LoadsOverTicks(int ticks) {
    std::vector<int> at;
    for (int t = 0; t < ticks; ++t) {
      const std::size_t before = card.Count("LOADFILTER");
      if (TestUnderWay(p)) ReadInputBlock(p);
      UpdateDriveFilter(p);
      if (card.Count("LOADFILTER") > before) at.push_back(p.run.LoopCount);
    }
    return at;
  }
  std::vector<std::int16_t> LoadedTaps() const { return card.Last("LOADFILTER")->data; }

  RandomProgram p;
  RecordingCard card;
};

TEST_F(DriveFilterTest, RebuildsThinOutAsTheAverageGrows) {
  p.run.Run.phase.drive = RunDrive::Starting;  // demo mode: the block is simulated, the filter still goes to the card
  std::vector<int> expected = {1};
  for (int n = 7; n <= 95; n += 8) expected.push_back(n);
  for (int n = 111; n <= 191; n += 16) expected.push_back(n);
  for (int n = 223; n <= 300; n += 32) expected.push_back(n);
  EXPECT_EQ(LoadsOverTicks(300), expected);
  for (int n = 1; n <= 300; ++n) {
    EXPECT_EQ(FilterRebuildDue(n),
              std::find(expected.begin(), expected.end(), n) != expected.end())
        << n;
  }
  // Every load is followed by the sample clock written to register 6 again.
  const auto& calls = card.Calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].routine != "LOADFILTER") continue;
    EXPECT_EQ(calls[i].args, (std::vector<std::int32_t>{25089, 1024}));
    ASSERT_LT(i + 1, calls.size());
    EXPECT_EQ(calls[i + 1].routine, "PORTOUT");
    EXPECT_EQ(calls[i + 1].args, (std::vector<std::int32_t>{25089, 6, 171}));
  }
}

TEST_F(DriveFilterTest, HoldAveragesButKeepsTheFilter) {
  p.run.Run.phase.drive = RunDrive::Starting;
  p.run.EqualizeOn = false;
  EXPECT_TRUE(LoadsOverTicks(20).empty());
  EXPECT_EQ(p.run.LoopCount, 20);
}

TEST_F(DriveFilterTest, ManualRebuildsEveryTickFromAFreshAverage) {
  p.run.Run.phase.drive = RunDrive::Starting;
  p.setup[ControlMode] = kManualControl;
  const auto drive = p.signals.DriveSpectrum;
  EXPECT_EQ(LoadsOverTicks(5), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(p.signals.DriveSpectrum, drive);  // never equalised
}

TEST_F(DriveFilterTest, WithNoTestRunningTheCurrentDriveIsLoaded) {
  EXPECT_EQ(LoadsOverTicks(1), (std::vector<int>{0}));
  EXPECT_EQ(card.Count("NEWINPUTSET"), 0u);
}

// The response of the symmetric filter the card builds from the 256 taps,
// h[255 - i] = h[255 + i] = tap i, at analysis line k.
double SymmetricResponse(const std::vector<std::int16_t>& taps, int k) {
  double h = taps[0];
  for (int i = 1; i < 256; ++i) h += 2.0 * taps[static_cast<std::size_t>(i)] * std::cos(2 * std::numbers::pi * k * i / 512.0);
  return h;
}

struct ShapeCase {
  const char* name;
  std::function<float(int line, float start)> drive;  // lines 1..199
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class FilterShapeTest : public DriveFilterTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FilterShapeTest, TapsStayInRangeAndFollowTheDriveSpectrum) {
  for (int i = 1; i <= 199; ++i) {
    auto& d = p.signals.DriveSpectrum[static_cast<std::size_t>(i)];
    d = GetParam().drive(i, d);
  }
  UpdateDriveFilter(p);
  const std::vector<std::int16_t> taps = LoadedTaps();
  ASSERT_EQ(taps.size(), 256u);
  const auto largest = std::max_element(taps.begin(), taps.end(),
                                        [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  EXPECT_LE(std::abs(*largest), 24000);

  // Shape, not level: compare each line's response with the drive, both
  // relative to line 40; the taper smooths the sharpest features a little.
  const auto& d = p.signals.DriveSpectrum;
  const double refResponse = SymmetricResponse(taps, 40);
  int within = 0, lines = 0;
  for (int k = 5; k <= 190; ++k, ++lines) {
    const double response = SymmetricResponse(taps, k) / refResponse;
    const double wanted = d[static_cast<std::size_t>(k)] / d[40];
    if (response > 0 && std::fabs(20 * std::log10(response / wanted)) < 1.0) ++within;
  }
  EXPECT_GE(within, lines * 95 / 100) << within << " of " << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FilterShapeTest,
    ::testing::Values(ShapeCase{"StartDrive", [](int, float start) { return start; }},
                      ShapeCase{"Flat", [](int, float) { return 1.0f; }},
                      // An equalised drive: a notch for a resonance and a lift for a dip.
                      ShapeCase{"NotchAndLift",
                                [](int i, float start) {
                                  const double notch = 1 - 0.75 * std::exp(-std::pow((i - 80) / 6.0, 2));
                                  const double lift = 1 + 1.0 * std::exp(-std::pow((i - 30) / 5.0, 2));
                                  return static_cast<float>(start * notch * lift);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveFilterTest, LargestTapShrinksForASpreadOutResponse) {
  UpdateDriveFilter(p);
  auto peakOf = [](const std::vector<std::int16_t>& taps) {
    int m = 0;
    for (auto t : taps) m = std::max(m, std::abs(static_cast<int>(t)));
    return m;
  };
  EXPECT_GE(peakOf(LoadedTaps()), 23999);  // a compact response: scale 1

  // A single line: the response is a long cosine (sum / peak near 280 after
  // the taper), so the scale is above 20 and the largest tap far below 24000.
  p.signals.DriveSpectrum.fill(0);
  p.signals.DriveSpectrum[60] = 5;
  UpdateDriveFilter(p);
  EXPECT_GT(peakOf(LoadedTaps()), 800);
  EXPECT_LT(peakOf(LoadedTaps()), 1200);

  // Nothing to shape: zero taps, no division by a zero peak.
  p.signals.DriveSpectrum.fill(0);
  UpdateDriveFilter(p);
  EXPECT_EQ(peakOf(LoadedTaps()), 0);
}

}  // namespace
}  // namespace qtx::random
