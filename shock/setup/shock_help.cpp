// The shock program's Help menu: its About rows per edition and its keys.
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

namespace {

using setup::AboutRow;
using setup::UpdatesLine;

constexpr const char* kFull214 = "   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ";
constexpr const char* kDemo20 = "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ";

// Rows 1 to 12 by edition code; the dealers' own editions send operators to
// their own web site for updates, the maker's to the maker's.
constexpr AboutRow kAboutRows[12] = {
    {kFull214, UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::None},
    {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ", UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::None},
    {kFull214, UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::FirmWeb},
    {kFull214, UpdatesLine::FirmWeb},
    {kDemo20, UpdatesLine::FirmWeb},
    {kFull214, UpdatesLine::MakerWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ", UpdatesLine::MakerWeb},
    {kFull214, UpdatesLine::MakerWeb},
    {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.11, 9/1/2003 ", UpdatesLine::MakerWeb},
};

constexpr const char* kKeyLines[] = {
    " A = Abort ",
    " E = Equalize",
    " J = Refresh Screen",
    " P = PreTest ",
    " S = Start Test ",
    " X, x = X-axis zoom-in, out",
    " Y, y = Y-axis zoom-in, out",
};

}  // namespace

const setup::HelpMenu kShockHelp{
    kAboutRows,
    setup::AboutStyle{},
    "About the QTX-4 Classical Shock Controller",
    " Keyboard Access Keys",
    kKeyLines,
    nullptr,
    nullptr,
    nullptr,
    kHelpFileName,
};

}  // namespace qtx::shock
