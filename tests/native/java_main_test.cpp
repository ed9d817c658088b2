/*
 * Runs small Java programs on a real VM through invokeMainClass and destroyVm, and checks what a
 * user would see of them. Each launch happens in a child process started by runNativeScenario; the
 * tests look at its captured output and errors, the flags it recorded and the failure message, if
 * there was one. The tests about encodings run the same scenario through the java command too, so
 * that the hosting code is held to that command's behaviour and not just to fixed text.
 */
#include "vm/java_main.h"

#include <locale.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "gtest/gtest.h"
#include "tests/native/native_scenario.h"

namespace {

// The environment and the VM library keep the scenario's defaults; tests that need others fill a
// NativeScenario themselves.
NativeScenarioResult run(const std::string& mainClass,
                         const std::vector<std::string>& arguments = {},
                         const std::vector<std::string>& options = {}) {
  NativeScenario scenario;
  scenario.mainClass = mainClass;
  scenario.arguments = arguments;
  scenario.vmOptions = options;
  return runNativeScenario(scenario);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(InvokeMainClass, FindsTheClassFromItsSlashedNameAndPassesTheArguments) {
  NativeScenarioResult result = run("app/tools/Main", {"report.txt", "", "-nosplash"});
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_TRUE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(result.reports.empty());
  // The Java program prints each argument as hexadecimal UTF-16 units, so "report.txt" begins 72
  // 65 70. The empty argument must keep its place as "arg 1:" with nothing after it.
  EXPECT_TRUE(contains(result.output,
                       "main ran\norder null\nargs 3\n"
                       "arg 0: 72 65 70 6f 72 74 2e 74 78 74\n"
                       "arg 1:\n"
                       "arg 2: 2d 6e 6f 73 70 6c 61 73 68\n"))
      << result.output;
}

TEST(InvokeMainClass, PassesNoArgumentsAsAnEmptyArray) {
  NativeScenarioResult result = run("app/tools/Main");
  EXPECT_TRUE(result.invoked) << result.errors;
  EXPECT_TRUE(contains(result.output, "args 0\n")) << result.output;
}

// What main printed about its arguments: the "args" and "arg" lines.
std::string argumentLines(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    // The count line starts with "args" and the others with "arg " and a space, so four characters
    // tell both from the rest of the output.
    if (line.compare(0, 4, "args") == 0 || line.compare(0, 4, "arg ") == 0)
      found += line + "\n";
  }
  return found;
}

// A whole NAME=value entry, because the child hands it to putenv as it stands.
const char kLatin1[] = "LC_ALL=en_US.ISO-8859-1";

// newlocale returns null for a locale the system lacks, and asking this way leaves the locale of
// the test process alone.
bool localeInstalled(const char* name) {
  locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
  if (locale)
    freelocale(locale);
  return locale != nullptr;
}

struct LocaleCase {
  const char* locale;  // the child's LC_ALL entry
  // Null leaves the option out, so the VM's own default applies.
  const char* fileEncoding;  // a -Dfile.encoding option's value, or null for none
  std::vector<std::string> arguments;
  const char* units;  // the arg lines that main prints
};

// The bytes are decoded in the locale's encoding, as the java command decodes
// its own: -Dfile.encoding=UTF-8, which is the default from Java 18 on, does
// not change that.
TEST(InvokeMainClass, DecodesTheArgumentsInTheLocaleAsTheJavaCommandDoes) {
  ASSERT_TRUE(localeInstalled("en_US.ISO-8859-1")) << "cmake/setup.sh generates it";
  // The literal "Stra\xDF" "e" is split because a hexadecimal escape takes every hex digit that
  // follows, and the e would become part of it. In this encoding a byte is its own code point, so
  // E9 is expected as e9.
  const std::vector<std::string> latin1 = {"caf\xE9", "\xFC", "Stra\xDF" "e", "", "plain"};
  const char* latin1Units =
      "args 5\narg 0: 63 61 66 e9\narg 1: fc\narg 2: 53 74 72 61 df 65\narg 3:\n"
      "arg 4: 70 6c 61 69 6e\n";
  // The bytes F0 9F 98 80 are U+1F600, which makes the units d83d de00. In the last case FF
  // becomes one fffd between 61 and 62, and the cut-off pair E2 82 becomes a single fffd, not two.
  const LocaleCase cases[] = {
      {kLatin1, nullptr, latin1, latin1Units},
      {kLatin1, "UTF-8", latin1, latin1Units},
      // Beyond U+FFFF: a surrogate pair.
      {"LC_ALL=C.UTF-8", "UTF-8", {"caf\xC3\xA9 \xF0\x9F\x98\x80"},
       "args 1\narg 0: 63 61 66 e9 20 d83d de00\n"},
      // No character: a byte that starts none, and one cut off at the end.
      {"LC_ALL=C.UTF-8", nullptr, {"a\xFF" "b", "c\xE2\x82"},
       "args 2\narg 0: 61 fffd 62\narg 1: 63 fffd\n"},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " file.encoding=" + (c.fileEncoding ? c.fileEncoding : "-"));
    NativeScenario scenario;
    scenario.mainClass = "app/tools/Main";
    scenario.arguments = c.arguments;
    scenario.environment = {c.locale};
    if (c.fileEncoding)
      scenario.vmOptions = {std::string("-Dfile.encoding=") + c.fileEncoding};
    NativeScenarioResult ours = runNativeScenario(scenario);
    NativeScenarioResult java = runJavaCommand(scenario);
    EXPECT_TRUE(ours.invoked) << ours.errors;
    EXPECT_TRUE(java.exited) << java.errors;
    EXPECT_EQ(java.exitStatus, 0) << java.errors;
    // The fixed units catch a mistake that both launches might share; the comparison after it
    // catches any difference between them.
    EXPECT_EQ(argumentLines(ours.output), c.units);
    EXPECT_EQ(argumentLines(ours.output), argumentLines(java.output));
  }
}

