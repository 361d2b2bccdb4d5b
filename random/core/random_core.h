#pragma once
// The random controller's own procedures: start-up, run commands, the control
// tick, card access and demo mode, abort limits, remote control, status panel
// and menu marks. Each takes the program it acts on; the window reaches them
// only through HandleCommand, HandleKeyCommand and OnUpdateTimer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "random/core/menu_commands.h"
#include "random/core/random_program.h"
#include "random/core/test_run.h"
#include "random/core/window_names.h"
#include "shared/core/key_commands.h"
#include "shared/core/card_bus.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"

namespace qtx::random {

// ---- power-on defaults (defaults.cpp)
void SetDefaultSetup(RandomProgram& p);
// The program's block of the calibration table and file: elements and
// lines 17 to 32, the other programs' blocks left as the file holds them.
inline constexpr int kCalibrationBlock = 17;
// The window's own captions and marks before the logic first writes them.
void LoadMainWindowModel(RandomProgram& p);

// ---- start-up and window-level commands (start_up.cpp)
void StartController(RandomProgram& p);
// File > Exit: asks first; on Yes stops everything and calls io.quit.
void ExitProgram(RandomProgram& p);
// The main window is closing (never cancelled).
void CloseMainWindow(RandomProgram& p);
// The one-shot accelerometer settling timer has run out.
void StartupTimerElapsed(RandomProgram& p);
// The settling timer (re)starts, e.g. after a current source was switched.
void StartSettlingTimer(RandomProgram& p);

// ---- plot redraws (plot_redraw.cpp)
// picPlot has a new size: the plot again at that size, with the measured
// views from the averages held; an opened report picture stays as it is.
void RedrawResizedPlot(RandomProgram& p);

// ---- run modes and commands (run_commands.cpp)
void StartTest(RandomProgram& p);
void StopTest(RandomProgram& p);
void AbortTest(RandomProgram& p);
void PauseTest(RandomProgram& p);
void RestartTest(RandomProgram& p);
void SetPretestMode(RandomProgram& p);
void SetFulltestMode(RandomProgram& p);
// PRE- and FULL, their items and key F: the level handed back to their road.
void ChoosePretest(RandomProgram& p);
void ChooseFulltest(RandomProgram& p);
void SetEqualizeMode(RandomProgram& p);
void SetHoldMode(RandomProgram& p);
void ClearAverages(RandomProgram& p);
// After any change of setup or profile, once the road that made the change
// has ended a running test (the card is written with the drive at rest).
void ApplyTestSetup(RandomProgram& p);
void FinishTest(RandomProgram& p);
void AskAutoSaveReportName(RandomProgram& p);
// One key press of the main window (or the remote file's key character).
void HandleKeyCommand(RandomProgram& p, std::int16_t keyCode);
// The keys HandleKeyCommand reads, with their roads.
KeyTables<RandomProgram> KeyCommands();
// Seconds of test time so far on the monotonic clock: the time since the
// last start, full-test entry or restart plus the time run before pauses.
double TestSecondsSoFar(const RandomProgram& p);
// Seconds since the latest start, restart or full-test entry: the drive
// ramps up from there, and the under-test limit waits for it.
double SecondsSinceResume(const RandomProgram& p);

// ---- control tick (control_tick.cpp)
void RunControlLoopStep(RandomProgram& p);
// The update timer fired: sets the next interval from UpdateRate
// (UpdatePeriodMs), then ticks.
void OnUpdateTimer(RandomProgram& p);

// ---- card access and demo mode (card_access.cpp)
void SetSampleClock(RandomProgram& p);
void SetInputCurrentBits(RandomProgram& p);
void WriteCardRegisters(RandomProgram& p);
void StartAcquisition(RandomProgram& p);
// System > Base Address answered with `address`: the run in effect ends,
// then the card there is initialised and its bus checked.
void SetUpCardAt(RandomProgram& p, std::int32_t address);
void InitializeCard(RandomProgram& p);
void CheckCardBus(RandomProgram& p);
// Enters demo mode; when the card was in use it first gets drive level 0, so
// the shaker is never left driven with nothing watching it.
void EnterDemoMode(RandomProgram& p);
// The random program's card and demo state for the shared bus check and
// Demo Routine item (shared/core/card_bus.h).
DemoCard RandomDemoCard(RandomProgram& p);

// ---- abort limits (abort_limits.cpp)
void CheckAbortLimits(RandomProgram& p);
// The drive code above which the open-loop check aborts.
double OpenLoopTripDrive(const RandomSetup& s);
// How far the level spin may take the level asked from the profile's, as a
// ratio above 1 (its inverse below): inside the abort band (at most the
// widest band the checks judge) by kLevelMarginDb, so that the over- and
// under-test checks watch over a shaker following the level asked, not the
// level asked itself. A band of the margin or less leaves no room.
double LevelFactorReach(const RandomSetup& s);
// The checks judge the level of each block, which wanders about the level
// asked by up to 1.5 dB over a minute and a half on the stand-in card; 3 dB
// keeps them from tripping on it, and the drive as far below the open-loop
// trip.
inline constexpr double kLevelMarginDb = 3;
// The limit a test at full level with the level factor `levelFactor` would
// pass with kLevelMarginDb to spare: the abort band (over- or under-test,
// where the band is judged), a system limit (acceleration, velocity,
// displacement, in the units in force) or the open-loop trip, by the drive
// that level needs (DrivePerLevelFactor) or the soft start's first drive;
// nothing when it keeps clear of them all.
std::optional<RandomAbortCode> LimitPassedAtLevel(const RandomProgram& p, float levelFactor);
// A start (Start, Restart of a test not under way) at a level that would
// pass a limit (LimitPassedAtLevel) is refused with words, naming the
// limit and the level; nothing changes. True when refused.
bool RefuseStartBeyondLimits(RandomProgram& p);
void AbortWithMessage(RandomProgram& p);
void CheckSpectralLimits(RandomProgram& p);
// The title line as files and the printed report carry it: the title label,
// except while it shows the spectral-limits warning, which is never a title.
std::string TitleForFiles(const RandomProgram& p);
inline constexpr const char* kSpectralWarningTitle = " WARNING- SPECTRAL LIMITS EXCEEDED";
// The status text of an abort code (8 and any unknown code: spectral limits).
std::string AbortTextFor(int abortCode);

// ---- remote control (remote_control.cpp)
// Both take what they read into p.taken, to run after the tick.
void PollRemoteInputs(RandomProgram& p);
// The test stopped, however: a Start or Restart line still held from its
// activation does not start it again until it is released and raised.
void RemoteRunsEnded(RandomProgram& p);
// Reads and acknowledges the file.
void PollRemoteControlFile(RandomProgram& p);
// The remote lines' run commands and the remote-command file's layout, for
// the program's description.
extern const RemoteProgram<RandomProgram> kRemote;
// The product text of the window titles and the report's header line.
inline constexpr const char* kProduct = "QTX-4 DIGITAL RANDOM CONTROLLER";

// ---- status panel and titles (status_panel.cpp)
void UpdateStatusPanel(RandomProgram& p);
// Whether Dref, Vref and Gref, in the units in force, would each read as a
// number (a digit other than 0) at the level factor `levelFactor`.
bool ReferenceReadoutsReadAsNumbers(const RandomProgram& p, float levelFactor);
void SetDealerWindowTitle(RandomProgram& p);

// ---- menu marks (menu_marks.cpp)
void SyncMenusFromSetup(RandomProgram& p);
// The program's table of setting marks (shared/core/menu_marks.h).
MarkTable MenuMarkTable();
// A click on a marked setting item: mark and slot kept together; nullptr for
// an item the table does not hold.
const MarkRow* ClickMenuMark(RandomProgram& p, std::string_view menu);
// Whether the setting in the slot of `item` (a row of the marks table) marks
// it: the logic decides from the slot, the mark only shows it.
bool MarkedBySetting(const RandomProgram& p, std::string_view item);
// Whether channel n's response curve (1 to 4) is shown: its Ch#n View
// setting, or demo mode showing all four.
bool ResponseShown(const RandomProgram& p, int n);

// ---- menu tree (menu_tree.cpp)
// The whole menu bar of frmJVQ, in order, captions as shown.
const MenuTree& MainMenuTree();

}  // namespace qtx::random
