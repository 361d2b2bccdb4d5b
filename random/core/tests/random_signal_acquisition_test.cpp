// Analysis window and acquisition: the card's block layout, the channels
// taken, their scaling and the demo simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {


struct WindowCase {
  const char* name;
  float type;
  float w1, w256, w512, w1024;
};

class WindowTableTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTableTest, CoefficientsAndAngleStep) {
  const WindowCase& c = GetParam();
  RandomProgram p;
  p.setup[WindowType] = c.type;
  BuildWindowTable(p);
  const auto& w = p.signals.WindowTable;
  EXPECT_EQ(w[0], 0);
  EXPECT_NEAR(w[1], c.w1, 1e-6);
  EXPECT_NEAR(w[256], c.w256, 1e-6);
  EXPECT_NEAR(w[512], c.w512, 1e-6);
  // The angle step 0.00614 is a little above 2 pi / 1024: the window does not
  // close exactly at 1024.
  EXPECT_NEAR(w[1024], c.w1024, 2e-7);
}

constexpr WindowCase kBlackman{"Blackman", 4, 3.4e-6f, 0.340522f, 0.9999982f, 1.6e-6f};

INSTANTIATE_TEST_SUITE_P(
    Types, WindowTableTest,
    ::testing::Values(WindowCase{"Hamming", 1, 0.0800087f, 0.5404801f, 0.999999f, 0.080004f},
                      WindowCase{"Hanning", 2, 9.4e-6f, 0.5005218f, 0.9999989f, 4.4e-6f},
                      WindowCase{"Rectangular", 3, 1, 1, 1, 1}, kBlackman,
                      // Codes from another program's profile: Blackman, as the status panel shows.
                      WindowCase{"ZeroIsBlackman", 0, 3.4e-6f, 0.340522f, 0.9999982f, 1.6e-6f},
                      WindowCase{"SevenIsBlackman", 7, 3.4e-6f, 0.340522f, 0.9999982f, 1.6e-6f}),
    [](const auto& info) { return std::string(info.param.name); });

// A card whose channel c carries a sine of amplitude 100 x c codes on
// transform bin 10 x c; with `decimated`, only every second sample carries it
// and the others read full scale.
void FillSines(std::int16_t* buffer, std::int32_t n, std::int32_t channels, bool decimated) {
  for (int c = 1; c <= channels; ++c) {
    for (int k = 0; k < n; ++k) {
      std::int16_t& s = buffer[(c - 1) * n + k];
      if (decimated && k % 2 == 1) {
        s = 4095;
        continue;
      }
      const int point = decimated ? k / 2 : k;
      s = static_cast<std::int16_t>(2048 + std::lrint(100.0 * c * std::sin(2 * std::numbers::pi * 10 * c * point / 1024.0)));
    }
  }
}

class AcquisitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSetup(p);
    BuildReferenceSpectrum(p);
    ComputeProfileRms(p);
    BuildWindowTable(p);  // rectangular
    p.run.DemoMode = false;
    p.io.card = &card;
    card.SetBlockSource([this](std::int16_t* b, std::int32_t n, std::int32_t ch) { FillSines(b, n, ch, decimated); });
  }
  float Sum(int c, int j) const {
    return p.signals.ResponseSum[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)];
  }
  // The summed line with the largest value, from line 2 up.
  int PeakLine(int c) const {
    int best = 2;
    for (int j = 2; j <= 511; ++j) {
      if (Sum(c, j) > Sum(c, best)) best = j;
    }
    return best;
  }

  RandomProgram p;
  RecordingCard card;
  bool decimated = false;
};

