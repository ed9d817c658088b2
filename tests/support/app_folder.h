#ifndef PELLWORTH_TESTS_SUPPORT_APP_FOLDER_H_
#define PELLWORTH_TESTS_SUPPORT_APP_FOLDER_H_

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

constexpr DWORD kLaunchFailed = 0xFFFFFFFFu;  // exit code -1

// What a user and the Java program saw of one launch of the real launcher.
struct LaunchOutcome {
  struct Box {
    std::string text;
    std::string title;
    std::string ownerClass;  // "" without owner; the splash is "SplashScreenWindow"
    bool ownerVisible = false;
  };

  ChildResult process;
  std::vector<Box> boxes;    // every message box, in order
  JvmDoubleLog log;          // the jvm.dll double's events, when one was loaded
  std::string errorOutput;   // what the process wrote to its error output
  std::string output;        // its standard output, with LaunchOptions::input
  bool console = false;      // the launcher was the console twin
  // The console twin's own part of the error output: what is left of it
  // without what the VM wrote there.
  std::string launcherOutput;

  DWORD exitCode() const { return process.exitCode; }
  std::vector<std::string> boxTexts() const;
  // What the launcher told: its boxes' texts, or the console twin's own
  // error output (one entry, none when it wrote nothing).
  std::vector<std::string> told() const;
  // Whether the splash window was visible when main was entered.
  bool splashVisibleInMain() const;
  // The classes of the windows of any kind that the process had when main
  // was entered, comma-separated, but for COM's hidden message-only window of
  // the thread's apartment (OleMainThreadWndClass), which initialising COM
  // makes in either launcher.
  std::string windowsInMain() const;
};

// More for one launch than its command line.
struct LaunchOptions {
  std::string currentDirectory;          // the application folder when empty
  // More entries, "NAME=value" ("NAME" alone takes one away), after those
  // that every launch gets: no JAVA_HOME, and a PATH of the system folders
  // alone, so that no Java on the test machine can be found.
  std::vector<std::string> environment;
  // Exit codes besides 0 and -1 that the Java program may end the process
  // with itself (System.exit), which are then no sign of a crash.
  std::vector<DWORD> programExitCodes;
  // False for a launch that no reading of the folder can foresee (its memory
  // made to fail): pellworth-check is then not asked to predict it.
  bool foreseeable = true;
  // With pipedStreams: standard input a pipe that holds `input` and then
  // ends, standard output a pipe read into LaunchOutcome::output.
  bool pipedStreams = false;
  std::string input;
  // No error output (nor any standard handle), as when started from
  // Explorer: LaunchOutcome::errorOutput stays empty.
  bool withoutErrorOutput = false;
};

// One application folder for the real launcher, made afresh in a temporary
// folder: the exe copied in under a name of the test's choice, its settings
// file, classes for the jvm.dll double, private runtimes, runtimes installed
// elsewhere and runtimes registered in HKLM of the test prefix (cleared before
// and after, with the keys of today's installers: see TestInstallerRegistry).
//
// Every launch checks that the launcher started, neither hung nor crashed
// (its exit code is 0 or -1), misused no JNI call, and wrote nothing: the
// temporary folder and the registry are the same afterwards (the double's log
// and the error output lie outside the application folder). A crash ends the
// child at once instead of waiting in Wine's crash dialog.
class AppFolder {
 public:
  // The launcher at <temp>\<appFolder><exeName>; appFolder ends in a backslash.
  // `launcher` is the exe copied there: this tree's own when empty.
  explicit AppFolder(const std::string& exeName = "tool.exe",
                     const std::string& appFolder = "app\\",
                     const std::string& launcher = std::string());

  // Whether the exe copied in is the console twin.
  bool console() const { return console_; }
  // What this launcher tells for failures whose boxes show these texts
  // (toldFor its kind), to compare with LaunchOutcome::told().
  std::vector<std::string> told(const std::vector<std::string>& boxTexts) const;

  const std::string& root() const { return temp_.path(); }
  std::string folder() const { return temp_.path() + appFolder_; }
  std::string exePath() const { return folder() + exeName_; }
  std::string quotedExe() const { return "\"" + exePath() + "\""; }
  // The settings file that the launcher reads: the exe's name with ini in
  // place of its extension.
  std::string settingsPath() const;

  // A file of the application, relative to its folder, byte for byte.
  void write(const std::string& relative, const std::string& bytes) const;
  void settings(const std::string& bytes) const;
  // A 24-bit bitmap of that size, relative to the application folder.
  void bitmap(const std::string& relative, int width, int height) const;
  // A class for the double in the application's "classes" folder, as a real
  // class file that pellworth-check reads as well.
  void javaClass(const std::string& slashedName, const std::string& description) const;

  // A runtime home inside the application folder ("" for the folder itself,
  // "jre\\"): bin\java.dll and the double as bin\<vmFolder>\jvm.dll. Returns
  // the home, ending in a backslash.
  std::string privateRuntime(const std::string& relativeHome,
                             JvmDoubleVariant variant = JvmDoubleVariant::kStandard,
                             const std::string& vmFolder = "client") const;
  // A runtime installed outside the application, under <temp>\installed\<name>\.
  std::string installedRuntime(const std::string& name,
                               JvmDoubleVariant variant = JvmDoubleVariant::kStandard,
                               const std::string& vmFolder = "client") const;
  // A registry entry Software\JavaSoft\Java Runtime Environment\<version>,
  // with "JavaHome" unless it is null.
  void registerRuntime(const std::string& version, const char* javaHome) const;
  // The keys of today's installers, cleared for this folder.
  const TestInstallerRegistry& installers() const { return installers_; }

  // Starts the exe with exactly this command line, in `currentDirectory`
  // (the application folder when empty), waits for it and makes the checks.
  // Its error output is a file, handed over as a command prompt's 2> does
  // (STARTF_USESTDHANDLES). The console twin must show no box, and have no
  // window when main is entered (windowsInMain).
  // pellworth-check, run on the same folder, command line, current folder and
  // further environment,
  // must predict what happened, and write nothing either.
  LaunchOutcome launch(const std::string& commandLine,
                       const std::string& currentDirectory = std::string()) const {
    LaunchOptions options;
    options.currentDirectory = currentDirectory;
    return launchWithOptions(commandLine, options);
  }
  LaunchOutcome launchWithOptions(const std::string& commandLine,
                                  const LaunchOptions& options) const;
  // The exe's quoted path followed by `arguments` (which begin with a space).
  LaunchOutcome launchWith(const std::string& arguments = std::string()) const {
    return launch(quotedExe() + arguments);
  }

 private:
  TempFolder temp_;
  TestRuntimeRegistry registry_;
  TestInstallerRegistry installers_;
  std::string appFolder_;
  std::string exeName_;
  bool console_ = false;
  mutable int launchCount_ = 0;
  mutable bool quietNoMain_ = false;  // a class that only the double can be
};

#endif  // PELLWORTH_TESTS_SUPPORT_APP_FOLDER_H_
