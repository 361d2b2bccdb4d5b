// The random program's Help menu: its About rows per edition, its keys and
// its news line.
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"
#include "shared/setup/help_texts.h"

namespace qtx::random {

namespace {

using setup::AboutRow;
using setup::UpdatesLine;

constexpr const char* kFull214 = "   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ";
constexpr const char* kDemo20 = "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ";

// Rows 1 to 12 by edition code.
constexpr AboutRow kAboutRows[12] = {
    {kFull214, UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::None},
    {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ", UpdatesLine::FirmWebRunTogether},
    {kDemo20, UpdatesLine::None},
    {kFull214, UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::FirmWeb},
    {kFull214, UpdatesLine::FirmWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.001 2/1/2002 ", UpdatesLine::FirmWeb},
    {kFull214, UpdatesLine::MakerWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ", UpdatesLine::MakerWeb},
    {kFull214, UpdatesLine::MakerWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.11, 9/1/2003 ", UpdatesLine::MakerWeb},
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
