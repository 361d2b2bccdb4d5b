// The reference pulse and the drive built from it: the record's parts sit in
// their index ranges for every shape, the compensation lobes are clamped,
// polarity and load compensation act on the drive only, and the drive always
// fits the 8-bit converter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shock/core/tests/shock_core_fixture.h"

namespace qtx::shock {
namespace {

class ShockPulseTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultSetup(prog.p); }
  double Ref(int i) const { return prog.p.signals.ReferencePulse[static_cast<std::size_t>(i)]; }
  std::vector<std::int16_t> Drive() const {
    return {prog.p.signals.DriveWaveform.begin(), prog.p.signals.DriveWaveform.end()};
  }
  // Largest |value| over indices first..last.
  double Peak(int first, int last) const {
    double m = 0;
    for (int i = first; i <= last; ++i) m = std::max(m, std::fabs(Ref(i)));
    return m;
  }
  CoreProgram prog;
};

// Main-pulse values of the default 10 ms pulse at 5.12 kHz (T = 51.2, the
// pulse from sample 204.8 to 256), in ReferencePulse units (80 = peak).
struct ShapeCase {
  float shape;
  double lobeLimit;  // automatic compensation clamp
  std::vector<std::pair<int, double>> points;
};

class ShockShapeTest : public ShockPulseTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShockShapeTest, MainPulseFollowsTheShapeBetweenTheCompensationLobes) {
  prog.p.setup[PulseShape] = GetParam().shape;
  BuildPulseAndDrive(prog.p);
  for (const auto& [i, value] : GetParam().points) EXPECT_NEAR(Ref(i), value, 1e-3) << "sample " << i;
  // The lobes are the same for every built-in shape but the burst.
  EXPECT_NEAR(Peak(1, 204), 80 * GetParam().lobeLimit, 1e-9);
  EXPECT_GT(Ref(30), 0);
  EXPECT_LT(Ref(100), 0);
  EXPECT_LT(Ref(300), 0);
  EXPECT_GT(Ref(430), 0);
  EXPECT_EQ(Ref(0), 0);
  EXPECT_EQ(Peak(461, 1024), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltInShapes, ShockShapeTest,
    ::testing::Values(
        ShapeCase{1, 0.167, {{205, 0.9817}, {215, 46.8638}, {230, 79.9759}, {245, 49.9889}, {255, 4.9059}}},
        ShapeCase{2, 0.131, {{205, 0.3125}, {230, 39.375}, {255, 78.4375}}},
        ShapeCase{3, 0.131, {{205, 79.6875}, {230, 40.625}, {255, 1.5625}}},
        ShapeCase{4, 0.131, {{205, 0.625}, {230, 78.75}, {231, 78.125}, {255, 3.125}}},
        ShapeCase{5, 0.183, {{205, 1.0406}, {215, 53.0719}, {221, 80}, {240, 80}, {245, 57.2344}}},
        ShapeCase{6, 0.167, {{205, 0.4909}, {230, 55.8699}, {255, 79.9623}}},
        ShapeCase{7, 0.085, {{205, 0.0049}, {230, 77.5195}, {231, 76.2939}, {255, 0.1221}}}));

TEST_F(ShockPulseTest, DefaultHalfSineFillsItsIndexRanges) {
  BuildPulseAndDrive(prog.p);
  EXPECT_FLOAT_EQ(prog.p.run.PulseWidthSamples, 51.2f);
  EXPECT_EQ(prog.p.run.SampleRateFactor, 4);
  // First lobe 1..51, second 52..204, main 205..255, post lobes 256..409 and 410..460.
  for (int i = 1; i <= 51; ++i) EXPECT_GT(Ref(i), 0) << i;
  for (int i = 52; i <= 204; ++i) EXPECT_LT(Ref(i), 0) << i;
  for (int i = 205; i <= 255; ++i) EXPECT_GT(Ref(i), 0) << i;
  for (int i = 256; i <= 409; ++i) EXPECT_LE(Ref(i), 0) << i;
  for (int i = 410; i <= 460; ++i) EXPECT_GT(Ref(i), 0) << i;
  const auto top = std::max_element(prog.p.signals.ReferencePulse.begin(), prog.p.signals.ReferencePulse.end());
  EXPECT_EQ(top - prog.p.signals.ReferencePulse.begin(), 230);
  EXPECT_NEAR(*top, 80, 0.05);
  EXPECT_NEAR(Peak(256, 460), 13.36, 1e-9);
}

// Each compensation lobe starts at 0 where the part before it ends and comes
// back to 0 where the next begins: at T, 4 T, 5 T, 8 T and 9 T. With a whole
// pulse width (12.5 ms at 5.12 kHz, T = 64) the samples next to those bounds
// lie below every clamp: the one-width lobes are half-sines of a width
// (3.925 one sample in), the three-width lobes a third of that slope
// (1.309). At 9 T the reference is back at 0 and stays there.
TEST_F(ShockPulseTest, LobesLeaveAndReachZeroAtTheirBoundsFromOneToNineWidths) {
  prog.p.setup[PulseDuration] = 12.5f;
  const std::pair<int, double> points[] = {
      {1, 3.9254},   {63, 3.9280},    {64, 0},      {65, -1.3089},  {255, -1.3084},  // pre-pulse
      {320, 0},      {321, -1.3089},  {511, -1.3084}, {512, 0},     {513, 3.9254},
      {575, 3.9280}, {576, 0},        {577, 0}};                                        // post-pulse
  for (const float mode : {0.0f, 1.0f}) {
    prog.p.setup[CompensationMode] = mode;
    BuildPulseAndDrive(prog.p);
    ASSERT_FLOAT_EQ(prog.p.run.PulseWidthSamples, 64);
    for (const auto& [i, value] : points) EXPECT_NEAR(Ref(i), value, 1e-3) << "sample " << i << ", mode " << mode;
    EXPECT_EQ(Peak(576, 1024), 0);
  }
}

TEST_F(ShockPulseTest, ManualCompensationClampsEachSideAtItsOwnPercentage) {
  prog.p.setup[CompensationMode] = 1;
  prog.p.setup[PrePulseComp] = 25;
  prog.p.setup[PostPulseComp] = 5;
  BuildPulseAndDrive(prog.p);
  EXPECT_NEAR(Peak(1, 204), 20, 1e-9);
  EXPECT_NEAR(Peak(256, 460), 4, 1e-9);
  EXPECT_NEAR(Ref(100), -20, 1e-9);
}

TEST_F(ShockPulseTest, AutomaticClampDependsOnTheShape) {
  const std::pair<float, double> limits[] = {{1, 0.167}, {6, 0.167}, {5, 0.183}, {7, 0.085}, {2, 0.131}, {4, 0.131}};
  for (const auto& [shape, limit] : limits) {
    prog.p.setup[PulseShape] = shape;
    BuildPulseAndDrive(prog.p);
    EXPECT_NEAR(Peak(1, 204), 80 * limit, 1e-9) << "shape " << shape;
  }
}

TEST_F(ShockPulseTest, SineBurstReplacesTheLobesAndEndsAtEightWidths) {
  prog.p.setup[PulseShape] = 8;
  BuildPulseAndDrive(prog.p);
  EXPECT_NEAR(Ref(13), 0.7925, 1e-3);
  EXPECT_NEAR(Ref(218), 79.0875, 1e-3);
  EXPECT_NEAR(Ref(300), -34.3295, 1e-3);
  EXPECT_EQ(Peak(410, 1024), 0);
}

TEST_F(ShockPulseTest, CustomShapeIsCopiedSampleForSampleAndBuiltInShapesStartAtZeroAfterIt) {
  for (int i = 0; i < kRecordPoints; ++i) prog.p.signals.CustomWaveshape[static_cast<std::size_t>(i)] = 0.5 + i / 4096.0;
  prog.p.setup[PulseShape] = 9;
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(Ref(0), 40);
  EXPECT_EQ(Ref(600), (0.5 + 600 / 4096.0) * 80);
  EXPECT_EQ(Ref(1024), 0);

  prog.p.setup[PulseShape] = 1;
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(Ref(0), 0);
  EXPECT_EQ(Peak(461, 1024), 0);
}

TEST_F(ShockPulseTest, PolarityMirrorsTheDriveAboutTheMidCodeAndLeavesThePulse) {
  BuildPulseAndDrive(prog.p);
  const auto positive = Drive();
  const auto pulse = prog.p.signals.ReferencePulse;
  prog.p.setup[PulsePolarity] = 2;
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(prog.p.signals.ReferencePulse, pulse);
  for (std::size_t i = 0; i < positive.size(); ++i) EXPECT_EQ(positive[i] - 128, 128 - Drive()[i]) << i;
  // The positive pulse's velocity rises through the main pulse: the inverting
  // amplifier takes codes below 128 as upward drive.
  EXPECT_LT(positive[255], positive[205]);
}

TEST_F(ShockPulseTest, LoadCompensationPairsBuildTheSameDrive) {
  const auto driveFor = [&](float load) {
    prog.p.setup[LoadCompensation] = load;
    BuildPulseAndDrive(prog.p);
    return Drive();
  };
  EXPECT_EQ(driveFor(0), driveFor(1));
  EXPECT_EQ(driveFor(3), driveFor(4));
  EXPECT_NE(driveFor(1), driveFor(2));
  EXPECT_NE(driveFor(2), driveFor(3));
  const std::pair<float, std::int16_t> terms[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}};
  for (const auto& [load, term] : terms) {
    driveFor(load);
    EXPECT_EQ(prog.p.run.LoadCompTerm, term) << load;
  }
}

