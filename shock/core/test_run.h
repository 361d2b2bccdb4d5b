#pragma once
// The run in effect (RunState::Run): its begin, its end and its
// adjustments, and how the window shows it (the Test Run marks, the run
// buttons' colours, the running image, the timers and the status line of an
// ended run). A run begins and ends only here, whatever begins or ends it:
// the run commands, the keys, the remote lines and file, the equalisation, a
// setup applied, a profile opened, Ch#1's sensitivity, calibration factor or
// current source, the control mode and Base Address.
//
// Plain types and declarations: the state (shock_state.h) keeps the run,
// and the program (shock_program.h) names its types.
#include <string>
#include <variant>

#include "shared/core/run_roads.h"
#include "shared/core/test_run.h"

namespace qtx::shock {

struct ShockProgram;

// The run in effect: nothing, an equalisation (its settling delay or its
// pulses), a pretest or a full-level run. The Test Run items, the run
// buttons, the running image and the timers show it; the pulse timer fires
// the pulses of the run in effect, the remote lines ask whether a command's
// run is on.
enum class ShockRun : int { Idle, Equalizing, Pretest, FullLevel };

// Why an equalisation in effect runs: asked for on its own; asked for
// during a pretest or full-level run, which it ended (why: RunState's
// Run.lastEnd); or by such a run's pulse that found the system not
// equalized, whose button is to be pressed again once the gain is found.
enum class EqualizeCause : int { Asked, EndedRun, RunNotEqualized };

// The run in effect, and for an equalisation the pretest or full-level run
// behind it (Idle when none): what its status line names while it waits and
// in its verdict. Only BeginRun and EndRun (test_run.h) change it.
struct RunPhase {
  ShockRun run = ShockRun::Idle;
  ShockRun behind = ShockRun::Idle;
  EqualizeCause cause = EqualizeCause::Asked;
  bool operator==(const RunPhase&) const = default;
};

// Why the last run ended.
enum class RunEnd : int {
  None,                // none has ended since power-on
  LastPulse,           // a single pulse, or the set number fired
  EqualizationDone,    // the equalisation found the gain (or Manual control needed none)
  EqualizationFailed,  // the last equalisation pulse fell outside the pass band
  Abort,               // the operator, the remote control or an abort limit
  RefusedPulse,        // nothing to aim at or to measure with
  SetupChanged,        // a setup applied, or Ch#1's scale or current source changed, while the run was on
  EqualizeAsked,       // an equalisation asked for while the run was on
  ProfileOpened,
  BaseAddress,         // the card set up again
};

// What BeginRun is told: the run to make the one in effect, and its
// timer's first interval (the equalisation's settling delay or the first
// pulse's); kNoRunTimer for a run that does its work within the caller (the
// equalisation's 25 pulses).
struct RunBegin {
  RunPhase phase;
  int timerMs = 0;
};
inline constexpr int kNoRunTimer = 0;

// The changes a run in effect takes up and goes on (AdjustRun).
// One click of the level spin button: Manual's level for the next pulse.
struct LevelStep {
  bool up;
};
// A new pulse amplitude, typed or given by the remote override: the next
// pulse aims at it with the gain found, which is per G demanded.
struct AmplitudeChange {};
// Pretest or Start during a pulse run: the run goes on at the level of
// `run`, the gain found holding for any level.
struct RunChosen {
  ShockRun run;
};
// Key P during a pulse run: one pulse at the pretest level now, among the
// run's, which then goes on at its own level.
struct PretestPulse {};
// A new Pretest Level: a pretest run's next pulse takes it.
struct PretestLevelChange {};
// A new Max. Drive Level: each pulse's drive is held to it as it is loaded.
struct DriveLimitChange {};
// A new Equalization Level: an equalisation that waits to fire aims at it.
struct EqualizeLevelChange {};
using RunChange = std::variant<LevelStep, AmplitudeChange, RunChosen, PretestPulse, PretestLevelChange, DriveLimitChange,
                               EqualizeLevelChange>;


// An equalisation, a pretest or a full-level run is in effect.
bool TestUnderWay(const ShockProgram& p);
// A pretest or a full-level run is in effect.
bool PulseRunInEffect(const ShockProgram& p);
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
// stopped, the running image down and the remote lines told, so that a line
// still held gives its command again only once it has been released and
// raised again. A run in effect ends with the reason kept in Run.lastEnd and
// the status line saying why (EndedRunStatus); idle, the last end and the
// status line stay. An equalisation that found the gain leaves the run that
// asked for it to its line.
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
// A road of the shock program: its ends and its kinds (run_roads.h).
using Road = qtx::Road<RunEnd, RunChange>;
// A road that adjusts a shock run under way with `Kind`.
template <class Kind>
inline constexpr auto kAdjusts = AdjustsRunWith<RunChange, Kind>();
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
// equalisation asked for one, keeps the run refused in RunState's
// RefusedRun, says on the status line which press it refused and why
// (" START - NO PULSE: ..."), so that a press that fires nothing is
// answered even where the line gave the reason already, and returns true. `asked` is the run the press asked for (a pretest pulse of
// key P out of a run too).
bool RefusePulse(ShockProgram& p, ShockRun asked);
// Out of a test, the status line says why no pulse can be fired as long as
// that holds, and drops it once it no longer does: it follows the setup,
// the system limits and a remote level at once, not at the next press.
void SayWhyNoPulse(ShockProgram& p);

}  // namespace qtx::shock
