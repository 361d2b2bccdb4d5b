#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "shared/core/remote_control.h"
#include "shared/setup/profile_grid.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

bool ServoOn(const SineProgram& p) { return p.run.ServoOn(); }
bool Sweeping(const SineProgram& p) { return p.run.SweepRunning(); }
bool Held(const SineProgram& p) { return !Sweeping(p); }
bool Aborted(const SineProgram& p) { return !TestUnderWay(p) && !Sweeping(p); }

// File commands 1 to 4, and remote lines 5 to 8.
constexpr int kServoOnCommand = 1;
constexpr int kSweepRunCommand = 3;
// Beside each, what it does to a test under way, as its button does.
constexpr RemoteRunCommand<SineProgram> kRunCommands[] = {{StartServo, ServoOn, kNeedsNothing},
                                                          {AbortTest, Aborted, EndsRun(RunEnd::Operator)},
                                                          {RunSweep, Sweeping, kNeedsNothing},
                                                          {HoldSweep, Held, kAdjusts<SweepHeld>}};

constexpr std::int32_t kLevelOverrideBit = 16;
constexpr std::int32_t kFrequencyOverrideBit = 32;

// A reference level as high as a profile's point may ask for.
bool LevelInRange(float g) { return g > 0 && g <= setup::PointLimits{}.highestLevel; }

// A level put in force must keep a margin under the system limits wherever
// it will be driven: at the remote frequency, where the same request holds
// it there, else at every frequency the sweep will still pass, which it is
// held at. Beyond, it would be driven for a pass or more before the
// limit's abort. Refused, the level in force stays and the request is
// answered as not taken, with words on the panel.
bool LevelWithinSystemLimits(const SineProgram& p, std::int32_t command, std::span<const float> numbers) {
  if ((command & kLevelOverrideBit) == 0) return true;
  if ((command & kFrequencyOverrideBit) != 0) return numbers[0] <= HighestBoundedLevel(p, numbers[1]);
  return numbers[0] <= HighestLevelAcrossSweep(p);
}

// The refused number's words: the frequency outside the sweep, or the
// level (beyond a profile's levels, or the system limits).
constexpr std::size_t kFrequencyNumber = 1;
void SayRemoteRefused(SineProgram& p, std::optional<std::size_t> number) {
  ShowRefusal(p, number == kFrequencyNumber ? kRemoteFrequencyRefusedText : kRemoteLevelRefusedText);
}

// The sine layout of the remote-command file: the reference level and the
// drive frequency it may impose, the frequency within the sweep's limits,
// and the readings written back.
RemoteLayout SineLayout(SineProgram& p) {
  const auto inSweep = [&p](float hz) { return hz >= p.setup[LowerFreqLimit] && hz <= p.setup[UpperFreqLimit]; };
  return RemoteLayout{.numbers = {{&p.run.RemoteLevel, LevelInRange, kLevelOverrideBit},
                                  {&p.run.RemoteFreq, inSweep, kFrequencyOverrideBit}},
                      .reports = {&p.live.MeasuredAccel, &p.run.DriveFrequency},
                      // The pass follows a level or a frequency taken up or
                      // let go as it follows one changed.
                      .overrides = {{kLevelOverrideBit, &p.run.RemoteLevelOn, Road(ReadAsItGoes(kAdjusts<RemoteLevel>))},
                                    {kFrequencyOverrideBit, &p.run.RemoteFreqOn, Road(ReadAsItGoes(kAdjusts<SweepMoved>))}},
                      .acceptRequest = [&p](std::int32_t command, std::span<const float> numbers) {
                        return LevelWithinSystemLimits(p, command, numbers);
                      },
                      .refused = [&p](std::optional<std::size_t> number) { SayRemoteRefused(p, number); }};
}

}  // namespace

extern const RemoteProgram<SineProgram> kRemote{kRunCommands, SineLayout};

void RemoteServoEnded(SineProgram& p) { p.run.RemoteLines.RunEnded(kServoOnCommand); }
void RemoteSweepEnded(SineProgram& p) { p.run.RemoteLines.RunEnded(kSweepRunCommand); }

void PollRemoteInputs(SineProgram& p) {
  // The lines are not read in demo mode; a word left from the card would
  // keep repeating a command that nobody gives.
  if (p.run.DemoMode) return;
  TakeRemoteLineCommand<SineProgram>(p, p.taken, p.card.DigitalInputWord, kRunCommands);
}

// The request is taken in the pass and runs after it, as a command of its
// own, so that a box it opens holds no pass.
void PollRemoteControlFile(SineProgram& p) { qtx::PollRemoteControlFile(p, SineCoreDescription().remote); }

}  // namespace qtx::sine