TEST_F(AcquisitionTest, TwoChannelBlockIsSplitScaledAndSummed) {
  AcquireInputSpectra(p);
  ASSERT_EQ(card.Count("NEWINPUTSET"), 1u);
  EXPECT_EQ(card.Last("NEWINPUTSET")->args, (std::vector<std::int32_t>{25088, 1024, 2}));
  EXPECT_EQ(p.card.ChannelCount, 2);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(ChannelLoopCount(p, c), 1) << c;
  EXPECT_EQ(p.run.LoopCount, 1);

  // Channel 1 is a control channel (1/1024), channel 2 a monitor (1/512): a
  // sine of amplitude a on bin b reads a x 512 / (512 x G) there.
  EXPECT_EQ(PeakLine(1), 10);
  EXPECT_NEAR(Sum(1, 10), 100.0 / 2, 0.5);
  EXPECT_EQ(PeakLine(2), 20);
  EXPECT_NEAR(Sum(2, 20), 200.0 / 1, 1);
  for (int c : {1, 2}) {
    EXPECT_FLOAT_EQ(Sum(c, 0), 0.001f);
    EXPECT_FLOAT_EQ(Sum(c, 1), 0.001f);
    EXPECT_EQ(Sum(c, 512), 0);
  }
  // Channels 3 and 4 are neither acquired nor processed.
  EXPECT_EQ(PeakLine(3), 2);
  EXPECT_EQ(Sum(3, 30), 0);

  // The rms estimate: 0.6 x the absolute sum / (512 x G), times the calibration factor.
  double abs1 = 0, abs2 = 0;
  for (int k = 0; k < 1024; ++k) {
    abs1 += std::abs(p.signals.AcquisitionBuffer[static_cast<std::size_t>(k)] - 2048);
    abs2 += std::abs(p.signals.WaveCh2[static_cast<std::size_t>(k)] - 2048);
  }
  EXPECT_NEAR(abs2 / 1024, 200 * 2 / std::numbers::pi, 1);  // the kept samples of channel 2
  EXPECT_NEAR(p.live.ChannelRms[1], p.live.ProfileRms * 0.003 * 0.6 * abs1 / 1024, 1e-4);
  EXPECT_NEAR(p.live.ChannelRms[2], p.live.ProfileRms * 0.003 * 0.6 * abs2 / 512, 1e-4);
  EXPECT_FLOAT_EQ(p.live.ChannelAccel[2], p.live.ChannelRms[2]);

  // A second block adds to the sums; the averaged level stays.
  p.setup.Calibration[18] = 1.25f;
  AcquireInputSpectra(p);
  EXPECT_NEAR(Sum(1, 10), 100.0, 1);
  EXPECT_NEAR(p.live.ChannelRms[2], 1.25 * p.live.ProfileRms * 0.003 * 0.6 * abs2 / 512, 1e-3);
  EXPECT_NEAR(p.live.ChannelAccel[2], 1.125 * p.live.ProfileRms * 0.003 * 0.6 * abs2 / 512, 1e-3);
  EXPECT_NEAR(p.signals.Ch1MeanMagnitude, p.signals.Ch1MagnitudeTotal / 2, 1e-3);
}

TEST_F(AcquisitionTest, LowestRangeTakesEverySecondSampleOfDoubleBlocks) {
  p.setup[FrequencyRange] = 0;
  decimated = true;
  AcquireInputSpectra(p);
  EXPECT_EQ(card.Last("NEWINPUTSET")->args, (std::vector<std::int32_t>{25088, 2048, 2}));
  EXPECT_EQ(PeakLine(1), 10);
  EXPECT_NEAR(Sum(1, 10), 50, 0.5);
  EXPECT_EQ(PeakLine(2), 20);  // channel 2's block starts at element 2048
  EXPECT_NEAR(Sum(2, 20), 200, 1);
  for (int k = 0; k < 1024; ++k) {
    ASSERT_NE(p.signals.AcquisitionBuffer[static_cast<std::size_t>(k)], 4095) << k;
    ASSERT_NE(p.signals.WaveCh2[static_cast<std::size_t>(k)], 4095) << k;
  }
}

class ChannelItemTest : public AcquisitionTest, public ::testing::WithParamInterface<const char*> {};

