#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "shared/core/update_period.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// Octaves per minute to a relative change per second: ln 2 / 60.
constexpr float kOctavesPerMinute = 0.01155f;

// The most a pass sweeps, in typical passes: a late timer event on a busy
// machine leaves the rest of its time to the next passes, so that the sweep
// keeps its rate, but a stall (a long print, a held process) is not made up:
// one step across it would skip the band between and drive the new frequency
// at the level the servo found for the old one. Time owed beyond ten
// typical passes is dropped. A typical pass is the longer of the nominal one
// and the long pass the machine gives again and again: at a high Update Rate
// the passes take longer than their period, and on a busy machine every few
// passes one takes many times the others; a cap in nominal or median passes
// would drop the time of those and slow the sweep down by as much.
constexpr double kLatestPasses = 4;
constexpr double kMostOwedPasses = 10;

bool DwellHolds(const RunState& run) {
  return run.Dwelling && run.DwellStartSeconds + run.DwellDuration > run.ElapsedSeconds;
}

// Seconds since the sweep last stepped (or was set running), on the
// monotonic clock. The sweep moves by the time the passes really took, so
// the set rate holds whatever held a pass up; a rate measured over the
// whole sweep would have it run too fast for long after any stall.
double SecondsSinceLastStep(SineProgram& p) {
  const double now = Now(p);
  const double seconds = now - p.run.SweepSteppedAt;
  p.run.SweepSteppedAt = now;
  return seconds > 0 ? seconds : 0;
}

// The third longest of the latest steps (0 before the third): a long pass
// that comes back among them counts, a stall or two among them do not.
double TypicalStepSeconds(const RunState& run) {
  constexpr int kStallsPassedOver = 2;
  const int timed = std::min(run.StepsPaced, kPacedSteps);
  if (timed <= kStallsPassedOver) return 0;
  std::array<float, kPacedSteps> sorted = run.StepSeconds;
  const auto third = sorted.begin() + kStallsPassedOver;
  std::nth_element(sorted.begin(), third, sorted.begin() + timed, std::greater<>());
  return *third;
}

void TimeStep(RunState& run, double seconds) {
  run.StepSeconds[static_cast<std::size_t>(run.StepsPaced % kPacedSteps)] = static_cast<float>(seconds);
  run.StepsPaced += 1;
  // Once the ring is full only the slot matters: the count stays within two rings.
  if (run.StepsPaced >= 2 * kPacedSteps) run.StepsPaced -= kPacedSteps;
}

double SecondsToSweep(SineProgram& p) {
  RunState& run = p.run;
  const double nominal = UpdatePeriodMs(p.setup[UpdateRate], p.loop.periodMs) / 1000.0;
  const double pass = std::max(nominal, TypicalStepSeconds(run));
  const double mostOwed = kMostOwedPasses * pass;
  const double since = SecondsSinceLastStep(p);
  // A step is timed by what the sweep kept of it: a stall counts as the
  // most that is owed, so that stalls close together cannot raise the
  // typical pass to a stall's length and let the next be swept at once.
  TimeStep(run, std::min(since, mostOwed));
  double& owed = run.SweepSecondsOwed;
  owed = std::min(owed + since, mostOwed);
  const double seconds = std::min(owed, kLatestPasses * pass);
  owed -= seconds;
  return seconds;
}

void StartDwell(RunState& run, float frequency, float duration) {
  run.DriveFrequency = frequency;
  run.DwellStartSeconds = run.ElapsedSeconds;
  run.DwellDuration = duration;
  run.Dwelling = true;
}

void ApplyDwellPoints(RunState& run) {
  const auto& d = run.DwellPoints;
  for (int point = 0; point < 2; ++point) {
    const float at = d[static_cast<std::size_t>(2 * point)];
    const float duration = d[static_cast<std::size_t>(2 * point + 1)];
    const float f = run.DriveFrequency;
    const bool crossedUp = run.SweepDirection == Direction::kUp && f >= at && run.PreviousFrequency < at;
    const bool crossedDown = run.SweepDirection == Direction::kDown && f <= at && run.PreviousFrequency > at;
    if (crossedUp || crossedDown) StartDwell(run, at, duration);
  }
}

}  // namespace

