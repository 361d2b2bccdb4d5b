// One complete control tick of the random controller (four channels,
// equalising, with a drive-filter rebuild; drawing excluded), in demo mode and
// against the stand-in card, beside the four 1024-point transforms that a
// four-channel tick needs, so that the ratio can be read from one run.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "card/card_driver.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace {

using qtx::random::RandomProgram;

// The four windowed-block transforms alone, through the bound card library.
void BM_FourTransforms1024(benchmark::State& state) {
  auto card = qtx::LoadCardLibrary(qtx::ProgramDirectory());
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::array<std::array<float, 1025>, 4> blocks{};
  for (auto& b : blocks) {
    for (auto& v : b) v = d(gen);
  }
  std::array<float, 1025> re{}, im{};
  for (auto _ : state) {
    for (const auto& b : blocks) {
      re = b;
      im.fill(0);
      card->TBFFTDLL(re.data(), im.data(), 1024, 1);
      benchmark::DoNotOptimize(re.data());
      benchmark::DoNotOptimize(im.data());
    }
  }
}
BENCHMARK(BM_FourTransforms1024);

struct TickRig {
  std::unique_ptr<qtx::CardDriver> card = qtx::LoadCardLibrary(qtx::ProgramDirectory());
  qtx::ScriptedDialogs dialogs;
  qtx::FakeClock clock;
  std::unique_ptr<RandomProgram> p = std::make_unique<RandomProgram>();

  explicit TickRig(bool demo) {
    RandomProgram& r = *p;
    r.io.card = card.get();
    r.io.dialogs = &dialogs;
    r.io.clock = &clock;
    qtx::random::StartController(r);
    qtx::random::StartupTimerElapsed(r);
    if (!demo) {
      qtx::random::InitializeCard(r);
      qtx::random::CheckCardBus(r);
    }
    // Four channels acquired and processed.
    r.window.Check(qtx::random::names::kViewResponse[2], true);
    r.window.Check(qtx::random::names::kViewResponse[3], true);
    // A test that outlasts any measurement.
    r.setup[qtx::random::TestDuration] = 1e9f;
    qtx::random::StartTest(r);
    // Into full test at full level, so the measured ticks are steady ones.
    for (int t = 0; t < 60; ++t) Tick();
  }
  void Tick() {
    clock.Advance(0.1);
    qtx::random::RunControlLoopStep(*p);
  }
  // A fresh average of six blocks: the next tick's block is number 7, for
  // which an equalisation pass and a filter rebuild are due.
  void MakeRebuildDue() {
    qtx::random::ClearAverages(*p);
    for (int t = 0; t < 6; ++t) Tick();
  }
};

void RunTicks(benchmark::State& state, bool demo) {
  TickRig rig(demo);
  if (!TestUnderWay(*rig.p) || !AtFullLevel(*rig.p)) {
    state.SkipWithError("the test did not reach full test");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    rig.MakeRebuildDue();
    state.ResumeTiming();
    rig.Tick();
  }
  state.counters["drive"] = rig.p->card.DriveLevelCode;
  if (!TestUnderWay(*rig.p)) state.SkipWithError(("the test stopped while measured:" + rig.p->run.AbortText).c_str());
}

void BM_TickDemo(benchmark::State& state) { RunTicks(state, true); }
BENCHMARK(BM_TickDemo);

// Includes the stand-in's own simulation of the drive filter and the shaker
// inside NEWINPUTSET, measured alone below.
void BM_TickStandInCard(benchmark::State& state) { RunTicks(state, false); }
BENCHMARK(BM_TickStandInCard);

// The stand-in's four-channel block as the card-mode tick takes it, with the
// tick's own filter and drive level loaded: what a real card does in hardware.
void BM_StandInBlock4x1024(benchmark::State& state) {
  TickRig rig(false);
  RandomProgram& r = *rig.p;
  for (auto _ : state) {
    r.io.card->NEWINPUTSET(r.card.CardBaseAddress, r.signals.AcquisitionBuffer.data(), 1024, 4,
                           r.card.DigitalInputWord);
    benchmark::DoNotOptimize(r.signals.AcquisitionBuffer.data());
  }
}
BENCHMARK(BM_StandInBlock4x1024);

}  // namespace

BENCHMARK_MAIN();
