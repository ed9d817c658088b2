// Under one 64-bit prefix, each launcher reads the registry view of its own
// bitness: the 32-bit one the 32-bit view, the 64-bit one the 64-bit view.
// Built into the 64-bit tree only; it also starts the 32-bit launcher.
#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

const char kSettings[] =
    "[Class Path]\r\nClass Path=classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.Main\r\n";
const char kNoRuntime[] =
    "Java Runtime Environment (JRE) not found. Please download and install JRE "
    "(latest version) from: \nhttps://www.java.com/download/";

// The runtime's home has no VM library: the message that says so names the
// home, and so tells which registration the launcher read.
std::string foundWithoutVm(const std::string& home) {
  return "Java Virtual Machine (JVM) not found in JRE directory " + home +
         ". Please reinstall JRE.";
}

std::string launcher32() {
  std::string path = windowsPathOf(PELLWORTH_WIN32_EXE_UNIX_PATH);
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES)
      << "no 32-bit launcher at " << path << "; build both architectures (make)";
  return path;
}

TEST(RegistryViews, EachLauncherReadsTheViewOfItsOwnBitness) {
  const struct {
    const char* name;
    bool in32;  // registered in the 32-bit view
    bool in64;  // registered in the 64-bit view
  } cases[] = {
      {"only in the 32-bit view", true, false},
      {"only in the 64-bit view", false, true},
      {"in both views, with a home of its own in each", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntimeRegistry view32(KEY_WOW64_32KEY);
    TestRuntimeRegistry view64(KEY_WOW64_64KEY);
    AppFolder scenario64("tool64.exe", "app64\\");
    AppFolder scenario32("tool32.exe", "app32\\", launcher32());
    std::string home32 = scenario32.root() + "java32\\";
    std::string home64 = scenario64.root() + "java64\\";
    ASSERT_TRUE(writeFile(home32 + "bin\\java.dll", ""));
    ASSERT_TRUE(writeFile(home64 + "bin\\java.dll", ""));
    if (c.in32)
      view32.addRuntime("1.8.0_291", home32.c_str());
    if (c.in64)
      view64.addRuntime("1.8.0_291", home64.c_str());

    const struct {
      const AppFolder& scenario;
      bool registered;
      std::string home;
    } launchers[] = {{scenario32, c.in32, home32}, {scenario64, c.in64, home64}};
    for (const auto& l : launchers) {
      SCOPED_TRACE(l.scenario.exePath());
      l.scenario.settings(kSettings);
      LaunchOutcome outcome = l.scenario.launchWith(" -nosplash");
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.boxTexts(),
                Strings({l.registered ? foundWithoutVm(l.home) : std::string(kNoRuntime)}));
    }
  }
}

// A 64-bit runtime found on PATH: the 32-bit launcher, which could not load
// its VM library, passes it over; the 64-bit one takes it.
TEST(RegistryViews, ARuntimeOnPathIsTakenOnlyByTheLauncherOfItsMachine) {
  AppFolder scenario64("tool64.exe", "app64\\");
  AppFolder scenario32("tool32.exe", "app32\\", launcher32());
  std::string home = scenario64.installedRuntime("jdk-21", JvmDoubleVariant::kStandard, "server");
  ASSERT_TRUE(writeFile(home + "bin\\java.exe", ""));
  ASSERT_TRUE(writeFile(home + "release", "JAVA_VERSION=\"21.0.5\"\nOS_ARCH=\"x86_64\"\n"));
  LaunchOptions options;
  options.environment = {"PATH=" + home + "bin"};
  const struct {
    const AppFolder& scenario;
    bool takes;
  } launchers[] = {{scenario32, false}, {scenario64, true}};
  for (const auto& l : launchers) {
    SCOPED_TRACE(l.scenario.exePath());
    l.scenario.settings(kSettings);
    l.scenario.javaClass("app/Main", "main");
    LaunchOutcome outcome =
        l.scenario.launchWithOptions(l.scenario.quotedExe() + " -nosplash", options);
    EXPECT_EQ(outcome.exitCode(), l.takes ? 0u : kLaunchFailed);
    EXPECT_EQ(outcome.boxTexts(), l.takes ? Strings() : Strings({kNoRuntime}));
    EXPECT_EQ(outcome.log.first("loaded").field("path"),
              l.takes ? home + "bin\\server\\jvm.dll" : std::string());
  }
}

}  // namespace
