// The launcher end to end under the double-byte code page 932, in folders
// whose names hold characters with a trail byte of 0x5C (the backslash's) and
// a full stop right after such a character. hardening_tests_cp932 runs these
// under LC_ALL=ja_JP.UTF-8: Wine takes the code page from the Unix locale when
// the test starts, and the launcher, its child, inherits it.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/support/app_folder.h"
#include "tests/support/code_page.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

// Code page 932: 0x83 0x5C, 0x95 0x5C and 0x83 0x5E end in the backslash's
// and the caret's bytes.
const char kSo[] = "\x83\x5C";          // katakana so
const char kHyou[] = "\x95\x5C";        // "table"
const char kJi[] = "\x8E\xA6";          // "show"
const char kRuntimeName[] = "\x83\x89\x83\x93\x83\x5E\x83\x43\x83\x80\x95\x5C";

std::string launcherFolder() {
  return std::string(kSo) + "\x83\x74\x83\x67" + kHyou + ".app\\";
}

std::string exeName() {
  return std::string(kHyou) + kJi + ".exe";
}

class HardeningCodePage932 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!underCodePage932())
      GTEST_SKIP() << "needs code page 932";
  }
};

TEST_F(HardeningCodePage932, ALauncherInADoubleByteFolderRunsItsPrivateRuntime) {
  AppFolder app(exeName(), launcherFolder());
  app.privateRuntime("jre\\");
  std::string packageName = std::string(kHyou) + kJi;
  app.javaClass("app/" + packageName + "/Main", "main");
  app.settings("[Class Path]\r\nClass Path=classes\r\n[Java Runtime Environment]\r\n"
               "Main Class=app." + packageName + ".Main\r\n"
               "Virtual Machine Parameters=-Xmx64m \"-Dapp.name=" + kSo + " " + kHyou + "\"\r\n");
  std::string both = std::string(kHyou) + " " + kSo;
  std::string name = std::string(kSo) + " " + kHyou;

  LaunchOutcome outcome =
      app.launchWith(std::string(" ") + kHyou + " " + kSo + " \"" + both + "\"");

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_EQ(outcome.log.first("loaded").field("variant"), "standard");
  EXPECT_EQ(outcome.log.options(),
            Strings({"-Djava.class.path=classes", "-Xmx64m", "-Dapp.name=" + name}));
  // As the VM names it, in modified UTF-8: the package is the two characters.
  EXPECT_EQ(outcome.log.first("main").field("class"), "app/\xE8\xA1\xA8\xE7\xA4\xBA/Main");
  EXPECT_EQ(outcome.log.arguments(), Strings({kHyou, kSo, both}));
}

// Its last character ends in 0x5C, but it is no backslash: one is appended.
TEST_F(HardeningCodePage932, ARegisteredHomeEndingInADoubleByteCharacterIsFound) {
  TestRuntimeRegistry registry;
  AppFolder app(exeName(), launcherFolder());
  std::string home = app.root() + "Java\\" + kRuntimeName + "\\";
  installJvmDouble(home, JvmDoubleVariant::kStandard, "server");
  home.pop_back();
  registry.addRuntime("1.8.0_291", home.c_str());
  app.javaClass("app/Main", "main");
  app.settings(launchableSettings("Minimum Version=1.8\r\n"));

  LaunchOutcome outcome = app.launchWith(" -nosplash");

  EXPECT_EQ(outcome.exitCode(), 0u);
  EXPECT_EQ(outcome.told(), Strings());
  EXPECT_TRUE(outcome.log.has("returned")) << outcome.log.content();
}

// Without a VM library the message quotes the double-byte folder whole.
TEST_F(HardeningCodePage932, TheMissingLibraryMessageQuotesTheDoubleByteFolder) {
  AppFolder app(exeName(), launcherFolder());
  app.write("jre\\bin\\java.dll", "");
  app.settings(launchableSettings());

  LaunchOutcome outcome = app.launchWith(" -nosplash");

  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  EXPECT_EQ(outcome.told(),
            app.told({"Java Virtual Machine (JVM) not found in JRE directory " + app.folder() +
                      "jre\\. Please reinstall JRE."}));
}

}  // namespace
