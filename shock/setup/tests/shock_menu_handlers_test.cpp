#include <gtest/gtest.h>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/menu_tree.h"
#include "shared/testing/described_handlers.h"
#include "shared/testing/handler_coverage.h"

namespace qtx::shock {
namespace {

TEST(ShockMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  const std::vector<std::string> handlers =
      testing_support::DescribedHandlers(ShockCoreDescription(), ShockSetupDescription());

  std::vector<std::string> controls = ActingMenuItems(ShockCoreDescription().menuTree());
  for (const char* other :
       {names::kCmdEqual, names::kCmdPreTest, names::kCmdStart, names::kImgAbort}) {
    controls.emplace_back(other);
  }
  for (const char* spin : {names::kSpnXaxis, names::kSpnYaxis, names::kSpnLevel}) {
    controls.push_back(std::string(spin) + "_SpinUp");
    controls.push_back(std::string(spin) + "_SpinDown");
  }

  const HandlerCoverage coverage = CheckHandlers(controls, handlers, {});
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

}  // namespace
}  // namespace qtx::shock
