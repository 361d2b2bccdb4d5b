#pragma once
// Control names of the shock main window frmJKQ that the core reads or
// writes. Menu items are named after their menu path (the whole tree is in
// menu_tree.cpp). The names every window has are written in the shared
// common_window_names.h; those only the random window has too are written
// here, as in that window's own names.

#include "shared/core/common_window_names.h"

namespace qtx::shock::names {

using namespace qtx::common_names;

// ---- the names the random window has too, letter for letter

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

// Setup items whose marks the run code reads
inline constexpr const char* kShockRepSingle = "mnuShockRepSingle";
inline constexpr const char* kShockRepRep = "mnuShockRepRep";

// View menu: the upper group of views and the lower group of traces (Ch#1
// and Ch#2 stand in the shared names)
inline constexpr const char* kViewTest = "mnuViewTest";
inline constexpr const char* kViewSrs = "mnuViewSRS";
inline constexpr const char* kViewAcc = "mnuViewAcc";
inline constexpr const char* kViewVel = "mnuViewVel";
inline constexpr const char* kViewDisp = "mnuViewDisp";
// The views that the Test Profile view replaces; Abort Limits and the trace
// items stay as they are.
inline constexpr const char* kViewsBesideProfile[] = {kViewCh1, kViewDrive, kViewCh2, kViewSrs};

// Timers
inline constexpr const char* kTmrEqualize = "tmrTimer1";
inline constexpr const char* kTmrPulse = "tmrTimer2";
inline constexpr const char* kTmrPoll = "tmrTimer3";

// Labels
inline constexpr const char* kLblStatus = "lblStatus";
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

// Further menu items, in menu order.
inline constexpr const char* kShockShapeHalfsine = "mnuShockShapeHalfsine";
inline constexpr const char* kShockShapeTriangle = "mnuShockShapeTriangle";
inline constexpr const char* kShockShapeTrap = "mnuShockShapeTrap";
inline constexpr const char* kShockShapeIPSaw = "mnuShockShapeIPSaw";
inline constexpr const char* kShockShapeTPSaw = "mnuShockShapeTPSaw";
inline constexpr const char* kShockShapeQuarter = "mnuShockShapeQuarter";
inline constexpr const char* kShockShapeCusp = "mnuShockShapeCusp";
inline constexpr const char* kShockShapeSineBurst = "mnuShockShapeSineBurst";
inline constexpr const char* kShockShapeCustom = "mnuShockShapeCustom";
inline constexpr const char* kShockAmplitude = "mnuShockAmplitude";
inline constexpr const char* kShockDurationTime = "mnuShockDurationTime";
inline constexpr const char* kShockDurationFreq = "mnuShockDurationFreq";
inline constexpr const char* kShockPolarityPos = "mnuShockPolarityPos";
inline constexpr const char* kShockPolarityNeg = "mnuShockPolarityNeg";
inline constexpr const char* kShockSample128 = "mnuShockSample128";
inline constexpr const char* kShockSample256 = "mnuShockSample256";
inline constexpr const char* kShockSample512 = "mnuShockSample512";
inline constexpr const char* kShockSample1024 = "mnuShockSample1024";
inline constexpr const char* kShockCompAuto = "mnuShockCompAuto";
inline constexpr const char* kShockCompManual = "mnuShockCompManual";
inline constexpr const char* kShockCompLevelsPre = "mnuShockCompLevelsPre";
inline constexpr const char* kShockCompLevelsPost = "mnuShockCompLevelsPost";
inline constexpr const char* kTestControlAuto = "mnuTestControlAuto";
inline constexpr const char* kTestComp1 = "mnuTestComp1";
inline constexpr const char* kTestComp2 = "mnuTestComp2";
inline constexpr const char* kTestComp3 = "mnuTestComp3";
inline constexpr const char* kTestComp4 = "mnuTestComp4";
inline constexpr const char* kTestComp5 = "mnuTestComp5";
inline constexpr const char* kTestEqual = "mnuTestEqual";
inline constexpr const char* kTestAbortl = "mnuTestAbortl";
inline constexpr const char* kTestNumber = "mnuTestNumber";
inline constexpr const char* kTestRepRate = "mnuTestRepRate";
inline constexpr const char* kTestDrive = "mnuTestDrive";
inline constexpr const char* kToolsCopyData = "mnuToolsCopyData";

// Further labels and controls.
inline constexpr const char* kLblDuration = "lblDuration";
inline constexpr const char* kLblShockNo = "lblShockNo";
inline constexpr const char* kSpnXaxisDown = "spnXaxis_SpinDown";
inline constexpr const char* kSpnXaxisUp = "spnXaxis_SpinUp";
inline constexpr const char* kSpnYaxisDown = "spnYaxis_SpinDown";
inline constexpr const char* kSpnYaxisUp = "spnYaxis_SpinUp";

}  // namespace qtx::shock::names
