// Contract tests of the stand-in card library, always through the real
// binding (LoadCardLibrary from the program's own folder).
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "card/card_driver.h"
#include "standin/qtxsim.h"

namespace qtx {
namespace {

using ::testing::HasSubstr;

// The card's base address, where inputs are read; kOut is one above it, where registers and
// converters are written, as in card_registers.h.
constexpr std::int32_t kBase = 0x6200;
constexpr std::int32_t kOut = kBase + 1;
// A value outside the 12-bit range 0..4095, so any element the library writes past its buffer
// shows up as changed.
constexpr std::int16_t kGuard = -7777;
// Sine frequency word per hertz at the power-up clock (code 171, 5.12 kHz).
constexpr float kWordPerHz = 10.486f;

// Every environment setting the tests change. SetUp clears them all so that a setenv in one test
// does not reach the next.
const char* const kCardVariables[] = {"QTX_CARD_ADDRESS", "QTX_CARD_ABSENT",   "QTX_CARD_OPEN_LOOP",
                                      "QTX_CARD_SHAKER_GAIN", "QTX_CARD_REMOTE_LINES", "QTX_CARD_REALTIME"};

// The folder of this test program, beside which the build puts the stand-in
// library, as the programs find theirs.
std::string TestProgramFolder() {
  std::error_code ec;
  // The link names this executable; if it cannot be read, the current folder is used instead.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "." : exe.parent_path().string();
}

// Root mean square of n samples about 2048: the samples 2148 and 1948 give 100.
double RmsAroundMidScale(const std::int16_t* p, std::int32_t n) {
  double s = 0;
  for (std::int32_t k = 0; k < n; ++k) s += (p[k] - 2048.0) * (p[k] - 2048.0);
  return std::sqrt(s / n);
}

class StandInCard : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kCardVariables) unsetenv(v);
    card_ = LoadCardLibrary(TestProgramFolder());
    ResetCard();
  }

  static void ResetCard() {
    const std::string path = TestProgramFolder() + "/" + kCardLibraryFile;
    // RTLD_NOLOAD reaches the copy the binding loaded instead of loading another, and dlclose then
    // drops only this reference.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    auto reset = reinterpret_cast<QTXSIM_RESET_fn>(dlsym(h, "QTXSIM_RESET"));
    ASSERT_NE(reset, nullptr);
    reset();
    dlclose(h);
  }

  // A one-tap drive filter (white drive noise at half the converter's swing)
  // and the random drive level code `level`.
  void ArmRandomDrive(std::int32_t level) {
    // The vector has 257 elements, though only taps 0..255 are read. With tap 0 alone set, the
    // filter has a single tap and so does not shape the noise.
    std::vector<std::int16_t> taps(257, 0);
    taps[0] = 16384;
    card_->LOADFILTER(kOut, taps.data(), 1024);
    // Pair 3 takes the full-scale range word 4000 as A and the level code as B.
    card_->LOADMAX532(kOut, 3, 4000, level);
  }

  // Reads one block of n samples per channel from the base address and drops the digital word.
  std::vector<std::int16_t> Block(std::int32_t n, std::int32_t channels) {
    std::vector<std::int16_t> b(static_cast<std::size_t>(n * channels));
    std::int16_t digital = 0;
    card_->NEWINPUTSET(kBase, b.data(), n, channels, digital);
    return b;
  }

  std::unique_ptr<CardDriver> card_;
};

// --- Block acquisition ---------------------------------------------------

struct BlockShape {
  std::int32_t channels;
  std::int32_t n;
};

class BlockLayout : public StandInCard, public ::testing::WithParamInterface<BlockShape> {};

