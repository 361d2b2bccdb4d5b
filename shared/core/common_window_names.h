#pragma once
// Control names that the three controller windows share letter for letter:
// the menu items, pictures and labels each main window has under the same
// name. A program's own names (window_names.h in its core) bring these in,
// so a program reads every name of its window through its own names::.

namespace qtx::common_names {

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

}  // namespace qtx::common_names
