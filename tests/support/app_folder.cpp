#include "tests/support/app_folder.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "base/win32_handles.h"
#include "gtest/gtest.h"
#include "tests/support/check_differential.h"
#include "tests/support/launcher_kind.h"
#include "tests/support/registry_snapshot.h"
#include "tests/support/test_paths.h"

namespace {

// Beside the application folder, left out of the comparison.
const char kDoubleLogName[] = "double.log";
// errors-<n>.txt: each launch's error output in a file of its own. A Wine
// helper that a launch starts (the desktop's explorer.exe, the first time in
// a prefix) inherits the handle and can hold the file open for seconds after
// the launch has ended, so that the next launch could not make it anew.
const char kErrorOutputPrefix[] = "errors-";

// What the launcher could write to, compared entry by entry: the temporary
// folder's files, the registry key that it reads and the user's settings. Other
// registry writes show in a RegistryChangeWatch.
struct WrittenState {
  // Keys are relative to the root folder, which is why the log can be erased by its bare name.
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> machine;
  std::map<std::string, std::string> user;
};

// Drops the log and the error files after reading the tree, since the harness itself makes them
// between the two snapshots and they would show as changes.
WrittenState snapshotState(const std::string& root) {
  WrittenState state;
  state.files = snapshotTree(root);
  state.files.erase(kDoubleLogName);
  for (auto file = state.files.begin(); file != state.files.end();) {
    // sizeof counts the terminating null, so one is taken off: the first 7 characters are compared
    // with "errors-". A shorter name simply compares unequal.
    if (file->first.compare(0, sizeof(kErrorOutputPrefix) - 1, kErrorOutputPrefix) == 0)
      file = state.files.erase(file);
    else
      ++file;
  }
  state.machine = snapshotRegistry(HKEY_LOCAL_MACHINE, "Software\\JavaSoft");
  state.user = snapshotRegistry(HKEY_CURRENT_USER, "Software");
  return state;
}

// Reports one failure that names at most five entries, counted over both loops together. With 4
// written and 3 removed entries it lists the 4 and the first removed one; with 7 written it lists
// five and no removed one. The failure is raised whatever the list holds.
void expectUnchanged(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after, const char* where) {
  if (before == after)
    return;
  std::string changes;
  int shown = 0;
  for (const auto& entry : after) {
    // An entry counts as written both when it is new and when its content differs.
    auto old = before.find(entry.first);
    if (old == before.end() || old->second != entry.second) {
      if (shown++ < 5)
        changes += "\n  written: " + entry.first;
    }
  }
  for (const auto& entry : before) {
    // The presence test comes first, so entries that still exist do not use up the count.
    if (!after.count(entry.first) && shown++ < 5)
      changes += "\n  removed: " + entry.first;
  }
  ADD_FAILURE() << "the launch changed " << where << ":" << changes;
}

// While it lives, a crash ends the child at once with its exception code:
// Wine's debugger then writes its report without the crash dialog, which
// would wait for a user. The setting of the test prefix is restored after.
class CrashDialogOff {
 public:
  // If the key cannot be opened, key_ stays invalid, the setting is left alone and the destructor
  // has nothing to undo.
  CrashDialogOff() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineDbg", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    key_.reset(key);
    DWORD size = sizeof(previous_);
    // Remembers whether the value existed at all, because an absent value must be deleted again
    // afterwards and not written back as 0.
    hadValue_ = RegQueryValueExA(key_.get(), kValue, nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
    DWORD off = 0;
    RegSetValueExA(key_.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off),
                   sizeof(off));
  }
  ~CrashDialogOff() {
    if (!key_.valid())
      return;
    if (hadValue_)
      RegSetValueExA(key_.get(), kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                     sizeof(previous_));
    else
      RegDeleteValueA(key_.get(), kValue);
  }
  // A copy would put the old setting back while the first object still relies on it being off.
  CrashDialogOff(const CrashDialogOff&) = delete;
  CrashDialogOff& operator=(const CrashDialogOff&) = delete;

 private:
  static constexpr const char* kValue = "ShowCrashDialog";
  RegistryKey key_;
  bool hadValue_ = false;
  DWORD previous_ = 0;
};

// Makes a 24-bit BMP in memory: both headers, then the pixel rows. Blue is constant, green grows
// with x and red with y, so that a shifted or scaled picture can be told apart. The height is
// positive, which in this format means that the first row stored is the bottom one.
std::string bitmapFile(int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes: (15 + 3) & ~3 gives
  // 16.
  int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * height);
  file.bfType = 0x4D42;
  // The headers take 14 and 40 bytes, so pixels start at 54. A 5 by 2 bitmap has 32 pixel bytes
  // and a file size of 86.
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::string pixels(info.biSizeImage, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char* bgr = &pixels[y * stride + x * 3];
      bgr[0] = static_cast<char>(0xA0);
      // Scaled by the width, so the last column stays below 255: for width 5, x = 4 gives 204.
      bgr[1] = static_cast<char>(x * 255 / width);
      bgr[2] = static_cast<char>(y * 255 / height);
    }
  }
  return std::string(reinterpret_cast<const char*>(&file), sizeof(file)) +
         std::string(reinterpret_cast<const char*>(&info), sizeof(info)) + pixels;
}

