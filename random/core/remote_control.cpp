#include "random/core/random_core.h"
#include "shared/core/remote_control.h"

namespace qtx::random {

namespace {

bool Running(const RandomProgram& p) { return TestUnderWay(p); }
bool NotRunning(const RandomProgram& p) { return !Running(p); }
// Nothing left to abort: not running and no time banked by a pause.
bool Aborted(const RandomProgram& p) { return !Running(p) && p.run.TestTime.Banked() == 0; }

// Remote lines 5 to 8 and remote commands 1 to 4.
constexpr int kStartCommand = 1;
constexpr int kRestartCommand = 3;
constexpr RemoteRunCommand<RandomProgram> kRunCommands[] = {{StartTest, Running, kAdjusts<LevelChange>},
                                                            {AbortTest, Aborted, EndsRun(RunEnd::Abort)},
                                                            {RestartTest, Running, kNeedsNothing},
                                                            {PauseTest, NotRunning, EndsRun(RunEnd::Pause)}};

// The random program reads the command word and the key, and writes back
// "0" and an empty key.
RemoteLayout RandomLayout(RandomProgram&) { return RemoteLayout{}; }

// The file holds the acknowledgement again, as the fields now do.
void Acknowledged(RandomProgram& p) {
  p.run.RemoteCommand = 0;
  p.run.RemoteKey.clear();
}

}  // namespace

extern const RemoteProgram<RandomProgram> kRemote{kRunCommands, RandomLayout, Acknowledged};

void RemoteRunsEnded(RandomProgram& p) {
  p.run.RemoteLines.RunEnded(kStartCommand);
  p.run.RemoteLines.RunEnded(kRestartCommand);
}

void PollRemoteInputs(RandomProgram& p) { PollRemoteLinesOnCard<RandomProgram>(p, kRunCommands); }

void PollRemoteControlFile(RandomProgram& p) { qtx::PollRemoteControlFile(p, RandomCoreDescription().remote); }

}  // namespace qtx::random