TEST_P(BlockLayout, WritesExactlyChannelsTimesNInChannelBlocks) {
  const auto [channels, n] = GetParam();
  // Each channel's gain code doubles, so each block's spread halves: a wrong
  // stride or order shows as a broken ladder.
  card_->LOADMAX532(kOut, 5, 100, 200);
  card_->LOADMAX532(kOut, 4, 400, 800);
  ArmRandomDrive(200);
  Block(n, channels);  // let the table settle

  // 64 guard elements on each side catch any write before or after the channels * n elements the
  // block may take.
  constexpr std::size_t kPad = 64;
  const std::size_t total = static_cast<std::size_t>(channels) * static_cast<std::size_t>(n);
  std::vector<std::int16_t> mem(kPad + total + kPad, kGuard);
  std::int16_t digital = 0;
  card_->NEWINPUTSET(kBase, mem.data() + kPad, n, channels, digital);

  EXPECT_TRUE(std::all_of(mem.begin(), mem.begin() + kPad, [](std::int16_t v) { return v == kGuard; }));
  EXPECT_TRUE(std::all_of(mem.end() - kPad, mem.end(), [](std::int16_t v) { return v == kGuard; }));
  // Every written sample must be a 12-bit reading.
  EXPECT_TRUE(std::all_of(mem.begin() + kPad, mem.end() - kPad, [](std::int16_t v) { return v >= 0 && v <= 4095; }));
  EXPECT_EQ(digital, 0x00FF);

  std::vector<double> rms;
  // Channel c's block starts at c * n, so the layout is checked through each block's spread rather
  // than through any marker.
  for (std::int32_t c = 0; c < channels; ++c) rms.push_back(RmsAroundMidScale(mem.data() + kPad + c * n, n));
  EXPECT_GT(rms[0], 100.0);
  EXPECT_LT(rms[0], 900.0);
  for (std::int32_t c = 1; c < channels; ++c) {
    // Each channel's RMS must lie between 0.3 and 0.7 of the previous channel's, around the
    // expected half.
    EXPECT_GT(rms[c], 0.3 * rms[c - 1]) << "channel " << c + 1;
    EXPECT_LT(rms[c], 0.7 * rms[c - 1]) << "channel " << c + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(ChannelsAndLengths, BlockLayout,
                         ::testing::Values(BlockShape{2, 1024}, BlockShape{4, 1024}, BlockShape{2, 2048},
                                           BlockShape{4, 2048}),
                         [](const auto& info) {
                           // Names the cases 2x1024, 4x1024, 2x2048 and 4x2048.
                           return std::to_string(info.param.channels) + "x" + std::to_string(info.param.n);
                         });

TEST_F(StandInCard, EightChannelStartBlockFillsAllButTheLastElement) {
  // The first block after initialisation asks for eight channels of 1024
  // into a buffer of 8193 elements.
  std::vector<std::int16_t> buffer(8193, kGuard);
  std::int16_t digital = 0;
  // 8 * 1024 = 8192 elements fill indices 0..8191, so index 8192 must keep its guard.
  card_->NEWINPUTSET(kBase, buffer.data(), 1024, 8, digital);
  EXPECT_EQ(buffer[8192], kGuard);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end() - 1, [](std::int16_t v) { return v >= 0 && v <= 4095; }));
}

// --- The simulated chain ---------------------------------------------------

TEST_F(StandInCard, ShakerFollowsTheDriveLevelCode) {
  // Both Ch#1 and Ch#2 are set to gain code 4000.
  card_->LOADMAX532(kOut, 5, 4000, 4000);
  auto rmsAt = [&](std::int32_t level) {
    ArmRandomDrive(level);
    // The first block after arming is discarded while the table settles. Only channel 1, the first
    // 1024 elements of the second block, is measured.
    Block(1024, 2);
    const auto b = Block(1024, 2);
    return RmsAroundMidScale(b.data(), 1024);
  };
  const double silent = rmsAt(0);
  const double half = rmsAt(2000);
  const double full = rmsAt(4000);
  EXPECT_LT(silent, 2.0);
  EXPECT_GT(full, 100.0);
  // A drive that follows the level code linearly gives half the RMS at level 2000 of 4000, with
  // 0.06 of tolerance.
  EXPECT_NEAR(half / full, 0.5, 0.06);

  // Set mid-test, and expected to take effect from the next block on.
  setenv("QTX_CARD_OPEN_LOOP", "1", 1);
  EXPECT_LT(rmsAt(4000), 2.0) << "a disconnected accelerometer reads mid-scale";
}

