#include "runtime/registered_runtime.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/pe_header.h"
#include "gtest/gtest.h"
#include "runtime/registry_key.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"
#include "tests/support/code_page.h"

namespace {

// A bound as the launch settings store it: the minimum filled with 0, the
// maximum with 65535; "any" gives no limit.
JavaVersion minimum(const char* text) {
  JavaVersion version;
  parseJavaVersion(text, 0, &version);
  return version;
}

JavaVersion maximum(const char* text) {
  JavaVersion version;
  // Filled with 65535, "1.6" as a maximum lets 1.6.0_45 through; as a minimum it is 1.6.0.0. "any"
  // does not parse, so each component is opened here.
  if (!parseJavaVersion(text, kOpenVersionComponent, &version)) {
    for (int& component : version.components)
      component = kOpenVersionComponent;
  }
  return version;
}

// The launcher's own lookup of the range.
RegisteredRuntimeSearch ownSearch(const JavaVersion& low, const JavaVersion& high) {
  return RegisteredRuntimeSearch{kOwnRegistryView, kOwnMachine, VmVariantOrder::kUsual, low, high};
}

std::string homeOf(const char* name) {
  return std::string("C:\\Java\\jre") + name;
}

struct RangeCase {
  const char* minimum;
  const char* maximum;
  const char* chosen;  // null: none
};

TEST(FindRegisteredRuntime, TakesTheHighestNameInsideTheRange) {
  const RangeCase cases[] = {
      {"1.6", "any", "1.8.0_291"},
      {"any", "any", "1.8.0_291"},
      {"1.6", "1.6", "1.6.0_45"},
      {"1.6.0_45", "1.6.0_45", "1.6.0_45"},
      {"1.6", "1.6.0_44", "1.6"},
      {"1.8", "1.8.0.0", "1.8"},
      {"1.6.0_46", "1.8.0_290", "1.8"},
      {"1.8.0_291", "1.8.0_291", "1.8.0_291"},
      {"1.9", "any", nullptr},
      {"any", "1.5", nullptr},
      {"1.8", "1.6", nullptr},
      {"1.6.0_46", "1.7", nullptr},
  };
  TestRuntimeRegistry registry;
  for (const char* name : {"1.6", "1.6.0_45", "1.8", "1.8.0_291"})
    registry.addRuntime(name, homeOf(name).c_str());

  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " to " + c.maximum);
    AnsiString home;
    RecordingObserver lookup;
    bool chosen = false;
    const JavaVersion low = minimum(c.minimum);
    const JavaVersion high = maximum(c.maximum);
    EXPECT_FALSE(findRegisteredRuntime(ownSearch(low, high), &lookup, &home, &chosen).failed());
    EXPECT_EQ(chosen, c.chosen != nullptr);
    EXPECT_EQ(home.c_str(), c.chosen ? homeOf(c.chosen) + "\\" : std::string());

    // The lookup as told comes to the same runtime: every name weighed, the
    // chosen one among the eligible, its home read.
    std::vector<std::string> names;
    std::vector<std::string> eligibles;
    for (const std::string& line : lookup.lines("registeredCandidate")) {
      names.push_back(line.substr(0, line.find(' ')));
      if (line.size() > 3 && line.compare(line.size() - 3, 3, " in") == 0)
        eligibles.push_back(names.back());
    }
    EXPECT_EQ(names, std::vector<std::string>({"1.6", "1.6.0_45", "1.8", "1.8.0_291"}));
    EXPECT_EQ(lookup.lines("registeredChoice"),
              std::vector<std::string>({c.chosen ? c.chosen : ""}));
    if (c.chosen) {
      EXPECT_NE(std::find(eligibles.begin(), eligibles.end(), c.chosen), eligibles.end());
      EXPECT_EQ(lookup.lines("registeredHome"), std::vector<std::string>({"present"}));
    } else {
      EXPECT_TRUE(eligibles.empty());
      EXPECT_TRUE(lookup.lines("registeredHome").empty());
    }
  }
}

// Finds the runtime with no lower limit and no upper limit.
bool findAny(AnsiString* home) {
  bool chosen = false;
  AnsiString found;
  const JavaVersion low;
  const JavaVersion high = maximum("any");
  EXPECT_FALSE(findRegisteredRuntime(ownSearch(low, high), nullptr, &found, &chosen).failed());
  if (found.empty())
    return false;
  *home = static_cast<AnsiString&&>(found);
  return true;
}

// Wine enumerates in alphabetical order, so 1.8.0.291 comes before 1.8.0_291
// whichever was made first.
TEST(FindRegisteredRuntime, OfEqualVersionsTheFirstEnumeratedWins) {
  for (bool underscoreFirst : {true, false}) {
    SCOPED_TRACE(underscoreFirst ? "1.8.0_291 made first" : "1.8.0.291 made first");
    TestRuntimeRegistry registry;
    registry.addRuntime("1.8", homeOf("1.8").c_str());
    registry.addRuntime(underscoreFirst ? "1.8.0_291" : "1.8.0.291", "C:\\first");
    registry.addRuntime(underscoreFirst ? "1.8.0.291" : "1.8.0_291", "C:\\second");
    StringList names;
    // Confirms the order that the expected home rests on, before the lookup is judged.
    ASSERT_TRUE(
        readSubkeyNames(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView), &names));
    ASSERT_EQ(names.count(), 3);
    ASSERT_STREQ(names.at(1).c_str(), "1.8.0.291");
    AnsiString home;
    EXPECT_TRUE(findAny(&home));
    EXPECT_STREQ(home.c_str(), underscoreFirst ? "C:\\second\\" : "C:\\first\\");
  }
}

