#pragma once
// Control names of the sine main window frmJWQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp).
#include <array>

namespace qtx::sine::names {

// Test Run menu
inline constexpr const char* kRunServoOn = "mnuRunServoOn";
inline constexpr const char* kRunServoOff = "mnuRunServoOff";
inline constexpr const char* kRunRun = "mnuRunRun";
inline constexpr const char* kRunHold = "mnuRunHold";
inline constexpr const char* kRunLL = "mnuRunLL";
inline constexpr const char* kRunUL = "mnuRunUL";
inline constexpr const char* kRunDirUp = "mnuRunDirUp";
inline constexpr const char* kRunDirDown = "mnuRunDirDown";
inline constexpr const char* kRunAbort = "mnuRunAbort";
inline constexpr const char* kRunToggle = "mnuRunToggle";
inline constexpr const char* kRunDemo = "mnuRunDemo";

// View menu
using ChannelNames = std::array<const char*, 4>;
inline constexpr ChannelNames kViewResponse{"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"};
inline constexpr ChannelNames kViewAverage{"mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3", "mnuViewAveCh4"};
inline constexpr ChannelNames kViewTransferOut{"mnuViewTransferOutCh1", "mnuViewTransferOutCh2",
                                               "mnuViewTransferOutCh3", "mnuViewTransferOutCh4"};
inline constexpr const char* kViewAbort = "mnuViewAbort";
inline constexpr const char* kViewDrive = "mnuViewDrive";
inline constexpr const char* kViewPlotBlack = "mnuViewPlotColorBlack";
inline constexpr const char* kViewPlotWhite = "mnuViewPlotColorWhite";

// File
inline constexpr const char* kFileColorColors = "mnuFileColorColors";
inline constexpr const char* kFileColorMono = "mnuFileColorMono";
inline constexpr const char* kFilePrint = "mnuFilePrint";
inline constexpr const char* kExit = "mnuExit";

// Test Setup items whose marks the run code reads
inline constexpr const char* kTestAutoPrint = "mnuTestAutoPrint";
inline constexpr const char* kTestAutoSave = "mnuTestAutoSave";

// Buttons, images, gauge
inline constexpr const char* kCmdServoOn = "cmdServoOn";
inline constexpr const char* kCmdServoOff = "cmdServoOff";
inline constexpr const char* kCmdRun = "cmdRun";
inline constexpr const char* kCmdHold = "cmdHold";
inline constexpr const char* kImgSine = "imgSine";
inline constexpr const char* kImgAbort = "Image3";
inline constexpr const char* kGauge = "Gauge1";

// The timer that paces the run loop's passes
inline constexpr const char* kTmrUpdate = "tmrUpdate";

// Labels
inline constexpr const char* kLblCursor = "lblCursor";
inline constexpr const char* kLblChannel = "lblChannel";
inline constexpr const char* kLblElapsedTime = "lblElapsedTime";
// Its caption is the report title, saved with the profile.
inline constexpr const char* kLblTestTitle = "lblTestTitle";
inline constexpr const char* kLblDMode = "lblDMode";
inline constexpr const char* kLblVMode = "lblVMode";
inline constexpr const char* kLblAMode = "lblAMode";
// The big level readout, its caption and the unit of the quantity it shows.
inline constexpr const char* kLblLevel = "LblAcc";
inline constexpr const char* kLblLevelCaption = "lblDisplay";
inline constexpr const char* kLblLevelUnit = "lblAccUnit";
// The unit of the level axis, which the page prints beside its numbers.
inline constexpr const char* kLblAxisUnit = "Label33";
inline constexpr const char* kLblSweepNumber = "lblSweepNumber";

}  // namespace qtx::sine::names
