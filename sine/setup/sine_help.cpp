// The sine program's Help menu: its About rows per edition, its keys and
// its news line.
#include "shared/setup/help_texts.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

namespace {

using setup::AboutRow;
using setup::kDemoVersion20;
using setup::kDemoVersion214;
using setup::kVersion211;
using setup::kVersion212;
using setup::kVersion214;
using setup::UpdatesLine;

// Rows 1 to 12 by edition code; the demo editions 2 and 4 name no update site.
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
    {kVersion211, UpdatesLine::MakerWeb},
};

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
