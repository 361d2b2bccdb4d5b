// The random program's Help menu: its About rows per edition, its keys and
// its news line.
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"
#include "shared/setup/help_texts.h"

namespace qtx::random {

namespace {

using setup::UpdatesLine;

// Rows 1 to 12 by edition code: the shared rows but for editions 3 and 8.
constexpr std::array<setup::AboutRow, 12> kAboutRows = setup::AboutRowsWith({
    {3, {setup::kVersion212, UpdatesLine::FirmWebRunTogether}},
    {8, {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.001 2/1/2002 ", UpdatesLine::FirmWeb}},
});

constexpr const char* kKeyLines[] = {
    "A = Abort                   H = Hold",
    "C = Clear Average     J = Refresh Screen",
    "E = Equalize              P = Pause",
    "F = Full Test              R = Restart",
    "O = Servo Off            S = Start",
    "T = Toggle Ch#1 through Ch#4",
    "X, x = X-axis zoom-in, out",
    "Y, y = Y-axis zoom-in, out",
};

}  // namespace

const setup::HelpMenu kRandomHelp{
    kAboutRows,
    setup::AboutStyle{true},
    "About the QTX-4 Digital Random Controller",
    " Keyboard Access Keys",
    kKeyLines,
    names::kHelpNew,
    "What's New",
    "V2.14 4/10/05 - Added ASD = 100 range and plotting the transfer functions of any channel",
    kHelpFileName,
};

}  // namespace qtx::random
