/*
 * Runs the launcher once for each row of a table of failing launches and checks everything that
 * can be observed afterwards. A row's layOut function fills a fresh application folder and returns
 * the text the user should be shown. The loop then launches the exe and compares the exit code,
 * the message box or standard error, and the events logged by the jvm.dll double. The same rows
 * serve the windowed and the console launcher, and the loop picks the matching check by asking the
 * folder which one it holds.
 */
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/support/app_folder.h"

namespace {

using Strings = std::vector<std::string>;

const char kClassPath[] = "[Class Path]\r\nClass Path=classes\r\n";
// The section is left open at the end, so a row can add further keys by plain concatenation:
// kRuntime + "Minimum Version=1.4\r\n" puts the version under the same heading as Main Class.
const char kRuntime[] = "[Java Runtime Environment]\r\nMain Class=app.tools.Main\r\n";
const char kDisplay[] = "[Display]\r\nSplash Screen=splash.bmp\r\n";

// The display section has to come last. Keys that a row appended after it would fall under
// [Display] and no longer under the Java section.
std::string withDisplay(const std::string& settings) {
  return settings + kDisplay;
}

// The loop reads the fields after layOut has run, so the expected text may depend on the scenario,
// such as a path inside its temporary folder.
struct FailureCase {
  const char* name;
  // Lays out the application; returns the one message box text expected
  // ("" for none).
  std::function<std::string(const AppFolder&)> layOut;
  const char* arguments;
  // This is looked at only when a box is expected and the launcher is the windowed one. In rows
  // whose layOut returns an empty text the value has no effect.
  bool boxOwnedBySplash;
  const char* described;  // the Java exception the VM describes, or null
  bool mainRan;
};

// One run per way in which a launch fails: each shows its message (or none),
// owned by the splash window once that is up, and exits with -1. The console
// twin (launch_failures_console) writes the same text to standard error, last.
TEST(LaunchFailures, EachFailureShowsItsMessageAndExitsWithMinusOne) {
  // The rows roughly follow the course of a launch: settings, choice of runtime, loading the
  // library, its exports, creating the VM, the main class, its arguments and leaving the VM. Each
  // lays out what the earlier steps need, so that the launch gets as far as the step under test.
  const FailureCase cases[] = {
      {"no settings file",
       [](const AppFolder&) { return std::string(messages::kClassPathMissing); }, "",
       false, nullptr, false},
      {"class path missing",
       [](const AppFolder& s) {
         s.settings(withDisplay(kRuntime));
         return std::string(messages::kClassPathMissing);
       },
       "", true, nullptr, false},
      {"main class missing",
       [](const AppFolder& s) {
         // kRuntime cannot be used here because it carries a Main Class. The section is written
         // out with another key, so it exists but lacks the class.
         s.settings(withDisplay(std::string(kClassPath) +
                                "[Java Runtime Environment]\r\nMinimum Version=1.4\r\n"));
         return std::string(messages::kMainClassMissing);
       },
       "", true, nullptr, false},
      {"no runtime at all",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime + "Minimum Version=1.4\r\n"));
         return std::string(
             "Java Runtime Environment (JRE) not found. Please download and install JRE "
             "(minimum 1.4) from: \nhttps://www.java.com/download/");
       },
       "", true, nullptr, false},
      {"registered runtimes all outside the range",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Minimum Version=1.5\r\nMaximum Version=1.6\r\n"));
         // 1.4.2_05 lies below the minimum of 1.5 and 1.7.0 above the maximum of 1.6. Both homes
         // hold an installed double, so the range alone rules them out.
         s.registerRuntime("1.4.2_05", s.installedRuntime("1.4").c_str());
         s.registerRuntime("1.7.0", s.installedRuntime("1.7").c_str());
         return std::string(
             "Java Runtime Environment (JRE) not found. Please download and install JRE "
             "(between 1.5 and 1.6) from: \nhttps://www.java.com/download/");
       },
       "", true, nullptr, false},
      {"highest registered runtime without JavaHome, a lower one usable",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         // This lower version has a complete home and would do. The expected message shows that
         // the launcher settles on the highest entry, 1.8.0_291, and does not fall back when that
         // one has no JavaHome.
         s.registerRuntime("1.6.0_45", s.installedRuntime("1.6").c_str());
         s.registerRuntime("1.8.0_291", nullptr);
         return std::string(
             "Java Runtime Environment (JRE) not found. Please download and install JRE "
             "(latest version) from: \nhttps://www.java.com/download/");
       },
       "", true, nullptr, false},
      {"VM library that cannot be loaded",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         // An empty java.dll is enough for the folder to pass as a runtime: the message expected
         // below comes from the later step of loading jvm.dll.
         s.write("bin\\java.dll", "");
         std::string library = s.folder() + "bin\\client\\jvm.dll";
         s.write("bin\\client\\jvm.dll", "not a library");
         // The code is the one that Windows gives for this file.
         HMODULE module = LoadLibraryA(library.c_str());
         // Read straight after the load, before another call can replace the thread's last error.
         // The expectation on the module therefore comes after it.
         DWORD error = GetLastError();
         EXPECT_EQ(module, nullptr);
         return "Failed to load Java VM library: " + library + " (errno = " +
                std::to_string(error) + ").\n";
       },
       "", true, nullptr, false},
      {"VM library whose dependency lies beside it, not in bin",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         // The home returned for "" is the application folder with its closing backslash, so
         // "bin\\" can be added directly.
         std::string bin = s.privateRuntime("", JvmDoubleVariant::kWithHelper) + "bin\\";
         // The loader searches the runtime's bin folder, not the library's own.
         EXPECT_TRUE(MoveFileA((bin + kJvmDoubleHelperName).c_str(),
                               (bin + "client\\" + kJvmDoubleHelperName).c_str()));
         // Windows gives 126, module not found, for a missing dependency as well, so the message
         // names jvm.dll although that file is there.
         return "Failed to load Java VM library: " + bin + "client\\jvm.dll (errno = 126).\n";
       },
       "", true, nullptr, false},
      {"no JNI_CreateJavaVM export",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         s.privateRuntime("", JvmDoubleVariant::kNoCreate);
         // 127 is the Windows code for a procedure not found: the library itself has loaded and
         // only the lookup of the export fails.
         return std::string("Windows exception: cannot find CreateJavaVM JNI (errno = 127).\n");
       },
       "", true, nullptr, false},
      {"no JNI_GetDefaultJavaVMInitArgs export",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         s.privateRuntime("", JvmDoubleVariant::kNoDefaultArgs);
         return std::string(
             "Windows exception: cannot find GetDefaultJavaVMInitArgs JNI (errno = 127).\n");
       },
       "", true, nullptr, false},
      {"VM option the VM does not know",
       [](const AppFolder& s) {
         // The first option is well formed, so the refusal is due to the second, with its doubled
         // x.
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Virtual Machine Parameters=-Xmx64m -Xmxx256m\r\n"));
         s.privateRuntime("");
         return std::string("JNI exception: failed to create the Java VM.\n");
       },
       "", true, nullptr, false},
      {"main class name not made into a Java string",
       [](const AppFolder& s) {
         // With 0 the class name already fails to become a Java string. The later row for
         // arguments uses 1, with which the class name gets through and the argument fails. The
         // class is present, so its absence cannot be the reason.
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Virtual Machine Parameters=-Dpellworth.double.strings=0\r\n"));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "main");
         return std::string("Failed to load Main Class: app/tools/Main.\n");
       },
       "", true, nullptr, false},
      {"characters of the main class name not had",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Virtual Machine Parameters=-Dpellworth.double.utfchars=fail\r\n"));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "main");
         // No box is expected here: the failure shows only as the exception that the VM describes.
         return std::string();
       },
       "", true, "java.lang.OutOfMemoryError", false},
      {"main class not on the class path",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         s.privateRuntime("");
         // The classes folder exists and holds a class, only not the one asked for, so the failure
         // concerns the name and not the path.
         s.javaClass("app/tools/Other", "main");
         return std::string("Could not find the main class app/tools/Main.\n");
       },
       "", true, "java.lang.NoClassDefFoundError", false},
      // A slash at the start makes no class name; the VM finds no class of
      // it, though the file system would take the path.
      {"main class name starting with a slash",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) +
                                "[Java Runtime Environment]\r\nMain Class=/app/tools/Main\r\n"));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "main");
         return std::string("Could not find the main class /app/tools/Main.\n");
       },
       "", true, "java.lang.NoClassDefFoundError", false},
      {"no main method",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         s.privateRuntime("");
         // A plain "nomain" leaves an exception for the VM to describe, and no box follows. The
         // next row adds "quiet", which leaves none, and then the launcher's own message is
         // expected.
         s.javaClass("app/tools/Main", "nomain");
         return std::string();
       },
       "", true, "java.lang.NoSuchMethodError", false},
      {"no main method and no exception",
       [](const AppFolder& s) {
         s.settings(withDisplay(std::string(kClassPath) + kRuntime));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "nomain quiet");
         return std::string("No main method found in specified class.\n");
       },
       "", true, nullptr, false},
      {"argument not made into a Java string",
       [](const AppFolder& s) {
         // The row needs its argument " report.txt": without one there would be no second string
         // to fail on.
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Virtual Machine Parameters=-Dpellworth.double.strings=1\r\n"));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "main");
         return std::string();
       },
       " report.txt", true, "java.lang.OutOfMemoryError", false},
      {"thread cannot leave the VM after main",
       [](const AppFolder& s) {
         // The only row in which main runs. The exit code is still -1, since the failure comes
         // after main has returned.
         s.settings(withDisplay(std::string(kClassPath) + kRuntime +
                                "Virtual Machine Parameters=-Dpellworth.double.detach=fail\r\n"));
         s.privateRuntime("");
         s.javaClass("app/tools/Main", "main");
         return std::string();
       },
       "", true, nullptr, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    AppFolder scenario("tool.exe");
    // The bitmap is there for each row, but only the settings name it. The first row writes no
    // settings, so no splash appears and its box has no owner.
    scenario.bitmap("splash.bmp", 200, 100);
    // Must run before the launch, since it creates the files and registry entries that the
    // launcher will find.
    std::string expectedBox = c.layOut(scenario);

    LaunchOutcome outcome = scenario.launchWith(c.arguments);

    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
    if (expectedBox.empty()) {
      EXPECT_EQ(outcome.told(), Strings());
    } else if (scenario.console()) {
      // The box's text on standard error, after what the VM wrote there.
      EXPECT_EQ(outcome.told(), scenario.told({expectedBox}));
      const std::string& all = outcome.errorOutput;
      // Compares the tail: with 120 characters in all and 40 from the launcher, the text from
      // position 80 must equal the launcher's part.
      EXPECT_EQ(all.substr(all.size() - outcome.launcherOutput.size()), outcome.launcherOutput)
          << all;
    } else {
      // An assertion that stops the test, because boxes[0] is read next and must exist. The rows
      // after a mismatch are then not run.
      ASSERT_EQ(outcome.boxTexts(), Strings({expectedBox}));
      const LaunchOutcome::Box& box = outcome.boxes[0];
      EXPECT_EQ(box.title, "Error");
      if (c.boxOwnedBySplash) {
        EXPECT_EQ(box.ownerClass, "SplashScreenWindow");
        EXPECT_TRUE(box.ownerVisible);
      } else {
        EXPECT_EQ(box.ownerClass, "");
      }
    }
    // eventIndex matches the beginning of a line. With a class name it looks for that exception;
    // without one, "exception described" matches whichever exception was described, so -1 means
    // there was none.
    if (c.described)
      EXPECT_GE(eventIndex(outcome.log, std::string("exception described ") + c.described), 0)
          << outcome.log.content();
    else
      EXPECT_EQ(eventIndex(outcome.log, "exception described"), -1) << outcome.log.content();
    EXPECT_EQ(outcome.log.has("main"), c.mainRan) << outcome.log.content();
    // Whatever failed, a VM that was made is destroyed.
    EXPECT_EQ(outcome.log.has("destroyed"), outcome.log.has("created")) << outcome.log.content();
  }
}

}  // namespace
