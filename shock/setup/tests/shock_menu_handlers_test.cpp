/*
 * Checks that the core and setup descriptions together give every menu item and button a handler,
 * and every handler a control.
 */
#include <gtest/gtest.h>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/setup/shock_setup.h"
#include "shared/testing/described_handlers.h"

namespace qtx::shock {
namespace {

TEST(ShockMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  // Two extra name lists go to the shared check: the four run buttons, then the three spin
  // controls.
  testing_support::ExpectEveryControlHandled(ShockCoreDescription(), ShockSetupDescription(),
                                             {names::kCmdEqual, names::kCmdPreTest, names::kCmdStart, names::kImgAbort},
                                             {names::kSpnXaxis, names::kSpnYaxis, names::kSpnLevel});
}

}  // namespace
}  // namespace qtx::shock
