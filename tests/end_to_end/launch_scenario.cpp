/*
 * Prepares an application folder below a temporary root, runs the launcher in it as a child
 * process and gathers what came of it. The setup methods only put files and registry entries in
 * place, so they have to be called before the launch that needs them. launchWithEnvironment
 * records files and registry, runs the child while a callback collects its message boxes, then
 * reads the error file and the double's log. A second record is compared with the first, so that
 * each launch also fails its test when something was written.
 */
#include "tests/end_to_end/launch_scenario.h"

#include <windows.h>

#include <map>
#include <mutex>

#include "gtest/gtest.h"
#include "tests/end_to_end/registry_snapshot.h"
#include "tests/support/test_paths.h"

namespace {

const char kDoubleLogName[] = "double.log";
const char kErrorOutputName[] = "errors.txt";

// The zeroed buffer makes the result "" for a null window and also when the class name cannot be
// read.
std::string classOf(HWND window) {
  char name[128] = {};
  if (window)
    GetClassNameA(window, name, sizeof(name));
  return name;
}

// What the launcher could write to, compared entry by entry: the scenario's
// files, the registry key that it reads and the user's settings. Other
// registry writes show in a RegistryChangeWatch.
struct WrittenState {
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> machine;
  std::map<std::string, std::string> user;
};

WrittenState snapshotState(const std::string& root) {
  WrittenState state;
  state.files = snapshotTree(root);
  // The double's log and the error file lie in the root and change with a launch by design, so
  // they are taken out of both snapshots. Erasing a name that is not there does nothing, as before
  // the launch, when the log has just been deleted.
  state.files.erase(kDoubleLogName);
  state.files.erase(kErrorOutputName);
  state.machine = snapshotRegistry(HKEY_LOCAL_MACHINE, "Software\\JavaSoft");
  state.user = snapshotRegistry(HKEY_CURRENT_USER, "Software");
  return state;
}

// Reports a difference without ending the test, so the three comparisons after a launch each get
// their turn.
void expectUnchanged(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after, const char* where) {
  if (before == after)
    return;
  std::string changes;
  // Shared by both loops, so at most five names are listed in all: three written and four removed
  // entries give three "written" lines and two "removed" ones.
  int shown = 0;
  for (const auto& entry : after) {
    auto old = before.find(entry.first);
    if (old == before.end() || old->second != entry.second) {
      if (shown++ < 5)
        changes += "\n  written: " + entry.first;
    }
  }
  for (const auto& entry : before) {
    if (!after.count(entry.first) && shown++ < 5)
      changes += "\n  removed: " + entry.first;
  }
  ADD_FAILURE() << "the launch changed " << where << ":" << changes;
}

std::string bitmapFile(int width, int height) {
  // Rows of a bitmap are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets
  // (15 + 3) & ~3 = 16; a width of 200 needs 600 and stays at 600.
  int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof(info);
  info.biWidth = width;
  // A positive height means that the rows are stored from the bottom up, so y = 0 below is the
  // lowest line of the picture.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(stride * height);
  file.bfType = 0x4D42;
  // The pixels follow both headers directly, at 14 + 40 = 54. A bitmap of 200 by 100 then has
  // 60000 bytes of pixels and a file size of 60054.
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::string pixels(info.biSizeImage, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Three bytes in the order blue, green, red. Green rises with x and red with y, up to 199 *
      // 255 / 200 = 253 at the right edge of a 200 pixel row. Padding bytes keep their zero.
      char* bgr = &pixels[y * stride + x * 3];
      bgr[0] = static_cast<char>(0xA0);
      bgr[1] = static_cast<char>(x * 255 / width);
      bgr[2] = static_cast<char>(y * 255 / height);
    }
  }
  return std::string(reinterpret_cast<const char*>(&file), sizeof(file)) +
         std::string(reinterpret_cast<const char*>(&info), sizeof(info)) + pixels;
}

}  // namespace

std::vector<std::string> LaunchOutcome::boxTexts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes)
    texts.push_back(box.text);
  return texts;
}

