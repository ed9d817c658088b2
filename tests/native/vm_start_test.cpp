/*
 * Runs two launches against a real VM, each in a child process made by runNativeScenario, and
 * reads back what the child recorded. One set of options must carry the launch through to Java's
 * main; the other must be refused by the VM.
 */
#include "vm/vm_start.h"

#include <string>

#include "common/messages.h"
#include "gtest/gtest.h"
#include "tests/native/native_scenario.h"

namespace {

TEST(StartVm, PassesTheOptionsInOrder) {
  // The VM takes the last value of a property given twice.
  NativeScenario scenario;
  scenario.vmOptions = {"-Dapp.order=first", "-Xss1m", "-Dapp.order=second"};
  scenario.mainClass = "app/tools/Main";
  NativeScenarioResult result = runNativeScenario(scenario);
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_TRUE(result.started);
  EXPECT_TRUE(result.invoked);
  // Swapped options would leave "first" in force.
  EXPECT_NE(result.output.find("order second\n"), std::string::npos) << result.output;
  EXPECT_TRUE(result.reports.empty());
}

TEST(StartVm, ReportsAnOptionThatTheVmDoesNotKnow) {
  NativeScenario scenario;
  scenario.vmOptions = {"-Xmx64m", "-Xnosuchoption"};
  scenario.mainClass = "app/tools/Main";
  NativeScenarioResult result = runNativeScenario(scenario);
  EXPECT_TRUE(result.exited) << result.errors;
  EXPECT_FALSE(result.started);
  EXPECT_TRUE(result.cleanedUp);
  // The VM names the bad option on its error output, while the report carries a general message
  // without it.
  EXPECT_NE(result.errors.find("-Xnosuchoption"), std::string::npos) << result.errors;
  ASSERT_EQ(result.reports.size(), 1u);
  EXPECT_EQ(result.reports[0].text, "JNI exception: failed to create the Java VM.\n");
  EXPECT_EQ(result.reports[0].message, static_cast<int>(Message::kCreateJavaVmFailed));
  EXPECT_EQ(result.output.find("main ran"), std::string::npos);
}

}  // namespace