// Any Ch#3 or Ch#4 item widens the block to four channels, the average views
// too, so no channel is processed from samples the block did not carry.
TEST_P(ChannelItemTest, ItemTakesFourChannelsAndProcessesItsChannel) {
  const std::string item = GetParam();
  const int channel = item.back() - '0';
  const int other = channel == 3 ? 4 : 3;
  ClickMenuMark(p, item);
  AcquireInputSpectra(p);
  EXPECT_EQ(card.Last("NEWINPUTSET")->args[2], 4);
  EXPECT_EQ(PeakLine(channel), 10 * channel);
  // The control item makes the channel a control channel, whose sums are
  // half a monitor channel's (see the test below).
  const double sum = (item == names::kTestControlChannel[static_cast<std::size_t>(channel - 1)] ? 50.0 : 100.0) * channel;
  EXPECT_NEAR(Sum(channel, 10 * channel), sum, 0.01 * sum);
  EXPECT_EQ(Sum(other, 10 * other), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, ChannelItemTest,
                         ::testing::Values(names::kViewResponse[2], names::kViewAverage[2], names::kTestControlChannel[2], names::kViewResponse[3],
                                           names::kViewAverage[3], names::kTestControlChannel[3]));

TEST_F(AcquisitionTest, ControlSettingOtherThanMonitorScalesAsControl) {
  const std::pair<float, double> cases[] = {{1, 200}, {2, 100}, {0, 100}, {3.5f, 100}, {-1, 100}};
  for (const auto& [setting, peak] : cases) {
    p.setup[Ch2Control] = setting;
    ClearSignalAverages(p);
    AcquireInputSpectra(p);
    EXPECT_NEAR(Sum(2, 20), peak, 0.01 * peak) << setting;
    EXPECT_TRUE(std::isfinite(p.live.ChannelRms[2])) << setting;
  }
}

TEST_F(AcquisitionTest, LinesZeroAndOneReadTheFloorWhateverTheInput) {
  card.SetBlockSource([](std::int16_t* b, std::int32_t n, std::int32_t ch) {
    for (int k = 0; k < n * ch; ++k) b[k] = static_cast<std::int16_t>(2500 + (k % 3));  // a large offset
  });
  AcquireInputSpectra(p);
  AcquireInputSpectra(p);
  EXPECT_FLOAT_EQ(Sum(1, 0), 0.001f);
  EXPECT_FLOAT_EQ(Sum(1, 1), 0.001f);
  EXPECT_FLOAT_EQ(Sum(2, 1), 0.001f);
}

TEST_F(AcquisitionTest, OutOfRangeWindowStillGivesSpectra) {
  p.setup[WindowType] = 0;
  BuildWindowTable(p);
  AcquireInputSpectra(p);
  EXPECT_GT(Sum(1, 10), 10);
}

TEST_F(AcquisitionTest, DemoSimulatesFromTheReferenceWithoutTheCard) {
  p.run.DemoMode = true;
  p.run.TargetRms = p.live.ProfileRms / 2;
  p.card.DriveLevelCode = 300;
  AcquireInputSpectra(p);
  AcquireInputSpectra(p);
  EXPECT_EQ(card.Count("NEWINPUTSET"), 0u);
  EXPECT_EQ(card.Count("TBFFTDLL"), 0u);
  for (int j = 2; j <= 511; ++j) {
    const float reference = p.signals.ReferenceSpectrum[static_cast<std::size_t>(j / 2)] / 2;
    ASSERT_GE(Sum(1, j), 2 * 0.5f * reference * 0.9999f) << j;
    ASSERT_LT(Sum(1, j), 2 * reference * 1.0001f) << j;
    ASSERT_FLOAT_EQ(Sum(2, j), 0.6f * Sum(1, j)) << j;
    ASSERT_FLOAT_EQ(Sum(3, j), 0.35f * Sum(1, j)) << j;
    ASSERT_FLOAT_EQ(Sum(4, j), 0.15f * Sum(1, j)) << j;
  }
  EXPECT_NEAR(p.live.ChannelRms[1], p.live.ProfileRms * 0.003 * 300, 1e-3);
  EXPECT_NEAR(p.live.ChannelAccel[1], p.live.ChannelRms[1], 1e-3);
  EXPECT_FLOAT_EQ(p.live.ChannelRms[4], 0.15f * p.live.ChannelRms[1]);
  EXPECT_EQ(p.signals.WaveCh3[100], p.signals.AcquisitionBuffer[100]);
  EXPECT_EQ(p.signals.AcquisitionBuffer[2], std::lrint((std::sin(0.6) + std::sin(2.0)) * 500 + 2000));
}

}  // namespace
}  // namespace qtx::random