// The system's own folders: a PATH on which no java.exe of the test machine
// lies.
std::string systemFoldersPath() {
  char system[MAX_PATH];
  char windows[MAX_PATH];
  UINT systemLength = GetSystemDirectoryA(system, MAX_PATH);
  UINT windowsLength = GetWindowsDirectoryA(windows, MAX_PATH);
  // Both calls return 0 on failure and the needed size when the buffer is too small, so a length
  // of MAX_PATH or more means that the buffer holds no usable path.
  EXPECT_TRUE(systemLength > 0 && systemLength < MAX_PATH && windowsLength > 0 &&
              windowsLength < MAX_PATH);
  return std::string(system) + ";" + windows;
}

// The error output without what the double wrote there, each piece taken
// out where it is found after the one before.
std::string withoutTheVmsOutput(const std::string& errorOutput, const JvmDoubleLog& log) {
  std::string rest = errorOutput;
  size_t at = 0;
  for (const JvmDoubleEvent& event : log.all("wrote")) {
    // Events for other streams are skipped, as their text is not expected in this file. The match
    // also guarantees the four characters that substr drops.
    if (event.rest.compare(0, 4, "err ") != 0)
      continue;
    std::string piece = unescapeDoubleText(event.rest.substr(4));
    size_t found = rest.find(piece, at);
    EXPECT_NE(found, std::string::npos) << "the VM's output is not in the error output";
    if (found == std::string::npos)
      continue;
    rest.erase(found, piece.size());
    // Erasing closes the gap, so the text after the piece now starts at found. Taking "xx" and
    // "yy" out of "AxxByyC" gives "AByyC" with at = 1, then "ABC".
    at = found;
  }
  return rest;
}

}  // namespace

std::vector<std::string> LaunchOutcome::boxTexts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes)
    texts.push_back(box.text);
  return texts;
}

// The console twin's output is one entry however many lines it has, whereas the other launcher
// gives one entry for each box.
std::vector<std::string> LaunchOutcome::told() const {
  if (!console)
    return boxTexts();
  if (launcherOutput.empty())
    return {};
  return {launcherOutput};
}

std::string LaunchOutcome::windowsInMain() const {
  // The added comma ends the last name too, so the loop needs no special case after it.
  // "A,OleMainThreadWndClass,B" gives "A,B", and an empty list becomes "," whose empty name is
  // skipped.
  std::string classes = log.first("windows").field("classes") + ",";
  std::string others;
  for (size_t at = 0, end; (end = classes.find(',', at)) != std::string::npos; at = end + 1) {
    std::string name = classes.substr(at, end - at);
    if (!name.empty() && name != "OleMainThreadWndClass")
      others += (others.empty() ? "" : ",") + name;
  }
  return others;
}

bool LaunchOutcome::splashVisibleInMain() const {
  return log.first("splash").field("visible") == "1";
}

AppFolder::AppFolder(const std::string& exeName, const std::string& appFolder,
                     const std::string& launcher)
    : appFolder_(appFolder), exeName_(exeName) {
  // The folder must exist before the copy, and the exe must be in place before its kind is read
  // from it.
  temp_.makeFolder(appFolder_);
  temp_.copy(launcher.empty() ? launcherExePath() : launcher, appFolder_ + exeName_);
  console_ = isConsoleProgram(exePath());
}

std::vector<std::string> AppFolder::told(const std::vector<std::string>& boxTexts) const {
  return toldFor(console_, boxTexts);
}

std::string AppFolder::settingsPath() const {
  // Cuts at the last dot: "my.tool.exe" gives "my.tool.ini", and a name without a dot, "tool",
  // gives "tool.ini".
  size_t stop = exeName_.find_last_of('.');
  return folder() + (stop == std::string::npos ? exeName_ + "." : exeName_.substr(0, stop + 1)) +
         "ini";
}

void AppFolder::write(const std::string& relative, const std::string& bytes) const {
  EXPECT_TRUE(writeFile(folder() + relative, bytes)) << relative;
}

void AppFolder::settings(const std::string& bytes) const {
  EXPECT_TRUE(writeFile(settingsPath(), bytes)) << settingsPath();
}

void AppFolder::bitmap(const std::string& relative, int width, int height) const {
  write(relative, bitmapFile(width, height));
}

void AppFolder::javaClass(const std::string& slashedName, const std::string& description) const {
  writeDoubleClassFile(folder() + "classes\\", slashedName, description);
  // The flag stays set for the life of this folder, and any description containing "quiet" sets
  // it. Every later foreseeable launch then expects the check tool to answer "silent".
  if (description.find("quiet") != std::string::npos)
    quietNoMain_ = true;
}

