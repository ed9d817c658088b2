/*
 * Launches the VM stages in a child process against the JVM double and judges them by the double's
 * event log, the child's records and the message boxes. One test follows a launch that succeeds
 * and checks the options that reach the VM; the other follows launches whose VM is refused and
 * checks that they stop there.
 */
#include "vm/vm_start.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/jvm_double.h"
#include "tests/support/temp_folder.h"
#include "tests/vm/vm_scenario.h"

namespace {

TEST(StartVm, CreatesTheVmWithEveryOptionInOrder) {
  TempFolder classes;
  writeDoubleClass(classes.path(), "app/Main", "main");
  VmScenario scenario;
  // A value with a space and one with a byte outside ASCII must each arrive as a single, unchanged
  // option.
  scenario.vmOptions = {"-Djava.class.path=" + classes.path(), "-Xmx64m",
                        "-Dapp.title=Tool Box", "-Dapp.home=C:\\Caf\xE9", "-ea", "-Xss512k"};
  scenario.mainClass = "app/Main";
  VmScenarioResult result = runVmScenario(scenario);
  expectWellBehaved(result);
  EXPECT_EQ(result.runResult(), 0) << result.boxTexts();

  JvmDoubleEvent create = result.log.first("create");
  EXPECT_EQ(create.field("version"), "0x00010002");
  EXPECT_EQ(create.field("ignoreUnrecognized"), "0");
  EXPECT_EQ(create.field("options"), "6");
  EXPECT_EQ(result.log.options(), scenario.vmOptions);
  // This launch installs no hooks, unlike the start probe, so all six options have a null
  // extraInfo.
  EXPECT_EQ(result.log.optionExtraInfos(), std::vector<std::string>(6, "null"));
  EXPECT_TRUE(result.log.has("created"));
  EXPECT_EQ(result.recorded["javaVm"], "set");
  EXPECT_EQ(result.recorded["jniEnv"], "set");
}

struct RefusedCase {
  const char* name;
  std::string option;
};

TEST(StartVm, ReportsAVmThatIsNotCreatedAndGoesNoFurther) {
  TempFolder classes;
  writeDoubleClass(classes.path(), "app/Main", "main");
  // The first case is refused for its misspelt -Xmx, the second because the double is told to
  // fail.
  const RefusedCase cases[] = {
      {"an option the VM does not know", "-Xmxx64m"},
      {"a VM that refuses", "-Dpellworth.double.create=fail"},
  };
  for (const RefusedCase& c : cases) {
    VmScenario scenario;
    scenario.vmOptions = {"-Djava.class.path=" + classes.path(), c.option};
    scenario.mainClass = "app/Main";
    VmScenarioResult result = runVmScenario(scenario);
    expectWellBehaved(result);
    EXPECT_EQ(result.runResult(), -1) << c.name;
    EXPECT_TRUE(result.log.has("refused")) << c.name << "\n" << result.log.content();
    // Stops the test unless there is exactly one box, since boxes[0] is read next.
    ASSERT_EQ(result.process.boxes.size(), 1u) << c.name << result.boxTexts();
    EXPECT_EQ(result.process.boxes[0].text, "JNI exception: failed to create the Java VM.\n");
    EXPECT_EQ(result.process.boxes[0].owner, result.owner) << c.name;
    // No main class looked for, no VM to destroy.
    EXPECT_FALSE(result.log.has("findclass")) << c.name;
    EXPECT_FALSE(result.log.has("destroy")) << c.name;
    EXPECT_EQ(result.recorded["javaVm"], "null") << c.name;
  }
}

}  // namespace
