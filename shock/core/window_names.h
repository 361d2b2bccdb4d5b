#pragma once
// Control names of the shock main window frmJKQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp).

namespace qtx::shock::names {

// Test Run menu
inline constexpr const char* kRunEqual = "mnuRunEqual";
inline constexpr const char* kRunPretest = "mnuRunPretest";
inline constexpr const char* kRunStart = "mnuRunStart";
inline constexpr const char* kRunAbort = "mnuRunAbort";

// File, Tools
inline constexpr const char* kFileColorsColors = "mnuFileColorsColors";
inline constexpr const char* kFileColorsMono = "mnuFileColorsMono";
inline constexpr const char* kFilePrint = "mnuFilePrint";
inline constexpr const char* kExit = "mnuExit";
inline constexpr const char* kCopyPlot = "mnuCut";

// Setup items whose marks the run code reads
inline constexpr const char* kShockRepSingle = "mnuShockRepSingle";
inline constexpr const char* kShockRepRep = "mnuShockRepRep";
inline constexpr const char* kTestAutoPrint = "mnuTestAutoPrint";
inline constexpr const char* kTestAutoSave = "mnuTestAutoSave";
inline constexpr const char* kTestDemo = "mnuTestDemo";

// View menu: the upper group of views and the lower group of traces
inline constexpr const char* kViewTest = "mnuViewTest";
inline constexpr const char* kViewCh1 = "mnuViewCh1";
inline constexpr const char* kViewCh2 = "mnuViewCh2";
inline constexpr const char* kViewDrive = "mnuViewDrive";
inline constexpr const char* kViewSrs = "mnuViewSRS";
inline constexpr const char* kViewAcc = "mnuViewAcc";
inline constexpr const char* kViewVel = "mnuViewVel";
inline constexpr const char* kViewDisp = "mnuViewDisp";
inline constexpr const char* kViewAbort = "mnuViewAbort";

// Run buttons and images
inline constexpr const char* kCmdEqual = "cmdEqual";
inline constexpr const char* kCmdPreTest = "cmdPreTest";
inline constexpr const char* kCmdStart = "cmdStart";
inline constexpr const char* kImgSine = "imgSine";
inline constexpr const char* kImgAbort = "Image3";

// Timers
inline constexpr const char* kTmrEqualize = "tmrTimer1";
inline constexpr const char* kTmrPulse = "tmrTimer2";
inline constexpr const char* kTmrPoll = "tmrTimer3";

// Labels
inline constexpr const char* kLblStatus = "lblStatus";
inline constexpr const char* kLblCursor = "lblCursor";
inline constexpr const char* kLblTestTitle = "lblTestTitle";
inline constexpr const char* kLblTestLevel = "lblTestLevel";

// The plot's axis numbers and zoom spin button (a spin button shows or
// hides as a whole, held with the images)
inline constexpr const char* kLblXaxis = "lblXaxis";
inline constexpr const char* kLblX[] = {"lblX1", "lblX2", "lblX3", "lblX4", "lblX5"};
inline constexpr const char* kLblY[] = {"lblY0", "lblY1", "lblY2", "lblY3", "lblY4",
                                        "lblY5", "lblY6", "lblY7", "lblY8"};
inline constexpr const char* kSpnXaxis = "spnXaxis";
inline constexpr const char* kSpnYaxis = "spnYaxis";
// Hidden at design; the Control Mode items show it for Manual and hide it
// for Automatic through window.images[kSpnLevel].
inline constexpr const char* kSpnLevel = "SpnLevel";

}  // namespace qtx::shock::names
