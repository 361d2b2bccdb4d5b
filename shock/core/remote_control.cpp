#include "shock/core/shock_core.h"
#include "shared/core/remote_control.h"

namespace qtx::shock {

namespace {

using RunCommand = void (*)(ShockProgram&);

// Remote lines 5 to 8 and remote commands 1 to 4.
constexpr RunCommand kRunCommands[] = {StartEqualize, AbortTest, StartTest, StartPretest};
// Bit of the command word that turns the amplitude override on.
constexpr std::int32_t kLevelOverrideBit = 16;

// The shock layout: the pulse amplitude after the key, used while bit 16 of
// the command word holds the override on. A level of 0 or less (or a text,
// which reads as 0) would leave nothing to aim at: it is ignored.
RemoteLayout ShockLayout(ShockProgram& p) {
  return RemoteLayout{.numbers = {{&p.run.RemoteLevel, [](float v) { return v > 0; }}},
                      .reports = {},
                      .overrides = {{kLevelOverrideBit, &p.run.RemoteLevelOn}}};
}

void RunCommandNumber(ShockProgram& p, int n) {
  if (n >= 1 && n <= 4) kRunCommands[n - 1](p);
}

}  // namespace

void RunRemoteCommand(ShockProgram& p, std::int32_t command) { RunCommandNumber(p, command & 7); }

void PollRemoteInputs(ShockProgram& p) {
  if (!p.io.card) return;
  std::int16_t sample = 0;
  p.io.card->NEWINPUT(p.card.CardBaseAddress, 4, sample, p.card.DigitalInputWord);
  RunCommandNumber(p, RemoteLineCommand(p.card.DigitalInputWord));
}

// The request taken runs after the tick (RunTakenRemoteCommand), since its
// boxes must not hold the timers.
void PollRemoteControlFile(ShockProgram& p) {
  auto request = TakeRemoteRequest(p.io.paths.remoteCommandFile, ShockLayout(p));
  if (!request) return;
  p.run.RemoteCommand = static_cast<float>(request->command);
  p.run.RemoteKey = request->key;
  p.remoteTaken = std::move(request);
}

void RunTakenRemoteCommand(ShockProgram& p) {
  if (!p.remoteTaken) return;
  const RemoteRequest taken = *p.remoteTaken;
  p.remoteTaken.reset();
  DispatchRemoteRequest(p.io.paths.remoteCommandFile, ShockLayout(p), taken,
                        {[&p](int n) { RunCommandNumber(p, n); },
                         [&p](std::int16_t key) { HandleKeyCommand(p, key); }});
  // The file holds the acknowledgement again, as the fields now do.
  p.run.RemoteCommand = static_cast<float>(p.run.RemoteLevelOn == 1.0f ? kLevelOverrideBit : 0);
  p.run.RemoteKey.clear();
  // The Test Profile and the reference readouts follow an override at once;
  // every pulse takes the amplitude afresh in any case.
  if (PulseAmplitudeInG(p) != p.run.ReferenceAmplitude) TakePulseAmplitude(p);
}

}  // namespace qtx::shock
