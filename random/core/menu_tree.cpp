// The menu bar of the random main window frmJVQ. Item names follow the menu
// path; the setup, view and report subsystems attach their handlers by these
// names, and the menu marks are read and written by them.
#include "shared/core/menu_tree.h"

#include "random/core/random_core.h"

namespace qtx::random {

namespace {

// One row of the menu bar as written in kRows. As the table is laid out, each row belongs under
// the nearest earlier row whose level is one less, so the order of kRows gives both the order and
// the nesting of the menus.
struct Row {
  // Nesting depth: 0 for the titles on the bar (File through Help), 1 for their items, and 2 and 3
  // for submenus, as in View > Transfer Function > Output > Channel #1 at levels 0, 1, 2 and 3.
  int level;
  // The control name by which handlers and marks find the item; items that other subsystems reach
  // are spelled through names:: constants, so both sides share one string.
  const char* name;     // empty for a separator
  // Shown text exactly as written, spaces included: the frequency ranges are padded with leading
  // blanks, and Refresh Screen carries its key X after a run of spaces.
  const char* caption;  // empty for a separator
  // The three flags default to an unchecked, enabled, visible item and are set by position. A row
  // that hides an item must spell out all three, as Rotary does with false, false, false, while
  // 1.25-250 Hz. stops after enabled and so stays visible but disabled.
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

// Names the checked flag in the rows, so {1, names::kRunStop, "Stop", kTicked} reads as an item
// that starts ticked rather than as a bare true.
constexpr bool kTicked = true;

// clang-format off
const Row kRows[] = {
    {0, "mnuFile", "&File"},
    {1, "mnuFileNew", "&New Profile"},
    {1, "mnuFileOpenProfile", "&Open Profile"},
    {1, "mnuFileOpenReport", "Open &Report"},
    {1, "", ""},
    {1, "mnuFileSaveProfile", "&Save Profile"},
    {1, "mnuFileSaveReport", "Save Report"},
    {1, "mnuFileExport", "Export Test Data"},
    {1, "", ""},
    {1, "mnuFilePrinterSetup", "Printer Setup"},
    {1, "mnuFileColors", "Print Color"},
    {2, names::kFileColorsColors, "Colors"},
    {2, names::kFileColorsMono, "Monochrome", kTicked},
    {1, names::kFilePrint, "&Print Report"},
    {1, "", ""},
    {1, names::kExit, "E&xit"},

    {0, "mnuSystem", "&System"},
    {1, "mnuSystemDetect", "AutoDetect Address"},
    {1, "mnuSystemAddress", "Base Address"},
    {1, "mnuSystemUpdate", "Update &Rate"},
    {1, "mnuSystemUnits", "&Units"},
    {2, names::kUnitsEnglish, "&English"},
    {2, names::kUnitsMetric, "&Metric"},
    {2, "mnuSystemUnitsRotary", "&Rotary", false, false, false},
    {1, "mnuSystemManualSteps", "Manual Mode Steps"},
    {1, "", ""},
    {1, "mnuSystemMaxD", "Max. &Displacement"},
    {1, "mnuSystemMaxV", "Max. &Velocity"},
    {1, "mnuSystemMaxA", "Max. &Acceleration"},
    {1, "", ""},
    {1, "mnuSystemLowGain", "&Low Gain Trip Point"},
    {1, "mnuSystemOpenLoop", "&Open Loop Trip Point"},
    {1, "mnuSystemCal", "Calibration Factors"},
    {2, "mnuSystemCalCh1Gain", "Ch#1 Gain"},
    {2, "mnuSystemCalCh2Gain", "Ch#2 Gain"},
    {2, "mnuSystemCalCh3Gain", "Ch#3 Gain"},
    {2, "mnuSystemCalCh4Gain", "Ch#4 Gain"},
    {2, "mnuSystemCalUpdate", "Update Calibration Factors"},

    {0, "mnuInputs", "&Inputs"},
    {1, names::kInputsSensitivity[0], "Ch#1 Sensitivity"},
    {1, names::kInputsSensitivity[1], "Ch#2 Sensitivity"},
    {1, names::kInputsSensitivity[2], "Ch#3 Sensitivity"},
    {1, names::kInputsSensitivity[3], "Ch#4 Sensitivity"},
    {1, "", ""},
    {1, names::kInputsCurrent[0], "Ch#1 Current"},
    {1, names::kInputsCurrent[1], "Ch#2 Current"},
    {1, names::kInputsCurrent[2], "Ch#3 Current"},
    {1, names::kInputsCurrent[3], "Ch#4 Current"},
    {1, "", ""},
    {1, "mnuInputsAccel", "Accelerometer"},
    {2, "mnuInputsAccelModel", "Model #"},
    {2, "mnuInputsAccelSerial", "Serial #"},
    {1, "mnuInputsRemote", "&Remote Controls"},
    {1, "mnuInputsDllControl", "Software Remote Control"},

    {0, "mnuProfile", "&Profile Setup"},
    {1, "mnuProfileFreq", "&Frequency Range"},
    {2, "mnuProfileFreq250", "1.25-250 Hz.", false, false},
    {2, "mnuProfileFreq500", " 2.5-500 Hz."},
    {2, "mnuProfileFreq1000", "  5-1000 Hz."},
    {2, "mnuProfileFreq2000", "10-2000 Hz."},
    {2, "mnuProfileFreq4000", "20-4000 Hz."},
    {1, "mnuProfileModify", "Modify Profile"},
    {1, "mnuProfileClip", "Clipping Ratio"},
    {1, "", ""},
    {1, "mnuProfileFilter", "Filtering"},
    {2, "mnuProfileFilterRect", "Rectangular"},
    {2, "mnuProfileFilterHamm", "Hamming"},
    {2, "mnuProfileFilterHann", "Hanning"},
    {2, "mnuProfileFilterBlack", "Blackman"},

    {0, "mnuTest", "&Test Setup"},
    {1, "mnuTestControl", "Control Mode"},
    {2, "mnuTestControlAverage", "Average", kTicked},
    {2, "mnuTestControlExtremal", "Extremal"},
    {2, names::kTestControlManual, "Manual"},
    {1, "mnuTestControlChannel", "Control Channel"},
    {2, names::kTestControlChannel[0], "Ch#1"},
    {2, names::kTestControlChannel[1], "Ch#2"},
    {2, names::kTestControlChannel[2], "Ch#3"},
    {2, names::kTestControlChannel[3], "Ch#4"},
    {1, "mnuTestDuration", "Test Duration"},
    {1, "mnuTestPretest", "Pretest Level"},
    {1, "mnuTestFull", "Fulltest Transition"},
    {1, "mnuTestAbort", "Abort &Limits", kTicked},
    {1, names::kTestSpectral, "Spectral Check"},
    {1, "mnuTestRate", "Correction Rate"},
    {2, "mnuTestRateSlow", "Slow"},
    {2, "mnuTestRateNormal", "Normal"},
    {2, "mnuTestRateFast", "Fast"},
    {1, "mnuTestTitle", "&Title"},
    {1, "", ""},
    {1, names::kTestAutoPrint, "Auto Print"},
    {1, names::kTestAutoSave, "Auto Save Report"},
    {1, names::kTestDemo, "Demo Routine"},

    {0, "mnuRun", "Test &Run"},
    {1, names::kRunStart, "&Start"},
    {1, names::kRunStop, "Stop", kTicked},
    {1, names::kRunPretest, "&Pretest"},
    {1, names::kRunFulltest, "&Fulltest", kTicked},
    {1, "", ""},
    {1, names::kRunEqual, "&Equalize", kTicked},
    {1, names::kRunHold, "&Hold"},
    {1, names::kRunPause, "&Pause"},
    {1, names::kRunRestart, "&Restart"},
    {1, "", ""},
    {1, names::kRunClear, "&Clear Averages"},
    {1, names::kClearDrive, "Clear Drive Spectrum"},
    {1, names::kRunAbort, "&Abort"},

    {0, "mnuView", "&View"},
    {1, names::kViewResponse[0], "Ch#1 Response", kTicked},
    {1, names::kViewResponse[1], "Ch#2 Response"},
    {1, names::kViewResponse[2], "Ch#3 Response"},
    {1, names::kViewResponse[3], "Ch#4 Response"},
    {1, "mnuViewAve", "Average Response"},
    {2, names::kViewAverage[0], "Ch#1"},
    {2, names::kViewAverage[1], "Ch#2"},
    {2, names::kViewAverage[2], "Ch#3"},
    {2, names::kViewAverage[3], "Ch#4"},
    {1, names::kViewAbort, "&Abort Limits", kTicked},
    {1, names::kViewDrive, "Drive Spectrum"},
    {1, "mnuViewTransfer", "Transfer Function"},
    {2, "mnuViewTransferOut", "Output"},
    {3, names::kViewTransferOut[0], "Channel #1"},
    {3, names::kViewTransferOut[1], "Channel #2"},
    {3, names::kViewTransferOut[2], "Channel #3"},
    {3, names::kViewTransferOut[3], "Channel #4"},
    {2, "mnuViewTransferIn", "Input"},
    {3, "mnuViewTransferInDrive", "Drive Spectrum", kTicked},
    {1, "", ""},
    {1, names::kViewWaveform[0], "Ch#1 Waveform"},
    {1, names::kViewWaveform[1], "Ch#2 Waveform"},
    {1, names::kViewWaveform[2], "Ch#3 Waveform"},
    {1, names::kViewWaveform[3], "Ch#4 Waveform"},
    {1, "", ""},
    {1, "mnuViewRefresh", "Refresh Screen       X"},
    {1, "mnuViewPlotColor", "Plot Background"},
    {2, names::kViewPlotBlack, "Black"},
    {2, names::kViewPlotWhite, "White"},
    {1, "mnuViewXaxis", "&X-Axis Scale"},
    {2, "mnuViewXaxisIn", "Zoom In"},
    {2, "mnuViewXaxisOut", "Zoom Out"},
    {1, "mnuViewYaxis", "&Y-Axis Scale"},
    {2, "mnuViewYaxisIn", "Zoom In"},
    {2, "mnuViewYaxisOut", "Zoom Out"},

    {0, "mnuTools", "Tools"},
    {1, names::kCopyPlot, "&Copy Plot to Clipboard"},
    {1, "mnuToolsCopyClipboard", "Copy Data to Clipboard"},

    {0, "mnuHelp", "&Help"},
    {1, "mnuHelpAboutSoftware", "About &Software"},
    {1, "mnuHelpKeyboard", "&Keyboard"},
    {1, "mnuHelpNew", "What's New?"},
    {1, "mnuHelpHelp", "&Online Help"},
};
// clang-format on

MenuTree BuildTree() {
  MenuTree tree;
  // There is one entry per row, so reserving the row count lets the loop push every entry without
  // the vector growing.
  tree.reserve(std::size(kRows));
  for (const Row& r : kRows) {
    // Each row becomes one entry in the same order, which keeps the level sequence of kRows intact
    // for whatever reads the nesting from it.
    MenuEntry e;
    e.name = r.name;
    e.caption = r.caption;
    e.level = r.level;
    // A row is a separator exactly when its name is empty, as with {1, "", ""} between Open Report
    // and Save Profile; a named row with an empty caption would stay an ordinary item.
    e.separator = e.name.empty();
    // The flags pass through unchanged, so the table's kTicked marks and the disabled 250 Hz range
    // become the tree's starting state.
    e.checked = r.checked;
    e.enabled = r.enabled;
    e.visible = r.visible;
    tree.push_back(std::move(e));
  }
  return tree;
}

}  // namespace

// The tree is built on the first call only. C++ initializes a function-local static once even with
// concurrent callers, and it lives until the program ends, so every caller gets the same vector
// and the returned reference stays valid.
const std::vector<MenuEntry>& MainMenuTree() {
  static const MenuTree tree = BuildTree();
  return tree;
}

}  // namespace qtx::random
