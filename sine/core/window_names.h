#pragma once
// Control names of the sine main window frmJWQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp). The names every window has are written in the shared
// common_window_names.h; those only the random window has too are written
// here, as in that window's own names.
#include "shared/core/common_window_names.h"

namespace qtx::sine::names {

using namespace qtx::common_names;

// ---- the names the random window has too, letter for letter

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
// The unit of the level axis, which sine's page prints beside its numbers.
inline constexpr const char* kLblAxisUnit = "Label33";
// The legends beside the plot: the channel responses and the average.
inline constexpr const char* kLegendCh1 = "Label41";
inline constexpr const char* kLegendCh2 = "Label42";
inline constexpr const char* kLegendCh3 = "Label43";
inline constexpr const char* kLegendCh4 = "Label44";
inline constexpr const char* kLegendAverage = "Label45";

// Test Run menu
inline constexpr const char* kRunServoOn = "mnuRunServoOn";
inline constexpr const char* kRunServoOff = "mnuRunServoOff";
inline constexpr const char* kRunRun = "mnuRunRun";
inline constexpr const char* kRunLL = "mnuRunLL";
inline constexpr const char* kRunUL = "mnuRunUL";
inline constexpr const char* kRunDirUp = "mnuRunDirUp";
inline constexpr const char* kRunDirDown = "mnuRunDirDown";
inline constexpr const char* kRunToggle = "mnuRunToggle";
inline constexpr const char* kRunDemo = "mnuRunDemo";

// File
inline constexpr const char* kFileColorColors = "mnuFileColorColors";
inline constexpr const char* kFileColorMono = "mnuFileColorMono";

// Buttons
inline constexpr const char* kCmdServoOn = "cmdServoOn";
inline constexpr const char* kCmdServoOff = "cmdServoOff";
inline constexpr const char* kCmdRun = "cmdRun";

// Labels
// Its caption is the report title, saved with the profile.
inline constexpr const char* kLblDMode = "lblDMode";
inline constexpr const char* kLblVMode = "lblVMode";
inline constexpr const char* kLblAMode = "lblAMode";
// The big level readout, its caption and the unit of the quantity it shows.
inline constexpr const char* kLblLevel = kLblAcc;
inline constexpr const char* kLblLevelCaption = "lblDisplay";
inline constexpr const char* kLblLevelUnit = "lblAccUnit";
inline constexpr const char* kLblSweepNumber = "lblSweepNumber";

// Further menu items, in menu order.
inline constexpr const char* kSystemFreq1250 = "mnuSystemFreq1250";
inline constexpr const char* kSystemFreq6250 = "mnuSystemFreq6250";
inline constexpr const char* kSystemFreq10000 = "mnuSystemFreq10000";
inline constexpr const char* kSweepLL = "mnuSweepLL";
inline constexpr const char* kSweepUL = "mnuSweepUL";
inline constexpr const char* kSweepTypeLog = "mnuSweepTypeLog";
inline constexpr const char* kSweepTypeLinear = "mnuSweepTypeLinear";
inline constexpr const char* kSweepTypeMIL167 = "mnuSweepTypeMIL167";
inline constexpr const char* kSweepRateEnter = "mnuSweepRateEnter";
inline constexpr const char* kSweepRateTime = "mnuSweepRateTime";
inline constexpr const char* kSweepNumber = "mnuSweepNumber";
inline constexpr const char* kSweepDwellFreq1 = "mnuSweepDwellFreq1";
inline constexpr const char* kSweepDwellTime1 = "mnuSweepDwellTime1";
inline constexpr const char* kSweepDwellFreq2 = "mnuSweepDwellFreq2";
inline constexpr const char* kSweepDwellTime2 = "mnuSweepDwellTime2";
inline constexpr const char* kSweepServoRateSlow = "mnuSweepServoRateSlow";
inline constexpr const char* kSweepServoRateMedium = "mnuSweepServoRateMedium";
inline constexpr const char* kSweepServoRateFast = "mnuSweepServoRateFast";
inline constexpr const char* kTestModify = "mnuTestModify";
inline constexpr const char* kViewDisplay = "mnuViewDisplay";
inline constexpr const char* kViewDisplayAcc = "mnuViewDisplayAcc";
inline constexpr const char* kViewDisplayControl = "mnuViewDisplayControl";

// Further labels and controls. The numbers beside the plot keep the window's
// own label numbers, since the plot and the page place them each by its own table.
inline constexpr const char* kLblProfileName = "Label17";
inline constexpr const char* kLegendDrive = "Label46";
inline constexpr const char* kLegendTransfer = "Label47";
inline constexpr const char* kCmdBreakpoints = "cmdBreakpoints";
inline constexpr const char* kLblControl = "lblControl";
inline constexpr const char* kLblFreqBottom = "lblFreqBottom";
inline constexpr const char* kLblLL = "lblLL";
inline constexpr const char* kLblRate = "lblRate";
inline constexpr const char* kLblServoRate = "lblServoRate";
inline constexpr const char* kLblServoSpeed = "lblServoSpeed";
inline constexpr const char* kLblSweep = "lblSweep";
inline constexpr const char* kLblSweepType = "lblSweepType";
inline constexpr const char* kLblUL = "lblUL";
inline constexpr const char* kSpnDirection = "spnDirection";
inline constexpr const char* kSpnFreq = "spnFreq";
inline constexpr const char* kSpnFreqDown = "spnFreq_SpinDown";
inline constexpr const char* kSpnFreqUp = "spnFreq_SpinUp";
inline constexpr const char* kSpnLevel = "spnLevel";
inline constexpr const char* kSpnLevelDown = "spnLevel_SpinDown";
inline constexpr const char* kSpnLevelUp = "spnLevel_SpinUp";

}  // namespace qtx::sine::names
