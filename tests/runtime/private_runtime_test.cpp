#include "runtime/private_runtime.h"

#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/error_report.h"
#include "common/module_path.h"
#include "common/path_exists.h"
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

// Every probe that the lookup tells, and what it settled on.
class ProbeRecorder final : public LaunchObserver {
 public:
  void setting(const char*, const char*, const char*) override {}
  void value(const char*, const char*, const char*) override {}
  void probe(const char* step, const char* path, bool present) override {
    probes.push_back(std::string(step) + " " + path + (present ? " present" : " absent"));
  }
  void candidate(const char*, const char*, const JavaVersion&, bool) override {}
  void choice(const char* step, const char* chosen) override {
    choices.push_back(std::string(step) + " " + chosen);
  }

  std::vector<std::string> probes;
  std::vector<std::string> choices;
};

TEST(FindPrivateRuntime, JoinsTheFolderAndTheMarkAsTheyStand) {
  TempFolder folder;
  folder.write("bin\\java.dll", "");
  ProbeRecorder found;
  AnsiString home;
  EXPECT_TRUE(findPrivateRuntime(folder.path().c_str(), &found, &home));
  EXPECT_STREQ(home.c_str(), folder.path().c_str());
  using Lines = std::vector<std::string>;
  EXPECT_EQ(found.probes, Lines({"privateRuntime " + folder.file("bin\\java.dll") + " present"}));
  EXPECT_EQ(found.choices, Lines({"privateRuntime " + folder.path()}));
  // No separator is inserted: without its backslash the folder is another path.
  std::string withoutBackslash = folder.path().substr(0, folder.path().size() - 1);
  ProbeRecorder missed;
  AnsiString none;
  EXPECT_TRUE(findPrivateRuntime(withoutBackslash.c_str(), &missed, &none));
  EXPECT_STREQ(none.c_str(), "");
  const std::string looked = "privateRuntime " + withoutBackslash;
  EXPECT_EQ(missed.probes,
            Lines({looked + "bin\\java.dll absent", looked + "jre\\bin\\java.dll absent"}));
  EXPECT_EQ(missed.choices, Lines({"privateRuntime "}));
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
    EXPECT_TRUE(findPrivateRuntime(folder.path().c_str(), nullptr, &home));
    EXPECT_STREQ(home.c_str(), c.home ? folder.file(c.home).c_str() : "");
  }
}

TEST(FindPrivateRuntime, ProbesBesideTheRunningExecutable) {
  char modulePath[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(nullptr, modulePath, MAX_PATH), 0u);
  std::string expectedFolder(modulePath, strrchr(modulePath, '\\') + 1);

  AnsiString path;
  LaunchFailure failure = getModulePath(&path);
  ASSERT_FALSE(failure.failed()) << formatFailure(failure).c_str();
  AnsiString folder;
  ASSERT_TRUE(launcherFolderOfModule(path.c_str(), &folder));
  EXPECT_EQ(folder.c_str(), expectedFolder);

  // The test executable's folder holds no runtime.
  ASSERT_FALSE(pathExists((expectedFolder + "bin\\java.dll").c_str()));
  ASSERT_FALSE(pathExists((expectedFolder + "jre\\bin\\java.dll").c_str()));
  AnsiString home;
  EXPECT_TRUE(findPrivateRuntime(folder.c_str(), nullptr, &home));
  EXPECT_TRUE(home.empty());
}

}  // namespace
