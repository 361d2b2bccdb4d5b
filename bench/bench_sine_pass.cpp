// One pass of the sine controller's run loop in card mode against the
// stand-in card: four channels under control (so every one is read,
// converted and averaged), the servo on and the sweep running, the status
// panel and the history every 25th pass as the loop runs them; the plot
// drawing is left out. The counter "of_period" is the pass's share of the
// 20 ms pass period of the power-on update rate.
#include <benchmark/benchmark.h>

#include <memory>

#include "card/card_driver.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"
#include "sine/core/sine_core.h"

namespace {

using namespace qtx;
using namespace qtx::sine;

constexpr double kPassPeriodSeconds = 0.020;

void BM_SinePassCardMode(benchmark::State& state) {
  auto card = LoadCardLibrary(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  auto p = std::make_unique<SineProgram>();
  p->io.card = card.get();
  p->io.dialogs = &dialogs;
  p->io.clock = &clock;
  p->io.paths.calibrationFile = "/nonexistent/QTX16Cal.Dat";
  dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
  StartController(*p);
  InitializeCard(*p);
  CheckCardBus(*p);
  if (p->run.DemoMode) {
    state.SkipWithError("the stand-in card did not pass the bus check");
    return;
  }
  for (int slot : {Ch2Control, Ch3Control, Ch4Control}) p->setup[slot] = 2;
  p->setup[NumberOfSweeps] = 100000;
  StartServo(*p);
  RunSweep(*p);

  for (auto _ : state) {
    clock.Advance(kPassPeriodSeconds);
    OnUpdateTimer(*p);
    p->taken.RunAll(*p);
    benchmark::DoNotOptimize(p->run.DriveLevel);
  }
  state.counters["of_period"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPassPeriodSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["abort"] = p->run.AbortCode;
}
BENCHMARK(BM_SinePassCardMode);

}  // namespace

BENCHMARK_MAIN();
