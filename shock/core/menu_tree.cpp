// The menu bar of the shock main window frmJKQ. Item names follow the menu
// path; the setup, view and report subsystems attach their handlers by these
// names, and the menu marks are read and written by them.
#include "shared/core/menu_tree.h"

#include "shock/core/shock_core.h"

namespace qtx::shock {

namespace {

constexpr bool kSeparator = true;
constexpr bool kTicked = true;

}  // namespace

const MenuTree& MainMenuTree() {
  // clang-format off
  static const MenuTree tree = {
      {"mnuFile", "&File", 0},
      {"mnuFileOpenProfile", "&Open Profile", 1},
      {"mnuFileOpenReport", "Open &Report", 1},
      {"mnuFileSaveProfile", "&Save Profile", 1},
      {"mnuFileSaveReport", "Save Report", 1},
      {"mnuFileExport", "Export Test Data", 1},
      {"", "", 1, kSeparator},
      {"mnuFilePrinterSetup", "Printer Setup", 1},
      {"mnuFileColors", "Print Color", 1},
      {names::kFileColorsColors, "Colors", 2},
      {names::kFileColorsMono, "Monochrome", 2, false, kTicked},
      {names::kFilePrint, "&Print Report", 1},
      {"", "", 1, kSeparator},
      {names::kExit, "E&xit", 1},

      {"mnuSystem", "&System", 0},
      {"mnuSystemDetect", "AutoDetect Address", 1},
      {"mnuSystemAddress", "&Base Address", 1},
      {"mnuSystemUnits", "&Units", 1},
      {"mnuSystemUnitsEnglish", "&English", 2},
      {"mnuSystemUnitsMetric", "&Metric", 2},
      {"mnuSystemManualSteps", "Manual Mode Steps", 1},
      {"", "", 1, kSeparator},
      {"mnuSystemMaxD", "Max. &Displacement", 1},
      {"mnuSystemMaxV", "Max. &Velocity", 1},
      {"mnuSystemMaxA", "Max. &Acceleration", 1},
      {"", "", 1, kSeparator},
      {"mnuSystemLowGain", "Low Gain Trip Point", 1},
      {"mnuSystemOpenLoop", "Open Loop Trip Point", 1},
      {"mnuSystemCal", "Calibration Factors", 1},
      {"mnuSystemCalCh1Gain", "Ch#1 Gain", 2},
      {"mnuSystemCalUpdate", "Update Calibration Factors", 2},

      {"mnuInputs", "&Inputs", 0},
      {"mnuInputsCh1Sens", "Ch#1 Sensitivity", 1},
      {"mnuInputsCh2Sens", "Ch#2 Sensitivity", 1},
      {"", "", 1, kSeparator},
      {"mnuInputsCh1Current", "Ch#1 Current", 1},
      {"mnuInputsCh2Current", "Ch#2 Current", 1},
      {"", "", 1, kSeparator},
      {"mnuInputsAccel", "&Accelerometer", 1},
      {"mnuInputsAccelModel", "&Model #", 2},
      {"mnuInputsAccelSerial", "&Serial #", 2},
      {"mnuInputsRemote", "&Remote Controls", 1},
      {"mnuInputsDllControl", "Software Remote Control", 1},

      {"mnuShock", "&Shock Setup", 0},
      {"mnuShockShape", "&Pulse Shape", 1},
      {"mnuShockShapeHalfsine", "Half-Sine", 2},
      {"mnuShockShapeTriangle", "Triangle", 2},
      {"mnuShockShapeTrap", "Trapezoid", 2},
      {"mnuShockShapeIPSaw", "I. P. Sawtooth", 2},
      {"mnuShockShapeTPSaw", "T. P. Sawtooth", 2},
      {"mnuShockShapeQuarter", "Quarter-Sine", 2},
      {"mnuShockShapeCusp", "Parabolic Cusp", 2},
      {"mnuShockShapeSineBurst", "Sine Burst", 2},
      {"mnuShockShapeCustom", "Custom Shape", 2},
      {"mnuShockAmplitude", "Pulse &Amplitude", 1},
      {"mnuShockDuration", "Pulse &Duration", 1},
      {"mnuShockDurationTime", "Enter Time", 2},
      {"mnuShockDurationFreq", "Enter Frequency", 2},
      {"", "", 1, kSeparator},
      {"mnuShockPolarity", "Polarity", 1},
      {"mnuShockPolarityPos", "Positive", 2},
      {"mnuShockPolarityNeg", "Negative", 2},
      {"mnuShockRep", "&Repetition Mode", 1},
      {names::kShockRepSingle, "Single Pulse", 2},
      {names::kShockRepRep, "Repetitive", 2},
      {"mnuShockSample", "&Sampling Frequency", 1},
      {"mnuShockSample128", "1.28 Khz.", 2},
      {"mnuShockSample256", "2.56 Khz.", 2},
      {"mnuShockSample512", "5.12 Khz.", 2},
      {"mnuShockSample1024", "10.24 Khz.", 2},
      {"", "", 1, kSeparator},
      {"mnuShockComp", "Compensation Mode", 1},
      {"mnuShockCompAuto", "Automatic Compensation", 2},
      {"mnuShockCompManual", "Manual Compensation", 2},
      {"mnuShockCompLevels", "Compensation Levels", 1},
      {"mnuShockCompLevelsPre", "Pre-pulse Compensation", 2},
      {"mnuShockCompLevelsPost", "Post-pulse Compensation", 2},

      {"mnuTest", "&Test Setup", 0},
      {"mnuTestControl", "Control Mode", 1},
      {"mnuTestControlAuto", "Automatic", 2},
      {"mnuTestControlManual", "Manual", 2},
      {"mnuTestComp", "Shaker Load Compensation", 1},
      {"mnuTestComp1", "Minimum Load", 2},
      {"mnuTestComp2", "Moderate Load", 2},
      {"mnuTestComp3", "Normal Load", 2},
      {"mnuTestComp4", "Heavy Load", 2},
      {"mnuTestComp5", "Maximum Load", 2},
      {"mnuTestEqual", "&Equalization Level", 1},
      {"mnuTestPretest", "&Pretest Level", 1, false, kTicked},
      {"mnuTestAbortl", "&Abort Limits", 1},
      {"mnuTestNumber", "# Pulses", 1},
      {"mnuTestRepRate", "&Repetition Rate", 1},
      {"mnuTestDrive", "&Max. Drive Level", 1},
      {"mnuTestTitle", "&Title", 1},
      {"", "", 1, kSeparator},
      {names::kTestAutoPrint, "Auto Print", 1},
      {names::kTestAutoSave, "Auto Save Report", 1},
      {names::kTestDemo, "&Demo Routine", 1},

      {"mnuRun", "Test &Run", 0},
      {names::kRunEqual, "&Equalize", 1},
      {names::kRunPretest, "&Pretest", 1},
      {names::kRunStart, "&Start", 1},
      {"", "", 1, kSeparator},
      {names::kRunAbort, "&Abort", 1},

      {"mnuView", "&View", 0},
      {names::kViewTest, "&Test Profile", 1, false, kTicked},
      {names::kViewCh1, "Ch#1 Response", 1},
      {names::kViewCh2, "Ch#2 Response", 1},
      {names::kViewDrive, "Drive &Waveform", 1},
      {names::kViewSrs, "Shock Response Spectrum", 1},
      {"", "", 1, kSeparator},
      {names::kViewAcc, "Acceleration", 1},
      {names::kViewVel, "&Velocity", 1, false, kTicked},
      {names::kViewDisp, "&Displacement", 1, false, kTicked},
      {names::kViewAbort, "&Abort Limits", 1},
      {"", "", 1, kSeparator},
      {"mnuViewRefresh", "&Refresh Screen       X", 1},
      {"mnuViewPlotColor", "Plot Background", 1},
      {"mnuViewPlotColorBlack", "Black", 2},
      {"mnuViewPlotColorWhite", "White", 2},
      {"mnuViewXaxis", "&X-Axis Scale", 1},
      {"mnuViewXaxisIn", "Zoom In", 2},
      {"mnuViewXaxisOut", "Zoom Out", 2},
      {"mnuViewYaxis", "&Y-Axis Scale", 1},
      {"mnuViewYaxisIn", "Zoom In", 2},
      {"mnuViewYaxisOut", "Zoom Out", 2},

      {"mnuTools", "Tools", 0},
      {names::kCopyPlot, "&Copy Plot to Clipboard", 1},
      {"mnuToolsCopyData", "Copy Data to Clipboard", 1},

      {"mnuHelp", "&Help", 0},
      {"mnuHelpAboutSoftware", "&About Software", 1},
      {"mnuHelpKeyboard", "&Keyboard", 1},
      {"mnuHelpHelp", "&Online Help", 1},
  };
  // clang-format on
  return tree;
}

}  // namespace qtx::shock
