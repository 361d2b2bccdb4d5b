// The card library's routines that run inside every control tick, measured
// through the binding as the programs call them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "card/card_driver.h"
#include "shared/core/system_paths.h"

namespace {

std::unique_ptr<qtx::CardDriver> BindCard() { return qtx::LoadCardLibrary(qtx::ProgramDirectory()); }

// One forward 1024-point transform, as each acquired channel takes per tick.
void BM_ForwardTransform1024(benchmark::State& state) {
  auto card = BindCard();
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> block(1025);
  for (auto& v : block) v = d(gen);
  std::vector<float> re(1025), im(1025);
  for (auto _ : state) {
    re = block;  // the forward transform is unscaled, so each pass starts from the block again
    std::fill(im.begin(), im.end(), 0.0f);
    card->TBFFTDLL(re.data(), im.data(), 1024, 1);
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
  }
}
BENCHMARK(BM_ForwardTransform1024);

// The random program's block: two channels of 1024 samples from the
// simulated card with the drive running.
void BM_StandInBlock2x1024(benchmark::State& state) {
  auto card = BindCard();
  const std::int32_t base = 0x6200;
  std::vector<std::int16_t> taps(257, 0);
  taps[0] = 16384;
  card->LOADFILTER(base + 1, taps.data(), 1024);
  card->LOADMAX532(base + 1, 5, 200, 400);
  card->LOADMAX532(base + 1, 3, 4000, 200);
  std::vector<std::int16_t> buffer(8193);
  std::int16_t digital = 0;
  for (auto _ : state) {
    card->NEWINPUTSET(base, buffer.data(), 1024, 2, digital);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_StandInBlock2x1024);

}  // namespace

BENCHMARK_MAIN();