void AdvanceSweepFrequency(SineProgram& p) {
  RunState& run = p.run;
  const SineSetup& s = p.setup;
  const float lower = s[LowerFreqLimit];
  const float upper = s[UpperFreqLimit];

  // Taken also while a dwell holds: the time held is not swept afterwards.
  const double seconds = SecondsToSweep(p);
  // Limits out of order (or one on the other) leave no band: such a sweep
  // would count a half sweep at every pass and read as finished at once
  // without having run.
  if (!(lower < upper)) return;
  // A remote frequency holds the drive where it asks, and the sweep stands
  // under it: stepped from the remote frequency at every pass, it would
  // count a half sweep at every pass at a limit and finish a test it never
  // swept, or creep away from the frequency the servo holds until the servo
  // starts again there, pass after pass.
  if (run.RemoteFreqOn) return;

  if (run.DriveFrequency <= lower) run.SweepDirection = Direction::kUp;
  if (run.DriveFrequency >= upper) run.SweepDirection = Direction::kDown;

  // A dwell that holds the frequency at a limit counts its arrival once,
  // not on every pass it holds.
  const bool holding = DwellHolds(run);
  if (s[SweepType] < kMil167Sweep && !holding && !(run.DriveFrequency > lower && run.DriveFrequency < upper)) {
    run.HalfSweeps += 1;
  }
  if (SweepsDone(p)) {
    FinishTest(p);
    return;
  }
  if (holding) return;

  run.PreviousFrequency = run.DriveFrequency;
  run.Dwelling = false;
  const float type = s[SweepType];
  const float rate = s[SweepRate];

  const float sign = run.SweepDirection == Direction::kUp ? 1.0f : -1.0f;
  if (type == kLogarithmicSweep) {
    // Exponential in time, so that a step's size does not depend on how
    // the time was cut into passes.
    run.DriveFrequency *= static_cast<float>(std::exp(sign * rate * kOctavesPerMinute * seconds));
  } else if (type == kLinearSweep) {
    run.DriveFrequency += static_cast<float>(sign * rate * seconds);
  } else if (type == kMil167Sweep) {
    StepMil167Sweep(p);
  }

  if (run.DriveFrequency < lower) run.DriveFrequency = lower;
  if (run.DriveFrequency > upper) run.DriveFrequency = upper;
  ApplyDwellPoints(run);
}

void StepMil167Sweep(SineProgram& p) {
  RunState& run = p.run;
  const SineSetup& s = p.setup;
  const double stepSeconds = static_cast<double>(s[Mil167DwellTime] * 60.0f);
  for (const Direction direction : {Direction::kUp, Direction::kDown}) {
    const double now = Now(p);
    if (now - run.Mil167StepAt >= stepSeconds && run.SweepDirection == direction) {
      run.DriveFrequency += direction == Direction::kUp ? s[SweepRate] : -s[SweepRate];
      run.Mil167StepAt = now;
    }
  }
  if ((run.SweepDirection == Direction::kDown && run.DriveFrequency <= s[LowerFreqLimit]) ||
      (run.SweepDirection == Direction::kUp && run.DriveFrequency >= s[UpperFreqLimit])) {
    run.HalfSweeps += 1;
  }
}

bool KeepSweepWithinLimits(SineProgram& p) {
  RunState& run = p.run;
  if (run.RemoteFreqOn) return false;
  const float lower = p.setup[LowerFreqLimit];
  const float upper = p.setup[UpperFreqLimit];
  const float f = run.DriveFrequency;
  if (!(f < lower || f > upper)) return false;
  const bool toLower = f < lower;
  run.DriveFrequency = toLower ? lower : upper;
  // A logarithmic or linear sweep counts a half sweep on the next step at a
  // limit; a Mil-167 sweep only on the step that reaches the limit it heads
  // for. Moved onto the limit behind it, a sweep that has counted its start
  // goes on from there without counting it again.
  const bool arriving = run.SweepDirection == (toLower ? Direction::kDown : Direction::kUp);
  if (p.setup[SweepType] == kMil167Sweep) {
    if (arriving) run.HalfSweeps += 1;
  } else if (!arriving && run.HalfSweeps > 0) {
    run.HalfSweeps -= 1;
  }
  return true;
}

bool SweepsDone(const SineProgram& p) { return p.setup[NumberOfSweeps] + 0.5f < SweepCountOf(p.run.HalfSweeps); }

void ToggleSweepDirection(SineProgram& p) {
  p.run.SweepDirection = p.run.SweepDirection == Direction::kDown ? Direction::kUp : Direction::kDown;
}

void GoToLowerLimit(SineProgram& p) {
  const float lower = p.setup[LowerFreqLimit];
  p.run.DriveFrequency = lower;
  p.run.LastRecordedFreq = lower;
  p.run.HistoryIndex = 1;
  p.run.HalfSweeps = 0;
  AbortTest(p);
}

void GoToUpperLimit(SineProgram& p) {
  p.run.DriveFrequency = p.setup[UpperFreqLimit];
  AbortTest(p);
}

}  // namespace qtx::sine
