/*
 * Checks isSplashSuppressed against lists built from a table: either switch counts, alone or after
 * other arguments, but the match is case-sensitive and takes the whole argument, so "-nosplash "
 * with its trailing space does not count.
 */
#include "launcher/command_line.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(IsSplashSuppressed, MatchesOnlyTheExactSwitches) {
  struct {
    Tokens arguments;
    bool suppressed;
  } cases[] = {
      {{}, false},
      {{"-nosplash"}, true},
      {{"a", "/nosplash"}, true},
      {{"a", "b", "-nosplash"}, true},
      {{"-noSplash"}, false},
      {{"--nosplash"}, false},
      {{"/NOSPLASH"}, false},
      {{"-nosplash "}, false},
  };
  for (const auto& c : cases) {
    StringList list;
    for (const std::string& argument : c.arguments)
      list.append(argument.c_str());
    EXPECT_EQ(isSplashSuppressed(list), c.suppressed) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
