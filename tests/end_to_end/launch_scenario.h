#ifndef PELLWORTH_TESTS_END_TO_END_LAUNCH_SCENARIO_H_
#define PELLWORTH_TESTS_END_TO_END_LAUNCH_SCENARIO_H_

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_registry.h"

// What a user and the Java program saw of one launch.
struct LaunchOutcome {
  struct Box {
    std::string text;
    std::string title;
    std::string ownerClass;  // "" without owner; the splash is "SplashScreenWindow"
    bool ownerVisible = false;
  };

  ChildResult process;
  std::vector<Box> boxes;
  JvmDoubleLog log;  // the jvm.dll double's events, when one was loaded
  std::string errorOutput;  // what the process wrote to its standard error

  DWORD exitCode() const { return process.exitCode; }
  std::vector<std::string> boxTexts() const;
  // Whether the splash window was visible when main was entered.
  bool splashVisibleInMain() const;
};

// Position of the first event of the double's log whose line begins with
// `line` ("thread ended", "exception described java.lang.Error"), -1 when
// there is none.
int eventIndex(const JvmDoubleLog& log, const std::string& line);

constexpr DWORD kLaunchFailed = 0xFFFFFFFFu;  // exit code -1

// One application folder for the real launcher, made afresh in a temporary
// folder: the exe copied under the scenario's name, its settings, classes,
// private runtimes, and runtimes registered in HKLM of the test prefix
// (cleared before and after). Every launch also checks that the launcher
// wrote nothing: the application folder and the registry are the same
// afterwards (the double's log lies outside the application folder).
class LaunchScenario {
 public:
  // The launcher at <temp>\<appFolder><exeName>; appFolder ends in a backslash.
  // `launcher` is the exe copied there: the product's unless a test build's.
  explicit LaunchScenario(const std::string& exeName = "tool.exe",
                          const std::string& appFolder = "app\\",
                          const std::string& launcher = launcherExePath());

  const std::string& root() const { return temp_.path(); }
  std::string appFolder() const { return temp_.path() + appFolder_; }
  std::string exePath() const { return appFolder() + exeName_; }
  std::string quotedExe() const { return "\"" + exePath() + "\""; }

  // A file of the application, relative to its folder.
  void write(const std::string& relative, const std::string& content) const;
  // The settings file that the launcher reads: the exe's name with ini in
  // place of its extension.
  void settings(const std::string& content) const;
  // A 24-bit bitmap of that size, relative to the application folder.
  void bitmap(const std::string& relative, int width, int height) const;
  // A class for the double in the application's "classes" folder.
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

  // Starts the exe with exactly this command line, in `currentDirectory`
  // (the application folder when empty), waits for it and checks that it
  // wrote nothing.
  // Its standard error goes to a file outside the application folder.
  LaunchOutcome launch(const std::string& commandLine,
                       const std::string& currentDirectory = std::string()) const {
    return launchWithEnvironment(commandLine, {}, currentDirectory);
  }
  // The same with more entries ("NAME=value") in the launcher's environment.
  LaunchOutcome launchWithEnvironment(const std::string& commandLine,
                                      const std::vector<std::string>& environment,
                                      const std::string& currentDirectory = std::string()) const;
  // The exe's quoted path followed by `arguments` (which begin with a space).
  LaunchOutcome launchWith(const std::string& arguments) const {
    return launch(quotedExe() + arguments);
  }

 private:
  TempFolder temp_;
  TestRuntimeRegistry registry_;
  std::string appFolder_;
  std::string exeName_;
};

#endif  // PELLWORTH_TESTS_END_TO_END_LAUNCH_SCENARIO_H_