TEST(FindRegisteredRuntime, ANameWithoutDigitsIsNeverChosen) {
  TestRuntimeRegistry registry;
  registry.addRuntime("Beta", "C:\\beta");
  // Digits alone are not enough: a version of zeros is passed over even with no lower limit, while
  // 0.0.0_1 below is taken.
  registry.addRuntime("0.0", "C:\\zero");
  AnsiString home("untouched");
  EXPECT_FALSE(findAny(&home));
  EXPECT_STREQ(home.c_str(), "untouched");

  registry.addRuntime("0.0.0_1", "C:\\lowest");
  EXPECT_TRUE(findAny(&home));
  EXPECT_STREQ(home.c_str(), "C:\\lowest\\");
}

TEST(FindRegisteredRuntime, TheHomeEndsInOneBackslash) {
  const struct {
    const char* javaHome;
    const char* home;
  } cases[] = {
      {"C:\\Program Files\\Java\\jre1.8.0_291", "C:\\Program Files\\Java\\jre1.8.0_291\\"},
      {"C:\\Program Files\\Java\\jre1.8.0_291\\", "C:\\Program Files\\Java\\jre1.8.0_291\\"},
      {"", "\\"},
  };
  // A JavaHome that is present but empty counts as a home and becomes a lone backslash, so findAny
  // finds it.
  for (const auto& c : cases) {
    TestRuntimeRegistry registry;
    registry.addRuntime("1.8.0_291", c.javaHome);
    AnsiString home;
    EXPECT_TRUE(findAny(&home)) << c.javaHome;
    EXPECT_STREQ(home.c_str(), c.home);
  }
}

// Under code page 932, 0x95 0x5C is one character whose trail byte is the
// backslash's, so the home does not end in a backslash yet. CTest runs this
// once more with LC_ALL=ja_JP.UTF-8 (runtime_tests_cp932).
TEST(FindRegisteredRuntime, AppendsABackslashAfterADoubleByteCharacterUnderCodePage932) {
  const struct {
    const char* javaHome;
    const char* home932;
    const char* home1252;
  } cases[] = {
      {"C:\\Java\\\x95\x5C", "C:\\Java\\\x95\x5C\\", "C:\\Java\\\x95\x5C"},
      {"C:\\Java\\\x95\x5C\\", "C:\\Java\\\x95\x5C\\", "C:\\Java\\\x95\x5C\\"},
  };
  bool doubleByte = underCodePage932();
  // Only the first row differs: code page 1252 sees its last byte as a backslash and adds none.
  for (const auto& c : cases) {
    TestRuntimeRegistry registry;
    registry.addRuntime("1.8.0_291", c.javaHome);
    AnsiString home;
    EXPECT_TRUE(findAny(&home)) << c.javaHome;
    EXPECT_STREQ(home.c_str(), doubleByte ? c.home932 : c.home1252);
  }
}

// Only the chosen runtime's home is read: a lower one is not tried instead.
TEST(FindRegisteredRuntime, FailsWhenTheChosenRuntimeHasNoHome) {
  TestRuntimeRegistry registry;
  registry.addRuntime("1.6.0_45", homeOf("1.6.0_45").c_str());
  registry.addRuntime("1.8.0_291", nullptr);
  // Two decoys: a value of another name, and a JavaHome one level deeper under a higher version.
  // The lengths count the zero bytes, so 10 is the 8 characters of the path and two zeros.
  registry.setValue("1.8.0_291", "Home", REG_SZ, std::string("C:\\other\0", 10));
  registry.setValue("1.8.0_291\\1.9", "JavaHome", REG_SZ, std::string("C:\\deeper\0", 11));
  AnsiString home;
  EXPECT_FALSE(findAny(&home));
  EXPECT_TRUE(home.empty());

  // A JavaHome of binary type is no better than a missing one.
  registry.setValue("1.8.0_291", "JavaHome", REG_BINARY, "");
  EXPECT_FALSE(findAny(&home));
  EXPECT_TRUE(home.empty());
}

