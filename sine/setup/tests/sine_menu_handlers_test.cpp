/*
 * Checks, through a shared test helper, that the sine core and setup descriptions together give
 * every menu item and button a handler and every handler a control.
 */
#include <gtest/gtest.h>

#include "shared/testing/described_handlers.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {
namespace {

TEST(SineMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  // The helper also takes two named sets: the panel buttons, abort image and channel label, then
  // the three spin controls.
  testing_support::ExpectEveryControlHandled(SineCoreDescription(), SineSetupDescription(),
                                             {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold, names::kImgAbort, names::kLblChannel},
                                             {names::kSpnDirection, names::kSpnFreq, names::kSpnLevel});
}

}  // namespace
}  // namespace qtx::sine
