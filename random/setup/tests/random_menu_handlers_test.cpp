#include <gtest/gtest.h>

#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"
#include "shared/core/menu_tree.h"
#include "shared/testing/described_handlers.h"
#include "shared/testing/handler_coverage.h"

namespace qtx::random {
namespace {

TEST(RandomMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  const std::vector<std::string> handlers =
      testing_support::DescribedHandlers(RandomCoreDescription(), RandomSetupDescription());

  std::vector<std::string> controls = ActingMenuItems(RandomCoreDescription().menuTree());
  for (const char* other :
       {names::kCmdStart, names::kCmdStop, names::kCmdFullTest, names::kCmdPreTest, names::kCmdEqual,
        names::kCmdHold, names::kImgAbort, names::kSpinUp, names::kSpinDown, names::kTimerStartupEvent}) {
    controls.emplace_back(other);
  }
  // Shown disabled or hidden, with no command of their own.
  const std::vector<std::string> inert{names::kProfileFreq250, names::kSystemUnitsRotary};

  const HandlerCoverage coverage = CheckHandlers(controls, handlers, inert);
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

}  // namespace
}  // namespace qtx::random
