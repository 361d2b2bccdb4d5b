#pragma once
// The sine controller's own procedures: start-up, the run loop's pass, the
// sweep, the reference level, measurement and servo, card access and demo
// mode, run commands, abort limits, remote control, status panel and menu
// marks. Each takes the program it acts on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/key_commands.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"
#include "sine/core/live_plot.h"
#include "sine/core/test_run.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// ---- power-on defaults and start-up (defaults.cpp, start_up.cpp)
void SetDefaultSetup(SineProgram& p);
// The program's block of the calibration table and file: elements and
// lines 1 to 16, the other programs' blocks left as the file holds them.
inline constexpr int kCalibrationBlock = 1;
// Reads elements 1 to 64 of the calibration table from QTX16Cal.Dat; a 0
// reads as 1.0. Errors show the calibration file's error box.
void ReadCalibrationFile(SineProgram& p);
void StartController(SineProgram& p);

// ---- run loop (run_loop.cpp)
// One pass of the run loop, as the update timer runs it.
void RunControlLoopPass(SineProgram& p);
// The update timer fired: sets the next period from UpdateRate
// (UpdatePeriodMs) and runs one pass. The window runs it as periodic work,
// so that a pass never starts inside another, nor behind a box that a pass
// opened. What the pass takes from the remote controls waits in p.taken.
void OnUpdateTimer(SineProgram& p);

// ---- sweep (sweep.cpp)
void AdvanceSweepFrequency(SineProgram& p);
void StepMil167Sweep(SineProgram& p);
void ToggleSweepDirection(SineProgram& p);
// The sweeps counted, as # of Sweeps, the status panel and the records read
// them: half a sweep for each half sweep, plus the half the count starts at.
inline float SweepCountOf(int halfSweeps) { return 0.5f + 0.5f * static_cast<float>(halfSweeps); }
// The sweeps counted are more than # of Sweeps asks for.
bool SweepsDone(const SineProgram& p);
void GoToLowerLimit(SineProgram& p);
void GoToUpperLimit(SineProgram& p);
// The limits changed under the sweep: a frequency they no longer hold moves
// to the nearer limit, counted as an arrival only when the sweep was heading
// for it. A frequency the remote controls hold stays. True when it moved;
// what else the move invalidates is AdjustRun's.
bool KeepSweepWithinLimits(SineProgram& p);

// ---- reference level (reference_level.cpp)
void ComputeReferenceLevel(SineProgram& p);
// The profile's acceleration in g peak of a level in the row's mode at f;
// nothing for a mode or units code that has no conversion, or a frequency
// at or below 0 where the mode needs one.
std::optional<float> SegmentAccel(float mode, float level, float f, float units);
// The profile's acceleration in g peak at f, as ComputeReferenceLevel finds
// it (before the level factor); nothing where no row converts.
std::optional<float> ProfileAccelAt(const SineProgram& p, float f);

// ---- measurement and servo (servo.cpp)
void SetInputRangesAndServoSpeed(SineProgram& p);
void MeasureAndServo(SineProgram& p);
// The drive no lower than at rest, on the pass that records it in the
// history and divides the transfer ratio by it: with the servo off in
// Manual control nothing else floors it.
void FloorDriveLevel(SineProgram& p);
// The lowest drive frequency the loop uses: velocity, displacement and the
// J segments divide by it.
inline constexpr float kMinDriveFrequency = 0.1f;
// Full scale of the drive converter.
inline constexpr float kMaxDriveLevel = 1.0f;

