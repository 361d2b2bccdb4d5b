// The random program's Help menu: its About rows per edition, its keys and
// its news line.
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"
#include "shared/setup/help_texts.h"

namespace qtx::random {

namespace {

using setup::AboutRow;
using setup::kDemoVersion20;
using setup::kDemoVersion214;
using setup::kVersion211;
using setup::kVersion212;
using setup::kVersion214;
using setup::UpdatesLine;

// Rows 1 to 12 by edition code.
constexpr AboutRow kAboutRows[12] = {
    {kVersion214, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::None},
    {kVersion212, UpdatesLine::FirmWebRunTogether},
    {kDemoVersion20, UpdatesLine::None},
    {kVersion214, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::FirmWeb},
    {kVersion214, UpdatesLine::FirmWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.001 2/1/2002 ", UpdatesLine::FirmWeb},
    {kVersion214, UpdatesLine::MakerWeb},
    {kDemoVersion214, UpdatesLine::MakerWeb},
    {kVersion214, UpdatesLine::MakerWeb},
    {kVersion211, UpdatesLine::MakerWeb},
};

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