TEST_F(StandInCard, ZeroFilterDrivesNothing) {
  card_->LOADMAX532(kOut, 5, 4000, 4000);
  std::vector<std::int16_t> taps(257, 0);
  // With all-zero taps the table must stay still, even with both drive words at full scale.
  card_->LOADFILTER(kOut, taps.data(), 1024);
  card_->LOADMAX532(kOut, 3, 4000, 4000);
  Block(1024, 2);
  const auto b = Block(1024, 2);
  EXPECT_LT(RmsAroundMidScale(b.data(), 1024), 2.0);
}

TEST_F(StandInCard, SameDrawAfterReset) {
  ArmRandomDrive(1000);
  const auto first = Block(1024, 4);
  ResetCard();
  ArmRandomDrive(1000);
  EXPECT_EQ(Block(1024, 4), first);
}

// LOADFILTER must read taps 0..255 and nothing past them: the taps end right
// at a page that may not be read.
class FilterTaps : public StandInCard, public ::testing::WithParamInterface<int> {};

TEST_P(FilterTaps, ReadsExactly256TapsEachOfThemUsed) {
  const long page = sysconf(_SC_PAGESIZE);
  // Two pages are mapped and the second is made unreadable, so taps 0..255 end exactly at its
  // start and any read of a 257th tap faults.
  void* mem = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(mem) + page, page, PROT_NONE), 0);
  auto* taps = reinterpret_cast<std::int16_t*>(static_cast<char*>(mem) + page) - 256;
  std::fill(taps, taps + 256, std::int16_t{0});
  // Only the tap under test is set and the other 255 are zero, so any drive reaching the table
  // shows that this tap was read and used.
  taps[GetParam()] = 16384;

  card_->LOADMAX532(kOut, 5, 4000, 4000);
  card_->LOADFILTER(kOut, taps, 1024);
  card_->LOADMAX532(kOut, 3, 4000, 4000);
  Block(1024, 2);
  const auto b = Block(1024, 2);
  // An RMS above 50 means the single tap drove the table.
  EXPECT_GT(RmsAroundMidScale(b.data(), 1024), 50.0);
  munmap(mem, 2 * page);
}

// Tap 0, and tap 255, the one right against the protected page.
INSTANTIATE_TEST_SUITE_P(FirstAndLastTap, FilterTaps, ::testing::Values(0, 255));

