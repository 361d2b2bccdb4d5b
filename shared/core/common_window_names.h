#pragma once
// Control names that more than one controller window has letter for letter:
// the menu items (with the submenus that hold them), buttons, pictures,
// labels, spin buttons and timers each of those main windows has under the
// same name, each written here once. The names of all three windows stand in
// qtx::common_names itself; those of two windows only stand in a namespace
// of their own inside it, which only those two programs bring in. A
// program's own names (window_names.h in its core) bring these in, so a
// program reads every name of its window through its own names::.
#include <array>

namespace qtx::common_names {

// All three windows: random, sine and shock.

// The menu bar's menus and the submenus under them.
inline constexpr const char* kFile = "mnuFile";
inline constexpr const char* kSystem = "mnuSystem";
inline constexpr const char* kSystemUnits = "mnuSystemUnits";
inline constexpr const char* kSystemCal = "mnuSystemCal";
inline constexpr const char* kInputs = "mnuInputs";
inline constexpr const char* kInputsAccel = "mnuInputsAccel";
inline constexpr const char* kTest = "mnuTest";
inline constexpr const char* kTestControl = "mnuTestControl";
inline constexpr const char* kRun = "mnuRun";
inline constexpr const char* kView = "mnuView";
inline constexpr const char* kViewPlotColor = "mnuViewPlotColor";
inline constexpr const char* kViewXaxis = "mnuViewXaxis";
inline constexpr const char* kViewYaxis = "mnuViewYaxis";
inline constexpr const char* kTools = "mnuTools";
inline constexpr const char* kHelp = "mnuHelp";

inline constexpr const char* kRunAbort = "mnuRunAbort";
inline constexpr const char* kFilePrint = "mnuFilePrint";
inline constexpr const char* kExit = "mnuExit";
inline constexpr const char* kCopyPlot = "mnuCut";
inline constexpr const char* kViewAbort = "mnuViewAbort";
inline constexpr const char* kViewDrive = "mnuViewDrive";
inline constexpr const char* kViewPlotBlack = "mnuViewPlotColorBlack";
inline constexpr const char* kViewPlotWhite = "mnuViewPlotColorWhite";
inline constexpr const char* kUnitsEnglish = "mnuSystemUnitsEnglish";
inline constexpr const char* kUnitsMetric = "mnuSystemUnitsMetric";
inline constexpr const char* kTestControlManual = "mnuTestControlManual";
inline constexpr const char* kTestAutoPrint = "mnuTestAutoPrint";
inline constexpr const char* kTestAutoSave = "mnuTestAutoSave";
inline constexpr const char* kImgSine = "imgSine";
inline constexpr const char* kImgAbort = "Image3";
inline constexpr const char* kLblCursor = "lblCursor";
inline constexpr const char* kLblTestTitle = "lblTestTitle";
inline constexpr const char* kFileOpenProfile = "mnuFileOpenProfile";
inline constexpr const char* kFileOpenReport = "mnuFileOpenReport";
inline constexpr const char* kFileSaveProfile = "mnuFileSaveProfile";
inline constexpr const char* kFileSaveReport = "mnuFileSaveReport";
inline constexpr const char* kFileExport = "mnuFileExport";
inline constexpr const char* kFilePrinterSetup = "mnuFilePrinterSetup";
inline constexpr const char* kSystemDetect = "mnuSystemDetect";
inline constexpr const char* kSystemAddress = "mnuSystemAddress";
inline constexpr const char* kSystemManualSteps = "mnuSystemManualSteps";
inline constexpr const char* kSystemMaxD = "mnuSystemMaxD";
inline constexpr const char* kSystemMaxV = "mnuSystemMaxV";
inline constexpr const char* kSystemMaxA = "mnuSystemMaxA";
inline constexpr const char* kSystemLowGain = "mnuSystemLowGain";
inline constexpr const char* kSystemOpenLoop = "mnuSystemOpenLoop";
inline constexpr const char* kSystemCalCh1Gain = "mnuSystemCalCh1Gain";
inline constexpr const char* kSystemCalUpdate = "mnuSystemCalUpdate";
inline constexpr const char* kInputsAccelModel = "mnuInputsAccelModel";
inline constexpr const char* kInputsAccelSerial = "mnuInputsAccelSerial";
inline constexpr const char* kInputsRemote = "mnuInputsRemote";
inline constexpr const char* kInputsDllControl = "mnuInputsDllControl";
inline constexpr const char* kTestTitle = "mnuTestTitle";
inline constexpr const char* kViewRefresh = "mnuViewRefresh";
inline constexpr const char* kViewXaxisIn = "mnuViewXaxisIn";
inline constexpr const char* kViewXaxisOut = "mnuViewXaxisOut";
inline constexpr const char* kViewYaxisIn = "mnuViewYaxisIn";
inline constexpr const char* kViewYaxisOut = "mnuViewYaxisOut";
inline constexpr const char* kHelpAboutSoftware = "mnuHelpAboutSoftware";
inline constexpr const char* kHelpKeyboard = "mnuHelpKeyboard";
inline constexpr const char* kHelpHelp = "mnuHelpHelp";
inline constexpr const char* kLblFreq = "LblFreq";
inline constexpr const char* kLblAccBottom = "lblAccBottom";
inline constexpr const char* kLblComp = "lblComp";
inline constexpr const char* kLblControlMode = "lblControlMode";
inline constexpr const char* kLblDate = "lblDate";
inline constexpr const char* kLblDisp = "lblDisp";
inline constexpr const char* kLblElapsedTime = "lblElapsedTime";
inline constexpr const char* kLblTime = "lblTime";
inline constexpr const char* kLblVel = "lblVel";
// The big level readout (sine shows other quantities in it too).
inline constexpr const char* kLblAcc = "LblAcc";

// The per-channel items of the channels every window has.
inline constexpr const char* kInputsCh1Sens = "mnuInputsCh1Sens";
inline constexpr const char* kInputsCh2Sens = "mnuInputsCh2Sens";
inline constexpr const char* kInputsCh1Current = "mnuInputsCh1Current";
inline constexpr const char* kInputsCh2Current = "mnuInputsCh2Current";
inline constexpr const char* kViewCh1 = "mnuViewCh1";
inline constexpr const char* kViewCh2 = "mnuViewCh2";

// The random and sine windows only. Per-channel names stand Ch#1 to Ch#4 at
// index 0 to 3.
namespace random_sine {

using ChannelNames = std::array<const char*, 4>;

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

}  // namespace random_sine

// The random and shock windows only.
namespace random_shock {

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

}  // namespace random_shock

}  // namespace qtx::common_names
