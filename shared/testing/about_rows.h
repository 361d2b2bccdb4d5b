#pragma once
// A program's About rows against the version and updates lines it has
// always shown, edition by edition (codes 1 to 12).
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "shared/setup/help_texts.h"

namespace qtx::testing_support {

using AboutRowsShown = std::array<std::pair<std::string, setup::UpdatesLine>, 12>;

inline void ExpectAboutRows(const setup::HelpMenu& help, const AboutRowsShown& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(help.aboutRows[i].versionLine, expected[i].first) << "edition " << i + 1;
    EXPECT_EQ(help.aboutRows[i].updates, expected[i].second) << "edition " << i + 1;
  }
}

}  // namespace qtx::testing_support
