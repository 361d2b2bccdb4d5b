#pragma once
// Control names of the random main window frmJVQ that the core, setup and
// report read or write. Menu items are named after their menu path (the whole
// tree is in menu_tree.cpp). Per-channel names stand Ch#1 to Ch#4 at index 0
// to 3. The names every window has are written in the shared
// common_window_names.h; those only the sine or the shock window has too
// are written here, as in that window's own names.
#include <array>

#include "shared/core/common_window_names.h"

namespace qtx::random::names {

using namespace qtx::common_names;

// ---- the names the sine window has too, letter for letter

// Menu items, in menu order, with the submenus that hold them.
inline constexpr const char* kFileNew = "mnuFileNew";
inline constexpr const char* kSystemUpdate = "mnuSystemUpdate";
inline constexpr const char* kSystemCalCh2Gain = "mnuSystemCalCh2Gain";
inline constexpr const char* kSystemCalCh3Gain = "mnuSystemCalCh3Gain";
inline constexpr const char* kSystemCalCh4Gain = "mnuSystemCalCh4Gain";
inline constexpr const char* kInputsCh3Sens = "mnuInputsCh3Sens";
inline constexpr const char* kInputsCh4Sens = "mnuInputsCh4Sens";
inline constexpr const char* kInputsCh3Current = "mnuInputsCh3Current";
inline constexpr const char* kInputsCh4Current = "mnuInputsCh4Current";
inline constexpr const char* kTestControlAverage = "mnuTestControlAverage";
inline constexpr const char* kTestControlExtremal = "mnuTestControlExtremal";
inline constexpr const char* kTestControlChannelMenu = "mnuTestControlChannel";
inline constexpr const char* kTestControlCh1 = "mnuTestControlCh1";
inline constexpr const char* kTestControlCh2 = "mnuTestControlCh2";
inline constexpr const char* kTestControlCh3 = "mnuTestControlCh3";
inline constexpr const char* kTestControlCh4 = "mnuTestControlCh4";
inline constexpr const char* kTestAbort = "mnuTestAbort";
inline constexpr const char* kRunHold = "mnuRunHold";
inline constexpr const char* kViewCh3 = "mnuViewCh3";
inline constexpr const char* kViewCh4 = "mnuViewCh4";
inline constexpr ChannelNames kViewResponse{kViewCh1, kViewCh2, kViewCh3, kViewCh4};
inline constexpr const char* kViewAve = "mnuViewAve";
inline constexpr ChannelNames kViewAverage{"mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3", "mnuViewAveCh4"};
inline constexpr const char* kViewTransfer = "mnuViewTransfer";
inline constexpr const char* kViewTransferOutMenu = "mnuViewTransferOut";
inline constexpr ChannelNames kViewTransferOut{"mnuViewTransferOutCh1", "mnuViewTransferOutCh2",
                                               "mnuViewTransferOutCh3", "mnuViewTransferOutCh4"};
inline constexpr const char* kViewTransferIn = "mnuViewTransferIn";
inline constexpr const char* kViewTransferInDrive = "mnuViewTransferInDrive";
inline constexpr const char* kToolsCopyClipboard = "mnuToolsCopyClipboard";
inline constexpr const char* kHelpNew = "mnuHelpNew";

// Buttons, gauge, spin button, timer.
inline constexpr const char* kCmdHold = "cmdHold";
inline constexpr const char* kGauge = "Gauge1";
inline constexpr const char* kSpnDirectionUp = "spnDirection_SpinUp";
inline constexpr const char* kSpnDirectionDown = "spnDirection_SpinDown";
// The timer that paces the run loop's passes.
inline constexpr const char* kTmrUpdate = "tmrUpdate";

// Labels. The numbers beside the plot keep the window's own label numbers.
inline constexpr const char* kLblChannel = "lblChannel";
inline constexpr const char* kXAxisNumbers = "Label14";
inline constexpr const char* kYAxisNumber29 = "Label29";
inline constexpr const char* kYAxisNumber30 = "Label30";
inline constexpr const char* kYAxisNumber31 = "Label31";
inline constexpr const char* kYAxisNumber32 = "Label32";
inline constexpr const char* kYAxisNumber34 = "Label34";
inline constexpr const char* kYAxisNumber35 = "Label35";
inline constexpr const char* kYAxisNumber36 = "Label36";
// The unit of the level axis, which the sine page prints beside its numbers.
inline constexpr const char* kLblAxisUnit = "Label33";
// The legends beside the plot: the channel responses and the average.
inline constexpr const char* kLegendCh1 = "Label41";
inline constexpr const char* kLegendCh2 = "Label42";
inline constexpr const char* kLegendCh3 = "Label43";
inline constexpr const char* kLegendCh4 = "Label44";
inline constexpr const char* kLegendAverage = "Label45";

// ---- the names the shock window has too, letter for letter

// Menu items, in menu order, with the submenu that holds them.
inline constexpr const char* kFileColors = "mnuFileColors";
inline constexpr const char* kFileColorsColors = "mnuFileColorsColors";
inline constexpr const char* kFileColorsMono = "mnuFileColorsMono";
inline constexpr const char* kTestPretest = "mnuTestPretest";
inline constexpr const char* kTestDemo = "mnuTestDemo";
inline constexpr const char* kRunStart = "mnuRunStart";
inline constexpr const char* kRunPretest = "mnuRunPretest";
inline constexpr const char* kRunEqual = "mnuRunEqual";

// Run buttons.
inline constexpr const char* kCmdStart = "cmdStart";
inline constexpr const char* kCmdPreTest = "cmdPreTest";
inline constexpr const char* kCmdEqual = "cmdEqual";

// Labels.
inline constexpr const char* kLblAbort = "lblAbort";
inline constexpr const char* kLblAref = "lblAref";
inline constexpr const char* kLblDref = "lblDref";
inline constexpr const char* kLblMode = "lblMode";
inline constexpr const char* kLblPreTest = "lblPreTest";
inline constexpr const char* kLblProfile = "lblProfile";
inline constexpr const char* kLblVref = "lblVref";

// frmJVQ's caption as designed, until a title replaces it.
inline constexpr const char* kDesignedCaption = "QTX-4 DIGITAL RANDOM CONTROLLER ";

// Test Run menu
inline constexpr const char* kRunStop = "mnuRunStop";
inline constexpr const char* kRunFulltest = "mnuRunFulltest";
inline constexpr const char* kRunPause = "mnuRunPause";
inline constexpr const char* kRunRestart = "mnuRunRestart";
inline constexpr const char* kRunClear = "mnuRunClear";
inline constexpr const char* kClearDrive = "mnuClearDrive";

// View menu
inline constexpr ChannelNames kViewWaveform{"mnuViewCh1Wave", "mnuViewCh2Wave", "mnuViewCh3Wave",
                                            "mnuViewCh4Wave"};

// Inputs and Test Setup per-channel items
inline constexpr ChannelNames kInputsCurrent{kInputsCh1Current, kInputsCh2Current, kInputsCh3Current,
                                             kInputsCh4Current};
inline constexpr ChannelNames kInputsSensitivity{kInputsCh1Sens, kInputsCh2Sens, kInputsCh3Sens, kInputsCh4Sens};
inline constexpr ChannelNames kTestControlChannel{kTestControlCh1, kTestControlCh2, kTestControlCh3,
                                                  kTestControlCh4};

// Test Setup items whose settings the run code reads
inline constexpr const char* kTestSpectral = "mnuTestSpectral";

// Run buttons and the spin button
inline constexpr const char* kCmdStop = "cmdStop";
inline constexpr const char* kCmdFullTest = "cmdFullTest";
inline constexpr const char* kSpinUp = kSpnDirectionUp;
inline constexpr const char* kSpinDown = kSpnDirectionDown;

// Timers and the events the window forwards for them
inline constexpr const char* kTimerStartup = "TimerStartup";
inline constexpr const char* kTimerStartupEvent = "TimerStartup_Timer";

// Labels
// The axis numbers beside the plot, top to bottom, and below it; the unit
// labels of the y axis.
inline constexpr std::array<const char*, 10> kYAxisNumbers{
    "Label6",       "Label5",       kYAxisNumber34, kYAxisNumber36, kYAxisNumber29,
    kYAxisNumber30, "Label37",      kYAxisNumber35, kYAxisNumber31, kYAxisNumber32};
inline constexpr const char* kYAxisUnit = "Label2";
inline constexpr const char* kYAxisUnitSpare = kLblAxisUnit;
// The legends beside the plot: the channel responses and the average.
inline constexpr ChannelNames kResponseLegend{kLegendCh1, kLegendCh2, kLegendCh3, kLegendCh4};
inline constexpr const char* kAverageLegend = kLegendAverage;

// Further menu items, in menu order.
inline constexpr const char* kSystemUnitsRotary = "mnuSystemUnitsRotary";
inline constexpr const char* kProfileFreq250 = "mnuProfileFreq250";
inline constexpr const char* kProfileFreq500 = "mnuProfileFreq500";
inline constexpr const char* kProfileFreq1000 = "mnuProfileFreq1000";
inline constexpr const char* kProfileFreq2000 = "mnuProfileFreq2000";
inline constexpr const char* kProfileFreq4000 = "mnuProfileFreq4000";
inline constexpr const char* kProfileModify = "mnuProfileModify";
inline constexpr const char* kProfileClip = "mnuProfileClip";
inline constexpr const char* kProfileFilterRect = "mnuProfileFilterRect";
inline constexpr const char* kProfileFilterHamm = "mnuProfileFilterHamm";
inline constexpr const char* kProfileFilterHann = "mnuProfileFilterHann";
inline constexpr const char* kProfileFilterBlack = "mnuProfileFilterBlack";
inline constexpr const char* kTestDuration = "mnuTestDuration";
inline constexpr const char* kTestFull = "mnuTestFull";
inline constexpr const char* kTestRateSlow = "mnuTestRateSlow";
inline constexpr const char* kTestRateNormal = "mnuTestRateNormal";
inline constexpr const char* kTestRateFast = "mnuTestRateFast";

// Further labels and controls.
inline constexpr const char* kLblFilter = "lblFilter";
inline constexpr const char* kLblLoop = "lblLoop";
inline constexpr const char* kLblTest = "lblTest";

}  // namespace qtx::random::names
