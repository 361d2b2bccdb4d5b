#pragma once
// The run in effect (RunState::Run) and how the window shows it: the Test
// Run marks, the run buttons' colours, the running image, the timers and the
// status line. A run begins and ends only here, whatever begins or ends it.
#include <string>

#include "shock/core/shock_program.h"

namespace qtx::shock {

// Shows the run in effect: its item of Equalize, Pretest and Start ticked
// and its button red, the others unticked and black, the running image
// shown while a run is on. Changes nothing of the run.
void ShowRunState(ShockProgram& p);
// Makes `phase` (not Idle) the run in effect, taking over from any other:
// its timer (the equalisation's or the pulse timer) armed at `timerMs`, the
// other one stopped; with kNoRunTimer both stopped, for a run that does its
// work within the caller (the equalisation's 25 pulses). `endedRun` is the
// status of the run an equalisation ended, kept while it stays in effect.
void BeginRun(ShockProgram& p, ShockRun phase, int timerMs, const std::string& endedRun = {});
inline constexpr int kNoRunTimer = 0;
// Ends the run in effect for `reason`, or confirms the idle state: both
// timers stopped, the running image down, the status line set to `status`
// (which says why), the card's drive level 0, and the remote lines told, so
// that a line still held gives its command again only once it has been
// released and raised again. An equalisation that found the gain leaves the
// run that asked for it to its line.
void EndRun(ShockProgram& p, RunEnd reason, const std::string& status);
// Ends the run in effect, if any, for a change that leaves nothing of it
// valid (a setup applied, a profile opened, the card set up), the status
// line naming the run and `why`; when idle, changes nothing.
void EndRunFor(ShockProgram& p, RunEnd reason, const char* why);
// The `why` of a setup applied during a run.
inline constexpr const char* kSetupChanged = "SETUP CHANGED";
// The status text of a run that has ended for `why`: " FULL TEST LEVEL
// SHOCK RUN ENDED - SETUP CHANGED".
std::string RunEndedText(ShockRun phase, const char* why);
void SetStatus(ShockProgram& p, const std::string& text);
// When no pulse can be fired (PulseRefusal), ends whatever run or pending
// equalisation asked for one, says why on the status line and returns true.
bool RefusePulse(ShockProgram& p);

}  // namespace qtx::shock
