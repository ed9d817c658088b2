#include "runtime/private_runtime.h"

#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "runtime/path_exists.h"
#include "tests/support/temp_folder.h"
#include "tests/support/code_page.h"

namespace {

// Builds a fixture: names ending in a backslash are folders, others files.
void makeEntries(const TempFolder& folder, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (entry.back() == '\\')
      folder.makeFolder(entry);
    else
      folder.write(entry, "x");
  }
}

TEST(HasJavaLibrary, JoinsTheFolderAndTheMarkAsTheyStand) {
  TempFolder folder;
  folder.write("bin\\java.dll", "");
  bool present = false;
  EXPECT_TRUE(hasJavaLibrary(folder.path().c_str(), &present));
  EXPECT_TRUE(present);
  // No separator is inserted: without its backslash the folder is another path.
  std::string withoutBackslash = folder.path().substr(0, folder.path().size() - 1);
  EXPECT_TRUE(hasJavaLibrary(withoutBackslash.c_str(), &present));
  EXPECT_FALSE(present);
}

struct RuntimeCase {
  const char* what;
  std::vector<std::string> entries;
  const char* home;  // relative to the launcher folder; null: none found
};

TEST(FindRuntimeUnder, TheLauncherFolderThenItsJreSubfolder) {
  const RuntimeCase cases[] = {
      {"both places", {"bin\\java.dll", "jre\\bin\\java.dll"}, ""},
      {"only jre", {"jre\\bin\\java.dll", "jre\\bin\\client\\jvm.dll"}, "jre\\"},
      {"mark is a folder", {"bin\\java.dll\\"}, ""},
      {"mark is a folder under jre", {"jre\\bin\\java.dll\\"}, "jre\\"},
      {"java.dll not under bin", {"java.dll", "jre\\java.dll", "jre\\lib\\java.dll"}, nullptr},
      {"VM library without mark", {"jre\\bin\\client\\jvm.dll", "bin\\server\\jvm.dll"}, nullptr},
      {"mark without VM library", {"bin\\java.dll"}, ""},
      {"other subfolder", {"jdk\\bin\\java.dll", "jre\\jre\\bin\\java.dll"}, nullptr},
      {"empty", {}, nullptr},
  };
  for (const RuntimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    makeEntries(folder, c.entries);
    AnsiString home;
    EXPECT_TRUE(findPrivateRuntimeIn(folder.path().c_str(), &home));
    EXPECT_STREQ(home.c_str(), c.home ? folder.file(c.home).c_str() : "");
  }
}

TEST(LauncherFolderOf, KeepsThePathUpToItsLastBackslash) {
  const struct {
    const char* modulePath;
    const char* folder;
  } cases[] = {
      {"C:\\Apps\\Tool\\tool.exe", "C:\\Apps\\Tool\\"},
      {"C:\\tool.exe", "C:\\"},
      {"\\\\server\\share\\tool.exe", "\\\\server\\share\\"},
      {"C:\\Apps\\Tool\\", "C:\\Apps\\Tool\\"},
  };
  for (const auto& c : cases) {
    AnsiString folder;
    EXPECT_TRUE(launcherFolderOfModule(c.modulePath, &folder));
    EXPECT_STREQ(folder.c_str(), c.folder) << c.modulePath;
  }
  AnsiString unchanged("before");
  EXPECT_TRUE(launcherFolderOfModule("tool.exe", &unchanged));
  EXPECT_STREQ(unchanged.c_str(), "before");
}

// 0x95 0x5C and 0x83 0x5C are double-byte characters of code page 932 whose
// trail byte is the backslash's; under code page 1252 they are two characters.
// CTest runs these tests once more with LC_ALL=ja_JP.UTF-8 (runtime_tests_cp932).
TEST(LauncherFolderOf, StepsOverDoubleByteCharactersUnderCodePage932) {
  const struct {
    const char* modulePath;
    const char* folder932;
    const char* folder1252;
  } cases[] = {
      {"C:\\Apps\\\x95\x5C.exe", "C:\\Apps\\", "C:\\Apps\\\x95\x5C"},
      {"C:\\Apps\\\x83\x5C\x95\x5C", "C:\\Apps\\", "C:\\Apps\\\x83\x5C\x95\x5C"},
      {"C:\\\x95\x5C\\tool.exe", "C:\\\x95\x5C\\", "C:\\\x95\x5C\\"},
  };
  bool doubleByte = underCodePage932();
  for (const auto& c : cases) {
    AnsiString folder;
    EXPECT_TRUE(launcherFolderOfModule(c.modulePath, &folder));
    EXPECT_STREQ(folder.c_str(), doubleByte ? c.folder932 : c.folder1252) << c.modulePath;
  }
}

TEST(FindPrivateRuntime, ProbesBesideTheRunningExecutable) {
  char modulePath[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(nullptr, modulePath, MAX_PATH), 0u);
  std::string expectedFolder(modulePath, strrchr(modulePath, '\\') + 1);

  LaunchContext context;
  AnsiString folder;
  ASSERT_TRUE(getLauncherFolder(context, &folder));
  EXPECT_EQ(folder.c_str(), expectedFolder);

  // The test executable's folder holds no runtime.
  ASSERT_FALSE(pathExists((expectedFolder + "bin\\java.dll").c_str()));
  ASSERT_FALSE(pathExists((expectedFolder + "jre\\bin\\java.dll").c_str()));
  AnsiString home;
  EXPECT_TRUE(findPrivateRuntime(context, &home));
  EXPECT_TRUE(home.empty());
}

}  // namespace
