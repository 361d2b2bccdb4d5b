#pragma once
// The shock controller's own procedures: start-up, pulse synthesis, firing
// and sampling, drive-gain equalisation, pulse sequencing, card access and
// demo mode, abort limits, remote control, status panel and menu marks. Each
// takes the program it acts on; the window reaches them only through
// HandleCommand and HandleKeyCommand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shock/core/shock_program.h"
#include "shock/core/window_names.h"
#include "shared/core/card_bus.h"
#include "shared/core/key_commands.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"

namespace qtx::shock {

// ---- power-on defaults (defaults.cpp)
void SetDefaultSetup(ShockProgram& p);
// The program's block of the calibration table and file: elements and
// lines 33 to 48, the other programs' blocks left as the file holds them.
inline constexpr int kCalibrationBlock = 33;
// The window's own captions and marks before the logic first writes them.
void LoadMainWindowModel(ShockProgram& p);

// ---- start-up and window-level commands (start_up.cpp)
void StartController(ShockProgram& p);
// File > Exit: asks first; on Yes stops everything and calls io.quit.
void ExitProgram(ShockProgram& p);
// The main window is closing (never cancelled).
void CloseMainWindow(ShockProgram& p);

// ---- pulse synthesis (pulse_synthesis.cpp)
// Builds the reference pulse and the drive from the setup. The drive's
// scale ladder ends after a bounded number of passes: when no scale fits
// the converter the operator is told, the pulse and drive built before stay
// as they were, and the result is false.
bool BuildPulseAndDrive(ShockProgram& p);
// The automatic compensation clamp of a pulse shape.
double AutoCompLimit(float pulseShape);
// The main pulse ends five pulse widths into its record, after its
// pre-pulse compensation, and the record holds 1024 samples whatever the
// sampling frequency. Why a pulse of `durationMs` does not fit the record at
// the sampling code `sampleRate` ("a pulse of 25 ms does not fit the 100 ms
// record at 10.24 kHz: ..."), or nothing when it fits. Judged at five widths
// whatever the shape, so that a change of shape never makes a pulse too long.
// The post-pulse compensation of a pulse that fits may still run past the
// record's end (beyond a ninth of it): that part is not played, and the drive
// ends the record away from its mid code.
std::optional<std::string> PulseFitProblem(float durationMs, float sampleRate);
// The same in short for the status line, the rate at which it fits first:
// "18 ms fits at 5.12 kHz, not at 10.24 kHz (at most 16.6 ms there)".
std::optional<std::string> PulseFitInShort(float durationMs, float sampleRate);
// The highest sampling frequency below the code `sampleRate` at which a
// pulse of `durationMs` fits its record ("5.12 kHz"), or nothing.
std::optional<std::string> FittingSampleRate(float durationMs, float sampleRate);

// ---- firing and sampling (firing.cpp)
// The card words of the next pulse. Max. Drive Level holds its drive in
// volts, in either drive range; in automatic control a pulse after one that
// answered far under its aim (RunState::Answered) is held to three times
// that one's drive. Says what held the drive level below the one the level
// and gain asked for, if anything did.
DriveHold ComputeDriveLevels(ShockProgram& p);
// Fires one pulse; RunState::DriveHeld says whether its drive was held down,
// and in automatic control RunState::Answered how it answered.
void FireShockAndSample(ShockProgram& p);
// Less than half a G measured: no table answered the drive.
inline constexpr float kOpenLoopPeakG = 0.5f;
// A pulse held at three times the drive of one that answered far under its
// aim, which measured under half a G and less than one and a half times what
// that one did: the response did not grow with the drive, so nothing
// answers it (an open loop); a weak shaker's grows with it.
inline constexpr float kLeastAnswerGrowth = 1.5f;
bool HeldPulseAnsweredNothing(const ShockProgram& p);
// Each equalisation learns the gain afresh from its own first pulse: no
// answer before it holds its drive.
void ForgetPulseAnswers(ShockProgram& p);
// Why no pulse can be fired now (empty when one can): a pulse amplitude of 0
// or less, or a Ch#1 sensitivity of 0 or less, gives nothing to aim at or
// nothing to measure with; a synthesised pulse too long for its record at
// the sampling frequency in force would leave the drive away from rest; a
// test pulse whose peak or integrals exceed a system limit (the profile
// limits' words) would drive the shaker past it.
std::string PulseRefusal(const ShockProgram& p);
// After a pulse: the status line says whether its drive was held down (and
// so taught the gain nothing), dropping what an earlier pulse said.
void SayIfDriveLimited(ShockProgram& p);

// ---- equalisation (equalisation.cpp)
// Arms the equalisation. A pretest or full-level run in effect is ended
// first by the road of the command (for its reason, which the status line
// names with the run): its pulses were levelled with the gain the
// equalisation replaces, and a remote line still holding it must be
// released and raised again.
void StartEqualize(ShockProgram& p);
// Every change that leaves the gain found for another pulse, setup or card:
// the next automatic pulse equalises first. An idle status line that gave
// the gain found says that it no longer holds.
void ForgetEqualization(ShockProgram& p);
// A pretest or full-level pulse (`run`) that finds the system not
// equalized: the equalisation starts instead, and the status line says that
// the run's button is to be pressed again after it, also once it has found
// the gain.
void EqualizeBeforeRun(ShockProgram& p, ShockRun run);
void EqualizeSystem(ShockProgram& p);
// Moves DriveGain a quarter of the way to the gain that would have hit the
// target, within kLowestDriveGain and kHighestDriveGain: in Manual control
// the pulses do not follow the gain, nor does a pulse whose drive Max. Drive
// Level held down, and a pulse that measured nothing would take it to
// infinity. The bounds are a system gain of 33 kG/V and
// of 33 mG/V, far beyond any shaker's.
inline constexpr float kLowestDriveGain = 0.001f;
inline constexpr float kHighestDriveGain = 1000;
void UpdateDriveGain(ShockProgram& p);

// ---- pulse sequencing and run commands (run_commands.cpp; the run in
// effect, test_run.h)
void StartTest(ShockProgram& p);
void StartPretest(ShockProgram& p);
void RunPretestPulse(ShockProgram& p);
void RunFullLevelPulse(ShockProgram& p);
void AbortTest(ShockProgram& p);
void FinishTest(ShockProgram& p);
// A setup applied ends the run in effect, and so does a profile opened.
void ApplyTestSetup(ShockProgram& p);
void ApplyOpenedProfile(ShockProgram& p);
// The pulse and drive built again without the rest of a setup applied (the
// compensation mode chosen): a pulse or drive that came out otherwise ends
// the run in effect, as a setup applied does, and asks for a new
// equalisation; the same pulse and drive leave both as they were.
void RebuildPulseAndDrive(ShockProgram& p);
// One key press of the main window (or the remote file's key character).
void HandleKeyCommand(ShockProgram& p, std::int16_t keyCode);
// The key tables HandleKeyCommand reads.
KeyTables<ShockProgram> KeyCommands();
// The key fires pulses (E equalises at once, P fires a pretest pulse): it
// runs as the timers' work does, never inside a pulse nor a pulse behind it.
bool KeyFiresPulses(std::int16_t keyCode);
// The three timers' ticks.
void OnEqualizeTimer(ShockProgram& p);
void OnPulseTimer(ShockProgram& p);
void OnPollTimer(ShockProgram& p);
// The pulse timer's interval for a repetition interval in seconds: whole
// milliseconds, at least 1, in 32 bits so that long intervals keep working.
int RepetitionIntervalMs(float seconds);

// ---- the plot drawn again (plot_redraw.cpp)
// Clears the picture and draws frame, axis numbers and the views shown
// (live_plot.h), then refreshes the status panel.
void RedrawPlot(ShockProgram& p);
// picPlot has a new size: RedrawPlot, but the limit warnings the last resize
// found are not shown again.
void RedrawResizedPlot(ShockProgram& p);

// ---- the views shown (view_menu.cpp)
// Whether the plot draws the view of View menu item `item` (Test Profile,
// Ch#1 and Ch#2 Response, Drive Waveform, Shock Response Spectrum, Abort
// Limits), as RunState::Views keeps it; false for any other item.
bool ViewShown(const ShockProgram& p, const char* item);
// Shows or hides that view, its mark with it; the Test Profile shown hides
// the views it replaces (names::kViewsBesideProfile).
void ShowView(ShockProgram& p, const char* item, bool on);

// ---- card access and demo mode (card_access.cpp)
// System > Base Address answered with `address`: the run in effect ends,
// then the card there is initialised and its bus checked.
void SetUpCardAt(ShockProgram& p, std::int32_t address);
// Leaves demo mode for the card, and forgets the equalisation.
void InitializeCard(ShockProgram& p);
void CheckCardBus(ShockProgram& p);
void SetInputCurrentBits(ShockProgram& p);
void SetSampleClock(ShockProgram& p);
// The card's words with the drive it holds now: DriveLevelCode between the
// pulses of a pretest or full-level run, 0 out of one.
void WriteCardRegisters(ShockProgram& p);
// The same with the drive level `driveLevelCode` (a pulse's, or 0 to stop
// the drive).
void WriteCardRegisters(ShockProgram& p, std::int16_t driveLevelCode);
// The program's card and demo state as the shared bus check and Demo
// Routine item reach them.
DemoCard ShockDemoCard(ShockProgram& p);

// ---- abort and profile limits (abort_limits.cpp)
void CheckAbortLimits(ShockProgram& p);
// What a limit's abort judged, as the operator reads it: the value judged
// (" TRACE PEAK = 12.24 G-PK") and the bound it crossed (" BAND = 13.37
// TO 16.83 G-PK"). The message box and the status line add them after the
// abort's text; the open loop has none.
struct AbortJudgement {
  std::string judged;
  std::string bound;
};
void AbortWithMessage(ShockProgram& p, const AbortJudgement& judgement = {});
// A pulse of any automatic run or equalisation that HeldPulseAnsweredNothing
// aborts as an open loop, with both answers, before a pulse grows further;
// true when it did.
bool AbortIfNothingAnswers(ShockProgram& p);
// Warns of each system limit the reference peaks exceed, in a box once the
// event that found them has returned (p.taken, source kProfileLimitWarnings).
void CheckProfileLimits(ShockProgram& p);
// The words of each system limit that the reference peaks of `reference`
// (ReferenceAccel, ReferenceVel, ReferenceDisp) exceed, in the units in force.
std::vector<std::string> ProfileLimitWarnings(const ShockProgram& p, const LiveReadings& reference);
// The same with their numbers, for a pulse refused, or nothing:
// " Test D 2061 MILS > System D Limit 1000 MILS, V 98.2 > 50 IPS".
std::string ProfileLimitRefusal(const ShockProgram& p, const LiveReadings& reference);
inline constexpr int kProfileLimitWarnings = 100;
// The status text of abort codes 1 to 7; nothing for another code.
std::optional<std::string> AbortTextFor(int abortCode);

// ---- remote control (remote_control.cpp)
// The pulse amplitude's box bounds it by 0.5 and 200 G (or the same 200 G in
// m/s^2); a remote level, in G, is taken within the same bounds.
inline constexpr double kLowestAmplitudeG = 0.5;
inline constexpr double kHighestAmplitudeG = 200;
// The status line of a remote level refused for those bounds, whatever runs:
// the pulses go on at the amplitude in force.
inline constexpr const char* kRemoteLevelRefusedText = " REMOTE LEVEL REFUSED: NOT BETWEEN 0.5 AND 200 G";
// Both take what they read into p.taken, to run after the poll.
void PollRemoteInputs(ShockProgram& p);
void PollRemoteControlFile(ShockProgram& p);
// The remote lines' run commands and the remote-command file's layout, for
// the program's description.
extern const RemoteProgram<ShockProgram> kRemote;
// A run has ended for `reason` (EndRun): the runs that a held remote line
// may have given and that have now ended (RemoteLineActivations) are spent,
// and the line gives its command again only once it has been released and
// raised again. An equalisation that a pretest or a full-level run asked
// for does not end that run unless it fails; the last pulse ends the pulse
// runs only.
void RemoteRunEnded(ShockProgram& p, RunEnd reason);

// ---- status panel and titles (status_panel.cpp)
void UpdateStatusPanel(ShockProgram& p);
void SetDealerWindowTitle(ShockProgram& p);

// ---- menu marks (menu_marks.cpp)
void SyncMenusFromSetup(ShockProgram& p);
// The setup's menu marks as one table: the setup menus' clicks store by it.
MarkTable MenuMarkTable();
// Whether the setting kept in `item`'s slot marks the item: what the logic
// decides from, the mark only showing it.
bool MarkedBySetting(const ShockProgram& p, const char* item);

// ---- menu tree (menu_tree.cpp)
// The whole menu bar of frmJKQ, in order, captions as shown.
const MenuTree& MainMenuTree();


}  // namespace qtx::shock
