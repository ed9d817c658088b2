#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

struct NameCase {
  const char* exeName;
  const char* appFolder;
  const char* settingsFile;  // relative to the scenario's folder
  const char* decoy;         // another settings file that must not be read
};

std::string settingsFor(const std::string& mainClass) {
  return "[Class Path]\r\nClass Path=classes\r\n"
         "[Java Runtime Environment]\r\nMain Class=" + mainClass + "\r\n";
}

// A copy of the launcher under another name reads the settings of that name.
TEST(SettingsFileName, TheExesOwnNameWithIniInPlaceOfItsExtension) {
  const NameCase cases[] = {
      {"other.exe", "app\\", "app\\other.ini", "app\\tool.ini"},
      {"tool.new.exe", "app\\", "app\\tool.new.ini", "app\\tool.ini"},
      {"tool", "app\\", "app\\tool.ini", "app\\tool.exe.ini"},
      {"start", "my.app\\", "my.app\\start.ini", "my.ini"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.exeName);
    AppFolder scenario(c.exeName, c.appFolder);
    EXPECT_TRUE(writeFile(scenario.root() + c.settingsFile, settingsFor("app.Right")));
    EXPECT_TRUE(writeFile(scenario.root() + c.decoy, settingsFor("app.Wrong")));
    scenario.javaClass("app/Right", "main");
    scenario.javaClass("app/Wrong", "main");
    scenario.privateRuntime("");

    LaunchOutcome outcome = scenario.launchWith("");

    EXPECT_EQ(outcome.exitCode(), 0u);
    EXPECT_EQ(outcome.log.first("main").field("class"), "app/Right") << outcome.log.content();
  }
}

}  // namespace
