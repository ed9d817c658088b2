#include "runtime/installed_runtime.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/pe_header.h"
#include "gtest/gtest.h"
#include "tests/support/code_page.h"
#include "tests/support/jvm_double.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

struct Result {
  // True without a home too: finding nothing is no failure.
  bool completed = false;
  std::string home;
  // Each line is the source, JAVA_HOME or the PATH entry, then the verdict, as in "JAVA_HOME
  // inRange".
  Strings candidates;
  Strings choices;
};

// Any version from 0 on; the strings are borrowed.
InstalledRuntimeSearch inputFor(const std::string& javaHome, const std::string& path,
                                unsigned short machine = kOwnMachine) {
  InstalledRuntimeSearch input = {0, machine, JavaVersion(), JavaVersion(),
                                  javaHome.c_str(), path.c_str()};
  for (int& component : input.maximum.components)
    component = kOpenVersionComponent;
  return input;
}

Result search(const std::string& javaHome, const std::string& path,
              unsigned short machine = kOwnMachine) {
  RecordingObserver recorder;
  AnsiString home;
  Result result;
  result.completed =
      !findInstalledRuntime(inputFor(javaHome, path, machine), &recorder, &home).failed();
  result.home = home.c_str();
  result.candidates = recorder.lines("installedCandidate");
  result.choices = recorder.lines("installedChoice");
  return result;
}

// A runtime of this machine, version 17, with java.exe in its bin folder.
std::string runtimeIn(const TempFolder& temp, const std::string& name) {
  std::string home = temp.path() + name + "\\";
  installJvmDouble(home, JvmDoubleVariant::kStandard, "server");
  EXPECT_TRUE(writeFile(home + "bin\\java.exe", ""));
  EXPECT_TRUE(writeFile(home + "release", "JAVA_VERSION=\"17.0.9\"\n"));
  return home;
}

