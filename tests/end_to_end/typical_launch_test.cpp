#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

// tool.exe report.txt beside a tool.ini with a class path, the main class
// app.tools.Main, a minimum version of 1.4 and a splash bitmap, Java 1.4.2_05
// registered and no private runtime.
TEST(TypicalLaunch, RunsMainWithTheArgumentsAndWaitsForTheProgramsThreads) {
  AppFolder scenario("tool.exe");
  scenario.settings(
      "[Class Path]\r\nClass Path=classes\r\n"
      "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\nMinimum Version=1.4\r\n"
      "[Display]\r\nSplash Screen=splash.bmp\r\n");
  scenario.bitmap("splash.bmp", 120, 80);
  // main starts a program thread and returns while it still runs.
  scenario.javaClass("app/tools/Main", "main thread 1500");
  std::string home = scenario.installedRuntime("jre1.4.2_05");
  home.pop_back();  // registered without its final backslash
  scenario.registerRuntime("1.4.2_05", home.c_str());

  LaunchOutcome outcome = scenario.launchWith(" report.txt");

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.told(), Strings());
  const JvmDoubleLog& log = outcome.log;
  EXPECT_EQ(log.first("loaded").field("variant"), "standard");
  EXPECT_EQ(log.options(), Strings({"-Djava.class.path=classes"}));
  EXPECT_EQ(log.first("main").field("class"), "app/tools/Main");
  EXPECT_EQ(log.arguments(), Strings({"report.txt"}));
  // The console twin shows none.
  EXPECT_EQ(outcome.splashVisibleInMain(), !scenario.console()) << log.content();
  EXPECT_EQ(log.first("detach").field("result"), "0");
  // The splash goes when main returns, before the VM waits for the thread.
  EXPECT_EQ(log.first("destroy").field("splash"), "0");
  int returned = log.indexOf("returned");
  EXPECT_GE(returned, 0) << log.content();
  EXPECT_LT(returned, eventIndex(log, "destroy splash=")) << log.content();
  EXPECT_LT(eventIndex(log, "destroy splash="), eventIndex(log, "thread ended")) << log.content();
  EXPECT_LT(eventIndex(log, "thread ended"), eventIndex(log, "destroyed")) << log.content();
}

// Class path first, then the VM parameters in their order, with quotes
// grouping one option; the main class given with slashes stays so.
TEST(TypicalLaunch, PassesTheClassPathAndEachVmParameterInOrder) {
  AppFolder scenario("tool.exe");
  scenario.settings(
      "[Class Path]\r\nClass Path=classes;lib\\my lib.jar\r\n"
      "[Java Runtime Environment]\r\n"
      "Virtual Machine Parameters=-Xms64m  -Xmx256m \"-Dapp.title=My Tool\" -Dapp.mode=full\r\n"
      "Main Class=app/tools.Main\r\n");
  scenario.javaClass("app/tools/Main", "main");
  scenario.privateRuntime("jre\\");

  LaunchOutcome outcome = scenario.launchWith("");

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=classes;lib\\my lib.jar", "-Xms64m", "-Xmx256m",
                     "-Dapp.title=My Tool", "-Dapp.mode=full"}));
  EXPECT_EQ(outcome.log.first("main").field("class"), "app/tools/Main");
  EXPECT_EQ(outcome.log.arguments(), Strings());
  EXPECT_FALSE(outcome.splashVisibleInMain());
}

// An exception out of main is described by the VM and fails the run, after
// the thread has left the VM and the VM has been destroyed.
TEST(TypicalLaunch, MainThatThrowsExitsWithMinusOne) {
  AppFolder scenario("tool.exe");
  scenario.settings(
      "[Class Path]\r\nClass Path=classes\r\n"
      "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n");
  scenario.javaClass("app/tools/Main", "main throws");
  scenario.privateRuntime("");

  LaunchOutcome outcome = scenario.launchWith("");

  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_GE(eventIndex(outcome.log, "exception described java.lang.RuntimeException"), 0);
  EXPECT_EQ(outcome.log.first("detach").field("result"), "0");
  EXPECT_TRUE(outcome.log.has("destroyed"));
}

}  // namespace
