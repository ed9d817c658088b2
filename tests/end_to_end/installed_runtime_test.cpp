// The runtimes that today's installers leave behind, found when no private
// runtime and no registered one in the range is there: real folder layouts
// (a release file, bin\java.dll, the double as the VM library), the keys in
// the test prefix's registry, JAVA_HOME and PATH given to the launch.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "gtest/gtest.h"
#include "test_download_page.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

// The shapes of runtime folder that installRuntime can build. The first two are usable and differ
// in where the VM library lies; the last two each have one defect for which the launcher must pass
// the folder over, whatever version it claims.
enum class Layout {
  kCurrent,       // bin\java.dll, bin\server\jvm.dll
  kJdk8,          // a Java 8 JDK: jre\bin\java.dll, jre\bin\client\jvm.dll, release on top
  kOtherBitness,  // bin\server\jvm.dll built for the other machine
  kNoJavaDll,     // a VM library, but no bin\java.dll
};

// A runtime folder <root>\installed\<name>\ (without its final backslash, as
// installers write it) with a release file naming `release` unless that is
// null. `library`, when given, is set to its VM library's path.
std::string installRuntime(const AppFolder& s, const std::string& name, const char* release,
                           Layout layout = Layout::kCurrent, std::string* library = nullptr) {
  // Keeps its final backslash while file names are appended below; the return drops it.
  std::string folder = s.root() + "installed\\" + name + "\\";
  std::string path;
  switch (layout) {
    case Layout::kCurrent:
    case Layout::kNoJavaDll:
      path = installJvmDouble(folder, JvmDoubleVariant::kStandard, "server");
      // The double is installed whole and then loses java.dll, so this folder differs from
      // kCurrent in that one file.
      if (layout == Layout::kNoJavaDll)
        EXPECT_TRUE(DeleteFileA((folder + "bin\\java.dll").c_str()));
      break;
    case Layout::kJdk8:
      // The JDK's own bin holds java.exe, not java.dll.
      EXPECT_TRUE(writeFile(folder + "bin\\java.exe", ""));
      path = installJvmDouble(folder + "jre\\", JvmDoubleVariant::kStandard, "client");
      break;
    case Layout::kOtherBitness:
      // An empty java.dll is enough to be found. With it in place, a missing java.dll cannot be
      // the reason for passing the folder over, which leaves the machine type of jvm.dll.
      EXPECT_TRUE(writeFile(folder + "bin\\java.dll", ""));
      path = folder + "bin\\server\\jvm.dll";
      EXPECT_TRUE(
          writeFile(path, readFile(buildFilePath("tests/hardening/other_bitness/jvm.dll"))));
      break;
  }
  // The version stands in quotes between two other entries, so the launcher has to pick out the
  // JAVA_VERSION line. With null no file is written, and the version can come only from a registry
  // key's name.
  if (release)
    EXPECT_TRUE(writeFile(folder + "release", std::string("IMPLEMENTOR=\"Test\"\nJAVA_VERSION=\"") +
                                                  release + "\"\nOS_ARCH=\"x86_64\"\n"));
  if (library)
    *library = path;
  return folder.substr(0, folder.size() - 1);
}

// Writes one value as an installer would. Callers often pass installRuntime as `folder`: it runs
// before this call is entered, so the files exist, and the case's library is set, by the time the
// key is written.
void setKey(const AppFolder& s, HKEY hive, const std::string& key, const char* value,
            const std::string& folder) {
  s.installers().setString(hive, key, value, folder);
}

const char kJdkKey[] = "SOFTWARE\\JavaSoft\\JDK\\";
const char kTemurinJdk[] = "SOFTWARE\\Eclipse Adoptium\\JDK\\";
const char kTemurinJre[] = "SOFTWARE\\Eclipse Adoptium\\JRE\\";

// Builds the expected box text by putting `requirement`, such as "minimum 22", in place of the two
// characters %s. The format must contain %s: otherwise find gives npos and replace throws.
std::string jreNotFound(const std::string& requirement) {
  std::string format = messages::kJreNotFoundFormat;
  return format.replace(format.find("%s"), 2, requirement);
}

// What a launch is given besides its folder, and what it must end in: the
// VM library that is loaded, or the message box.
struct Launch {
  // Entries of the form NAME=value, handed to the launch as they are.
  Strings environment;
  // Stays empty in the cases that expect a box.
  std::string library;
  // Decides which outcome is checked: empty means that the launch must succeed with `library`,
  // anything else that it must fail with exactly this text.
  std::string box;
};

