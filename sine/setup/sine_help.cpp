// The sine program's Help menu: its About rows per edition, its keys and
// its news line.
#include "shared/setup/help_texts.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

namespace {

// Rows 1 to 12 by edition code: the shared rows.
constexpr std::array<setup::AboutRow, 12> kAboutRows = setup::AboutRowsWith({});

constexpr const char* kKeyLines[] = {
    "A = Abort                   O = Servo Off",
    "D = Direction             R = Run",
    "H = Hold                    S = Servo On",
    "J = Refresh Screen   U = Upper Limit",
    "L = Lower Limit",
    "T = Toggle Ch#1 through Ch#4",
    "X, x = X-axis zoom-in, out",
    "Y, y = Y-axis zoom-in, out",
};

}  // namespace

const setup::HelpMenu kSineHelp{
    kAboutRows,
    setup::AboutStyle{false},
    "About the QTX-4 Digital Sine Controller",
    "Keyboard Access Keys",
    kKeyLines,
    names::kHelpNew,
    "What's New",
    "V2.14 4/10/05 - Added plotting the drive amplitude and transfer functions of any channel",
    kHelpFileName,
};

}  // namespace qtx::sine
