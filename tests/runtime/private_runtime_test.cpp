/*
 * Places java.dll and other files in temporary folders and checks where findPrivateRuntime finds a
 * runtime: in the folder it is given first, then in its jre subfolder. The entry bin\java.dll is
 * the mark that decides; the home comes back as the matching folder with its closing backslash, or
 * empty without a failure. The last test takes the folder from the running executable, through
 * getModulePath and launcherFolderOfModule.
 */
#include "runtime/private_runtime.h"

#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/error_report.h"
#include "common/module_path.h"
#include "common/path_exists.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"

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

TEST(FindPrivateRuntime, JoinsTheFolderAndTheMarkAsTheyStand) {
  TempFolder folder;
  folder.write("bin\\java.dll", "");
  RecordingObserver found;
  AnsiString home;
  EXPECT_FALSE(findPrivateRuntime(folder.path().c_str(), &found, &home).failed());
  EXPECT_STREQ(home.c_str(), folder.path().c_str());
  using Lines = std::vector<std::string>;
  // One probe line: after a hit in the folder itself, jre is not looked at.
  EXPECT_EQ(found.lines("probe"), Lines({"privateRuntime " + folder.file("bin\\java.dll") + " present"}));
  EXPECT_EQ(found.lines("privateRuntime"), Lines({folder.path()}));
  // No separator is inserted: without its backslash the folder is another path.
  std::string withoutBackslash = folder.path().substr(0, folder.path().size() - 1);
  RecordingObserver missed;
  AnsiString none;
  EXPECT_FALSE(findPrivateRuntime(withoutBackslash.c_str(), &missed, &none).failed());
  EXPECT_STREQ(none.c_str(), "");
  const std::string looked = "privateRuntime " + withoutBackslash;
  // For a folder C:\t the first path looked at is C:\tbin\java.dll.
  EXPECT_EQ(missed.lines("probe"),
            Lines({looked + "bin\\java.dll absent", looked + "jre\\bin\\java.dll absent"}));
  // A miss is told too, as an empty home.
  EXPECT_EQ(missed.lines("privateRuntime"), Lines({""}));
}

struct RuntimeCase {
  const char* what;
  std::vector<std::string> entries;
  // An empty string is a find in the launcher folder itself, unlike null.
  const char* home;  // relative to the launcher folder; null: none found
};

TEST(FindRuntimeUnder, TheLauncherFolderThenItsJreSubfolder) {
  // A folder named java.dll counts as the mark, and jvm.dll has no say: the mark alone is enough,
  // jvm.dll alone is not.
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
    // A new folder for each case, so no mark is left from the one before.
    TempFolder folder;
    makeEntries(folder, c.entries);
    AnsiString home;
    EXPECT_FALSE(findPrivateRuntime(folder.path().c_str(), nullptr, &home).failed());
    EXPECT_STREQ(home.c_str(), c.home ? folder.file(c.home).c_str() : "");
  }
}

TEST(FindPrivateRuntime, ProbesBesideTheRunningExecutable) {
  char modulePath[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(nullptr, modulePath, MAX_PATH), 0u);
  // The + 1 keeps the backslash, which findPrivateRuntime needs because it adds none.
  std::string expectedFolder(modulePath, strrchr(modulePath, '\\') + 1);

  AnsiString path;
  LaunchFailure failure = getModulePath(&path);
  ASSERT_FALSE(failure.failed()) << formatFailure(failure).c_str();
  AnsiString folder;
  ASSERT_TRUE(launcherFolderOfModule(path.c_str(), &folder));
  EXPECT_EQ(folder.c_str(), expectedFolder);

  // The test executable's folder holds no runtime.
  ASSERT_FALSE(pathExists((expectedFolder + "bin\\java.dll").c_str()));
  // Checks the second place as well, since a mark in either would give a home below.
  ASSERT_FALSE(pathExists((expectedFolder + "jre\\bin\\java.dll").c_str()));
  AnsiString home;
  EXPECT_FALSE(findPrivateRuntime(folder.c_str(), nullptr, &home).failed());
  EXPECT_TRUE(home.empty());
}

}  // namespace