// ---- card access and demo mode (card_access.cpp)
// The input gain words the card is prepared with and left with when the
// program ends (Ch#1 to Ch#4 at 1..4).
inline constexpr std::array<float, kChannels + 1> kRestingInputGainWords = {0, 1000, 1000, 0, 1000};
struct DriveCode {
  std::int32_t range;
  std::int32_t level;
};
DriveCode DriveAmplitudeCode(float driveLevel);
// The highest frequency the Frequency Range of `rangeCode` drives (1250,
// 6250 or 10000 Hz); nothing for a code no range stands for.
std::optional<float> FrequencyRangeTop(float rangeCode);
void SetSampleClock(SineProgram& p);
void SetInputCurrentBits(SineProgram& p);
void WriteDriveFrequency(SineProgram& p);
void WriteCardRegisters(SineProgram& p);
void ReadInputChannels(SineProgram& p);
// System > Base Address, once the handle is set: prepares the card and
// leaves demo mode; CheckCardBus follows.
void InitializeCard(SineProgram& p);
void CheckCardBus(SineProgram& p);
// The sine program's card and demo state for the shared bus check and
// Demo Routine item (shared/core/card_bus.h).
DemoCard SineDemoCard(SineProgram& p);
// Enters demo mode; a card that was in use first gets drive 0.
void EnterDemoMode(SineProgram& p);
// Test Run > Demo Routine: turns its mark over and applies the mode it shows.
void DemoRoutine(SineProgram& p);

// ---- run commands (run_commands.cpp)
void StartServo(SineProgram& p);
void RunSweep(SineProgram& p);
// Sweep Hold, its button, key H and remote line (SweepHeld).
void HoldSweep(SineProgram& p);
// The Servo Off button and key O: the servo off and a running sweep held
// (Paused); the menu item leaves the sweep running.
void ServoOffAndHold(SineProgram& p);
// Test Run > Abort, the abort sign, key A: EndRun for the operator.
void AbortTest(SineProgram& p);
void AskAutoSaveReportName(SineProgram& p);
void CycleDisplayChannel(SineProgram& p);
void HandleKeyCommand(SineProgram& p, std::int16_t keyCode);
// The keys' commands and their roads, as HandleKeyCommand reads them.
KeyTables<SineProgram> KeyCommands();
// Seconds of sweep time so far: the time since the last servo or sweep start
// on the monotonic clock while the sweep runs, plus the time banked before.
double SweepSecondsSoFar(const SineProgram& p);
// The monotonic clock's reading; 0 for a program without a clock.
double Now(const SineProgram& p);

// ---- the run, its end and the changes made during it: test_run.h

// ---- abort limits (abort_limits.cpp)
void CheckAbortLimits(SineProgram& p);
// The time a started servo is given to bring the level up: until then no
// under-test abort judges it, and its ramp is not recorded unless it reaches
// the level sooner.
inline constexpr double kServoSettlingSeconds = 30;
// The drive every servo start begins from, of full scale, and its
// compression, 20 log10(1 / 0.0005) = 66.02 dB: a low-gain trip point at or
// above it trips at the first pass of any test under 0.25 G.
inline constexpr float kServoStartDrive = 0.0005f;
inline constexpr double kServoStartCompressionDb = 66;
// Seconds since the servo last started (or the sweep last ran).
double SinceServoStart(const SineProgram& p);
// The highest level (g peak) the system limits on acceleration, velocity
// and displacement let the shaker be driven at, at f; unbounded for a units
// code the limits have no conversion for.
float HighestLevelWithinSystemLimits(const SineProgram& p, float f);
// The share of the limits' trip points a level set by the LEVEL spin or the
// remote-command file, or started by the servo, may reach (1 dB under
// them): the servo holds the level within 5 % as it sweeps, and the
// readouts the aborts compare ripple around it.
inline constexpr float kSystemLimitMargin = 0.9f;
// HighestLevelWithinSystemLimits with the margin.
float HighestBoundedLevel(const SineProgram& p, float f);
// The highest level that keeps the margin at every frequency the sweep will
// still pass (the band between the limits in force, and the drive
// frequency): the bound of a level held across the sweep, the manual level
// or a remote level with no remote frequency.
float HighestLevelAcrossSweep(const SineProgram& p);
// The highest LEVEL factor on the profile whose levels keep the margin at
// every frequency the sweep will still pass.
float HighestLevelFactor(const SineProgram& p);
// That factor, and the frequency where it binds.
struct ProfileBound {
  float factor;
  float hz;
};
ProfileBound ProfileLevelBound(const SineProgram& p);
// "The level of 9 G at 100 Hz. would pass the system acceleration limit":
// the limit that binds at f, in the units in force.
std::string LevelPastLimitWords(const SineProgram& p, float level, float f);
// The system limit whose margin `level` at f passes, or nothing.
std::optional<SineAbortCode> SystemLimitPassed(const SineProgram& p, float level, float f);
// Where the servo starts (Servo On, a start after a jump): the level it is
// about to drive judged against the system limits at the frequency it
// drives. One that passes a limit's margin is refused with words: a test
// the servo drives ends first, at rest, with that limit's abort; a Servo On
// changes nothing. True when refused.
bool RefuseServoStartBeyondLimits(SineProgram& p);
// A Servo On where the profile holds no level (below its first point, in a
// gap): the servo would hold the level of a servo at rest, in no band, and
// its start drive alone trips the over-test. Refused with words; true when
// refused.
bool RefuseServoStartWithoutLevel(SineProgram& p);
void AbortWithMessage(SineProgram& p);
std::string AbortTextFor(int abortCode);

