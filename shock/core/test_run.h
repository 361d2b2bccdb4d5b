#pragma once
// The run in effect (RunState::Run): its begin, its end and its
// adjustments, and how the window shows it (the Test Run marks, the run
// buttons' colours, the running image, the timers and the status line of an
// ended run). A run begins and ends only here, whatever begins or ends it:
// the run commands, the keys, the remote lines and file, the equalisation, a
// setup applied, a profile opened, Ch#1's sensitivity, calibration factor or
// current source, the control mode and Base Address.
#include <string>

#include "shock/core/shock_program.h"
#include "shared/core/run_roads.h"

namespace qtx::shock {

// An equalisation, a pretest or a full-level run is in effect.
bool TestUnderWay(const ShockProgram& p);
// Shows the run in effect: its item of Equalize, Pretest and Start ticked
// and its button red, the others unticked and black, the running image
// shown while a run is on. Changes nothing of the run.
void ShowRunState(ShockProgram& p);
// Makes `begin.phase` (not Idle) the run in effect, taking over from any
// other: its timer (the equalisation's or the pulse timer) armed at
// `begin.timerMs`, the other one stopped; with kNoRunTimer both stopped.
void BeginRun(ShockProgram& p, const RunBegin& begin);
// Ends the run in effect for `reason`, or confirms the idle state: the
// card's drive level 0 at once (demo mode writes nothing), both timers
// stopped, the running image down, the reason kept in Run.lastEnd, the
// status line saying why (EndedRunStatus), and the remote lines told, so
// that a line still held gives its command again only once it has been
// released and raised again. An equalisation that found the gain leaves the
// run that asked for it to its line.
void EndRun(ShockProgram& p, RunEnd reason);
// Ends the run in effect, if any, for a change that leaves nothing of it
// valid (a setup applied, a profile opened, the card set up), and says
// whether there was one; when idle, changes nothing.
bool EndRunFor(ShockProgram& p, RunEnd reason);
// Takes up a change of a run in effect that lets it go on (or of the next
// run, when idle).
void AdjustRun(ShockProgram& p, const RunChange& change);
// The share of the amplitude that the pulses of `run` aim at: the pretest's
// level below it, or all of it.
float PulseLevelFactorOf(const ShockProgram& p, ShockRun run);
// A road that adjusts a shock run under way with `Kind` (run_roads.h).
template <class Kind>
inline constexpr Road kAdjusts = AdjustsRunWith<RunChange, Kind>();
// Equalize (its button, item, key and remote command) ends a pulse run,
// whose gain it replaces, and names that run while it equalises: it ends the
// run itself, and asked for again while it waits it goes on. Key E then
// equalises at once, within the key.
inline constexpr Road kEqualizeEndsRun = EndsRunOnChange(RunEnd::EqualizeAsked);

// The words that say why a run ended, after the name of the run
// ("SETUP CHANGED"); empty where the run's name says all (its last pulse),
// nullptr where the end's words are its own: an abort's (an abort limit
// names itself), why no pulse could be fired, an equalisation's verdict.
const char* RunEndText(RunEnd reason);
// The status line of a run in `ended` that has ended for `reason`:
// " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED", " ABORTED", the
// equalisation's verdict after the run it ended (" FULL TEST LEVEL SHOCK
// RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = 35.36 G/V-Drive"), why
// that run ended being the run state's lastEnd until EndRun replaces it, or
// with the button of the run that asked for it (": PRESS START AGAIN").
std::string EndedRunStatus(const ShockProgram& p, const RunPhase& ended, RunEnd reason);
// What the status line of the equalisation in effect says while it waits:
// `waiting` after the run it ended and why, or the run button to press again
// once it has found the gain.
std::string EqualizingStatus(const ShockProgram& p, const std::string& waiting);

void SetStatus(ShockProgram& p, const std::string& text);
// When no pulse can be fired (PulseRefusal), ends whatever run or pending
// equalisation asked for one, says on the status line which press it
// refused and why (" START - NO PULSE: ..."), so that a press that fires
// nothing is answered even where the line gave the reason already, and
// returns true. `asked` is the run the press asked for (a pretest pulse of
// key P out of a run too).
bool RefusePulse(ShockProgram& p, ShockRun asked);
// Out of a test, the status line says why no pulse can be fired as long as
// that holds, and drops it once it no longer does: it follows the setup,
// the system limits and a remote level at once, not at the next press.
void SayWhyNoPulse(ShockProgram& p);

}  // namespace qtx::shock