struct LadderCase {
  const char* name;
  float duration, sampleRate, compensationMode, comp;
};

class ShockDriveLadderTest : public ShockPulseTest, public ::testing::WithParamInterface<LadderCase> {};

// Whatever the pulse, the drive ends as large as the 0.9 ladder lets it be
// inside the converter: codes 1 to 255, the largest swing from 128 above
// 128 x 0.9. The long pulses at 1.28 kHz reach drive values far beyond the
// 16-bit range on the first passes.
TEST_P(ShockDriveLadderTest, DriveFitsTheConverterAtTheLargestLadderStep) {
  const LadderCase& c = GetParam();
  prog.p.setup[PulseDuration] = c.duration;
  prog.p.setup[SampleRate] = c.sampleRate;
  prog.p.setup[CompensationMode] = c.compensationMode;
  prog.p.setup[PrePulseComp] = c.comp;
  prog.p.setup[PostPulseComp] = c.comp;
  BuildPulseAndDrive(prog.p);
  int swing = 0;
  for (std::int16_t code : Drive()) {
    ASSERT_GE(code, 1);
    ASSERT_LE(code, 255);
    swing = std::max(swing, std::abs(code - 128));
  }
  EXPECT_GE(swing, 115);
  EXPECT_LE(swing, 127);
}