struct SearchCase {
  const char* name;
  // Goes directly after the Main Class line, so it must hold whole lines ending in \r\n. Empty
  // sets no range.
  const char* versionSettings;  // lines of [Java Runtime Environment]
  // Creates the folders and registry keys of the case and returns what to launch with and what to
  // expect. It has to run before the launch.
  std::function<Launch(const AppFolder&)> layOut;
};

// Each case lays out one or more runtimes and states which VM library must be loaded, or which
// message shown. The early cases offer a single runtime, to show that its source is searched at
// all; the later ones set several against each other to pin down order, range and the reasons for
// passing one over.
TEST(InstalledRuntime, TakesTheHighestCandidateInRangeOfEverySource) {
  const SearchCase cases[] = {
      {"JavaSoft\\JDK, the version from the key's name (no release file)", "",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "17.0.2", "JavaHome",
                installRuntime(s, "jdk-17", nullptr, Layout::kCurrent, &l.library));
         return l;
       }},
      {"JavaSoft\\JRE of Java 9 and 10", "Maximum Version=10\r\n",
       [](const AppFolder& s) {
         Launch l;
         // Maximum Version=10 has to admit 10.0.2: a limit of one number covers the updates of
         // that version.
         setKey(s, HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JRE\\10.0.2", "JavaHome",
                installRuntime(s, "jre-10", nullptr, Layout::kCurrent, &l.library));
         return l;
       }},
      {"JavaSoft\\Java Development Kit gives the JDK's jre folder", "",
       [](const AppFolder& s) {
         Launch l;
         // JavaHome names the JDK's folder, while the library expected is the one in
         // jre\bin\client below it.
         setKey(s, HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit\\1.8.0_291",
                "JavaHome", installRuntime(s, "jdk1.8.0_291", nullptr, Layout::kJdk8, &l.library));
         return l;
       }},
      {"Temurin's MSI, per machine", "Minimum Version=17\r\n",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kTemurinJdk) + "17.0.9.9\\hotspot\\MSI", "Path",
                installRuntime(s, "temurin-17", "17.0.9", Layout::kCurrent, &l.library) + "\\");
         return l;
       }},
      {"Temurin's MSI, per user (HKCU)", "Minimum Version=21\r\n",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_CURRENT_USER, std::string(kTemurinJre) + "21.0.1.12\\hotspot\\MSI", "Path",
                installRuntime(s, "temurin-jre-21", "21.0.1", Layout::kCurrent, &l.library));
         return l;
       }},
      {"Temurin's EXE installer of an OpenJ9 VM", "",
       [](const AppFolder& s) {
         Launch l;
         // Differs from the keys above in both lower levels, openj9 for hotspot and EXE for MSI,
         // so a lookup tied to those two names would miss it.
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kTemurinJdk) + "11.0.21.9\\openj9\\EXE", "Path",
                installRuntime(s, "semeru-11", "11.0.21", Layout::kCurrent, &l.library));
         return l;
       }},
      {"the Microsoft Build of OpenJDK", "",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\JDK\\21.0.1.12\\hotspot\\MSI", "Path",
                installRuntime(s, "microsoft-21", "21.0.1", Layout::kCurrent, &l.library));
         return l;
       }},
      {"JAVA_HOME", "",
       [](const AppFolder& s) {
         Launch l;
         // No key gives a version here, so it has to come from the release file.
         l.environment = {"JAVA_HOME=" +
                          installRuntime(s, "zulu-17", "17.0.9", Layout::kCurrent, &l.library)};
         return l;
       }},
      {"JAVA_HOME naming a Java 8 JDK, in quotes: its jre folder", "",
       [](const AppFolder& s) {
         Launch l;
         std::string jdk = installRuntime(s, "jdk8", "1.8.0_392", Layout::kJdk8, &l.library);
         // The quotes are part of the variable's value and must be removed before the folder can
         // be found.
         l.environment = {"JAVA_HOME=\"" + jdk + "\""};
         return l;
       }},
      {"a bin folder on PATH", "",
       [](const AppFolder& s) {
         Launch l;
         std::string folder = installRuntime(s, "liberica-21", "21.0.5", Layout::kCurrent,
                                             &l.library);
         // The cases that search PATH put an empty java.exe into the bin folder, as a real runtime
         // has one there.
         EXPECT_TRUE(writeFile(folder + "\\bin\\java.exe", ""));
         l.environment = {"PATH=C:\\windows\\system32;" + folder + "\\bin;C:\\windows"};
         return l;
       }},
      {"PATH with quotes, empty entries, a trailing backslash and a quoted semicolon", "",
       [](const AppFolder& s) {
         Launch l;
         // The semicolon belongs to the folder's name. Splitting PATH at each semicolon without
         // regard to quotes would cut this entry in two and find neither half.
         std::string folder = installRuntime(s, "jdk;21", "21.0.5", Layout::kCurrent, &l.library);
         EXPECT_TRUE(writeFile(folder + "\\bin\\java.exe", ""));
         l.environment = {"PATH=;;C:\\windows;\"" + folder + "\\bin\\\";;"};
         return l;
       }},
      {"the registered runtime wins over a higher JDK key", "",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "21", "JavaHome",
                installRuntime(s, "jdk-21", "21.0.5"));
         std::string registered = s.installedRuntime("jre1.8.0_291");
         s.registerRuntime("1.8.0_291", registered.c_str());
         // Java 8 is expected although 21.0.5 is there too: the highest version counts only among
         // the other sources, which are searched when no registered runtime fits.
         l.library = registered + "bin\\client\\jvm.dll";
         return l;
       }},
      {"a registered runtime chosen without JavaHome ends the lookup", "",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "21", "JavaHome",
                installRuntime(s, "jdk-21", "21.0.5"));
         // Null leaves the registration without a JavaHome. The usable JDK 21 must not step in for
         // it: the launch ends in the message, which says "latest version" because no range is
         // set.
         s.registerRuntime("1.8.0_291", nullptr);
         l.box = jreNotFound("latest version");
         return l;
       }},
      {"the range across sources", "Minimum Version=11\r\nMaximum Version=17\r\n",
       [](const AppFolder& s) {
         Launch l;
         // Of the four versions, 21.0.5 is above the range and 1.8.0_291 below it. Both 17.0.9 and
         // 11.0.2 fit, and the higher wins although it comes from the per-user hive. As a maximum,
         // 17 still admits 17.0.9.
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "21", "JavaHome",
                installRuntime(s, "jdk-21", "21.0.5"));
         s.registerRuntime("1.8.0_291", s.installedRuntime("jre1.8.0_291").c_str());
         setKey(s, HKEY_CURRENT_USER, std::string(kTemurinJdk) + "17.0.9.9\\hotspot\\MSI", "Path",
                installRuntime(s, "temurin-17", "17.0.9", Layout::kCurrent, &l.library));
         l.environment = {"JAVA_HOME=" + installRuntime(s, "jdk-11", "11.0.2")};
         return l;
       }},
      {"the first of equal versions", "",
       [](const AppFolder& s) {
         Launch l;
         std::string second = installRuntime(s, "second-17", "17.0.9");
         EXPECT_TRUE(writeFile(second + "\\bin\\java.exe", ""));
         // Both folders say 17.0.9, so the order of the sources decides: JAVA_HOME comes before
         // PATH.
         l.environment = {
             "JAVA_HOME=" + installRuntime(s, "first-17", "17.0.9", Layout::kCurrent, &l.library),
             "PATH=" + second + "\\bin"};
         return l;
       }},
      // Each candidate passed over is the higher one: taking it would load
      // the wrong library or fail.
      {"a folder without a release file is passed over", "",
       [](const AppFolder& s) {
         Launch l;
         std::string lower = installRuntime(s, "jdk-11", "11.0.2", Layout::kCurrent, &l.library);
         EXPECT_TRUE(writeFile(lower + "\\bin\\java.exe", ""));
         // Without a release file or a versioned key there is no telling whether this folder is in
         // the range, so the search goes on to PATH.
         l.environment = {"JAVA_HOME=" + installRuntime(s, "no-release", nullptr),
                          "PATH=" + lower + "\\bin"};
         return l;
       }},
      {"a folder without bin\\java.dll is passed over", "",
       [](const AppFolder& s) {
         Launch l;
         // The key and the release file both promise Java 21; the missing java.dll alone rules the
         // folder out, and 17.0.9 is next.
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "21", "JavaHome",
                installRuntime(s, "jdk-21", "21.0.5", Layout::kNoJavaDll));
         l.environment = {"JAVA_HOME=" +
                          installRuntime(s, "jdk-17", "17.0.9", Layout::kCurrent, &l.library)};
         return l;
       }},
      {"a runtime of the other machine on PATH is passed over", "",
       [](const AppFolder& s) {
         Launch l;
         std::string other = installRuntime(s, "other-21", "21.0.5", Layout::kOtherBitness);
         EXPECT_TRUE(writeFile(other + "\\bin\\java.exe", ""));
         l.environment = {"JAVA_HOME=" +
                              installRuntime(s, "jdk-17", "17.0.9", Layout::kCurrent, &l.library),
                          "PATH=" + other + "\\bin"};
         return l;
       }},
      // A relative entry would follow the current folder: a document's
      // folder under a file association.
      {"relative PATH and JAVA_HOME entries are passed over", "",
       [](const AppFolder& s) {
         Launch l;
         // A complete runtime with a version and a java.exe, so that its relative path is the one
         // reason to refuse it. Following any of the three entries would load a library where the
         // message is expected.
         s.privateRuntime("planted\\");
         s.write("planted\\release", "JAVA_VERSION=\"17\"\n");
         s.write("planted\\bin\\java.exe", "");
         l.environment = {"JAVA_HOME=planted", "PATH=planted\\bin;.\\planted\\bin"};
         l.box = jreNotFound("latest version");
         return l;
       }},
      {"nothing in the range: the message names it", "Minimum Version=22\r\n",
       [](const AppFolder& s) {
         Launch l;
         setKey(s, HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "21", "JavaHome",
                installRuntime(s, "jdk-21", "21.0.5"));
         l.environment = {"JAVA_HOME=" + installRuntime(s, "jdk-17", "17.0.9")};
         // Both runtimes, 21.0.5 and 17.0.9, are below 22. With no maximum set, the text names the
         // minimum alone.
         l.box = jreNotFound("minimum 22");
         return l;
       }},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe");
    // The version lines are appended last, while [Java Runtime Environment] is still the open
    // section. No private runtime is set up here, so the launcher has to look for an installed
    // one.
    scenario.settings(std::string("[Class Path]\r\nClass Path=classes\r\n"
                                  "[Java Runtime Environment]\r\nMain Class=app.Main\r\n") +
                      c.versionSettings);
    scenario.javaClass("app/Main", "main");
    Launch launch = c.layOut(scenario);
    LaunchOptions options;
    options.environment = launch.environment;

    LaunchOutcome outcome =
        scenario.launchWithOptions(scenario.quotedExe() + " -nosplash", options);

    if (launch.box.empty()) {
      EXPECT_EQ(outcome.boxTexts(), Strings());
      EXPECT_EQ(outcome.exitCode(), 0u);
      std::string loaded = outcome.log.first("loaded").field("path");
      // Windows paths ignore case, and the loaded path may be spelled differently from the one
      // built here, so the comparison ignores it too.
      EXPECT_EQ(lstrcmpiA(loaded.c_str(), launch.library.c_str()), 0)
          << "loaded " << loaded << ", expected " << launch.library;
      EXPECT_TRUE(outcome.log.has("returned")) << outcome.log.content();
    } else {
      EXPECT_EQ(outcome.boxTexts(), Strings({launch.box}));
      EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
      // The message has to come instead of a VM, not after one was tried.
      EXPECT_FALSE(outcome.log.has("loaded"));
    }
  }
}

