#ifndef PELLWORTH_TESTS_HARDENING_HARDENED_LAUNCH_H_
#define PELLWORTH_TESTS_HARDENING_HARDENED_LAUNCH_H_

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/temp_folder.h"

constexpr DWORD kLaunchFailed = 0xFFFFFFFFu;  // exit code -1

// What one launch of the real launcher showed and told the jvm.dll double.
struct HardenedOutcome {
  ChildResult process;
  JvmDoubleLog log;
  std::string errorOutput;  // what the process wrote to its error output

  DWORD exitCode() const { return process.exitCode; }
  std::vector<std::string> boxTexts() const;
};

// An application folder under a temporary folder: the real launcher copied in
// under a name of the test's choice, its settings file, classes for the
// double and a private runtime. Every launch checks that the launcher neither
// crashed nor hung, misused no JNI call and wrote nothing in the folder (the
// double's log lies outside it).
class HardenedApp {
 public:
  // The launcher at <temp>\<appFolder><exeName>; appFolder ends in a backslash.
  explicit HardenedApp(const std::string& appFolder = "app\\",
                       const std::string& exeName = "tool.exe");

  const std::string& root() const { return temp_.path(); }
  std::string folder() const { return temp_.path() + appFolder_; }
  std::string exePath() const { return folder() + exeName_; }
  std::string settingsPath() const;

  // A file of the application, relative to its folder, byte for byte.
  void write(const std::string& relative, const std::string& bytes) const;
  void settings(const std::string& bytes) const { write(settingsFileName(), bytes); }
  // The double as jre\bin\client\jvm.dll, with jre\bin\java.dll; the home.
  std::string privateRuntime(JvmDoubleVariant variant = JvmDoubleVariant::kStandard) const;
  // A class for the double in the application's "classes" folder.
  void javaClass(const std::string& slashedName, const std::string& description) const;

  // Starts the launcher with the command line made of its quoted path and
  // `arguments` (which begin with a space), in its own folder.
  HardenedOutcome launch(const std::string& arguments = std::string()) const {
    return launchCommandLine("\"" + exePath() + "\"" + arguments);
  }
  HardenedOutcome launchCommandLine(const std::string& commandLine) const;

 private:
  std::string settingsFileName() const;

  TempFolder temp_;
  std::string appFolder_;
  std::string exeName_;
};

// runChild's CreateProcessA takes no path beyond the ANSI limit, nor one that
// the code page cannot hold: the same through CreateProcessW, with one more
// environment entry "NAME=value".
ChildResult runWideChild(const std::wstring& commandLine, const std::wstring& currentDirectory,
                         const std::wstring& variable);

// Settings that launch app.Main from the classes folder, with more lines for
// the [Java Runtime Environment] section.
std::string launchableSettings(const std::string& runtimeLines = std::string());

#endif  // PELLWORTH_TESTS_HARDENING_HARDENED_LAUNCH_H_