INSTANTIATE_TEST_SUITE_P(Pulses, ShockDriveLadderTest,
                         ::testing::Values(LadderCase{"default", 10, 3, 0, 13},
                                           LadderCase{"short fast", 1, 4, 0, 13},
                                           LadderCase{"100 ms manual 1 %", 100, 1, 1, 1},
                                           LadderCase{"200 ms automatic", 200, 1, 0, 13},
                                           LadderCase{"100 ms at 10.24 kHz", 100, 4, 0, 13},
                                           // A pass of this pulse peaks at exactly 128: one step more.
                                           LadderCase{"half-sine 7 ms at 1.28 kHz", 7, 1, 0, 13}));

// The drive at sample i integrates the samples before i: a single sample of
// the pulse moves the drive only from the next sample on.
TEST_F(ShockPulseTest, DriveIntegratesTheSamplesBeforeEachOne) {
  prog.p.setup[PulseShape] = 9;
  prog.p.setup[LoadCompensation] = 0;
  prog.p.signals.CustomWaveshape.fill(0);
  prog.p.signals.CustomWaveshape[100] = 1;
  BuildPulseAndDrive(prog.p);
  const auto drive = Drive();
  EXPECT_EQ(drive[99], 128);
  EXPECT_EQ(drive[100], 128);
  EXPECT_NE(drive[101], 128);
  EXPECT_EQ(drive[101], drive[102]) << "held after the sample";
}

