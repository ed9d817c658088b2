/*
 * Runs a launcher against a table of runtime layouts and checks which Java runtime and which VM
 * library in it get loaded, or which message is told when there is none to load. Each case starts
 * from a fresh application folder with the same settings and main class. Its own function then
 * lays out the runtimes and returns the outcome to expect, and only after that is the launcher
 * started. The VM library doubles write a log, and the variant recorded there shows which of the
 * competing runtimes won.
 */
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;
using Variant = JvmDoubleVariant;

// The two double variants tell which of two runtimes was taken: "standard"
// for the one that should win, "with_helper" for the one that should not, or
// the other way round.
struct Expected {
  std::string variant;  // of the VM library loaded, "" when a box is expected
  std::string box;
};

// One row of the table. The expectation comes from the layout function and not from a plain field,
// because the messages contain folder paths that exist only once the scenario does.
struct ChoiceCase {
  const char* name;
  const char* versionSettings;  // lines of [Java Runtime Environment]
  std::function<Expected(const AppFolder&)> layOut;
};

// The home goes into the text exactly as given, so callers pass it with its final backslash: the
// sentence then reads "...directory <folder>jre\. Please reinstall JRE."
std::string jvmNotFound(const std::string& home) {
  return "Java Virtual Machine (JVM) not found in JRE directory " + home +
         ". Please reinstall JRE.";
}

