#include "vm/java_main.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/native/native_scenario.h"

namespace {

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

struct CharsetCase {
  const char* encoding;
  const char* bytes;
  const char* units;
};

TEST(InvokeMainClass, DecodesTheArgumentBytesWithTheDefaultCharset) {
  const CharsetCase cases[] = {
      {"ISO-8859-1", "caf\xE9", "63 61 66 e9"},
      {"ISO-8859-1", "caf\xC3\xA9", "63 61 66 c3 a9"},
      {"UTF-8", "caf\xC3\xA9", "63 61 66 e9"},
  };
  for (const CharsetCase& c : cases) {
    NativeScenarioResult result =
        run("app/tools/Main", {c.bytes}, {std::string("-Dfile.encoding=") + c.encoding});
    EXPECT_TRUE(result.invoked) << c.encoding << result.errors;
    EXPECT_TRUE(contains(result.output, std::string("arg 0: ") + c.units + "\n"))
        << c.encoding << " " << c.bytes << "\n"
        << result.output;
  }
}

TEST(InvokeMainClass, DescribesAndReportsAMissingClass) {
  NativeScenarioResult result = run("app/Missing");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(contains(result.errors, "java.lang.NoClassDefFoundError: app/Missing"))
      << result.errors;
  ASSERT_EQ(result.reports.size(), 1u);
  EXPECT_EQ(result.reports[0].text, "Could not find the main class app/Missing.\n");
  EXPECT_EQ(result.reports[0].owner, kNativeOwner);
}

TEST(InvokeMainClass, DescribesAClassWithoutMainAndShowsNoMessage) {
  NativeScenarioResult result = run("app/NoMain");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(contains(result.errors, "java.lang.NoSuchMethodError")) << result.errors;
  EXPECT_TRUE(result.reports.empty());
}

TEST(InvokeMainClass, DescribesAnExceptionFromMainAndFails) {
  NativeScenarioResult result = run("app/Thrower");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.invoked);
  EXPECT_TRUE(result.cleanedUp);
  EXPECT_TRUE(contains(result.errors, "java.lang.IllegalStateException: thrown by main"))
      << result.errors;
  EXPECT_TRUE(result.reports.empty());
}

TEST(DestroyVm, WaitsForTheThreadsThatMainLeftRunning) {
  NativeScenarioResult result = run("app/Worker");
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_TRUE(result.invoked);
  size_t returned = result.output.find("main returned\n");
  size_t workerDone = result.output.find("worker done\n");
  size_t cleanedUp = result.output.find("[cleaned up]\n");
  ASSERT_NE(returned, std::string::npos) << result.output;
  ASSERT_NE(workerDone, std::string::npos) << result.output;
  ASSERT_NE(cleanedUp, std::string::npos) << result.output;
  EXPECT_LT(returned, workerDone);
  EXPECT_LT(workerDone, cleanedUp);
}

}  // namespace
