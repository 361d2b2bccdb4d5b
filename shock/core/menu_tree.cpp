// The menu bar of the shock main window frmJKQ. Item names follow the menu
// path; the setup, view and report subsystems attach their handlers by these
// names, and the menu marks are read and written by them.
#include "shared/core/menu_tree.h"

#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"

namespace qtx::shock {

namespace {

// Fills the fourth field of a row, which draws the row as a divider line instead of an item. Every
// divider row carries an empty name and caption, so dividers cannot be told apart by name. Each
// one sits at depth 1 and so splits the menu opened by the nearest earlier depth-0 row; moving one
// moves the split.
constexpr bool kSeparator = true;
// Fills the fifth field, the item's tick when the tree is built. The fields are positional, so a
// row that sets it must also spell out the separator field as false first. Five rows start ticked:
// Monochrome, Pretest Level, Test Profile, Velocity and Displacement. kMarks also lists Velocity
// and Displacement, so once marks are taken from the setup, its ShowVelocity and ShowDisplacement
// values decide their ticks in place of this one.
constexpr bool kTicked = true;

}  // namespace

// The tree is built once, on the first call, as a function-local static, so every caller gets a
// reference to the same tree, and C++ makes that first initialisation thread-safe. Each row gives
// the name, the caption and the depth, then the optional separator and ticked flags. Depth 0 opens
// a top-level menu, and deeper rows belong to a parent only by their place in the list: English
// and Metric sit under Units because they follow it at depth 2. An ampersand in a caption marks
// the item's access key. A few parent rows use literal names instead of names:: constants.
const MenuTree& MainMenuTree() {
  // clang-format off
  static const MenuTree tree = {
      {names::kFile, "&File", 0},
      {names::kFileOpenProfile, "&Open Profile", 1},
      {names::kFileOpenReport, "Open &Report", 1},
      {names::kFileSaveProfile, "&Save Profile", 1},
      {names::kFileSaveReport, "Save Report", 1},
      {names::kFileExport, "Export Test Data", 1},
      {"", "", 1, kSeparator},
      {names::kFilePrinterSetup, "Printer Setup", 1},
      {names::kFileColors, "Print Color", 1},
      {names::kFileColorsColors, "Colors", 2},
      {names::kFileColorsMono, "Monochrome", 2, false, kTicked},
      {names::kFilePrint, "&Print Report", 1},
      {"", "", 1, kSeparator},
      {names::kExit, "E&xit", 1},

      {names::kSystem, "&System", 0},
      {names::kSystemDetect, "AutoDetect Address", 1},
      {names::kSystemAddress, "&Base Address", 1},
      {names::kSystemUnits, "&Units", 1},
      {names::kUnitsEnglish, "&English", 2},
      {names::kUnitsMetric, "&Metric", 2},
      {names::kSystemManualSteps, "Manual Mode Steps", 1},
      {"", "", 1, kSeparator},
      {names::kSystemMaxD, "Max. &Displacement", 1},
      {names::kSystemMaxV, "Max. &Velocity", 1},
      {names::kSystemMaxA, "Max. &Acceleration", 1},
      {"", "", 1, kSeparator},
      {names::kSystemLowGain, "Low Gain Trip Point", 1},
      {names::kSystemOpenLoop, "Open Loop Trip Point", 1},
      {names::kSystemCal, "Calibration Factors", 1},
      {names::kSystemCalCh1Gain, "Ch#1 Gain", 2},
      {names::kSystemCalUpdate, "Update Calibration Factors", 2},

      {names::kInputs, "&Inputs", 0},
      {names::kInputsCh1Sens, "Ch#1 Sensitivity", 1},
      {names::kInputsCh2Sens, "Ch#2 Sensitivity", 1},
      {"", "", 1, kSeparator},
      {names::kInputsCh1Current, "Ch#1 Current", 1},
      {names::kInputsCh2Current, "Ch#2 Current", 1},
      {"", "", 1, kSeparator},
      {names::kInputsAccel, "&Accelerometer", 1},
      {names::kInputsAccelModel, "&Model #", 2},
      {names::kInputsAccelSerial, "&Serial #", 2},
      {names::kInputsRemote, "&Remote Controls", 1},
      {names::kInputsDllControl, "Software Remote Control", 1},

      {"mnuShock", "&Shock Setup", 0},
      {"mnuShockShape", "&Pulse Shape", 1},
      {names::kShockShapeHalfsine, "Half-Sine", 2},
      {names::kShockShapeTriangle, "Triangle", 2},
      {names::kShockShapeTrap, "Trapezoid", 2},
      {names::kShockShapeIPSaw, "I. P. Sawtooth", 2},
      {names::kShockShapeTPSaw, "T. P. Sawtooth", 2},
      {names::kShockShapeQuarter, "Quarter-Sine", 2},
      {names::kShockShapeCusp, "Parabolic Cusp", 2},
      {names::kShockShapeSineBurst, "Sine Burst", 2},
      {names::kShockShapeCustom, "Custom Shape", 2},
      {names::kShockAmplitude, "Pulse &Amplitude", 1},
      {"mnuShockDuration", "Pulse &Duration", 1},
      {names::kShockDurationTime, "Enter Time", 2},
      {names::kShockDurationFreq, "Enter Frequency", 2},
      {"", "", 1, kSeparator},
      {"mnuShockPolarity", "Polarity", 1},
      {names::kShockPolarityPos, "Positive", 2},
      {names::kShockPolarityNeg, "Negative", 2},
      {"mnuShockRep", "&Repetition Mode", 1},
      {names::kShockRepSingle, "Single Pulse", 2},
      {names::kShockRepRep, "Repetitive", 2},
      {"mnuShockSample", "&Sampling Frequency", 1},
      {names::kShockSample128, "1.28 Khz.", 2},
      {names::kShockSample256, "2.56 Khz.", 2},
      {names::kShockSample512, "5.12 Khz.", 2},
      {names::kShockSample1024, "10.24 Khz.", 2},
      {"", "", 1, kSeparator},
      {"mnuShockComp", "Compensation Mode", 1},
      {names::kShockCompAuto, "Automatic Compensation", 2},
      {names::kShockCompManual, "Manual Compensation", 2},
      {"mnuShockCompLevels", "Compensation Levels", 1},
      {names::kShockCompLevelsPre, "Pre-pulse Compensation", 2},
      {names::kShockCompLevelsPost, "Post-pulse Compensation", 2},

      {names::kTest, "&Test Setup", 0},
      {names::kTestControl, "Control Mode", 1},
      {names::kTestControlAuto, "Automatic", 2},
      {names::kTestControlManual, "Manual", 2},
      {"mnuTestComp", "Shaker Load Compensation", 1},
      {names::kTestComp1, "Minimum Load", 2},
      {names::kTestComp2, "Moderate Load", 2},
      {names::kTestComp3, "Normal Load", 2},
      {names::kTestComp4, "Heavy Load", 2},
      {names::kTestComp5, "Maximum Load", 2},
      {names::kTestEqual, "&Equalization Level", 1},
      {names::kTestPretest, "&Pretest Level", 1, false, kTicked},
      {names::kTestAbortl, "&Abort Limits", 1},
      {names::kTestNumber, "# Pulses", 1},
      {names::kTestRepRate, "&Repetition Rate", 1},
      {names::kTestDrive, "&Max. Drive Level", 1},
      {names::kTestTitle, "&Title", 1},
      {"", "", 1, kSeparator},
      {names::kTestAutoPrint, "Auto Print", 1},
      {names::kTestAutoSave, "Auto Save Report", 1},
      {names::kTestDemo, "&Demo Routine", 1},

      {names::kRun, "Test &Run", 0},
      {names::kRunEqual, "&Equalize", 1},
      {names::kRunPretest, "&Pretest", 1},
      {names::kRunStart, "&Start", 1},
      {"", "", 1, kSeparator},
      {names::kRunAbort, "&Abort", 1},

      {names::kView, "&View", 0},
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
      {names::kViewRefresh, "&Refresh Screen       X", 1},
      {names::kViewPlotColor, "Plot Background", 1},
      {names::kViewPlotBlack, "Black", 2},
      {names::kViewPlotWhite, "White", 2},
      {names::kViewXaxis, "&X-Axis Scale", 1},
      {names::kViewXaxisIn, "Zoom In", 2},
      {names::kViewXaxisOut, "Zoom Out", 2},
      {names::kViewYaxis, "&Y-Axis Scale", 1},
      {names::kViewYaxisIn, "Zoom In", 2},
      {names::kViewYaxisOut, "Zoom Out", 2},

      {names::kTools, "Tools", 0},
      {names::kCopyPlot, "&Copy Plot to Clipboard", 1},
      {names::kToolsCopyData, "Copy Data to Clipboard", 1},

      {names::kHelp, "&Help", 0},
      {names::kHelpAboutSoftware, "&About Software", 1},
      {names::kHelpKeyboard, "&Keyboard", 1},
      {names::kHelpHelp, "&Online Help", 1},
  };
  // clang-format on
  return tree;
}

}  // namespace qtx::shock
