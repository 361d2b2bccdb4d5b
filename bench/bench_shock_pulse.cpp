// The shock controller's pulse work: BuildPulseAndDrive for each of the nine
// shapes (after a setup change), and one fire-and-analyse step against the
// stand-in card (drive levels, register loads, SHOCKSAMPLE through the
// simulated shaker, capture analysis and gain update; drawing excluded).
#include <benchmark/benchmark.h>

#include <memory>

#include "card/card_driver.h"
#include "shock/core/shock_core.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace {

using qtx::shock::ShockProgram;

void BM_BuildPulseAndDrive(benchmark::State& state) {
  auto p = std::make_unique<ShockProgram>();
  qtx::shock::SetDefaultSetup(*p);
  p->setup[qtx::shock::PulseShape] = static_cast<float>(state.range(0));
  for (int i = 0; i < qtx::shock::kRecordPoints; ++i) p->signals.CustomWaveshape[static_cast<std::size_t>(i)] = i < 100 ? 0.5 : 0;
  for (auto _ : state) {
    qtx::shock::BuildPulseAndDrive(*p);
    benchmark::DoNotOptimize(p->signals.DriveWaveform.data());
  }
  state.counters["passes"] = p->signals.DriveBuildPasses;
}
BENCHMARK(BM_BuildPulseAndDrive)->DenseRange(1, 9)->ArgName("shape");

void BM_FireAndAnalyseOnCard(benchmark::State& state) {
  auto card = qtx::LoadCardLibrary(qtx::ProgramDirectory());
  qtx::ScriptedDialogs dialogs;
  qtx::FakeClock clock;
  auto p = std::make_unique<ShockProgram>();
  p->io.card = card.get();
  p->io.dialogs = &dialogs;
  p->io.clock = &clock;
  qtx::shock::StartController(*p);
  qtx::shock::InitializeCard(*p);
  qtx::shock::CheckCardBus(*p);
  if (p->run.DemoMode) {
    state.SkipWithError("the stand-in card did not pass the bus check");
    return;
  }
  p->run.PulseLevelFactor = 1;
  for (auto _ : state) {
    qtx::shock::FireShockAndSample(*p);
    qtx::shock::UpdateDriveGain(*p);
    benchmark::DoNotOptimize(p->live.MeasuredPeakG);
  }
}
BENCHMARK(BM_FireAndAnalyseOnCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
