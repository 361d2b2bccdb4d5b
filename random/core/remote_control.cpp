#include "random/core/random_core.h"
#include "shared/core/remote_control.h"

namespace qtx::random {

namespace {

using RunCommand = void (*)(RandomProgram&);

// Remote lines 5 to 8 and remote commands 1 to 4.
constexpr RunCommand kRunCommands[] = {StartTest, AbortTest, RestartTest, PauseTest};

// The random program reads the command word and the key, and writes back
// "0" and an empty key.
const RemoteLayout kRandomLayout{};

void RunCommandNumber(RandomProgram& p, int n) {
  if (n >= 1 && n <= 4) kRunCommands[n - 1](p);
}

}  // namespace

void RunRemoteCommand(RandomProgram& p, std::int32_t command) { RunCommandNumber(p, command & 7); }

void PollRemoteInputs(RandomProgram& p) {
  if (!p.io.card) return;
  std::int16_t sample = 0;
  p.io.card->NEWINPUT(p.card.CardBaseAddress, 4, sample, p.card.DigitalInputWord);
  RunCommandNumber(p, RemoteLineCommand(p.card.DigitalInputWord));
}

// The request taken runs after the tick (RunTakenRemoteCommand), since its
// boxes must not hold the control loop.
void PollRemoteControlFile(RandomProgram& p) {
  auto request = TakeRemoteRequest(p.io.paths.remoteCommandFile, kRandomLayout);
  if (!request) return;
  p.run.RemoteCommand = static_cast<float>(request->command);
  p.run.RemoteKey = request->key;
  p.remoteTaken = std::move(request);
}

void RunTakenRemoteCommand(RandomProgram& p) {
  if (!p.remoteTaken) return;
  const RemoteRequest taken = *p.remoteTaken;
  p.remoteTaken.reset();
  DispatchRemoteRequest(p.io.paths.remoteCommandFile, kRandomLayout, taken,
                        {[&p](int n) { RunCommandNumber(p, n); },
                         [&p](std::int16_t key) { HandleKeyCommand(p, key); }});
  // The file holds the acknowledgement again, as the fields now do.
  p.run.RemoteCommand = 0;
  p.run.RemoteKey.clear();
}

}  // namespace qtx::random
