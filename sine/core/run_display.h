#pragma once
// The run of a test (RunState::Run: the test begun by Servo On, its servo
// and its sweep) and how it begins, ends and is adjusted: a test ends only in
// EndRun and a change made while it is under way reaches it only through
// AdjustRun or EndRunFor, whatever the road (a menu item, key, button,
// spin button, box answer, remote line or remote-file command).
#include <optional>

#include "sine/core/sine_program.h"

namespace qtx::sine {

// The servo is on, the sweep runs, or a test begun by Servo On was only
// paused (Servo Off) and has been neither aborted nor finished.
bool TestUnderWay(const RunState& run);

// Servo On, Servo Off, Sweep Run and Sweep Hold: the servo driving or not
// and the sweep running or held, in the test under way; Servo On begins
// one. The only change of RunState::Run besides EndRun.
void BeginRun(SineProgram& p, bool servoOn, bool sweeping);
// Ends the test for `reason`, or confirms that none runs: the sweep held,
// the servo off and, where a test was under way, the card's drive at its
// minimum at once (not at the next pass), the remote lines told, the test's sweep time cleared; `why`
// (nothing for an abort limit or the end of the sweeps, whose words are
// their own) on the status panel's control label until the next Servo On.
// The reason stays in RunState::LastEnd. With no test under way only the
// switches are confirmed: nothing is written, nothing said.
void EndRun(SineProgram& p, SineRunEnd reason, const char* why = nullptr);
// Ends the test under way, if any, for a change that leaves nothing of it
// valid; false when none was under way.
bool EndRunFor(SineProgram& p, SineRunEnd reason, const char* why);
// The `why` of the changes that end a test.
inline constexpr const char* kAbortedByOperator = " ABORTED";  // Test Run > Abort, the sign, key A
inline constexpr const char* kCardChanged = " CARD CHANGED";     // Base Address, Demo Routine
inline constexpr const char* kInputChanged = " INPUT CHANGED";   // a current source switched
inline constexpr const char* kModeChanged = " MODE CHANGED";     // the control mode chosen

// What the operator changed that a test under way depends on.
struct RunChange {
  enum class Kind {
    SweepLimits,  // a sweep limit (Sweep Setup, or found by the sweep's step)
    Profile,      // the profile stored by Update Profile, with its limits
    SweepCount,   // # of Sweeps
    SweepMoved,   // the drive frequency set by a command (Test Run > Lower Limit),
                  // or moved by spin clicks or a remote frequency further from
                  // where the servo last held the level than it follows
    Level,        // the level spin's factor on the profile
    RemoteLevel,  // a remote level taken up, changed or let go
  };
  Kind kind;
  // Profile: the profile's acceleration at the drive frequency before the
  // change (nothing where no row held it).
  std::optional<float> accelBefore = std::nullopt;
  // SweepMoved: the drive frequency before the move.
  float hzBefore = 0;
  // Level, RemoteLevel: the new level over the old at the drive frequency.
  float levelRatio = 1;
};
// The one place that adjusts a test under way to a change, resetting
// exactly what the change invalidates: a frequency moved (into the limits,
// or by a command) restarts the servo, begins new traces there and records
// nothing until the level is back within 1 dB; a level changed at the drive
// frequency scales the drive and the levels measured by the ratio of the
// levels (restarts the servo where either level is unknown); a sweep count
// done ends the test. Nothing when no test is under way.
void AdjustRun(SineProgram& p, const RunChange& change);

}  // namespace qtx::sine
