#include "vm/java_main.h"

#include <locale.h>

#include <fstream>
#include <iostream>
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
  EXPECT_TRUE(result.silent);
  EXPECT_TRUE(result.reports.empty());
  // Without an error output the windowed launcher shows what the VM printed.
  EXPECT_EQ(result.described.find("Exception in thread \"main\" java.lang.NoSuchMethodError"), 0u)
      << result.described;
}

TEST(InvokeMainClass, DescribesAnExceptionFromMainAndFails) {
  NativeScenarioResult result = run("app/Thrower");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(contains(result.errors, "java.lang.IllegalStateException: thrown by main"))
      << result.errors;
  EXPECT_TRUE(result.silent);
  EXPECT_TRUE(result.reports.empty());
  EXPECT_EQ(result.described, result.errors);
}

// What Java printed, without the line that the scenario adds at its end.
std::string javaOutput(const NativeScenarioResult& result) {
  std::string output = result.output;
  const std::string end = "[cleaned up]\n";
  if (output.size() >= end.size() && output.compare(output.size() - end.size(), end.size(), end) == 0)
    output.erase(output.size() - end.size());
  return output;
}

// The feature version of a runtime: <home>/release's JAVA_VERSION="25.0.1".
int featureOf(const std::string& vm) {
  std::ifstream release(vm.substr(0, vm.find("/lib/server/")) + "/release");
  std::string line;
  while (std::getline(release, line)) {
    if (line.compare(0, 14, "JAVA_VERSION=\"") == 0)
      return std::atoi(line.c_str() + 14);
  }
  return 0;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line))
    found.push_back(line);
  return found;
}

// Each main form through our code and through that runtime's java: started
// by both with the same output, or refused by both.
TEST(MainFormsOnRealVms, LaunchedAndRefusedAsTheRuntimesJavaDoes) {
  const struct {
    const char* mainClass;
    std::vector<std::string> options;
    bool fromJava25;  // started from Java 25 on, refused before
  } cases[] = {
      {"app/forms/InstanceMain", {}, true},
      {"app/forms/StaticNoArgs", {}, true},
      {"app/forms/InstanceArgs", {}, true},
      {"app/forms/ArgsBeforeNone", {}, true},  // main(String[]) first
      {"app/forms/Inherited", {}, true},
      {"app/forms/InterfaceMain", {}, true},
      {"app/forms/PrivateConstructor", {}, false},
      {"app/forms/AbstractMain", {}, false},
      {"app/forms/PrivateMain", {}, false},
      // Before 21 --enable-preview changes nothing.
      {"app/forms/InstanceMain", {"--enable-preview"}, true},
      {"app/tools/Main", {}, false},  // static main(String[]) everywhere
  };
  std::vector<std::string> vms = realVmLibraries();
  ASSERT_FALSE(vms.empty());
  for (const std::string& vm : vms) {
    std::cout << "[ VM ] " << vm << " (Java " << featureOf(vm) << ")\n";
    for (const auto& c : cases) {
      SCOPED_TRACE(vm + " " + c.mainClass + (c.options.empty() ? "" : " " + c.options[0]));
      NativeScenario scenario;
      scenario.jvmLibrary = vm;
      scenario.mainClass = c.mainClass;
      scenario.vmOptions = c.options;
      scenario.arguments = {"a", "b"};
      NativeScenarioResult ours = runNativeScenario(scenario);
      NativeScenarioResult java = runJavaCommand(scenario);
      ASSERT_TRUE(ours.exited) << ours.errors;
      ASSERT_TRUE(java.exited);
      bool started = java.exitStatus == 0;
      if (std::string(c.mainClass) != "app/tools/Main") {
        EXPECT_EQ(started, c.fromJava25 && featureOf(vm) >= 25) << java.errors;
      }
      EXPECT_EQ(ours.invoked, started) << ours.errors << java.errors;
      EXPECT_EQ(ours.exitStatus == 0, started);
      EXPECT_EQ(javaOutput(ours), java.output);
      if (!started) {
        EXPECT_TRUE(ours.reports.empty());
        EXPECT_TRUE(contains(ours.described, "java.lang.NoSuchMethodError")) << ours.described;
      }
    }
  }
}

// What the windowed launcher without an error output shows equals what
// java prints on its error output, line for line up to the cut.
TEST(JavaFailuresOnRealVms, TheBoxShowsWhatJavaPrints) {
  for (const std::string& vm : realVmLibraries()) {
    std::cout << "[ VM ] " << vm << " (Java " << featureOf(vm) << ")\n";
    for (const char* mainClass : {"app/Thrower", "app/BadInit", "app/DeepThrower"}) {
      SCOPED_TRACE(vm + " " + mainClass);
      NativeScenario scenario;
      scenario.jvmLibrary = vm;
      scenario.mainClass = mainClass;
      scenario.environment = {"LC_ALL=C.UTF-8"};
      NativeScenarioResult ours = runNativeScenario(scenario);
      NativeScenarioResult java = runJavaCommand(scenario);
      EXPECT_TRUE(ours.silent);
      EXPECT_TRUE(ours.reports.empty());
      EXPECT_NE(java.exitStatus, 0);
      // The VM still describes it on the error output, as before.
      EXPECT_EQ(ours.errors, java.errors);
      std::vector<std::string> shown = lines(ours.described);
      std::vector<std::string> printed = lines(java.errors);
      ASSERT_FALSE(printed.empty());
      EXPECT_EQ(printed[0].compare(0, 27, "Exception in thread \"main\" "), 0) << printed[0];
      if (printed.size() <= 30) {
        EXPECT_EQ(ours.described, java.errors);
        continue;
      }
      ASSERT_EQ(shown.size(), 30u) << ours.described;
      EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 29),
                std::vector<std::string>(printed.begin(), printed.begin() + 29));
      EXPECT_EQ(shown[29], "... " + std::to_string(printed.size() - 29) + " more lines");
    }
  }
}

// A class file of Java 25 on an older runtime: message 13 as before, then
// Java's cause; the runtime that takes it runs it.
TEST(JavaFailuresOnRealVms, MessageThirteenTellsWhyTheClassWasRefused) {
  for (const std::string& vm : realVmLibraries()) {
    std::cout << "[ VM ] " << vm << " (Java " << featureOf(vm) << ")\n";
    SCOPED_TRACE(vm);
    NativeScenario scenario;
    scenario.jvmLibrary = vm;
    scenario.mainClass = "app/Newer";
    NativeScenarioResult ours = runNativeScenario(scenario);
    NativeScenarioResult java = runJavaCommand(scenario);
    if (featureOf(vm) >= 25) {
      EXPECT_TRUE(ours.invoked) << ours.errors;
      EXPECT_EQ(javaOutput(ours), java.output);
      continue;
    }
    ASSERT_EQ(ours.reports.size(), 1u) << ours.errors;
    const std::string lead = "java.lang.UnsupportedClassVersionError: ";
    size_t cause = java.errors.find(lead);
    ASSERT_NE(cause, std::string::npos) << java.errors;
    std::string line = java.errors.substr(cause, java.errors.find('\n', cause) - cause);
    EXPECT_EQ(ours.reports[0].text, "Could not find the main class app/Newer.\n\n" + line);
    EXPECT_TRUE(contains(line, "(class file version 69.0)")) << line;
  }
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