// Each event is joined as name, space and text, then compared over the length of `line` only. An
// event shorter than `line` simply does not match.
int eventIndex(const JvmDoubleLog& log, const std::string& line) {
  const std::vector<JvmDoubleEvent>& events = log.events();
  for (size_t i = 0; i < events.size(); ++i) {
    if ((events[i].name + " " + events[i].text()).compare(0, line.size(), line) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

bool LaunchOutcome::splashVisibleInMain() const {
  return log.first("splash").field("visible") == "1";
}

LaunchScenario::LaunchScenario(const std::string& exeName, const std::string& appFolder,
                               const std::string& launcher)
    : appFolder_(appFolder), exeName_(exeName) {
  // The folder has to exist before the exe is copied into it. Its name and the exe's are joined
  // without a separator, which is why appFolder must end in a backslash.
  temp_.makeFolder(appFolder_);
  temp_.copy(launcher, appFolder_ + exeName_);
}

void LaunchScenario::write(const std::string& relative, const std::string& content) const {
  EXPECT_TRUE(writeFile(appFolder() + relative, content)) << relative;
}

void LaunchScenario::settings(const std::string& content) const {
  // Only the last extension is replaced: my.tool.exe gives my.tool.ini. A name without a stop gets
  // one, so tool gives tool.ini.
  size_t stop = exeName_.find_last_of('.');
  std::string base = stop == std::string::npos ? exeName_ + "." : exeName_.substr(0, stop + 1);
  write(base + "ini", content);
}

void LaunchScenario::bitmap(const std::string& relative, int width, int height) const {
  write(relative, bitmapFile(width, height));
}

void LaunchScenario::javaClass(const std::string& slashedName,
                               const std::string& description) const {
  writeDoubleClass(appFolder() + "classes\\", slashedName, description);
}

std::string LaunchScenario::privateRuntime(const std::string& relativeHome,
                                           JvmDoubleVariant variant,
                                           const std::string& vmFolder) const {
  // The parts are joined as they stand, so relativeHome must be empty or end in a backslash.
  std::string home = appFolder() + relativeHome;
  installJvmDouble(home, variant, vmFolder);
  return home;
}

std::string LaunchScenario::installedRuntime(const std::string& name, JvmDoubleVariant variant,
                                             const std::string& vmFolder) const {
  // The home lies beside the application folder and not in it, so a test usually passes the
  // returned path to registerRuntime.
  std::string home = root() + "installed\\" + name + "\\";
  installJvmDouble(home, variant, vmFolder);
  return home;
}

void LaunchScenario::registerRuntime(const std::string& version, const char* javaHome) const {
  registry_.addRuntime(version, javaHome);
}

LaunchOutcome LaunchScenario::launchWithEnvironment(const std::string& commandLine,
                                                    const std::vector<std::string>& environment,
                                                    const std::string& currentDirectory) const {
  LaunchOutcome outcome;
  std::string log = root() + kDoubleLogName;
  // A scenario may launch more than once, and events of an earlier run must not be read as this
  // one's. The result is ignored because at first there is no log to delete.
  DeleteFileA(log.c_str());
  std::string errors = root() + kErrorOutputName;
  // TRUE makes the handle inheritable, without which the child could not write to it as its
  // standard error.
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  HANDLE errorFile = CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(errorFile, INVALID_HANDLE_VALUE) << errors;
  WrittenState before = snapshotState(root());
  // Armed before the child starts, so that its writes are seen from the beginning.
  RegistryChangeWatch registryWatch;
  EXPECT_TRUE(registryWatch.armed());

  // Guards outcome.boxes in the callback. The lambda refers to both by reference, so they must
  // live until runChild returns.
  std::mutex boxesMutex;
  ChildOptions options;
  options.application = exePath();
  options.commandLine = commandLine;
  options.currentDirectory = currentDirectory.empty() ? appFolder() : currentDirectory;
  options.environment = environment;
  options.environment.push_back("PELLWORTH_DOUBLE_LOG=" + log);
  options.timeoutMs = 30000;
  if (errorFile != INVALID_HANDLE_VALUE)
    options.standardError = errorFile;
  // The owner's class can only be read while the box, and so its owner, exists.
  options.onBox = [&](const SeenMessageBox& seen) {
    LaunchOutcome::Box box;
    box.text = seen.text;
    box.title = seen.title;
    box.ownerClass = classOf(seen.owner);
    box.ownerVisible = seen.ownerVisible;
    std::lock_guard<std::mutex> lock(boxesMutex);
    outcome.boxes.push_back(box);
  };
  outcome.process = runChild(options);
  // Closed once the child is done and before the file is read back, so that this writing handle
  // cannot get in the reader's way.
  if (errorFile != INVALID_HANDLE_VALUE)
    CloseHandle(errorFile);
  outcome.errorOutput = readFile(errors);
  EXPECT_TRUE(outcome.process.started) << "error " << outcome.process.startError;
  EXPECT_FALSE(outcome.process.timedOut) << commandLine;
  outcome.log = JvmDoubleLog::fromFile(log);
  EXPECT_EQ(outcome.log.faults(), std::vector<std::string>()) << "misuse of the VM";

  EXPECT_EQ(registryWatch.changedKeys(), "") << "the launch wrote to the registry";
  WrittenState after = snapshotState(root());
  expectUnchanged(before.files, after.files, "the application's files");
  expectUnchanged(before.machine, after.machine, "HKEY_LOCAL_MACHINE\\Software\\JavaSoft");
  expectUnchanged(before.user, after.user, "HKEY_CURRENT_USER\\Software");
  return outcome;
}
