/*
 * Feeds literal texts to splitArguments, splitCommandLine and isSplashSuppressed and compares the
 * results with expected token lists or flags. The two wrappers at the top give a case a new
 * StringList and turn it into a vector of strings, so that whole results can be compared with
 * EXPECT_EQ. splitArguments handles a bare argument text, while splitCommandLine also trims the
 * text and drops the program path.
 */
#include "common/argument_split.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/string_items.h"

namespace {

std::vector<std::string> split(const char* text) {
  StringList list;
  splitArguments(text, &list);
  return itemsOf(list);
}

std::vector<std::string> commandLine(const char* text) {
  StringList list;
  splitCommandLine(text, &list);
  return itemsOf(list);
}

using Tokens = std::vector<std::string>;

struct SplitCase {
  const char* text;
  Tokens tokens;
};

TEST(SplitArguments, FollowsTheSplittingRules) {
  // A run of spaces separates once, but a leading space ends an empty first token, so " a" gives
  // "" and "a". A quote opens a quoted token just at a token's start, and a backslash does not
  // escape the closing one.
  const SplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a b  c", {"a", "b", "c"}},
      {"a   ", {"a"}},
      {" a", {"", "a"}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"a\"b", {"a", "b"}},
      {"a\"b c\"", {"a\"b", "c\""}},
      {"\"C:\\My Folder\\\" next", {"C:\\My Folder\\", "next"}},
      {"\"open to the end", {"open to the end"}},
      {"a \"", {"a", ""}},
      {"a\tb", {"a\tb"}},
      {"-Xms64m  -Xmx256m", {"-Xms64m", "-Xmx256m"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(split(c.text), c.tokens) << "text: [" << c.text << "]";
}

TEST(SplitArguments, AppendsWithoutClearing) {
  StringList list;
  list.append("first");
  splitArguments("second third", &list);
  EXPECT_EQ(itemsOf(list), (Tokens{"first", "second", "third"}));
}

TEST(SplitCommandLine, TrimsAndDropsTheProgramPath) {
  // The unquoted C:\My Apps\tool.exe ends at its first space: C:\My is dropped as the program and
  // Apps\tool.exe stays as an argument.
  const SplitCase cases[] = {
      {"\"C:\\Apps\\tool.exe\" -nosplash \"a b\" c", {"-nosplash", "a b", "c"}},
      {"\"C:\\Apps\\tool.exe\"", {}},
      {"C:\\Apps\\tool.exe", {}},
      {"tool.exe \"\" x", {"", "x"}},
      {"\t tool.exe a\tb \t", {"a\tb"}},
      {"C:\\My Apps\\tool.exe arg", {"Apps\\tool.exe", "arg"}},
      {"tool.exe \"unmatched quote", {"unmatched quote"}},
      {"", {}},
      {" \t\r\n", {}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(commandLine(c.text), c.tokens) << "command line: [" << c.text << "]";
}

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