TEST_F(StandInCard, ShockSampleUsesElementsZeroTo2048Only) {
  constexpr std::size_t kPad = 64;
  // 2049 elements: the drive codes 0..1024 share the buffer with the returns, channel 1 in 1..1024
  // and channel 2 in 1025..2048.
  std::vector<std::int16_t> mem(kPad + 2049 + kPad, kGuard);
  std::int16_t* io = mem.data() + kPad;
  // A velocity-like drive: one smooth lobe, so the table accelerates, then
  // brakes. Codes below 128 push the table up.
  for (int k = 0; k <= 1024; ++k) {
    const bool lobe = k >= 200 && k < 300;
    // Codes fall from 128 to 28 at k = 250 (128 - 100 * sin(pi/2)) and return toward 128 by k =
    // 300.
    io[k] = static_cast<std::int16_t>(lobe ? std::lround(128 - 100 * std::sin(3.14159265 * (k - 200) / 100)) : 128);
  }
  card_->LOADMAX532(kOut, 5, 400, 800);
  // Ch#1 is at gain code 400 and Ch#2 at 800; the random and shock drive is at full range with
  // level 400.
  card_->LOADMAX532(kOut, 3, 4000, 400);
  std::int16_t scratch = 0;
  // The drive codes are read from io[0..1024], and the response overwrites io[1..2048].
  card_->SHOCKSAMPLE(kBase, io, 1024, 2, scratch);

  EXPECT_TRUE(std::all_of(mem.begin(), mem.begin() + kPad, [](std::int16_t v) { return v == kGuard; }));
  EXPECT_TRUE(std::all_of(mem.end() - kPad, mem.end(), [](std::int16_t v) { return v == kGuard; }));
  EXPECT_EQ(io[0], 128) << "element 0 keeps its drive code";

  auto extremes = [&](int first, int last) {
    int lo = 4095, hi = 0;
    for (int k = first; k <= last; ++k) {
      lo = std::min<int>(lo, io[k]);
      hi = std::max<int>(hi, io[k]);
    }
    return std::pair{lo, hi};
  };
  // Before the lobe starts at 200 the table is still, so channel 1 must stay within 8 codes of
  // 2048.
  const auto [quietLo, quietHi] = extremes(1, 190);
  EXPECT_GE(quietLo, 2040);
  EXPECT_LE(quietHi, 2056);
  // These are windows around the lobe, offset by n = 1024 for channel 2.
  const auto [ch1Lo, ch1Hi] = extremes(195, 320);
  const auto [ch2Lo, ch2Hi] = extremes(1024 + 195, 1024 + 320);
  EXPECT_GT(ch1Hi - 2048, 200) << "the table moves up first";
  EXPECT_LT(ch1Lo - 2048, -200) << "then brakes";
  // The ratio of channel 2's upward peak to channel 1's.
  const double ratio = (ch2Hi - 2048.0) / (ch1Hi - 2048.0);
  EXPECT_GT(ratio, 0.3) << "channel 2 at twice the gain code reads about half";
  EXPECT_LT(ratio, 0.6);
}

TEST_F(StandInCard, SineAmplitudeFollowsLevelAndFrequency) {
  card_->LOADMAX532(kOut, 5, 1000, 1000);
  auto reading = [&](float hz, std::int32_t level) {
    // The frequency word is the frequency times kWordPerHz; for example, 800 Hz gives 8388.8.
    card_->FREQOUT(kOut, hz * kWordPerHz);
    // Pair 2 is the sine drive: full-scale range as A, the level code as B.
    card_->LOADMAX532(kOut, 2, 4000, level);
    std::int16_t sample = 0;
    std::int16_t digital = 0;
    card_->NEWINPUT(kBase, 0, sample, digital);
    // Channel 0 is Ch#1's sine amplitude reading, and 2047 is taken as zero amplitude.
    return sample - 2047;
  };
  EXPECT_LE(reading(800, 0), 3);
  int previous = reading(800, 0);
  // Each doubling of the level must raise the reading above the last one.
  for (std::int32_t level : {100, 200, 400, 800}) {
    const int r = reading(800, level);
    EXPECT_GT(r, previous) << "level " << level;
    previous = r;
  }
  // The armature resonance lifts 800 Hz, the dip lowers 300 Hz.
  const double ratio = static_cast<double>(reading(800, 400)) / reading(300, 400);
  EXPECT_GT(ratio, 3.0);
  EXPECT_LT(ratio, 5.0);
}

// --- Addressing and the bus check -----------------------------------------

struct BusCase {
  const char* name;
  const char* addressEnv;
  bool absent;
  std::int32_t address;
  bool present;
};

class BusCheck : public StandInCard, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusCheck, ChannelFourReadsMidScaleOnlyWhereTheCardIs) {
  const BusCase& c = GetParam();
  // SetUp has already cleared the environment and reset the card, so each case starts from the
  // default address.
  if (c.addressEnv != nullptr) setenv("QTX_CARD_ADDRESS", c.addressEnv, 1);
  if (c.absent) setenv("QTX_CARD_ABSENT", "1", 1);

  std::int16_t sample = 0;
  std::int16_t digital = 0;
  card_->NEWINPUT(c.address, 4, sample, digital);
  card_->NEWINPUT(c.address, 4, sample, digital);
  std::int16_t config = 0;
  std::int16_t serial = 0;
  card_->CONFIGIN(c.address, config, serial);