// The card holds a record's last code until the next pulse: every record
// the boxes accept ends at the mid code, and the drive fades there without
// a step larger than the pulse's own before the fade. Swept over every
// shape and compensation at each sampling frequency, over the durations
// where the record just holds the whole compensation, just cuts it, and the
// longest two it takes (the least room to come to rest), with the shortest
// at 1.28 kHz; the load term and the polarity, which only mirrors the codes,
// take turns.
TEST_F(ShockPulseTest, EveryRecordEndsAtRestWithoutALargerStepThanThePulses) {
  struct Compensation {
    float mode, pre, post;
  };
  const Compensation compensations[] = {{0, 13, 13}, {1, 25, 1}, {1, 1, 25}};
  const float loads[] = {0, 2, 4};
  int turn = 0;
  for (const float rate : {1.0f, 2.0f, 3.0f, 4.0f}) {
    const float samplesPerMs = 1.28f * std::pow(2.0f, rate - 1);
    // In tenths of a millisecond: the longest the boxes take, and where the
    // compensation's 9 T meets the record's end.
    int longest = 1000;  // the boxes' 100 ms
    while (PulseFitProblem(longest / 10.0f, rate)) --longest;
    if (longest < 1000) EXPECT_TRUE(PulseFitProblem((longest + 1) / 10.0f, rate)) << "rate " << rate;
    // What a damaged profile may hold is no pulse that fits.
    EXPECT_TRUE(PulseFitProblem(std::nanf(""), rate));
    EXPECT_TRUE(PulseFitProblem(3e38f, rate));
    const int wholeComp = static_cast<int>(1024 / 9.0 / samplesPerMs * 10);
    std::vector<int> durations = {wholeComp, wholeComp + 1, longest - 1, longest};
    if (rate == 1) durations.insert(durations.end(), {5, 10});
    for (const int tenths : durations) {
      const float duration = tenths / 10.0f;
      for (float shape = 1; shape <= 8; ++shape) {
        for (const Compensation& c : compensations) {
          ++turn;
          SetDefaultSetup(prog.p);
          prog.p.setup[PulseDuration] = duration;
          prog.p.setup[SampleRate] = rate;
          prog.p.setup[PulseShape] = shape;
          prog.p.setup[CompensationMode] = c.mode;
          prog.p.setup[PrePulseComp] = c.pre;
          prog.p.setup[PostPulseComp] = c.post;
          prog.p.setup[LoadCompensation] = loads[turn % 3];
          prog.p.setup[PulsePolarity] = static_cast<float>(1 + turn % 2);
          SCOPED_TRACE(testing::Message() << duration << " ms at rate " << rate << ", shape " << shape << ", mode "
                                          << c.mode << " " << c.pre << "/" << c.post << ", load "
                                          << loads[turn % 3] << ", polarity " << 1 + turn % 2);
          ASSERT_TRUE(BuildPulseAndDrive(prog.p));
          const auto drive = Drive();
          ASSERT_NEAR(drive.back(), 128, 1);
          // The fade takes what follows the compensation, or the last
          // pulse width and a quarter of a record that cuts it, never the
          // main pulse.
          const float width = prog.p.run.PulseWidthSamples;
          const int afterMain = static_cast<int>(std::ceil(5.0f * width));
          const int afterComp = static_cast<int>(std::ceil(9.0f * width));
          const int fade = std::max(afterMain, std::min(afterComp, 1025 - static_cast<int>(std::ceil(1.25 * width))));
          int own = 0;
          int end = 0;
          for (int i = 0; i + 1 < static_cast<int>(drive.size()); ++i) {
            int& largest = i < fade ? own : end;
            largest = std::max(largest, std::abs(drive[i + 1] - drive[i]));
          }
          ASSERT_LE(end, own);
          // Over a quarter of a pulse width, so that whole codes do not
          // hide it, the fade's steepest slope stays a tenth below the main
          // pulse's: a half-sine's velocity brought to rest over a width and
          // a quarter falls at four fifths of it, over one width at all of it.
          const int w = std::max(1, static_cast<int>(std::lround(width / 4)));
          double ownSlope = 0, endSlope = 0;
          for (int i = 0; i + w < static_cast<int>(drive.size()); ++i) {
            if (i + w > fade && i < fade) continue;
            double& slope = i + w <= fade ? ownSlope : endSlope;
            slope = std::max(slope, std::abs(drive[i + w] - drive[i]) / static_cast<double>(w));
          }
          ASSERT_LE(endSlope, 0.9 * ownSlope) << "over " << w << " samples";
        }
      }
    }
  }
}

