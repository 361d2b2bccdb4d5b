// The shock program's Help menu: its About rows per edition and its keys.
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

namespace {

using setup::AboutRow;
using setup::kDemoVersion20;
using setup::kDemoVersion214;
using setup::kVersion212;
using setup::kVersion214;
using setup::UpdatesLine;

// Rows 1 to 12 by edition code; the dealers' own editions send operators to
// their own web site for updates, the maker's to the maker's.
constexpr AboutRow kAboutRows[12] = {
    {kVersion214, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::None},
    {kVersion212, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::None},
    {kVersion214, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::FirmWeb},
    {kVersion214, UpdatesLine::FirmWeb},
    {kDemoVersion20, UpdatesLine::FirmWeb},
    {kVersion214, UpdatesLine::MakerWeb},
    {kDemoVersion214, UpdatesLine::MakerWeb},
    {kVersion214, UpdatesLine::MakerWeb},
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
