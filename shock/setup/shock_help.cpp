// The shock program's Help menu: its About rows per edition and its keys.
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

namespace {

// Rows 1 to 12 by edition code: the shared rows but for the twelfth
// edition's, a demo.
constexpr std::array<setup::AboutRow, 12> kAboutRows = setup::AboutRowsWith({
    {12, {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.11, 9/1/2003 ", setup::UpdatesLine::MakerWeb}},
});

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