std::string AppFolder::privateRuntime(const std::string& relativeHome, JvmDoubleVariant variant,
                                      const std::string& vmFolder) const {
  std::string home = folder() + relativeHome;
  installJvmDouble(home, variant, vmFolder);
  return home;
}

std::string AppFolder::installedRuntime(const std::string& name, JvmDoubleVariant variant,
                                        const std::string& vmFolder) const {
  // Lies beside the application folder but still under the root, so the snapshots cover it as
  // well.
  std::string home = root() + "installed\\" + name + "\\";
  installJvmDouble(home, variant, vmFolder);
  return home;
}

void AppFolder::registerRuntime(const std::string& version, const char* javaHome) const {
  registry_.addRuntime(version, javaHome);
}

LaunchOutcome AppFolder::launchWithOptions(const std::string& commandLine,
                                           const LaunchOptions& launchOptions) const {
  LaunchOutcome outcome;
  std::string log = root() + kDoubleLogName;
  DeleteFileA(log.c_str());
  // Before the snapshots: the setting lies in HKEY_CURRENT_USER.
  CrashDialogOff crashDialogOff;
  WrittenState before = snapshotState(root());
  RegistryChangeWatch registryWatch;
  EXPECT_TRUE(registryWatch.armed());

  // The VM's descriptions of Java exceptions go to a file, not into the test's
  // output: a huge class name would fill it.
  std::string errors =
      root() + kErrorOutputPrefix + std::to_string(++launchCount_) + ".txt";
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  ScopedFile errorFile(CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(errorFile.valid()) << "error " << GetLastError() << " making " << errors;

  std::mutex boxesMutex;
  ChildOptions options;
  options.application = exePath();
  options.commandLine = commandLine;
  options.currentDirectory =
      launchOptions.currentDirectory.empty() ? folder() : launchOptions.currentDirectory;
  options.environment = {"JAVA_HOME", "PATH=" + systemFoldersPath()};
  options.environment.insert(options.environment.end(), launchOptions.environment.begin(),
                             launchOptions.environment.end());
  options.environment.push_back("PELLWORTH_DOUBLE_LOG=" + log);
  options.timeoutMs = 60000;
  if (errorFile.valid() && !launchOptions.withoutErrorOutput)
    options.standardError = errorFile.get();
  options.noStandardHandles = launchOptions.withoutErrorOutput;
  options.pipeInput = launchOptions.pipedStreams;
  options.input = launchOptions.input;
  options.captureOutput = launchOptions.pipedStreams;
  // The owner's class can only be read while the box, and so its owner, exists.
  options.onBox = [&](const SeenMessageBox& seen) {
    LaunchOutcome::Box box;
    box.text = seen.text;
    box.title = seen.title;
    box.ownerClass = windowClassOf(seen.owner);
    box.ownerVisible = seen.ownerVisible;
    std::lock_guard<std::mutex> lock(boxesMutex);
    outcome.boxes.push_back(box);
  };
  outcome.process = runChild(options);
  errorFile.reset();
  outcome.errorOutput = readFile(errors);
  EXPECT_TRUE(outcome.process.started) << "error " << outcome.process.startError;
  EXPECT_FALSE(outcome.process.timedOut) << "the launcher hung: " << commandLine.substr(0, 200);
  // Anything else is an exception code: the launcher crashed.
  const std::vector<DWORD>& programCodes = launchOptions.programExitCodes;
  EXPECT_TRUE(outcome.exitCode() == 0 || outcome.exitCode() == kLaunchFailed ||
              std::find(programCodes.begin(), programCodes.end(), outcome.exitCode()) !=
                  programCodes.end())
      << "exit code 0x" << std::hex << outcome.exitCode();
  outcome.output = outcome.process.output;
  outcome.log = JvmDoubleLog::fromFile(log);
  EXPECT_EQ(outcome.log.faults(), std::vector<std::string>()) << "misuse of the VM";
  outcome.console = console_;
  if (console_) {
    outcome.launcherOutput = withoutTheVmsOutput(outcome.errorOutput, outcome.log);
    EXPECT_EQ(outcome.boxTexts(), std::vector<std::string>()) << "the console twin showed a box";
    if (outcome.log.has("main"))
      EXPECT_EQ(outcome.windowsInMain(), "") << "the console twin made a window";
  }
  if (launchOptions.foreseeable)
    expectCheckToolAgrees(exePath(), commandLine, options.currentDirectory, options.environment,
                          outcome, quietNoMain_);

  EXPECT_EQ(registryWatch.changedKeys(), "") << "the launch wrote to the registry";
  WrittenState after = snapshotState(root());
  expectUnchanged(before.files, after.files, "the application's files");
  expectUnchanged(before.machine, after.machine, "HKEY_LOCAL_MACHINE\\Software\\JavaSoft");
  expectUnchanged(before.user, after.user, "HKEY_CURRENT_USER\\Software");
  return outcome;
}