// ---- remote control (remote_control.cpp)
void PollRemoteInputs(SineProgram& p);
// The servo or the sweep stopped, however: a Servo On or Sweep Run line
// still held from its activation does not start it again until it is
// released and raised.
void RemoteServoEnded(SineProgram& p);
void RemoteSweepEnded(SineProgram& p);
void PollRemoteControlFile(SineProgram& p);
// The remote lines' run commands and the remote-command file's layout, for
// the program's description.
extern const RemoteProgram<SineProgram> kRemote;
// The product text of the window titles and the report's header line.
inline constexpr const char* kProduct = "QTX-4 DIGITAL SINE CONTROLLER";

// ---- status panel (status_panel.cpp)
void UpdateStatusPanel(SineProgram& p);
// lblControl: an abort's words, the change that ended the test, the test
// finished, or " CONTROL".
void ShowControlState(SineProgram& p);
// The words of a request refused (a remote level or frequency), read on the
// control label over " CONTROL" for kRefusalShownSeconds; never over an
// end's words.
inline constexpr double kRefusalShownSeconds = 5;
inline constexpr const char* kRemoteLevelRefusedText = " LEVEL REFUSED";
inline constexpr const char* kRemoteFrequencyRefusedText = " FREQ. REFUSED";
void ShowRefusal(SineProgram& p, const char* text);
// lblControl once the sweep has finished the test.
inline constexpr const char* kFinishedText = " FINISHED";
// The elapsed-time label: " E.T. = ", the day count when above a day, and
// the time as "hh:mm:ss".
void ShowElapsedTime(SineProgram& p, double seconds);
// The sweep count the export and the page carry: that of the test the sweep
// finished last, until the sweep or a new test starts; else the running one.
float RecordedSweepCount(const SineProgram& p);
// The finished test's elapsed time and sweeps on the labels the page prints,
// and its time where the export reads it.
void ShowFinishedTest(SineProgram& p);
void SetDealerWindowTitle(SineProgram& p);


// ---- main window (menu_tree.cpp, start_up.cpp)
// The whole menu bar of frmJWQ, in order, captions as shown.
const MenuTree& MainMenuTree();
// The window's own captions, marks and controls before the logic first
// writes them.
void LoadMainWindowModel(SineProgram& p);
// File > Exit: asks first; on Yes stops everything and calls io.quit.
void ExitProgram(SineProgram& p);
// The main window is closing (never cancelled).
void CloseMainWindow(SineProgram& p);

// ---- menu marks (menu_marks.cpp)
void SyncMenusFromSetup(SineProgram& p);
// The program's marks table, for the setup menus' clicks.
MarkTable MenuMarkTable();
// Whether the setting in the slot of `item` (a row of the marks table) marks
// it: the logic decides from the slot, the mark only shows it.
bool MarkedBySetting(const SineProgram& p, std::string_view item);
// Whether channel n's response trace (1 to 4) is shown: its Ch#n View
// setting, or demo mode showing all four.
bool ResponseShown(const SineProgram& p, int n);
// The channel whose ratio to the drive the transfer trace shows: the
// transfer setting, while it names a channel (1 to 4).
std::optional<int> TransferChannelShown(const SineProgram& p);
// The Transfer Function > Output items: the one the transfer setting names
// ticked, the others cleared.
void ShowTransferItems(SineProgram& p);

// ---- live plot, View menu and spin buttons: live_plot.h

}  // namespace qtx::sine
