/*
 * Exercises the recording card, which logs each routine it is called with, keeps that routine's
 * integer arguments and any array or float argument, and answers input routines with scripted
 * values. The tests show what is recorded: the order of calls, copies of arrays made at call time,
 * and the exact number of elements each block routine writes.
 */
#include "card/testing/recording_card.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qtx {
namespace {

using ::testing::ElementsAre;

// Both the taps and the shock drive are changed after their calls, so the checks below show
// whether the record holds a copy or points at the caller's memory.
TEST(RecordingCard, RecordsArgumentsAndCopiesOfTheArraysAtCallTime) {
  RecordingCard card;
  card.LOADMAX532(25089, 3, 4000, 120);
  std::vector<std::int16_t> taps(257);
  for (int i = 0; i < 257; ++i) taps[i] = static_cast<std::int16_t>(i);
  card.LOADFILTER(25089, taps.data(), 1024);
  taps[0] = -1;  // the caller's array changes later; the record must not
  card.FREQOUT(25089, 1048.6f);
  std::vector<std::int16_t> io(2049, 128);
  io[5] = 60;
  std::int16_t scratch = 0;
  card.SHOCKSAMPLE(25088, io.data(), 1024, 2, scratch);

  EXPECT_THAT(card.Routines(), ElementsAre("LOADMAX532", "LOADFILTER", "FREQOUT", "SHOCKSAMPLE"));
  EXPECT_THAT(card.Last("LOADMAX532")->args, ElementsAre(25089, 3, 4000, 120));
  const CardCall& filter = *card.Last("LOADFILTER");
  EXPECT_THAT(filter.args, ElementsAre(25089, 1024));
  // 257 taps were passed, but only 256 are recorded.
  ASSERT_EQ(filter.data.size(), 256u);
  EXPECT_EQ(filter.data[0], 0);
  EXPECT_EQ(filter.data[255], 255);
  EXPECT_FLOAT_EQ(card.Last("FREQOUT")->number, 1048.6f);
  const CardCall& shock = *card.Last("SHOCKSAMPLE");
  // The drive array holds 2049 values with n = 1024, yet the record keeps 1025.
  ASSERT_EQ(shock.data.size(), 1025u);
  EXPECT_EQ(shock.data[5], 60) << "the drive codes as played, not the response";
  // After the call the card has written the idle value 2048 into element 5, while element 0 still
  // holds 128.
  EXPECT_EQ(io[5], 2048);
  EXPECT_EQ(io[0], 128);
  EXPECT_EQ(card.Count("NEWINPUT"), 0u);
  EXPECT_EQ(card.Last("NEWINPUT"), nullptr);
}

// The -9 guard values on each side of mem show that nothing is written outside channels × n
// elements.
TEST(RecordingCard, BlockWritesExactlyChannelsTimesN) {
  RecordingCard card;
  card.SetBlock({1, 2, 3});
  card.SetDigitalWord(0x6F);
  std::vector<std::int16_t> mem(2 + 8 + 2, -9);
  std::int16_t digital = 0;
  card.NEWINPUTSET(25088, mem.data() + 2, 4, 2, digital);
  // The three scripted values fill the start of the 4 × 2 = 8 slots, and the idle value 2048 pads
  // the other five.
  EXPECT_THAT(mem, ElementsAre(-9, -9, 1, 2, 3, 2048, 2048, 2048, 2048, 2048, -9, -9));
  EXPECT_EQ(digital, 0x6F);
  EXPECT_THAT(card.Last("NEWINPUTSET")->args, ElementsAre(25088, 4, 2));

  card.SetBlockSource([](std::int16_t* b, std::int32_t n, std::int32_t channels) {
    for (std::int32_t c = 0; c < channels; ++c) std::fill(b + c * n, b + (c + 1) * n, static_cast<std::int16_t>(c));
  });
  card.NEWINPUTSET(25088, mem.data() + 2, 2, 4, digital);
  // With n = 2 and four channels, the source fills channel c with c, so the block is laid out
  // channel by channel: 0,0,1,1,2,2,3,3.
  EXPECT_THAT(mem, ElementsAre(-9, -9, 0, 0, 1, 1, 2, 2, 3, 3, -9, -9));
}

TEST(RecordingCard, InputsAnswerFromTheScript) {
  RecordingCard card;
  std::int16_t sample = 0;
  std::int16_t digital = 0;
  card.NEWINPUT(25088, 4, sample, digital);
  EXPECT_EQ(sample, 2048) << "an idle card passes the bus check";
  EXPECT_EQ(digital, 0x00FF);
  card.SetSample(4, 3000);
  card.NEWINPUT(25088, 4, sample, digital);
  EXPECT_EQ(sample, 3000);
  card.SetSampleSource([](std::int32_t, std::int32_t channel) { return static_cast<std::int16_t>(2100 + channel); });
  // The source is given the channel, 2 here, so it returns 2100 + 2 = 2102.
  card.NEWINPUT(25088, 2, sample, digital);
  EXPECT_EQ(sample, 2102);
}

TEST(RecordingCard, TransformIsTheLibrarysOwn) {
  RecordingCard card;
  std::vector<float> re(9, 0.0f), im(9, 0.0f);
  re[0] = 7.0f;
  re[1] = 1.0f;
  card.TBFFTDLL(re.data(), im.data(), 8, 1);
  // The arrays are changed rather than left as they were, so the card runs a transform itself:
  // re[0] keeps 7 and each of the other eight entries becomes 1.
  EXPECT_THAT(re, ElementsAre(7, 1, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_THAT(card.Last("TBFFTDLL")->args, ElementsAre(8, 1));
}

}  // namespace
}  // namespace qtx
