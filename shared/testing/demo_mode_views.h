#pragma once
// Demo mode in a four-channel program shows every response while the
// view settings keep their own values: what is drawn follows the marks, not
// the slots alone, and a click hands the channel back to its setting.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "shared/core/command_table.h"
#include "shared/core/common_window_names.h"
#include "shared/core/program_codes.h"

namespace qtx::testing_support {

// `c`: a program's core fixture, started in demo mode; `ch2View`: the slot
// of the Ch#2 view setting; `views` and `legends`: the program's names of
// the Ch#n Response items and of the legends beside the plot.
template <class Fixture>
void ExpectDemoModeDrawsEveryResponse(Fixture& c, int ch2View, const common_names::ChannelNames& views,
                                      const common_names::ChannelNames& legends) {
  ASSERT_TRUE(c.p.run.DemoMode);
  const auto legend = [&](int n) { return c.Caption(legends[static_cast<std::size_t>(n - 1)]); };
  DrawPlotGrid(c.p);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(legend(n), "Ch#" + std::to_string(n) + "--") << n;
  EXPECT_EQ(c.p.setup[ch2View], 1);

  HandleCommand(c.p, views[1]);
  EXPECT_FALSE(c.Ticked(views[1]));
  EXPECT_EQ(c.p.setup[ch2View], 1);
  EXPECT_EQ(legend(2), "     ");
  EXPECT_EQ(legend(3), "Ch#3--");

  HandleCommand(c.p, views[1]);
  EXPECT_TRUE(c.Ticked(views[1]));
  EXPECT_EQ(c.p.setup[ch2View], 2);
  EXPECT_EQ(legend(2), "Ch#2--");

  // Out of demo mode each channel is its setting again.
  c.p.run.DemoMode = false;
  SyncMenusFromSetup(c.p);
  DrawPlotGrid(c.p);
  EXPECT_EQ(legend(2), "Ch#2--");
  EXPECT_EQ(legend(3), "     ");
  EXPECT_FALSE(c.Ticked(views[2]));
}

}  // namespace qtx::testing_support
