#pragma once
// The run of a test (RunState::Run: the test begun by Servo On, its servo
// and its sweep) and how it begins, ends and is adjusted: a test ends only in
// EndRun and a change made while it is under way reaches it only through
// AdjustRun or EndRunFor, whatever the road (a menu item, key, button,
// spin button, box answer, remote line or remote-file command). Its types
// are declared here; the state (sine_state.h) keeps the run, and the program
// (sine_program.h) names its types.
#include <optional>
#include <variant>

#include "shared/core/run_roads.h"
#include "shared/core/test_run.h"

namespace qtx::sine {

struct SineProgram;

// Why the last test ended (RunState::Run.lastEnd); the status panel's
// words of each are RunEndText's (test_run.h).
enum class RunEnd : int {
  None,
  Operator,        // Test Run > Abort, the abort sign, key A, and the commands that abort
  AbortLimit,      // an abort limit, with its message
  SweepsDone,      // the sweep did the sweeps asked for
  CardChanged,     // System > Base Address, Test Run > Demo Routine
  InputChanged,    // Inputs > a current source, a sensitivity; a calibration factor
  ModeChanged,     // Test Setup > Control Mode
  ProfileOpened,   // File > Open Profile
  NewProfile,      // File > New Profile
  RangeChanged,    // System > Frequency Range
  SweepTypeChanged,  // Sweep Setup > Type
};

// The run in effect: whether a test is under way (begun by Servo On, ended
// by EndRun), whether its servo drives, whether the sweep runs. Only
// BeginRun, EndRun and AdjustRun (test_run.h) change it.
enum class RunPhase : int {
  Idle,            // no test, the sweep held
  SweepOnly,       // the sweep runs with no test begun (no Servo On since the last end)
  ServoHeld,       // the servo drives, the sweep held
  Sweeping,        // the servo drives, the sweep runs
  Paused,          // Servo Off in a test, the sweep held
  PausedSweeping,  // Servo Off in a test (Test Run > Servo Off), the sweep running on
};

// What BeginRun is told: the switch switched on, the servo's or the sweep's.
// Switched off, each is an adjustment (Paused, SweepHeld).
enum class RunBegin : int { ServoOn, SweepRun };


// ---- what the operator changed that a test under way depends on
// A sweep limit (Sweep Setup, or found by the sweep's step).
struct SweepLimits {};
// The profile stored by Update Profile, with its limits: the profile's
// acceleration at the drive frequency before the change (nothing where no
// row held it).
struct Profile {
  std::optional<float> accelBefore;
};
// # of Sweeps.
struct SweepCount {};
// The drive frequency set by a command (Test Run > Lower Limit), or moved by
// spin clicks or a remote frequency further from where the servo last held
// the level than it follows: the drive frequency before the move.
struct SweepMoved {
  float hzBefore = 0;
};
// The level spin's factor on the profile: the new level over the old at the
// drive frequency.
struct Level {
  float ratio = 1;
  // The drive frequency after over before, where the change is the
  // profile's own between two frequencies the sweep passed: the same
  // motion's velocity and displacement readouts then differ from its
  // acceleration by it.
  float frequencyRatio = 1;
};
// A remote level taken up, changed or let go: the new level over the old.
struct RemoteLevel {
  float ratio = 1;
};
// A channel taken into the control's average or out of it: the control
// moves by what the channels differ.
struct ControlChannels {};
// Servo Off in a test: the servo's drive at rest, the test waiting, its
// sweep time kept, for the next Servo On to go on with it; the sweep held
// too where asked (the Servo Off button and key O, not the menu item).
struct Paused {
  bool sweepHeld = false;
};
// Sweep Hold: the sweep stands where it is, its time banked; the servo
// holds the level there.
struct SweepHeld {};
using RunChange = std::variant<SweepLimits, Profile, SweepCount, SweepMoved, Level, RemoteLevel, ControlChannels,
                               Paused, SweepHeld>;
// A road of the sine program: its ends and its kinds (run_roads.h).
using Road = qtx::Road<RunEnd, RunChange>;
// A road that adjusts a test under way with one kind of change.
template <class Kind>
inline constexpr auto kAdjusts = AdjustsRunWith<RunChange, Kind>();

// A test begun by Servo On and neither ended nor finished: the servo
// driving, or paused by Servo Off. The sweep run alone, with no Servo On
// since the last end, is no test: it drives nothing.
bool TestUnderWay(const SineProgram& p);

// The Servo On or Off and Sweep Run or Hold items ticked and their buttons
// red, the running image shown while the servo drives. Changes nothing of
// the run.
void ShowRunState(SineProgram& p);

// Servo On or Sweep Run: the servo switched on begins a test (or goes on
// with the one paused) from its start drive (StartServoDrive); the sweep
// run steps the drive frequency from the next pass. The run shown.
void BeginRun(SineProgram& p, const RunBegin& begin);
// The servo from its start, as Servo On starts it: the drive far below any
// level, nothing measured before kept (channel levels, control values,
// velocity and displacement readouts), the under-test grace counted from now.
void StartServoDrive(SineProgram& p);
// The servo off: the next pass writes the drive at rest; Manual control
// starts again from its own level, the others from the level of a servo
// that holds nothing (a control mode chosen with no test under way).
void PutServoAtRest(SineProgram& p);
// Ends the test for `reason`, or confirms that none runs: the sweep held,
// the servo off and, where a test was under way, the card's drive at its
// minimum at once (not at the next pass), the remote lines told, the test's
// sweep time cleared; the reason kept in Run.lastEnd, and the status panel
// saying why until the next Servo On. With no test under way only the
// switches are confirmed (a sweep run alone is held): nothing is written,
// nothing said.
void EndRun(SineProgram& p, RunEnd reason);
// Ends the test under way, if any, for a change that leaves nothing of it
// valid; false (and nothing changed) when none was under way.
bool EndRunFor(SineProgram& p, RunEnd reason);
// The sweep did the sweeps asked for: EndRun, then the records of the
// finished test kept, Auto Print and Auto Save.
void FinishTest(SineProgram& p);
// The one place that adjusts a test under way to a change, resetting
// exactly what the change invalidates: a frequency moved (into the limits,
// or by a command) restarts the servo, begins new traces there and records
// nothing until the level is back within 1 dB; a level changed at the drive
// frequency scales the drive and the levels measured by the ratio of the
// levels (restarts the servo where either level is unknown); a sweep count
// done finishes the test; Servo Off and Sweep Hold put the servo at rest
// and hold the sweep. With no test under way the change is taken up for the
// next test all the same (a frequency kept within the limits, the sweep
// held), and nothing is driven.
void AdjustRun(SineProgram& p, const RunChange& change);
// The control label's words for a test ended for `reason`; nullptr where
// the end's words are its own (an abort limit's message) or there are none.
const char* RunEndText(RunEnd reason);

}  // namespace qtx::sine