  if (c.present) {
    // Mid-scale 2048, give or take 3.
    EXPECT_GT(sample, 2044);
    EXPECT_LT(sample, 2052);
    EXPECT_EQ(digital, 0x00FF) << "all lines idle high";
    EXPECT_EQ(config, 4);
    EXPECT_EQ(serial, 1001);
  } else {
    EXPECT_EQ(sample, 4095) << "an empty address reads all ones";
    // An empty address returns all ones, which is -1 as an int16_t.
    EXPECT_EQ(digital, -1);
    EXPECT_EQ(config, -1);
  }
}

// The base and the address above it both answer, but 0x300 answers only after QTX_CARD_ADDRESS
// moves the card there, and then the old base does not. "0768" is expected to be read as decimal
// 768, that is 0x300, so 0x301 is the moved card's register address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BusCheck,
    ::testing::Values(BusCase{"Base", nullptr, false, kBase, true}, BusCase{"BasePlusOne", nullptr, false, kOut, true},
                      BusCase{"OtherAddress", nullptr, false, 0x300, false},
                      BusCase{"CardAbsent", nullptr, true, kBase, false},
                      BusCase{"MovedCardHex", "0x300", false, 0x300, true},
                      BusCase{"MovedCardDecimal", "0768", false, 0x301, true},
                      BusCase{"OldAddressAfterMove", "0x300", false, kBase, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInCard, OutputsToAnEmptyAddressChangeNothing) {
  card_->LOADMAX532(kOut, 5, 4000, 4000);
  ArmRandomDrive(0);
  // Full-scale drive written at 0x300, where no card sits, must leave the level-0 drive at kOut in
  // force.
  card_->LOADMAX532(0x300, 3, 4000, 4000);
  Block(1024, 2);
  EXPECT_LT(RmsAroundMidScale(Block(1024, 2).data(), 1024), 2.0);
}

TEST_F(StandInCard, RemoteLinesPullTheirBitsLow) {
  setenv("QTX_CARD_REMOTE_LINES", "0x90", 1);  // lines 5 and 8
  std::int16_t sample = 0;
  std::int16_t digital = 0;
  card_->NEWINPUT(kBase, 4, sample, digital);
  // 0x90 sets bits 4 and 7; pulled low from the idle 0xFF, they leave 0xFF & ~0x90 = 0x6F.
  EXPECT_EQ(digital, 0x6F);
  std::vector<std::int16_t> block(2048);
  digital = 0;
  // The block read must report the same word.
  card_->NEWINPUTSET(kBase, block.data(), 1024, 2, digital);
  EXPECT_EQ(digital, 0x6F);
}

TEST_F(StandInCard, VersionNumber) {
  float version = 0;
  card_->DLLDATE(version);
  EXPECT_FLOAT_EQ(version, 4.2f);
}

// --- The transform ----------------------------------------------------------

class Transform : public StandInCard, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(Transform, ForwardThenInverseGivesTheInputBack) {
  const std::int32_t n = GetParam();
  // Seeded with n, so each size draws the same data on every run.
  std::mt19937 gen(n);
  std::uniform_real_distribution<float> d(-3.0f, 3.0f);
  std::vector<float> re(n + 1), im(n + 1);
  for (auto& v : re) v = d(gen);
  for (auto& v : im) v = d(gen);
  // Element 0 holds marker values that the transform must not touch.
  re[0] = 123.0f;
  im[0] = -45.0f;
  const auto re0 = re;
  const auto im0 = im;

  card_->TBFFTDLL(re.data(), im.data(), n, 1);
  EXPECT_EQ(re[0], 123.0f);
  EXPECT_EQ(im[0], -45.0f);
  card_->TBFFTDLL(re.data(), im.data(), n, -1);
  for (std::int32_t k = 1; k <= n; ++k) {
    // 1e-4 allows for float rounding over up to 2048 points.
    ASSERT_NEAR(re[k], re0[k], 1e-4) << k;
    ASSERT_NEAR(im[k], im0[k], 1e-4) << k;
  }
}

TEST_P(Transform, ImpulseForwardIsUnscaledInverseDividesByN) {
  const std::int32_t n = GetParam();
  // A unit impulse at point 1 (element 2) gives exp(-2 pi i k / n), magnitude 1.
  std::vector<float> re(n + 1, 0.0f), im(n + 1, 0.0f);
  // With n = 1 there is no element 2, so only the inverse half runs.
  if (n > 1) {
    re[2] = 1.0f;
    card_->TBFFTDLL(re.data(), im.data(), n, 1);
    for (std::int32_t k = 0; k < n; ++k) {
      const std::complex<double> expected = std::polar(1.0, -2.0 * 3.14159265358979 * k / n);
      ASSERT_NEAR(re[k + 1], expected.real(), 1e-5) << k;
      ASSERT_NEAR(im[k + 1], expected.imag(), 1e-5) << k;
    }
  }
  // A flat spectrum of ones comes back as a unit impulse at point 0.
  std::fill(re.begin() + 1, re.end(), 1.0f);
  std::fill(im.begin(), im.end(), 0.0f);
  // For the inverse of all ones, point 0 gets n / n = 1, and every other point sums a full turn of
  // roots of unity to 0.
  card_->TBFFTDLL(re.data(), im.data(), n, -1);
  EXPECT_NEAR(re[1], 1.0f, 1e-5);
  for (std::int32_t k = 2; k <= n; ++k) ASSERT_NEAR(re[k], 0.0f, 1e-5) << k;
}

// 1 and 2048 are the two ends of the accepted range.
INSTANTIATE_TEST_SUITE_P(PowersOfTwo, Transform, ::testing::Values(1, 2, 512, 1024, 2048));

TEST_F(StandInCard, TransformIgnoresSizesAndDirectionsItCannotDo) {
  struct Case {
    std::int32_t n;
    std::int32_t direction;
  };
  // The cases are size 0, a negative size, a size that is not a power of two, twice the largest
  // size, and directions 0 and 2. Each must leave all 4097 elements as they were filled.
  for (const Case c : {Case{0, 1}, Case{-8, 1}, Case{1000, 1}, Case{4096, 1}, Case{1024, 0}, Case{1024, 2}}) {
    // 4097 elements, so that even n = 4096 would stay inside the arrays.
    std::vector<float> re(4097, 1.5f), im(4097, -0.5f);
    card_->TBFFTDLL(re.data(), im.data(), c.n, c.direction);
    EXPECT_TRUE(std::all_of(re.begin(), re.end(), [](float v) { return v == 1.5f; })) << c.n << "," << c.direction;
    EXPECT_TRUE(std::all_of(im.begin(), im.end(), [](float v) { return v == -0.5f; })) << c.n << "," << c.direction;
  }
}

// --- Binding failures --------------------------------------------------------

TEST(CardBinding, MissingLibraryNamesTheFile) {
  char dir[] = "/tmp/qtx-card-empty-XXXXXX";
  // mkdtemp replaces the X's and creates a new empty folder under that name.
  ASSERT_NE(mkdtemp(dir), nullptr);
  try {
    LoadCardLibrary(dir);
    FAIL() << "no error for a folder without the library";
  } catch (const CardLibraryError& e) {
    // The message must give the full path the binding looked for.
    EXPECT_THAT(e.what(), HasSubstr(std::string(dir) + "/QTX32DLL.so"));
  }
  // Only the empty folder is removed, since nothing was written into it.
  std::filesystem::remove(dir);
}

TEST(CardBinding, MissingRoutineNamesTheFileAndTheRoutine) {
  // A folder beside the test program whose library, as the test expects, lacks FREQOUT.
  const std::string dir = TestProgramFolder() + "/partial_card";
  try {
    LoadCardLibrary(dir);
    FAIL() << "no error for a library without FREQOUT";
  } catch (const CardLibraryError& e) {
    EXPECT_THAT(e.what(), HasSubstr(dir + "/QTX32DLL.so"));
    // The message must also name the missing routine.
    EXPECT_THAT(e.what(), HasSubstr("FREQOUT"));
  }
}

}  // namespace
}  // namespace qtx
