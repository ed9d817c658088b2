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
  bool completed = false;
  std::string home;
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
  const std::string slashed = a.substr(0, a.size() - 1) + "/";
  const std::string noVm = temp.path() + "novm\\";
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
  EXPECT_EQ(search(a, "").home, a);
}

// Each candidate weighed whole: the facts from its folder to its verdict,
// every field but where it came from.
class WeighingRecorder final : public LaunchObserver {
 public:
  Strings weighings;

  void probe(const PathProbe& probe) override {
    if (weighing_)
      block_ += std::string(probe.path) + (probe.present ? " present\n" : " absent\n");
  }
  void installedFolder(const char* folder) override {
    weighing_ = true;
    block_ = std::string("folder ") + folder + "\n";
  }
  void installedHome(const InstalledHome& home) override {
    block_ += std::string("home ") + home.home + " release " +
              (home.release ? home.release : "(none)") + "\n";
  }
  void installedCandidate(const InstalledCandidate& c) override {
    block_ += std::string(c.folder) + " " + c.home + " " + (c.release ? c.release : "(none)") +
              " " + std::to_string(c.version.components[0]) + " " +
              std::to_string(c.hasVmLibrary) + " " + std::to_string(c.machine) + " " +
              std::to_string(static_cast<int>(c.verdict));
    weighings.push_back(block_);
    weighing_ = false;
  }

 private:
  bool weighing_ = false;
  std::string block_;
};

Strings weighings(const std::string& javaHome, const std::string& path) {
  WeighingRecorder recorder;
  AnsiString home;
  EXPECT_FALSE(findInstalledRuntime(inputFor(javaHome, path), &recorder, &home).failed());
  return recorder.weighings;
}

// A folder that an earlier source named is weighed from what its first look
// found: the same probes, home, release, VM library and verdict as a look of
// its own would give.
TEST(FindInstalledRuntime, WeighsAFolderNamedAgainAsALookOfItsOwnWould) {
  TestInstallerRegistry registry;
  TempFolder temp;
  const std::string jdk8 = temp.path() + "jdk8\\";
  installJvmDouble(jdk8 + "jre\\", JvmDoubleVariant::kStandard, "server");
  EXPECT_TRUE(writeFile(jdk8 + "bin\\java.exe", ""));
  EXPECT_TRUE(writeFile(jdk8 + "release", "JAVA_VERSION=\"1.8.0_402\"\n"));
  const std::string noVm = temp.path() + "novm\\";
  EXPECT_TRUE(writeFile(noVm + "bin\\java.dll", ""));
  EXPECT_TRUE(writeFile(noVm + "bin\\java.exe", ""));
  const std::string noJavaDll = temp.path() + "nojavadll\\";
  EXPECT_TRUE(writeFile(noJavaDll + "bin\\java.exe", ""));
  for (const std::string& home : {runtimeIn(temp, "a"), jdk8, noVm, noJavaDll}) {
    SCOPED_TRACE(home);
    Strings own = weighings("", home + "bin");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(weighings(home, home + "bin;" + home + "bin"), Strings({own[0], own[0], own[0]}));
    // A key's candidate reads no release file; the PATH entry's then reads it.
    registry.setString(HKEY_LOCAL_MACHINE, "Software\\JavaSoft\\JDK\\17", "JavaHome", home);
    Strings afterKey = weighings("", home + "bin");
    ASSERT_EQ(afterKey.size(), 2u);
    EXPECT_EQ(afterKey[1], own[0]);
    registry.removeAll();
  }
}

// A folder whose name ends in a double-byte character with the trail byte
// 0x5C, followed by "bin", is no bin folder: under code page 932 the
// backslash is part of the character.
TEST(FindInstalledRuntime, FindsTheLastPartAfterADoubleByteCharacterUnderCodePage932) {
  bool doubleByte = underCodePage932();
  TestInstallerRegistry registry;
  TempFolder temp;
  std::string entry = temp.path() + "\x95\x5C" "bin";
  EXPECT_TRUE(writeFile(entry + "\\java.exe", ""));
  Result result = search("", entry);
  // Under code page 1252 the entry is <temp>\x95\bin, whose parent holds no
  // runtime.
  EXPECT_EQ(result.candidates, doubleByte ? Strings() : Strings({entry + " noJavaDll"}));
}

}  // namespace
