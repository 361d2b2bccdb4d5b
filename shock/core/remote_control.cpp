#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shared/core/remote_control.h"

namespace qtx::shock {

namespace {

bool RunIs(const ShockProgram& p, ShockRun run) { return p.run.Run.phase.run == run; }
bool Equalising(const ShockProgram& p) { return RunIs(p, ShockRun::Equalizing); }
// An equalisation that a run asked for belongs to that run: the run is
// started again once it has ended, not while it waits.
bool FullRun(const ShockProgram& p) { return RunIs(p, ShockRun::FullLevel) || Equalising(p); }
bool PretestRun(const ShockProgram& p) { return RunIs(p, ShockRun::Pretest) || Equalising(p); }
bool EqualisingOrEqualised(const ShockProgram& p) { return Equalising(p) || p.run.Equalized; }
bool Idle(const ShockProgram& p) { return RunIs(p, ShockRun::Idle); }

// Remote lines 5 to 8 and remote commands 1 to 4.
// Each does what its button does to a run under way.
constexpr RemoteRunCommand<ShockProgram> kRunCommands[] = {{StartEqualize, EqualisingOrEqualised, kEqualizeEndsRun},
                                                           {AbortTest, Idle, EndsRun(RunEnd::Abort)},
                                                           {StartTest, FullRun, kAdjusts<RunChosen>},
                                                           {StartPretest, PretestRun, kAdjusts<RunChosen>}};
// Their numbers; abort (2) runs nothing that ends, and stays level sensitive.
constexpr int kEqualizeCommand = 1;
constexpr int kStartCommand = 3;
constexpr int kPretestCommand = 4;
// Bit of the command word that turns the amplitude override on.
constexpr std::int32_t kLevelOverrideBit = 16;

// The shock layout: the pulse amplitude after the key, used while bit 16 of
// the command word holds the override on, in G within what the Pulse
// Amplitude box takes (a text reads as 0); a request to put another in force
// is refused whole, and the status line says why.
bool AmplitudeInRange(float g) { return g >= kLowestAmplitudeG && g <= kHighestAmplitudeG; }

RemoteLayout ShockLayout(ShockProgram& p) {
  return RemoteLayout{.numbers = {{&p.run.RemoteLevel, AmplitudeInRange, kLevelOverrideBit}},
                      .reports = {},
                      .overrides = {{kLevelOverrideBit, &p.run.RemoteLevelOn, Road(kAdjusts<AmplitudeChange>)}},
                      .refused = [&p](std::optional<std::size_t>) { SetStatus(p, kRemoteLevelRefusedText); }};
}

void AfterRequest(ShockProgram& q) {
  // The file holds the acknowledgement again, as the fields now do.
  q.run.RemoteCommand = q.run.RemoteLevelOn ? kLevelOverrideBit : 0;
  q.run.RemoteKey.clear();
  // The Test Profile, the reference readouts and the mode box follow an
  // override at once (its road), not at the next redraw; every pulse takes
  // the amplitude afresh in any case.
  RedrawPlot(q);
}

bool FiresPulses(const RemoteRequest& request) {
  return !request.key.empty() && KeyFiresPulses(static_cast<unsigned char>(request.key[0]));
}

}  // namespace

extern const RemoteProgram<ShockProgram> kRemote{kRunCommands, ShockLayout, AfterRequest, FiresPulses};

void RemoteRunEnded(ShockProgram& p, RunEnd reason) {
  RemoteLineActivations& lines = p.run.RemoteLines;
  switch (reason) {
    case RunEnd::None:
      return;
    case RunEnd::EqualizationDone:
      lines.RunEnded(kEqualizeCommand);
      return;
    case RunEnd::LastPulse:
      lines.RunEnded(kStartCommand);
      lines.RunEnded(kPretestCommand);
      return;
    default:
      for (int command : {kEqualizeCommand, kStartCommand, kPretestCommand}) lines.RunEnded(command);
  }
}

void PollRemoteInputs(ShockProgram& p) { PollRemoteLinesOnCard<ShockProgram>(p, kRunCommands); }

void PollRemoteControlFile(ShockProgram& p) { qtx::PollRemoteControlFile(p, ShockCoreDescription().remote); }

}  // namespace qtx::shock
