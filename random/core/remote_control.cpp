#include "random/core/random_core.h"
#include "shared/core/remote_control.h"

namespace qtx::random {

namespace {

bool Running(const RandomProgram& p) { return p.run.Running == 1.0f; }
bool NotRunning(const RandomProgram& p) { return !Running(p); }
// Nothing left to abort: not running and no time banked by a pause.
bool Aborted(const RandomProgram& p) { return !Running(p) && p.run.TestTime.Banked() == 0; }

// Remote lines 5 to 8 and remote commands 1 to 4.
constexpr RemoteRunCommand<RandomProgram> kRunCommands[] = {
    {StartTest, Running}, {AbortTest, Aborted}, {RestartTest, Running}, {PauseTest, NotRunning}};

// The random program reads the command word and the key, and writes back
// "0" and an empty key.
const RemoteLayout kRandomLayout{};

void RunCommandNumber(RandomProgram& p, int n) {
  if (n >= 1 && n <= 4) kRunCommands[n - 1].run(p);
}

}  // namespace

void RunRemoteCommand(RandomProgram& p, std::int32_t command) { RunCommandNumber(p, command & 7); }

void PollRemoteInputs(RandomProgram& p) {
  if (!p.io.card) return;
  std::int16_t sample = 0;
  p.io.card->NEWINPUT(p.card.CardBaseAddress, 4, sample, p.card.DigitalInputWord);
  TakeRemoteLineCommand<RandomProgram>(p, p.taken, p.card.DigitalInputWord, kRunCommands);
}

void PollRemoteControlFile(RandomProgram& p) {
  auto request = TakeRemoteRequest(p.io.paths.remoteCommandFile, kRandomLayout);
  if (!request) return;
  p.run.RemoteCommand = static_cast<float>(request->command);
  p.run.RemoteKey = request->key;
  p.taken.Take([request = *request](RandomProgram& q) {
    DispatchRemoteRequest(q.io.paths.remoteCommandFile, kRandomLayout, request,
                          {[&q](int n) { RunCommandNumber(q, n); },
                           [&q](std::int16_t key) { HandleKeyCommand(q, key); }});
    // The file holds the acknowledgement again, as the fields now do.
    q.run.RemoteCommand = 0;
    q.run.RemoteKey.clear();
  });
}

}  // namespace qtx::random
