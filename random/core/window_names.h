#pragma once
// Control names of the random main window frmJVQ that the core, setup and
// report read or write. Menu items are named after their menu path (the whole
// tree is in menu_tree.cpp). Per-channel names stand Ch#1 to Ch#4 at index 0
// to 3.
#include <array>

#include "shared/core/common_window_names.h"

namespace qtx::random::names {

using namespace qtx::common_names;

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

// File, Tools
inline constexpr const char* kFileColorsColors = "mnuFileColorsColors";
inline constexpr const char* kFileColorsMono = "mnuFileColorsMono";

// View menu
using ChannelNames = std::array<const char*, 4>;
inline constexpr ChannelNames kViewResponse{"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"};
inline constexpr ChannelNames kViewAverage{"mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3",
                                           "mnuViewAveCh4"};
inline constexpr ChannelNames kViewWaveform{"mnuViewCh1Wave", "mnuViewCh2Wave", "mnuViewCh3Wave",
                                            "mnuViewCh4Wave"};
inline constexpr ChannelNames kViewTransferOut{"mnuViewTransferOutCh1", "mnuViewTransferOutCh2",
                                               "mnuViewTransferOutCh3", "mnuViewTransferOutCh4"};

// Inputs and Test Setup per-channel items
inline constexpr ChannelNames kInputsCurrent{"mnuInputsCh1Current", "mnuInputsCh2Current",
                                             "mnuInputsCh3Current", "mnuInputsCh4Current"};
inline constexpr ChannelNames kInputsSensitivity{"mnuInputsCh1Sens", "mnuInputsCh2Sens",
                                                 "mnuInputsCh3Sens", "mnuInputsCh4Sens"};
inline constexpr ChannelNames kTestControlChannel{"mnuTestControlCh1", "mnuTestControlCh2",
                                                  "mnuTestControlCh3", "mnuTestControlCh4"};

// Test Setup items whose marks the run code reads
inline constexpr const char* kTestSpectral = "mnuTestSpectral";
inline constexpr const char* kTestDemo = "mnuTestDemo";

// Run buttons, images, gauge, spin button
inline constexpr const char* kCmdStart = "cmdStart";
inline constexpr const char* kCmdStop = "cmdStop";
inline constexpr const char* kCmdFullTest = "cmdFullTest";
inline constexpr const char* kCmdPreTest = "cmdPreTest";
inline constexpr const char* kCmdEqual = "cmdEqual";
inline constexpr const char* kCmdHold = "cmdHold";
inline constexpr const char* kGauge = "Gauge1";
inline constexpr const char* kSpinUp = "spnDirection_SpinUp";
inline constexpr const char* kSpinDown = "spnDirection_SpinDown";

// Timers and the events the window forwards for them
inline constexpr const char* kTmrUpdate = "tmrUpdate";
inline constexpr const char* kTimerStartup = "TimerStartup";
inline constexpr const char* kTimerStartupEvent = "TimerStartup_Timer";

// Labels
// The axis numbers beside the plot, top to bottom, and below it; the unit
// labels of the y axis.
inline constexpr std::array<const char*, 10> kYAxisNumbers{
    "Label6", "Label5", "Label34", "Label36", "Label29", "Label30", "Label37", "Label35", "Label31", "Label32"};
inline constexpr const char* kXAxisNumbers = "Label14";
inline constexpr const char* kYAxisUnit = "Label2";
inline constexpr const char* kYAxisUnitSpare = "Label33";
// The legends beside the plot: the channel responses and the average.
inline constexpr ChannelNames kResponseLegend{"Label41", "Label42", "Label43", "Label44"};
inline constexpr const char* kAverageLegend = "Label45";
inline constexpr const char* kLblChannel = "lblChannel";

// Further menu items, in menu order.
inline constexpr const char* kFileNew = "mnuFileNew";
inline constexpr const char* kSystemUpdate = "mnuSystemUpdate";
inline constexpr const char* kSystemUnitsRotary = "mnuSystemUnitsRotary";
inline constexpr const char* kSystemCalCh2Gain = "mnuSystemCalCh2Gain";
inline constexpr const char* kSystemCalCh3Gain = "mnuSystemCalCh3Gain";
inline constexpr const char* kSystemCalCh4Gain = "mnuSystemCalCh4Gain";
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
inline constexpr const char* kTestControlAverage = "mnuTestControlAverage";
inline constexpr const char* kTestControlExtremal = "mnuTestControlExtremal";
inline constexpr const char* kTestDuration = "mnuTestDuration";
inline constexpr const char* kTestPretest = "mnuTestPretest";
inline constexpr const char* kTestFull = "mnuTestFull";
inline constexpr const char* kTestAbort = "mnuTestAbort";
inline constexpr const char* kTestRateSlow = "mnuTestRateSlow";
inline constexpr const char* kTestRateNormal = "mnuTestRateNormal";
inline constexpr const char* kTestRateFast = "mnuTestRateFast";
inline constexpr const char* kRun = "mnuRun";
inline constexpr const char* kViewTransferInDrive = "mnuViewTransferInDrive";
inline constexpr const char* kToolsCopyClipboard = "mnuToolsCopyClipboard";
inline constexpr const char* kHelpNew = "mnuHelpNew";

// Further labels and controls.
inline constexpr const char* kLblAcc = "LblAcc";
inline constexpr const char* kLblAbort = "lblAbort";
inline constexpr const char* kLblAref = "lblAref";
inline constexpr const char* kLblDref = "lblDref";
inline constexpr const char* kLblFilter = "lblFilter";
inline constexpr const char* kLblLoop = "lblLoop";
inline constexpr const char* kLblMode = "lblMode";
inline constexpr const char* kLblPreTest = "lblPreTest";
inline constexpr const char* kLblProfile = "lblProfile";
inline constexpr const char* kLblTest = "lblTest";
inline constexpr const char* kLblVref = "lblVref";

}  // namespace qtx::random::names
