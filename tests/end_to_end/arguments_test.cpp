/*
 * Checks how a launched program's command line turns into the argument list of the Java main
 * method. A table pairs a whole command line with the list expected, and one loop sets up an
 * application folder for each row, launches the exe there and compares what main got. The command
 * line comes from a function because the exe's path is known only once that folder exists. The
 * first piece of the line stands for the program itself and is not passed on.
 */
#include <functional>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

struct ArgumentsCase {
  const char* name;
  // Ends in a backslash. With "my app\" the exe's path holds a space, so unquoted it splits there:
  // the part up to "my" counts as the program and "app\tool.exe" becomes the first argument.
  const char* appFolder;
  // The whole command line, from the exe's path.
  std::function<std::string(const std::string& exe)> commandLine;
  Strings expected;  // what main receives
};

// Real command lines, exactly as a starting program writes them: only spaces
// separate, a leading double quote runs to the next one, nothing escapes.
TEST(Arguments, MainReceivesTheCommandLineSplitBySpacesAndQuotes) {
  const ArgumentsCase cases[] = {
      {"quoted path, a switch, a quoted pair and a word", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" -nosplash \"a b\" c"; },
       {"-nosplash", "a b", "c"}},
      {"quoted path alone", "app\\", [](const std::string& exe) { return "\"" + exe + "\""; },
       {}},
      {"unquoted path alone", "app\\", [](const std::string& exe) { return exe; }, {}},
      {"unquoted path with a space: its pieces become arguments", "my app\\",
       [](const std::string& exe) { return exe + " x"; }, {"app\\tool.exe", "x"}},
      {"runs of spaces", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\"   a    b  "; }, {"a", "b"}},
      {"two adjacent quotes are an empty argument", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" \"\" b"; }, {"", "b"}},
      {"a backslash escapes nothing", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" \"C:\\My Folder\\\" word"; },
       {"C:\\My Folder\\", "word"}},
      {"an unmatched quote runs to the end", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" a \"b  c"; }, {"a", "b  c"}},
      {"a lone quote at the end", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" a \""; }, {"a", ""}},
      {"a quote inside a word is a character", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" a\"b c"; }, {"a\"b", "c"}},
      {"a closing quote ends the argument", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" \"a\"b"; }, {"a", "b"}},
      {"a tab does not separate", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" a\tb"; }, {"a\tb"}},
      {"tabs around the whole line are dropped", "app\\",
       [](const std::string& exe) { return "\t\"" + exe + "\" a\t\t"; }, {"a"}},
      {"characters outside ASCII arrive as their ANSI bytes", "app\\",
       [](const std::string& exe) { return "\"" + exe + "\" caf\xE9"; }, {"caf\xE9"}},
  };
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe", c.appFolder);
    scenario.settings(
        "[Class Path]\r\nClass Path=classes\r\n"
        "[Java Runtime Environment]\r\nMain Class=app.Main\r\n");
    // The settings name the class with a dot, this call with a slash, as class files do; both must
    // mean the same class.
    scenario.javaClass("app/Main", "main");
    scenario.privateRuntime("");

    LaunchOutcome outcome = scenario.launch(c.commandLine(scenario.exePath()));

    EXPECT_EQ(outcome.exitCode(), 0u) << outcome.log.content();
    // Whole lists are compared, so a lost or extra empty argument fails too: a lone quote at the
    // end must give "", spaces at the end nothing.
    EXPECT_EQ(outcome.log.arguments(), c.expected);
  }
}

}  // namespace