// Where the record holds the whole compensation the drive is played as the
// velocity term builds it up to the last lobe, and only what it leaves after
// fades out: the same samples as a custom shape, whose fade begins after its
// last sample, build the same codes. A custom shape that runs to the end of
// the record has its tail faded.
TEST_F(ShockPulseTest, ACompensationTheRecordHoldsIsPlayedWholeBeforeTheDriveFades) {
  BuildPulseAndDrive(prog.p);
  const auto synthesised = Drive();
  for (int i = 0; i < kRecordElements; ++i) {
    prog.p.signals.CustomWaveshape[static_cast<std::size_t>(i)] = Ref(i) / 80;
  }
  prog.p.setup[PulseShape] = 9;
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(Drive(), synthesised);
  // 9 T = 460.8: the velocity term's code is held through the first samples
  // after the last lobe, then fades.
  EXPECT_NE(synthesised[461], 128);
  EXPECT_EQ(synthesised[462], synthesised[461]);
  EXPECT_EQ(synthesised.back(), 128);

  prog.p.signals.CustomWaveshape.fill(0.5);
  prog.p.signals.CustomWaveshape[1024] = 0;
  BuildPulseAndDrive(prog.p);
  const auto ramp = Drive();
  EXPECT_EQ(ramp.back(), 128);
  for (std::size_t i = 900; i + 1 < ramp.size(); ++i) EXPECT_LE(std::abs(ramp[i + 1] - ramp[i]), 4) << "at " << i;
}

TEST_F(ShockPulseTest, DefaultDriveTakesTwentySevenLadderPasses) {
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(prog.p.signals.DriveBuildPasses, 27);
}

// The ladder ends in every case: a shape whose drive fits no scale is
// refused with a word, and the pulse and drive built before stay.
TEST_F(ShockPulseTest, ADriveThatFitsNoScaleKeepsThePreviousPulseAndSaysSo) {
  BuildPulseAndDrive(prog.p);
  const auto pulse = prog.p.signals.ReferencePulse;
  const auto drive = Drive();
  const float width = prog.p.run.PulseWidthSamples;
  prog.p.setup[PulseShape] = 9;
  prog.p.setup[SampleRate] = 1;
  for (double sample : {1e39, 1e300}) {
    prog.dialogs.shown.clear();
    prog.p.signals.CustomWaveshape.fill(sample);
    EXPECT_FALSE(BuildPulseAndDrive(prog.p)) << sample;
    EXPECT_EQ(prog.p.signals.ReferencePulse, pulse) << sample;
    EXPECT_EQ(Drive(), drive) << sample;
    EXPECT_EQ(prog.p.run.PulseWidthSamples, width) << sample;
    EXPECT_EQ(prog.p.run.SampleRateFactor, 4) << sample;
    ASSERT_EQ(prog.dialogs.Count(ShownBox::Kind::Message), 1u) << sample;
    EXPECT_TRUE(prog.dialogs.ShowedMessage("the previous pulse is kept"));
  }
}

TEST_F(ShockPulseTest, PulseOfNoDurationIsASilentRecord) {
  for (float duration : {0.0f, -5.0f, std::nanf("")}) {
    prog.p.setup[PulseDuration] = duration;
    BuildPulseAndDrive(prog.p);
    EXPECT_EQ(Peak(0, 1024), 0) << duration;
    for (std::int16_t code : Drive()) ASSERT_EQ(code, 128);
  }
}

TEST_F(ShockPulseTest, ShapeCodeOutsideTheMenuKeepsTheLobesWithoutAMainPulse) {
  prog.p.setup[PulseShape] = 12;
  BuildPulseAndDrive(prog.p);
  EXPECT_EQ(Peak(205, 255), 0);
  EXPECT_NEAR(Peak(1, 204), 80 * 0.131, 1e-9);
}

}  // namespace
}  // namespace qtx::shock