// The first bytes of a PE image for `machine`: all that the machine is read from.
std::string peHeaderFor(unsigned short machine) {
  std::string image(64, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  image[60] = 64;
  image += std::string("PE\0\0", 4);
  image += static_cast<char>(machine & 0xFF);
  image += static_cast<char>(machine >> 8);
  return image + std::string(32, '\0');
}

// The 64-bit view of an ARM64 Windows holds x64 and ARM64 runtimes side by
// side: one whose VM library is of another machine is passed over, for the
// next lower one in the range. One whose library is missing or unreadable
// is still taken, and its launch tells why it fails.
TEST(FindRegisteredRuntime, PassesOverARuntimeOfAnotherMachine) {
  const unsigned short other = kOwnMachine == kMachineAmd64 ? kMachineArm64 : kMachineAmd64;
  const struct {
    const char* what;
    const char* library20;  // the 20's bin\server\jvm.dll: "other", "own", "empty", null
    const char* chosen;
  } cases[] = {
      {"another machine's", "other", "17"},
      {"the launcher's own", "own", "20"},
      {"an unreadable one", "empty", "20"},
      {"none", nullptr, "20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    TestRuntimeRegistry registry;
    registry.addRuntime("11", folder.file("jdk11").c_str());
    registry.addRuntime("17", folder.file("jdk17").c_str());
    registry.addRuntime("20", folder.file("jdk20").c_str());
    registry.addRuntime("21", folder.file("jdk21").c_str());
    folder.write("jdk11\\bin\\server\\jvm.dll", peHeaderFor(kOwnMachine));
    folder.write("jdk17\\bin\\server\\jvm.dll", peHeaderFor(kOwnMachine));
    folder.write("jdk21\\bin\\server\\jvm.dll", peHeaderFor(kOwnMachine));
    const std::string library20 = folder.file("jdk20\\bin\\server\\jvm.dll");
    if (c.library20) {
      const std::string kind = c.library20;
      folder.write("jdk20\\bin\\server\\jvm.dll",
                   kind == "other" ? peHeaderFor(other) : kind == "own" ? peHeaderFor(kOwnMachine) : "");
    }
    AnsiString home;
    RecordingObserver lookup;
    bool chosen = false;
    const JavaVersion low = minimum("11");
    const JavaVersion high = maximum("20");
    EXPECT_FALSE(findRegisteredRuntime(ownSearch(low, high), &lookup, &home, &chosen).failed());
    EXPECT_TRUE(chosen);
    EXPECT_EQ(home.c_str(), folder.file(std::string("jdk") + c.chosen + "\\"));
    EXPECT_EQ(lookup.lines("registeredChoice"), std::vector<std::string>({c.chosen}));
    char machine[kPeMachineTextSize];
    formatPeMachine(other, machine);
    EXPECT_EQ(lookup.lines("registeredPassedOver"),
              std::string(c.chosen) == "17"
                  ? std::vector<std::string>({"20 " + library20 + " " + machine})
                  : std::vector<std::string>());
  }
}

// Every one in the range of another machine: none chosen, so that the
// search for installed runtimes goes on as with none registered in it.
TEST(FindRegisteredRuntime, ChoosesNoneWhenEveryOneIsOfAnotherMachine) {
  const unsigned short other = kOwnMachine == kMachineAmd64 ? kMachineArm64 : kMachineAmd64;
  TempFolder folder;
  TestRuntimeRegistry registry;
  for (const char* version : {"17", "21"}) {
    registry.addRuntime(version, folder.file(std::string("jdk") + version).c_str());
    folder.write(std::string("jdk") + version + "\\bin\\server\\jvm.dll", peHeaderFor(other));
  }
  AnsiString home("untouched");
  RecordingObserver lookup;
  bool chosen = true;
  const JavaVersion low;
  const JavaVersion high = maximum("any");
  EXPECT_FALSE(findRegisteredRuntime(ownSearch(low, high), &lookup, &home, &chosen).failed());
  EXPECT_FALSE(chosen);
  EXPECT_STREQ(home.c_str(), "untouched");
  EXPECT_EQ(lookup.lines("registeredPassedOver").size(), 2u);
  EXPECT_EQ(lookup.lines("registeredChoice"), std::vector<std::string>({""}));
}

TEST(FindRegisteredRuntime, FindsNothingWithoutTheRootKeyOrSubkeys) {
  TestRuntimeRegistry registry;
  AnsiString home;
  EXPECT_FALSE(findAny(&home));
  EXPECT_TRUE(home.empty());

  // So far the root key was there without subkeys; now it is gone, and neither counts as a
  // failure.
  registry.removeRoot();
  EXPECT_FALSE(openKeyForReading(TestRuntimeRegistry::kRootPath, kOwnRegistryView).valid());
  EXPECT_FALSE(findAny(&home));
  EXPECT_TRUE(home.empty());
}

TEST(FindRegisteredRuntime, TakesANameOfTheLongestLengthAmongAThousand) {
  TestRuntimeRegistry registry;
  // None of these has a home, so picking one of them would make findAny return false.
  for (int i = 0; i < 1000; ++i)
    registry.addRuntime("1.6.0_" + std::to_string(i), nullptr);
  // 9 characters and 246 hyphens make 255, the longest name a registry key can have. The hyphens
  // do not keep the name from being read as a version above 1.6.
  std::string longest = "1.8.0_291" + std::string(246, '-');
  ASSERT_EQ(longest.size(), 255u);
  registry.addRuntime(longest, "C:\\Java\\long");
  AnsiString home;
  EXPECT_TRUE(findAny(&home));
  EXPECT_STREQ(home.c_str(), "C:\\Java\\long\\");
}

}  // namespace
