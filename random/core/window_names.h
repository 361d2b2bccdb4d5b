#pragma once
// Control names of the random main window frmJVQ that the core, setup and
// report read or write. Menu items are named after their menu path (the whole
// tree is in menu_tree.cpp). Per-channel names stand Ch#1 to Ch#4 at index 0
// to 3. The names the sine or shock window has too are written in the shared
// common_window_names.h.
#include <array>

#include "shared/core/common_window_names.h"

namespace qtx::random::names {

using namespace qtx::common_names;
using namespace qtx::common_names::random_sine;
using namespace qtx::common_names::random_shock;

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
