#pragma once
// The random test run (RunState::Run): its phase, why the last one ended,
// and the only procedures that begin, end or adjust it, whatever the road:
// the keys, the menu items and buttons, the remote lines and file, the level
// spin button, the Control Mode items, the Pretest Level item, a setup
// applied, a profile opened, a channel's sensitivity, calibration factor or
// current source, Base Address and the Demo Routine item. The other
// number-entry items (the limits, the durations, the update rate, the
// steps) change what the running servo and the abort checks read each tick,
// and need none of them.
//
// Plain types and declarations only: the state (random_state.h) keeps the
// run, and the program (random_program.h) names its types.
#include <variant>

#include "shared/core/test_run.h"

namespace qtx::random {

struct RandomProgram;

// How the drive stands. Stopped: at 0, the test clock still. Starting: the
// test runs and its next tick starts the drive softly, from FirstPassDrive.
// Climbing: the soft start goes on, each tick raising the drive by at most
// kSoftStartRise, until it reaches what the control mode asks: a level
// raised while stopped is reached by this climb, never by a jump. Driven:
// the servo carries the drive on from the code it wrote last.
enum class RunDrive : int { Stopped, Starting, Climbing, Driven };

// The level of the test, which a pause or a stop keeps for Restart.
enum class TestLevel : int { Pretest, FullLevel };

struct RunPhase {
  RunDrive drive = RunDrive::Stopped;
  TestLevel level = TestLevel::Pretest;
  bool operator==(const RunPhase&) const = default;
};

// Why the last run ended; the status panel says so until the next start.
enum class RunEnd : int {
  None,           // none has ended since power-on
  Stop,           // STOP, the Stop item, key O
  Pause,          // the operator, a remote line or file, or the end of the test time
  Abort,          // the operator, the remote control, an abort limit, start-up or exit
  SetupChanged,   // a setup applied (frequency range, the profile editor)
  ProfileOpened,
  BaseAddress,    // the card set up again
  DemoRoutine,    // demo mode entered or left from the menu
  InputsChanged,  // a channel's sensitivity, calibration factor or current source
  Finished,       // the test time run out: paused, and Restart runs it again
};

using RandomTestRun = TestRun<RunPhase, RunEnd>;

// How BeginRun takes up the test clock: afresh (Start), or on top of the
// time run so far (Restart).
enum class RunStart { Fresh, Resumed };
using RunBegin = RunStart;

// ---- the adjustments of a run that goes on
// The Control Mode item chosen: its code (Manual, Average, Extremal).
struct ControlModeChange {
  float mode;
};
// One click of the level spin button.
struct LevelStep {
  bool up;
};
// Pretest or full level chosen (PRE-, FULL, their items, key F, the servo's
// automatic switch).
struct LevelChange {
  TestLevel level;
};
// Test Setup > Pretest Level answered with a new level.
struct PretestLevelSet {};
// A running tick of the soft start has written its drive; `reached`: the
// drive the control mode asks, and from now on the servo carries it on.
struct DriveStarted {
  bool reached;
};
// A channel taken into or out of the control (Test Setup > Control
// Channels): the level the servo holds is measured anew.
struct ControlChannelsChange {};
// Tools > Clear Drive Spectrum: the equalisation starts again from the
// reference's shape under the running servo.
struct DriveSpectrumReset {};
using RunChange = std::variant<ControlModeChange, LevelStep, LevelChange, PretestLevelSet, DriveStarted, ControlChannelsChange, DriveSpectrumReset>;

// Whether a test is under way: the drive on, the test clock counting.
bool TestUnderWay(const RandomProgram& p);
// Whether the test is (or resumes) at full level rather than at pretest.
bool AtFullLevel(const RandomProgram& p);

// Shows the run in effect: Start or Stop ticked and its button red, Pretest
// or Fulltest likewise, the running image shown while a test runs. Changes
// nothing of the run.
void ShowRunState(RandomProgram& p);

// Makes the test run: the next tick starts the drive softly from
// FirstPassDrive, the test clock counts from now (`begin`), the run shown.
// The level, the averages, the abort code and the factors stay as they are.
void BeginRun(RandomProgram& p, const RunBegin& begin);
// Ends the run in effect for `reason`, or confirms the stopped state: the
// drive code 0, written to the card at once (demo mode writes nothing), the
// test clock still, the run shown stopped, and the remote lines told, so
// that a Start or Restart line still held gives its command again only once
// released and raised again. A pause banks the time run so far for Restart
// or the next Start; every other end drops what was banked, so the next
// test runs its whole duration. The end is kept in Run.lastEnd, for the
// panel to say, where it ends a test under way or one paused (or FINISHED)
// that Restart would take up; otherwise the last end stays.
void EndRun(RandomProgram& p, RunEnd reason);
// Ends a test under way for a change that leaves nothing of it valid (a
// setup applied, a profile opened, the card set up, demo mode entered or
// left, an input's sensitivity, calibration factor or current source
// changed); the status panel says why until the next start, and the
// channels' levels measured under the old setup are dropped. Whether it
// ended one: when none was under way, the drive and the readings stay as
// they are, and only a paused test is over (its banked time dropped, the
// reason shown).
bool EndRunFor(RandomProgram& p, RunEnd reason);
// The status panel's word on a run ended for `reason`: the mode label's
// ("STOPPED", " PAUSED", "ABORTED", "FINISHED"; nullptr for None) and the control mode
// label's (" BASE ADDRESS"; nullptr where the control mode stays shown, or
// an abort limit has its own text).
const char* RunEndWord(RunEnd reason);
const char* RunEndText(RunEnd reason);

// The one place a run is adjusted. It resets what the change invalidates: a
// control mode change the target (back in automatic control the servo aims
// at the level in force) or the manual level (Manual takes over at the
// present drive; chosen while stopped, it starts the next test at the
// power-on manual level); a level step the averages, which restart at the
// new level; a level change the target, the marks and, entering full level,
// the averages and the test clock; a new pretest level during the pretest
// the target and the averages.
void AdjustRun(RandomProgram& p, const RunChange& change);
// A road of the random program: its ends and its kinds (run_roads.h).
using Road = qtx::Road<RunEnd, RunChange>;
// A road that adjusts a random test under way with `Kind`.
template <class Kind>
inline constexpr auto kAdjusts = AdjustsRunWith<RunChange, Kind>();

// The most a tick of the soft start raises the drive: the servo's own
// largest step at the level factor 1, half the error of a silent input.
inline constexpr double kSoftStartRise = 1.5;
inline constexpr float kManualTargetRms = 0.1f;  // g
// ManualLevel and LevelFactor at power-on and after an abort.
inline constexpr float kPowerOnLevel = 1.0f;

}  // namespace qtx::random
