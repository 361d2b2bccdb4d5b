#pragma once
// Control names of the sine main window frmJWQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp). The names the random or shock window has too are written
// in the shared common_window_names.h.
#include "shared/core/common_window_names.h"

namespace qtx::sine::names {

using namespace qtx::common_names;
using namespace qtx::common_names::random_sine;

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