// app.Caf\u00E9, named in the locale's encoding, is found in its jar.
TEST(InvokeMainClass, FindsAMainClassWhoseNameIsNotAscii) {
  ASSERT_TRUE(localeInstalled("en_US.ISO-8859-1")) << "cmake/setup.sh generates it";
  const struct {
    const char* locale;
    // The same class name in two encodings: é is the single byte E9 in ISO-8859-1 and the pair C3
    // A9 in UTF-8.
    const char* name;
  } cases[] = {{kLatin1, "app/Caf\xE9"}, {"LC_ALL=C.UTF-8", "app/Caf\xC3\xA9"}};
  for (const auto& c : cases) {
    // Each locale meets a matching and a differing file.encoding, since the name must be decoded
    // by the locale alone.
    for (const char* fileEncoding : {"ISO-8859-1", "UTF-8"}) {
      SCOPED_TRACE(std::string(c.locale) + " file.encoding=" + fileEncoding);
      NativeScenario scenario;
      scenario.mainClass = c.name;
      scenario.arguments = {"x"};
      scenario.environment = {c.locale};
      scenario.vmOptions = {std::string("-Dfile.encoding=") + fileEncoding};
      NativeScenarioResult ours = runNativeScenario(scenario);
      EXPECT_TRUE(ours.invoked) << ours.errors;
      // reports[0] is evaluated only when the expectation fails, that is, when there is a report;
      // on success the empty vector is not indexed.
      EXPECT_TRUE(ours.reports.empty()) << ours.reports[0].text;
      EXPECT_TRUE(contains(ours.output, "accented main ran\nmain ran\n")) << ours.output;
      NativeScenarioResult java = runJavaCommand(scenario);
      EXPECT_TRUE(contains(java.output, "accented main ran\n")) << java.errors;
    }
  }
}

TEST(InvokeMainClass, DescribesAndReportsAMissingClass) {
  NativeScenarioResult result = run("app/Missing");
  EXPECT_TRUE(result.exited) << result.errors;
  // The VM started but the call failed. The clean-up still runs, so cleanedUp is true beside a
  // false invoked.
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(contains(result.errors, "java.lang.NoClassDefFoundError: app/Missing"))
      << result.errors;
  // Two outputs are expected: the VM's stack trace in the error stream, and one message for the
  // user with the class name in its slashed form.
  ASSERT_EQ(result.reports.size(), 1u);
  EXPECT_EQ(result.reports[0].text, "Could not find the main class app/Missing.\n");
  EXPECT_EQ(result.reports[0].message, static_cast<int>(Message::kMainClassNotFound));
}

TEST(InvokeMainClass, DescribesAClassWithoutMainAndShowsNoMessage) {
  NativeScenarioResult result = run("app/NoMain");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(contains(result.errors, "java.lang.NoSuchMethodError")) << result.errors;
  // Unlike a missing class, a missing main is a silent failure: the trace in the error stream is
  // all there is.
  EXPECT_TRUE(result.silent);
  EXPECT_TRUE(result.reports.empty());
}

TEST(InvokeMainClass, DescribesAnExceptionFromMainAndFails) {
  NativeScenarioResult result = run("app/Thrower");
  EXPECT_TRUE(result.exited) << result.errors;
  // main did run here. invoked is true only when invokeMainClass returns without a failure, and an
  // exception that leaves main counts as one.
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(contains(result.errors, "java.lang.IllegalStateException: thrown by main"))
      << result.errors;
  EXPECT_TRUE(result.silent);
  EXPECT_TRUE(result.reports.empty());
}

TEST(DestroyVm, WaitsForTheThreadsThatMainLeftRunning) {
  NativeScenarioResult result = run("app/Worker");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_TRUE(result.invoked);
  size_t returned = result.output.find("main returned\n");
  size_t workerDone = result.output.find("worker done\n");
  size_t cleanedUp = result.output.find("[cleaned up]\n");
  // A marker that is not found gives npos, the largest size_t, and a missing clean-up line would
  // then pass the order check below. So all three must be present first.
  ASSERT_NE(returned, std::string::npos) << result.output;
  ASSERT_NE(workerDone, std::string::npos) << result.output;
  ASSERT_NE(cleanedUp, std::string::npos) << result.output;
  EXPECT_LT(returned, workerDone);
  // The child writes its marker after destroyVm returns, so a worker line before it shows that
  // destroyVm waited for the thread.
  EXPECT_LT(workerDone, cleanedUp);
}

}  // namespace
