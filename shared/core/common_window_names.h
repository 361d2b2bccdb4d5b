#pragma once
// Control names that every controller window has letter for letter: the
// menu items (with the submenus that hold them), buttons, pictures, labels,
// spin buttons and timers each main window has under the same name, each
// written here once. A name only some windows share is each of those
// programs' own, since the shared layer cannot know which programs exist. A
// program's own names (window_names.h in its core) bring these in, so a
// program reads every name of its window through its own names::.
#include <array>

namespace qtx::common_names {

// Per-channel names stand Ch#1 to Ch#4 at index 0 to 3.
using ChannelNames = std::array<const char*, 4>;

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
// The big level readout (some programs show other quantities in it too).
inline constexpr const char* kLblAcc = "LblAcc";

// The per-channel items of the channels every window has.
inline constexpr const char* kInputsCh1Sens = "mnuInputsCh1Sens";
inline constexpr const char* kInputsCh2Sens = "mnuInputsCh2Sens";
inline constexpr const char* kInputsCh1Current = "mnuInputsCh1Current";
inline constexpr const char* kInputsCh2Current = "mnuInputsCh2Current";
inline constexpr const char* kViewCh1 = "mnuViewCh1";
inline constexpr const char* kViewCh2 = "mnuViewCh2";

}  // namespace qtx::common_names
