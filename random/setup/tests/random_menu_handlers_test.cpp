/*
 * Checks that the random program's window controls and its setup handlers match one to one, apart
 * from the controls listed as exceptions.
 */
#include <gtest/gtest.h>

#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"
#include "shared/testing/described_handlers.h"

namespace qtx::random {
namespace {

TEST(RandomMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  // The first list names controls with no entry among the setup handlers, such as Start and the
  // spin buttons; the last names those with no command at all.
  testing_support::ExpectEveryControlHandled(
      RandomCoreDescription(), RandomSetupDescription(),
      {names::kCmdStart, names::kCmdStop, names::kCmdFullTest, names::kCmdPreTest, names::kCmdEqual, names::kCmdHold,
       names::kImgAbort, names::kSpinUp, names::kSpinDown, names::kTimerStartupEvent},
      {},
      // Shown disabled or hidden, with no command of their own.
      {names::kProfileFreq250, names::kSystemUnitsRotary});
}

}  // namespace
}  // namespace qtx::random
