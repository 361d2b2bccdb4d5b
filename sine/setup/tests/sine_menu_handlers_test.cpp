#include <gtest/gtest.h>

#include "shared/core/menu_tree.h"
#include "shared/testing/described_handlers.h"
#include "shared/testing/handler_coverage.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {
namespace {

TEST(SineMenuHandlers, EveryItemAndButtonHasAHandlerAndEveryHandlerAControl) {
  const std::vector<std::string> handlers =
      testing_support::DescribedHandlers(SineCoreDescription(), SineSetupDescription());

  std::vector<std::string> controls = ActingMenuItems(SineCoreDescription().menuTree());
  for (const char* other : {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold,
                            names::kImgAbort, names::kLblChannel}) {
    controls.emplace_back(other);
  }
  for (const char* spin : {names::kSpnDirection, names::kSpnFreq, names::kSpnLevel}) {
    controls.push_back(std::string(spin) + "_SpinUp");
    controls.push_back(std::string(spin) + "_SpinDown");
  }
  const HandlerCoverage coverage = CheckHandlers(controls, handlers, {});
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

}  // namespace
}  // namespace qtx::sine