TEST(FindInstalledRuntime, ReadsJavaHomeAndPathEntriesAsTheSafeFormSays) {
  TestInstallerRegistry registry;  // nothing in the registry
  TempFolder temp;
  const std::string a = runtimeIn(temp, "a");
  const std::string bin = a + "bin";
  // The same folder written as a/, to show that the home keeps the separator of its entry.
  const std::string slashed = a.substr(0, a.size() - 1) + "/";
  const std::string noVm = temp.path() + "novm\\";
  // This folder lacks both java.exe and a VM library: as a PATH entry it is passed over without a
  // line, as JAVA_HOME it is weighed and turned down.
  EXPECT_TRUE(writeFile(noVm + "bin\\java.dll", ""));
  EXPECT_TRUE(writeFile(noVm + "release", "JAVA_VERSION=\"21\"\n"));
  const struct {
    const char* name;
    std::string javaHome;
    std::string path;
    Strings candidates;
    std::string home;  // "" when none is taken
  } cases[] = {
      {"a bin folder", "", bin, {bin + " inRange"}, a},
      {"letter case and a trailing backslash", "", a + "BIN\\", {a + "BIN\\ inRange"}, a},
      {"forward slashes", "", slashed + "bin", {slashed + "bin inRange"}, slashed},
      {"quotes around an entry", "", "\"" + bin + "\"", {bin + " inRange"}, a},
      {"empty entries", "", ";;" + bin + ";", {bin + " inRange"}, a},
      {"only a last part named bin counts", "", a + "binx;" + a + "sbin;" + bin + "\\java.exe", {},
       ""},
      {"no java.exe in the bin folder", "", noVm + "bin", {}, ""},
      {"relative entries", "", "bin;a\\bin;.\\a\\bin", {"bin notAbsolute", "a\\bin notAbsolute",
                                                         ".\\a\\bin notAbsolute"}, ""},
      {"the device namespaces", "\\\\.\\" + a, "\\\\?\\" + bin,
       {"JAVA_HOME notAbsolute", "\\\\?\\" + bin + " notAbsolute"}, ""},
      {"a wildcard", temp.path() + "?", "", {"JAVA_HOME notAbsolute"}, ""},
      {"JAVA_HOME in quotes, then the same runtime on PATH", "\"" + a + "\"", bin,
       {"JAVA_HOME inRange", bin + " inRange"}, a},
      {"a runtime without a VM library", noVm, "", {"JAVA_HOME noVmLibrary"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Result result = search(c.javaHome, c.path);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.candidates, c.candidates);
    EXPECT_EQ(result.home, c.home);
    // One choice is told even when no runtime is taken.
    EXPECT_EQ(result.choices.size(), 1u);
  }
}

TEST(FindInstalledRuntime, TakesOnlyAVmLibraryOfTheGivenMachine) {
  TestInstallerRegistry registry;
  TempFolder temp;
  std::string a = runtimeIn(temp, "a");
  unsigned short other = kOwnMachine == kMachineAmd64 ? kMachineI386 : kMachineAmd64;
  Result result = search(a, "", other);
  EXPECT_EQ(result.candidates, Strings({"JAVA_HOME otherBitness"}));
  EXPECT_EQ(result.home, "");
  // The same folder is taken for this machine, so the bitness alone made the difference above.
  EXPECT_EQ(search(a, "").home, a);
}

// Without an observer the search passes over a PATH entry whose folder it
// has weighed with its release file's version; its choice stays the one that
// a search weighing every candidate makes.
TEST(FindInstalledRuntime, ChoosesWithoutAnObserverAsWithOne) {
  TestInstallerRegistry registry;
  TempFolder temp;
  const std::string a = runtimeIn(temp, "a");
  const std::string b = runtimeIn(temp, "b");
  EXPECT_TRUE(writeFile(b + "release", "JAVA_VERSION=\"21.0.2\"\n"));
  const std::string installerKey = "SOFTWARE\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI";
  const struct {
    const char* name;
    const char* key;  // a key with the value `value` = b, or null
    const char* value;
    std::string javaHome;
    std::string path;
    std::string home;
  } cases[] = {
      {"JAVA_HOME, then its bin folder twice", nullptr, nullptr, a, a + "bin;" + a + "bin\\", a},
      {"an installer's key, then its bin folder", installerKey.c_str(), "Path", a,
       b + "bin;" + a + "bin", b},
      // The key says 11; the bin folder's release file says 21, above JAVA_HOME's 17.
      {"a version key, then its bin folder", "Software\\JavaSoft\\JDK\\11", "JavaHome", a,
       b + "bin", b},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    registry.removeAll();
    if (c.key)
      registry.setString(HKEY_LOCAL_MACHINE, c.key, c.value, b);
    EXPECT_EQ(search(c.javaHome, c.path).home, c.home);
    AnsiString home;
    EXPECT_FALSE(findInstalledRuntime(inputFor(c.javaHome, c.path), nullptr, &home).failed());
    EXPECT_EQ(std::string(home.c_str()), c.home);
  }
}

// A folder whose name ends in a double-byte character with the trail byte
// 0x5C, followed by "bin", is no bin folder: under code page 932 the
// backslash is part of the character.
TEST(FindInstalledRuntime, FindsTheLastPartAfterADoubleByteCharacterUnderCodePage932) {
  bool doubleByte = underCodePage932();
  TestInstallerRegistry registry;
  TempFolder temp;
  // The literal is in two pieces because b is a hexadecimal digit and would otherwise be read as
  // part of the escape \x5C.
  std::string entry = temp.path() + "\x95\x5C" "bin";
  // Without java.exe the entry would be passed over under code page 1252 too, and the two outcomes
  // would look alike.
  EXPECT_TRUE(writeFile(entry + "\\java.exe", ""));
  Result result = search("", entry);
  // Under code page 1252 the entry is <temp>\x95\bin, whose parent holds no
  // runtime.
  EXPECT_EQ(result.candidates, doubleByte ? Strings() : Strings({entry + " noJavaDll"}));
}

}  // namespace
