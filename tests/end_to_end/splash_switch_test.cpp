#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

const char kSettings[] =
    "[Class Path]\r\nClass Path=classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
    "[Display]\r\nSplash Screen=splash.bmp\r\n";

struct SwitchCase {
  const char* arguments;
  bool splashShown;
  Strings mainArguments;
};

// The Display section names a bitmap that exists: with the switch no window
// appears at all, and the switch still reaches main like any argument.
TEST(SplashSwitch, SuppressesTheSplashOnlyWhenWrittenExactly) {
  const SwitchCase cases[] = {
      {"", true, {}},
      {" -nosplash", false, {"-nosplash"}},
      {" first /nosplash last", false, {"first", "/nosplash", "last"}},
      {" \"-nosplash\"", false, {"-nosplash"}},
      {" -NoSplash", true, {"-NoSplash"}},
      {" --nosplash", true, {"--nosplash"}},
      {" \"-nosplash \"", true, {"-nosplash "}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    AppFolder scenario("tool.exe");
    scenario.settings(kSettings);
    scenario.bitmap("splash.bmp", 160, 90);
    scenario.javaClass("app/Main", "main");
    scenario.privateRuntime("");

    LaunchOutcome outcome = scenario.launchWith(c.arguments);

    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.splashVisibleInMain(), c.splashShown) << outcome.log.content();
    // Nothing is left of a splash by the time the VM goes.
    EXPECT_EQ(outcome.log.first("destroy").field("splash"), "0");
    EXPECT_EQ(outcome.log.arguments(), c.mainArguments);
  }
}

TEST(SplashSwitch, WithoutTheSplashMessageBoxesHaveNoOwner) {
  AppFolder scenario("tool.exe");
  scenario.settings("[Display]\r\nSplash Screen=splash.bmp\r\n");
  scenario.bitmap("splash.bmp", 160, 90);

  LaunchOutcome suppressed = scenario.launchWith(" /nosplash");
  LaunchOutcome shown = scenario.launchWith("");

  ASSERT_EQ(suppressed.boxTexts(), Strings({"Java Class Path was not specified in INI file."}));
  EXPECT_EQ(suppressed.boxes[0].ownerClass, "");
  ASSERT_EQ(shown.boxTexts(), Strings({"Java Class Path was not specified in INI file."}));
  EXPECT_EQ(shown.boxes[0].ownerClass, "SplashScreenWindow");
}

// The bitmap's path is taken as written: a relative one names a file in the
// folder the launcher was started in, not the launcher's own.
TEST(SplashSwitch, ARelativeBitmapPathIsFoundFromTheCurrentFolder) {
  AppFolder scenario("tool.exe");
  scenario.settings(
      "[Class Path]\r\nClass Path=" + scenario.folder() + "classes\r\n"
      "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
      "[Display]\r\nSplash Screen=beside.bmp\r\n");
  scenario.javaClass("app/Main", "main");
  scenario.privateRuntime("");
  scenario.bitmap("beside.bmp", 160, 90);
  scenario.bitmap("started\\beside.bmp", 160, 90);
  makeFolders(scenario.root() + "elsewhere\\");

  LaunchOutcome inStartFolder = scenario.launch(scenario.quotedExe(), scenario.folder() + "started\\");
  LaunchOutcome elsewhere = scenario.launch(scenario.quotedExe(), scenario.root() + "elsewhere\\");

  EXPECT_EQ(inStartFolder.exitCode(), 0u);
  EXPECT_TRUE(inStartFolder.splashVisibleInMain());
  EXPECT_EQ(elsewhere.exitCode(), 0u);
  EXPECT_FALSE(elsewhere.splashVisibleInMain());
}

}  // namespace