TEST(RuntimeChoice, TakesTheRuntimeAndVmLibraryThatComeFirst) {
  const ChoiceCase cases[] = {
      {"private runtime in the launcher folder beats a registered one", "",
       [](const AppFolder& s) {
         s.privateRuntime("", Variant::kStandard);
         s.registerRuntime("1.8.0_291", s.installedRuntime("1.8", Variant::kWithHelper).c_str());
         return Expected{"standard", ""};
       }},
      {"private runtime whatever the version range", "Minimum Version=9\r\nMaximum Version=9.5\r\n",
       [](const AppFolder& s) {
         s.privateRuntime("jre\\", Variant::kStandard);
         return Expected{"standard", ""};
       }},
      {"launcher folder beats its jre folder", "",
       [](const AppFolder& s) {
         s.privateRuntime("", Variant::kStandard);
         s.privateRuntime("jre\\", Variant::kWithHelper);
         return Expected{"standard", ""};
       }},
      {"jre folder when the launcher folder holds none", "",
       [](const AppFolder& s) {
         s.privateRuntime("jre\\", Variant::kWithHelper);
         s.registerRuntime("1.8.0_291", s.installedRuntime("1.8", Variant::kStandard).c_str());
         return Expected{"with_helper", ""};
       }},
      {"a VM library without bin\\java.dll beside it is no private runtime", "",
       [](const AppFolder& s) {
         std::string home = s.privateRuntime("jre\\", Variant::kWithHelper);
         // Deleted after the layout, so the VM library itself stays in place: were the folder
         // still taken, the log would say "with_helper". EXPECT and not ASSERT, since ASSERT
         // returns without a value and this lambda must return an Expected.
         EXPECT_TRUE(DeleteFileA((home + "bin\\java.dll").c_str()));
         s.registerRuntime("1.8.0_291", s.installedRuntime("1.8", Variant::kStandard).c_str());
         return Expected{"standard", ""};
       }},
      {"client beats server", "",
       [](const AppFolder& s) {
         s.privateRuntime("", Variant::kStandard, "client");
         s.privateRuntime("", Variant::kWithHelper, "server");
         return Expected{"standard", ""};
       }},
      {"server without client", "",
       [](const AppFolder& s) {
         s.privateRuntime("", Variant::kWithHelper, "server");
         s.privateRuntime("", Variant::kStandard, "hotspot");
         return Expected{"with_helper", ""};
       }},
      {"classic beats hotspot", "",
       [](const AppFolder& s) {
         s.privateRuntime("jre\\", Variant::kStandard, "classic");
         s.privateRuntime("jre\\", Variant::kWithHelper, "hotspot");
         return Expected{"standard", ""};
       }},
      {"hotspot alone", "",
       [](const AppFolder& s) {
         s.privateRuntime("jre\\", Variant::kWithHelper, "hotspot");
         return Expected{"with_helper", ""};
       }},
      {"private runtime without VM library: no look at the registry", "",
       [](const AppFolder& s) {
         s.write("bin\\java.dll", "");
         // A complete runtime as bait: falling back to the registry would load it and end without
         // the expected box.
         s.registerRuntime("1.8.0_291", s.installedRuntime("1.8", Variant::kStandard).c_str());
         return Expected{"", jvmNotFound(s.folder())};
       }},
      {"jre folder without VM library", "",
       [](const AppFolder& s) {
         s.write("jre\\bin\\java.dll", "");
         s.write("jre\\bin\\jvm.dll", "");  // not in a variant's folder
         return Expected{"", jvmNotFound(s.folder() + "jre\\")};
       }},
      {"registered runtime without VM library", "",
       [](const AppFolder& s) {
         std::string home = s.root() + "installed\\empty\\";
         makeFolders(home);
         s.registerRuntime("1.8.0_291", home.c_str());
         return Expected{"", jvmNotFound(home)};
       }},
      // Runtimes that must not be chosen have homes without a VM library: a
      // wrong choice shows as the message naming that home.
      {"highest registered runtime inside the range", "Minimum Version=1.6\r\nMaximum Version=1.6\r\n",
       [](const AppFolder& s) {
         // With both limits at 1.6, 1.8 and 1.8.0_291 lie above the range and 1.5.0_22 below it.
         // 1.6 is inside but lower than 1.6.0_45, which must win, so a maximum of 1.6 has to admit
         // its updates too.
         for (const char* version : {"1.6", "1.8", "1.8.0_291", "1.5.0_22"}) {
           std::string home = s.root() + "installed\\" + version + "\\";
           makeFolders(home);
           s.registerRuntime(version, home.c_str());
         }
         s.registerRuntime("1.6.0_45", s.installedRuntime("1.6.0_45", Variant::kStandard).c_str());
         return Expected{"standard", ""};
       }},
      {"highest registered runtime without a range", "",
       [](const AppFolder& s) {
         std::string home = s.root() + "installed\\old\\";
         makeFolders(home);
         s.registerRuntime("1.6.0_45", home.c_str());
         // Compared as text, "1.10" would sort below both "1.6.0_45" and "1.9.0"; it wins only
         // when 10 is compared with 6 and 9 as a number. Registered between the two, it is neither
         // the first nor the last entry added.
         s.registerRuntime("1.10", s.installedRuntime("1.10", Variant::kWithHelper).c_str());
         s.registerRuntime("1.9.0", home.c_str());
         return Expected{"with_helper", ""};
       }},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe");
    // The runtime section must stay last, because the case's version lines are appended to the end
    // of the text and belong to whichever section is open there.
    scenario.settings(std::string("[Class Path]\r\nClass Path=classes\r\n"
                                  "[Java Runtime Environment]\r\nMain Class=app.Main\r\n") +
                      c.versionSettings);
    scenario.javaClass("app/Main", "main");
    Expected expected = c.layOut(scenario);

    LaunchOutcome outcome = scenario.launchWith("");

    // An empty box text marks a case that should launch; the variant is compared only then.
    if (expected.box.empty()) {
      EXPECT_EQ(outcome.told(), Strings());
      EXPECT_EQ(outcome.exitCode(), 0u);
      EXPECT_EQ(outcome.log.first("loaded").field("variant"), expected.variant)
          << outcome.log.content();
      EXPECT_TRUE(outcome.log.has("returned"));
    } else {
      EXPECT_EQ(outcome.told(), scenario.told({expected.box}));
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      // The launch must fail before any VM library is loaded, not after trying one.
      EXPECT_FALSE(outcome.log.has("loaded"));
    }
  }
}

}  // namespace