// A launcher built with a DOWNLOAD_PAGE of its own names it when nothing is
// in the range; pellworth-check finds the page in the exe.
TEST(InstalledRuntime, NothingInRangeNamesTheDownloadPageOfTheBuild) {
  AppFolder scenario("tool.exe", "app\\", windowsPathOf(PELLWORTH_DOWNLOAD_PAGE_EXE_UNIX_PATH));
  scenario.settings("[Class Path]\r\nClass Path=classes\r\n"
                    "[Java Runtime Environment]\r\nMain Class=app.Main\r\nMinimum Version=17\r\n");
  LaunchOptions options;
  // A sound runtime that is merely too old, 11.0.2 against a minimum of 17, so the range is what
  // leaves nothing to run.
  options.environment = {"JAVA_HOME=" + installRuntime(scenario, "jdk-11", "11.0.2")};
  LaunchOutcome outcome = scenario.launchWithOptions(scenario.quotedExe(), options);
  std::string lead = messages::kJreNotFoundLead;
  // The expected text is the lead, with its %s filled in, followed directly by the page this
  // launcher was built with. The lead must contain %s, as in jreNotFound.
  EXPECT_EQ(outcome.boxTexts(), Strings({lead.replace(lead.find("%s"), 2, "minimum 17") +
                                         PELLWORTH_TEST_DOWNLOAD_PAGE}));
  EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
}

}  // namespace
