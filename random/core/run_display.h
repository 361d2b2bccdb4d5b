#pragma once
// The run in effect (RunState::Run) and how the window shows it: the Test
// Run marks, the run buttons' colours, the running image and the status
// panel's word on why the last run ended. A run begins, ends and is adjusted
// only here, whatever begins, ends or adjusts it: the keys, the menu items
// and buttons, the remote lines and file, the level spin button, the Control
// Mode items, the Pretest Level item, a setup applied, a profile opened, a
// channel's sensitivity, calibration factor or current source, Base Address
// and the Demo Routine item. The other number-entry items (the limits, the
// durations, the update rate, the steps) change what the running servo and
// the abort checks read each tick, and need none of them.
#include <variant>

#include "random/core/random_program.h"
#include "shared/core/run_roads.h"

namespace qtx::random {

// Whether a test runs: the drive on, the test clock counting.
bool TestRunning(const RandomProgram& p);
// Whether the test is (or resumes) at full level rather than at pretest.
bool AtFullLevel(const RandomProgram& p);

// Shows the run in effect: Start or Stop ticked and its button red, Pretest
// or Fulltest likewise, the running image shown while a test runs. Changes
// nothing of the run.
void ShowRunState(RandomProgram& p);

// How BeginRun takes up the test clock: afresh (Start), or on top of the
// time run so far (Restart).
enum class RunStart { Fresh, Resumed };
// Makes the test run: the next tick starts the drive softly from
// FirstPassDrive, the test clock counts from now (`start`), the run shown.
// The level, the averages, the abort code and the factors stay as they are.
void BeginRun(RandomProgram& p, RunStart start);
// Ends the run in effect for `reason`, or confirms the stopped state: the
// drive code 0, written to the card at once (demo mode writes nothing), the
// test clock still (a pause banks the time run so far), the run shown
// stopped, and the remote lines told, so that a Start or Restart line still
// held gives its command again only once released and raised again.
void EndRun(RandomProgram& p, RunEnd reason);
// Ends the run in effect, if any, for a change that leaves nothing of it
// valid (a setup applied, a profile opened, the card set up, demo mode
// entered or left, an input's sensitivity, calibration factor or current
// source changed); the status panel says why until the next start, and the
// channels' levels measured under the old setup are dropped. When stopped,
// changes nothing.
void EndRunFor(RandomProgram& p, RunEnd reason);
// The status panel's word on a run ended by such a change (" BASE ADDRESS"),
// or nullptr for an end the operator, the remote control or an abort made.
const char* RunEndedText(RunEnd reason);

// ---- adjusting a run without ending it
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
// The running tick has written the drive its soft start asked for: from now
// on the servo carries the drive on.
struct DriveStarted {};
using RunAdjustment = std::variant<ControlModeChange, LevelStep, LevelChange, PretestLevelSet, DriveStarted>;
// The one place such a change is made. It resets what the change
// invalidates: a control mode change the target (back in automatic control
// the servo aims at the level in force) or the manual level (Manual takes
// over at the present drive; chosen while stopped, it starts the next test
// at the power-on manual level); a level step the averages, which restart at
// the new level; a level change the target, the marks and, entering full
// level, the averages and the test clock; a new pretest level during the
// pretest the target and the averages.
void AdjustRun(RandomProgram& p, const RunAdjustment& change);
bool TestUnderWay(const RandomProgram& p);
const char* RunEndText(RunEnd reason);
// A road that adjusts a random test under way with `Kind` (run_roads.h).
template <class Kind>
inline constexpr Road kAdjusts = AdjustsRunWith<RunAdjustment, Kind>();
inline constexpr float kManualTargetRms = 0.1f;  // g
// ManualLevel and LevelFactor at power-on and after an abort.
inline constexpr float kPowerOnLevel = 1.0f;

}  // namespace qtx::random
