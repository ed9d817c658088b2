// Where the launcher takes DLLs that are loaded by name: System32 and the
// runtime's bin folder, never the exe's folder, the current folder or PATH,
// where anyone who can write there (a Downloads folder) could plant one.
#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

const char kSettings[] =
    "[Class Path]\r\nClass Path=%EXEDIR%\\classes\r\n"
    "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n"
    "[Display]\r\nSplash Screen=%EXEDIR%\\splash.bmp\r\n";

std::string systemFolder() {
  char system[MAX_PATH];
  UINT length = GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_TRUE(length > 0 && length < MAX_PATH);
  return std::string(system, length);
}

// A folder outside the application: the current folder of the launch, a
// folder on its PATH and the planted DLLs' log.
struct Elsewhere {
  TempFolder folder;
  std::string current() const { return folder.file("current\\"); }
  std::string onPath() const { return folder.file("tools\\"); }
  std::string log() const { return folder.file("planted.log"); }
  LaunchOptions options() const {
    LaunchOptions options;
    options.currentDirectory = current();
    options.environment = {"PATH=" + systemFolder() + ";" + onPath(),
                           "PELLWORTH_PLANTED_LOG=" + log()};
    return options;
  }
};

// The jvm.dll double imports a DLL of its runtime (by a name that Wine has no
// builtin for, so Wine searches as Windows does). Copies of it beside the
// launcher, in the current folder and on PATH are never taken: the runtime's
// own copy in jre\bin is, and without it the VM library does not load.
TEST(DllSearch, TakesTheRuntimesDllsFromItsBinFolderOnly) {
  for (bool inBin : {true, false}) {
    SCOPED_TRACE(inBin ? "the runtime has its helper" : "the runtime lacks its helper");
    AppFolder scenario("tool.exe");
    Elsewhere elsewhere;
    scenario.settings(kSettings);
    scenario.bitmap("splash.bmp", 120, 80);
    scenario.javaClass("app/tools/Main", "main");
    std::string bin = scenario.privateRuntime("jre\\", JvmDoubleVariant::kWithHelper) + "bin\\";
    if (!inBin)
      EXPECT_TRUE(DeleteFileA((bin + kJvmDoubleHelperName).c_str()));
    std::string planted = plantedDllPath(kJvmDoubleHelperName);
    for (const std::string& folder : {scenario.folder(), elsewhere.current(), elsewhere.onPath()}) {
      makeFolders(folder);
      EXPECT_TRUE(CopyFileA(planted.c_str(), (folder + kJvmDoubleHelperName).c_str(), FALSE));
    }

    LaunchOutcome outcome = scenario.launchWithOptions(scenario.quotedExe(), elsewhere.options());

    EXPECT_EQ(readFile(elsewhere.log()), "");
    if (inBin) {
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.told(), Strings());
      EXPECT_EQ(outcome.log.first("loaded").field("helper"), "ready") << outcome.log.content();
      EXPECT_EQ(outcome.log.first("main").field("class"), "app/tools/Main");
    } else {
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.told(), scenario.told({"Failed to load Java VM library: " + bin +
                                               "client\\jvm.dll (errno = 126).\n"}));
    }
  }
}

// Wine told to prefer a native uxtheme.dll in processes of one exe name, as
// Windows always would (uxtheme is no KnownDLL). Wine takes that from the
// registry only: WINEDLLOVERRIDES in a child's environment is not read.
class NativeUxthemeFor {
 public:
  explicit NativeUxthemeFor(const std::string& exeName)
      : key_("Software\\Wine\\AppDefaults\\" + exeName) {
    HKEY key = nullptr;
    const char value[] = "native,builtin";
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "uxtheme", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             sizeof(value)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  ~NativeUxthemeFor() { RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

 private:
  std::string key_;
};

// With Wine told to prefer a native uxtheme.dll, one planted beside the
// launcher is never loaded (the common controls would take it as their
// dialogs are themed): the launch, its splash and its box are as without it.
TEST(DllSearch, NeverLoadsAUxthemePlantedBesideTheLauncher) {
  for (bool launches : {true, false}) {
    SCOPED_TRACE(launches ? "a launch" : "a failure told in a box");
    AppFolder scenario("uxtheme_planted.exe");
    NativeUxthemeFor override("uxtheme_planted.exe");
    Elsewhere elsewhere;
    makeFolders(elsewhere.current());
    EXPECT_TRUE(CopyFileA(plantedDllPath("uxtheme.dll").c_str(),
                          (scenario.folder() + "uxtheme.dll").c_str(), FALSE));
    scenario.bitmap("splash.bmp", 120, 80);
    if (launches) {
      scenario.settings(kSettings);
      scenario.javaClass("app/tools/Main", "main");
      scenario.privateRuntime("jre\\");
    } else {
      scenario.settings("[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n");
    }

    LaunchOutcome outcome = scenario.launchWithOptions(scenario.quotedExe(), elsewhere.options());

    EXPECT_EQ(readFile(elsewhere.log()), "");
    if (launches) {
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.told(), Strings());
      EXPECT_EQ(outcome.log.first("main").field("class"), "app/tools/Main");
      EXPECT_EQ(outcome.splashVisibleInMain(), !scenario.console());
    } else {
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      EXPECT_EQ(outcome.told().size(), 1u);
    }
  }
}

}  // namespace
