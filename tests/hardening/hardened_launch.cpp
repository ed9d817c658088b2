/*
 * Prepares an application folder around the real launcher, starts it and gathers what the run left
 * behind. The constructor creates the folder and copies the launcher in; tests then add settings,
 * classes and a runtime before launching. A launch snapshots the folder, points the error output
 * at a file, runs the child with the crash dialog off, and then checks the result with non-fatal
 * expectations, so the outcome is returned even when one fails. The wide variant shares none of
 * this state: it builds its own environment block and leaves judging the result to its caller.
 */
#include "tests/hardening/hardened_launch.h"

#include <map>

#include "gtest/gtest.h"
#include "tests/support/test_paths.h"

namespace {

const char kDoubleLogName[] = "double.log";
const char kErrorOutputName[] = "errors.txt";

// While it lives, a crash ends the child at once with its exception code:
// Wine's debugger then writes its report without the crash dialog, which
// would wait for a user. The setting of the test prefix is restored after.
class CrashDialogOff {
 public:
  CrashDialogOff() {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineDbg", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      // Null tells the destructor that nothing was changed, so it has nothing to restore.
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof(previous_);
    // When the value did not exist, hadValue_ stays false and the destructor deletes the value
    // rather than leaving a new one behind.
    hadValue_ = RegQueryValueExA(key_, kValue, nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
    DWORD off = 0;
    RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof(off));
  }
  ~CrashDialogOff() {
    if (!key_)
      return;
    if (hadValue_)
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                     sizeof(previous_));
    else
      RegDeleteValueA(key_, kValue);
    RegCloseKey(key_);
  }
  CrashDialogOff(const CrashDialogOff&) = delete;
  CrashDialogOff& operator=(const CrashDialogOff&) = delete;

 private:
  static constexpr const char* kValue = "ShowCrashDialog";
  HKEY key_ = nullptr;
  bool hadValue_ = false;
  DWORD previous_ = 0;
};

}  // namespace

std::vector<std::string> HardenedOutcome::boxTexts() const {
  std::vector<std::string> texts;
  for (const SeenMessageBox& box : process.boxes)
    texts.push_back(box.text);
  return texts;
}

HardenedApp::HardenedApp(const std::string& appFolder, const std::string& exeName)
    : appFolder_(appFolder), exeName_(exeName) {
  temp_.makeFolder(appFolder_);
  temp_.copy(launcherExePath(), appFolder_ + exeName_);
}

// Replaces what follows the last full stop: "tool.exe" keeps "tool." and gives "tool.ini"; a name
// without a stop, "tool", gets one and also gives "tool.ini".
std::string HardenedApp::settingsFileName() const {
  size_t stop = exeName_.find_last_of('.');
  return (stop == std::string::npos ? exeName_ + "." : exeName_.substr(0, stop + 1)) + "ini";
}

std::string HardenedApp::settingsPath() const {
  return folder() + settingsFileName();
}

void HardenedApp::write(const std::string& relative, const std::string& bytes) const {
  EXPECT_TRUE(writeFile(folder() + relative, bytes)) << relative;
}

std::string HardenedApp::privateRuntime(JvmDoubleVariant variant) const {
  std::string home = folder() + "jre\\";
  installJvmDouble(home, variant);
  return home;
}

void HardenedApp::javaClass(const std::string& slashedName, const std::string& description) const {
  writeDoubleClass(folder() + "classes\\", slashedName, description);
}

HardenedOutcome HardenedApp::launchCommandLine(const std::string& commandLine) const {
  HardenedOutcome outcome;
  std::string log = root() + kDoubleLogName;
  // Every launch of this object uses the same log path, so events left by an earlier launch must
  // go first.
  DeleteFileA(log.c_str());
  // Taken after the test has written its files and before the child starts, so any later
  // difference comes from the launch.
  std::map<std::string, std::string> before = snapshotTree(folder());

  // The VM's descriptions of Java exceptions go to a file, not into the test's
  // output: a huge class name would fill it.
  std::string errors = root() + kErrorOutputName;
  // The TRUE makes the handle inheritable; without it a child could not write through it.
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  HANDLE errorFile = CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE testErrors = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, errorFile);

  ChildOptions options;
  options.application = exePath();
  options.commandLine = commandLine;
  options.currentDirectory = folder();
  options.environment = {"PELLWORTH_DOUBLE_LOG=" + log};
  options.timeoutMs = 60000;
  {
    // The inner block ends the guard's life as soon as the child is done, before any check runs.
    CrashDialogOff crashDialogOff;
    outcome.process = runChild(options);
  }
  // Put back before the file is closed, so this process never keeps a closed handle as its error
  // output.
  SetStdHandle(STD_ERROR_HANDLE, testErrors);
  if (errorFile != INVALID_HANDLE_VALUE)
    CloseHandle(errorFile);
  outcome.errorOutput = readFile(errors);
  EXPECT_TRUE(outcome.process.started) << "error " << outcome.process.startError;
  EXPECT_FALSE(outcome.process.timedOut) << "the launcher hung";
  // Anything else is an exception code: the launcher crashed.
  EXPECT_TRUE(outcome.exitCode() == 0 || outcome.exitCode() == kLaunchFailed)
      << "exit code 0x" << std::hex << outcome.exitCode();
  outcome.log = JvmDoubleLog::fromFile(log);
  EXPECT_EQ(outcome.log.faults(), std::vector<std::string>()) << "misuse of the VM";
  EXPECT_TRUE(snapshotTree(folder()) == before) << "the launch wrote into the application folder";
  return outcome;
}

ChildResult runWideChild(const std::wstring& commandLine, const std::wstring& currentDirectory,
                         const std::wstring& variable) {
  ChildResult result;
  std::wstring environment;
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a run of null-terminated strings ended by an empty one; the + 1 copies each
  // terminator too.
  for (const wchar_t* p = block; *p; p += lstrlenW(p) + 1)
    environment.append(p, lstrlenW(p) + 1);
  FreeEnvironmentStringsW(block);
  environment += variable + L'\0';
  // The second null ends the block, after the one that ends the added variable.
  environment += L'\0';
  // CreateProcessW may modify its command line buffer, so it gets a writable copy.
  std::wstring line = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  MessageBoxWatcher watcher(static_cast<DWORD>(-1));  // nothing until the child exists
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      &environment[0], currentDirectory.c_str(), &startup, &process)) {
    result.startError = GetLastError();
    return result;
  }
  finishChild(process, 60000, &watcher, &result);
  return result;
}

std::string launchableSettings(const std::string& runtimeLines) {
  return "[Class Path]\r\nClass Path=classes\r\n\r\n[Java Runtime Environment]\r\n"
         "Main Class=app.Main\r\n" +
         runtimeLines;
}
