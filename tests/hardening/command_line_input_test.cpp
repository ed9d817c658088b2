// Command lines a hostile user or a broken shortcut can produce: as long as
// Windows allows, thousands of arguments, quotes that never close.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

// Each test gets a fresh fixture, so its own app folder with a private runtime and a Main class;
// launches within one test share that folder.
class HardeningCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.privateRuntime("jre\\");
    app_.javaClass("app/Main", "main");
    app_.settings(launchableSettings());
  }

  // The exe's quoted path, then `arguments`, `length` characters in all.
  std::string padded(size_t length, const std::string& arguments) const {
    // The quotes keep a space in the exe's path from ending it early. Path and `arguments` must
    // fit in `length`, since the subtraction below is unsigned and would wrap.
    std::string line = "\"" + app_.exePath() + "\"" + arguments;
    EXPECT_LE(line.size(), length);
    return line + std::string(length - line.size(), 'z');
  }

  AppFolder app_;
};

TEST_F(HardeningCommandLine, ThirtyTwoThousandCharactersReachMainWhole) {
  const size_t kLength = 32000;
  {
    SCOPED_TRACE("words");
    std::string arguments;
    Strings words;
    // Stopping 200 short leaves room for the exe's quoted path, the last word added and some
    // padding.
    for (int i = 0; arguments.size() < kLength - 200; ++i) {
      words.push_back("word" + std::to_string(i));
      arguments += " " + words.back();
    }
    std::string line = padded(kLength, arguments + " ");
    // The padding after the last space is an argument too: a run of z that Main must receive as
    // its final word.
    words.push_back(line.substr(line.find_last_of(' ') + 1));
    LaunchOutcome outcome = app_.launch(line);
    EXPECT_EQ(outcome.exitCode(), 0u);
    // Compared inside EXPECT_TRUE so that a failure prints the argument count, not 32000
    // characters.
    EXPECT_TRUE(outcome.log.arguments() == words) << outcome.log.arguments().size();
  }
  {
    SCOPED_TRACE("one quote that never closes");
    std::string line = padded(kLength, " \"open");
    LaunchOutcome outcome = app_.launch(line);
    EXPECT_EQ(outcome.exitCode(), 0u);
    Strings arguments = outcome.log.arguments();
    ASSERT_EQ(arguments.size(), 1u);
    // Skips the space and the opening quote: the argument is "open" and all the padding.
    EXPECT_TRUE(arguments[0] == line.substr(line.find(" \"open") + 2));
  }
}

TEST_F(HardeningCommandLine, EightThousandArgumentsKeepTheirOrder) {
  Strings expected;
  std::string arguments;
  for (int i = 0; i < 8000; ++i) {
    // Empty ones too: two adjacent quotes.
    expected.push_back(i % 7 == 0 ? "" : std::string(1, static_cast<char>('a' + i % 26)));
    // 1143 empty arguments at three characters and 6857 letters at two make 17143 characters, well
    // under the length tested above.
    arguments += i % 7 == 0 ? " \"\"" : " " + expected.back();
  }
  LaunchOutcome outcome = app_.launchWith(arguments);
  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.log.first("main").field("args"), "8000");
  EXPECT_TRUE(outcome.log.arguments() == expected);
}

TEST_F(HardeningCommandLine, UnmatchedQuotesAreNoError) {
  app_.write("splash.bmp", patternBitmapFile(40, 30));
  app_.settings(launchableSettings() + "[Display]\r\nSplash Screen=splash.bmp\r\n");
  // A quote opens an argument only at its start, and the next quote ends it even after a
  // backslash; what follows begins a new argument without a space. So "x"y"z gives x and y"z, and
  // seven quotes give three closed pairs and one left open: four empty arguments.
  const struct {
    const char* arguments;
    Strings expected;
    // False where the parsed argument is exactly the nosplash switch, which Main still receives;
    // with a stray quote at its end it is an ordinary argument and the splash shows.
    bool splash = true;
  } cases[] = {
      {" \"", {""}},
      {" \"\"\"", {"", ""}},
      {" \" \" \"", {" ", ""}},
      {" a\"b c\"", {"a\"b", "c\""}},
      {" a\" \"b", {"a\"", "b"}},
      {" \"x\"y\"z", {"x", "y\"z"}},
      {" \"a b", {"a b"}},
      {" \"C:\\My Folder\\\"\" tail", {"C:\\My Folder\\", " tail"}},
      {" \"\"\"\"\"\"\"", {"", "", "", ""}},
      {" -nosplash\"", {"-nosplash\""}},
      {" \"-nosplash", {"-nosplash"}, false},
      {" \"/nosplash\"\"", {"/nosplash", ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    LaunchOutcome outcome = app_.launchWith(c.arguments);
    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.told(), Strings());
    EXPECT_EQ(outcome.log.arguments(), c.expected);
    // The console twin shows no splash at all.
    EXPECT_EQ(outcome.splashVisibleInMain(), c.splash && !app_.console());
  }
}

}  // namespace
