#pragma once
// Control names of the random main window frmJVQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp).

namespace qtx::random::names {

// frmJVQ's caption as designed, until a title replaces it.
inline constexpr const char* kDesignedCaption = "QTX-4 DIGITAL RANDOM CONTROLLER ";

// Test Run menu
inline constexpr const char* kRunStart = "mnuRunStart";
inline constexpr const char* kRunStop = "mnuRunStop";
inline constexpr const char* kRunPretest = "mnuRunPretest";
inline constexpr const char* kRunFulltest = "mnuRunFulltest";
inline constexpr const char* kRunEqual = "mnuRunEqual";
inline constexpr const char* kRunHold = "mnuRunHold";
inline constexpr const char* kRunPause = "mnuRunPause";
inline constexpr const char* kRunRestart = "mnuRunRestart";
inline constexpr const char* kRunClear = "mnuRunClear";
inline constexpr const char* kClearDrive = "mnuClearDrive";
inline constexpr const char* kRunAbort = "mnuRunAbort";

// File, Tools
inline constexpr const char* kFileColorsColors = "mnuFileColorsColors";
inline constexpr const char* kFileColorsMono = "mnuFileColorsMono";
inline constexpr const char* kFilePrint = "mnuFilePrint";
inline constexpr const char* kExit = "mnuExit";
inline constexpr const char* kCopyPlot = "mnuCut";

// Test Setup items whose marks the run code reads
inline constexpr const char* kTestControlManual = "mnuTestControlManual";
inline constexpr const char* kTestSpectral = "mnuTestSpectral";
inline constexpr const char* kTestAutoPrint = "mnuTestAutoPrint";
inline constexpr const char* kTestAutoSave = "mnuTestAutoSave";
inline constexpr const char* kTestDemo = "mnuTestDemo";

// Run buttons, images, gauge, spin button
inline constexpr const char* kCmdStart = "cmdStart";
inline constexpr const char* kCmdStop = "cmdStop";
inline constexpr const char* kCmdFullTest = "cmdFullTest";
inline constexpr const char* kCmdPreTest = "cmdPreTest";
inline constexpr const char* kCmdEqual = "cmdEqual";
inline constexpr const char* kCmdHold = "cmdHold";
inline constexpr const char* kImgSine = "imgSine";
inline constexpr const char* kImgAbort = "Image3";
inline constexpr const char* kGauge = "Gauge1";
inline constexpr const char* kSpinUp = "spnDirection_SpinUp";
inline constexpr const char* kSpinDown = "spnDirection_SpinDown";

// Timers and the events the window forwards for them
inline constexpr const char* kTmrUpdate = "tmrUpdate";
inline constexpr const char* kTimerStartup = "TimerStartup";
inline constexpr const char* kTimerStartupEvent = "TimerStartup_Timer";

// Labels
inline constexpr const char* kLblCursor = "lblCursor";
inline constexpr const char* kLblTestTitle = "lblTestTitle";
inline constexpr const char* kLblChannel = "lblChannel";

}  // namespace qtx::random::names
