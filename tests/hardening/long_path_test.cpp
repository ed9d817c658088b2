// A launcher installed deeper than the ANSI path limit of 259 characters.
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "common/messages.h"
#include "tests/support/app_folder.h"
#include "tests/support/code_page.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_registry.h"

namespace {

using Strings = std::vector<std::string>;

// Paths this long need the wide functions and the \\?\ prefix.
std::wstring extended(const std::string& path) {
  return L"\\\\?\\" + fromAnsi(path);
}

// A folder under `root` whose path, with `exeName` appended, is `length`
// bytes long, its names made of `character` (one or two bytes); made with its
// parents.
std::string deepFolder(const std::string& root, size_t length, const std::string& exeName,
                       const std::string& character) {
  std::string folder = root;
  CreateDirectoryW(extended(folder).c_str(), nullptr);
  while (folder.size() + exeName.size() < length) {
    size_t room = length - exeName.size() - folder.size() - 1;  // less the backslash
    std::string name;
    while (name.size() + character.size() <= room && name.size() < 100)
      name += character;
    if (name.size() < room && name.size() < 100)
      name += 'd';
    if (name.empty()) {
      ADD_FAILURE() << "cannot make a path of " << length << " bytes";
      break;
    }
    folder += name + "\\";
    CreateDirectoryW(extended(folder).c_str(), nullptr);
  }
  return folder;
}

std::set<std::wstring> entriesOf(const std::string& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW((extended(folder) + L"*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    names.insert(data.cFileName);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return names;
}

// A folder under `root`, made with its parents, of names of `character`
// repeated, so long that the launcher's path passes `minLength` bytes; and
// such that a double-byte character begins at byte 259, which the ANSI module
// path's buffer of 260 bytes cuts through, or does not.
std::string folderCutAt259(const std::string& root, size_t minLength, const std::string& exeName,
                           const std::string& character, bool throughACharacter) {
  for (size_t pad = 1; pad <= 4; ++pad) {
    std::string folder = root + std::string(pad, 'd') + "\\";
    std::vector<std::string> folders = {root, folder};
    std::string name;
    for (int i = 0; i < 40; ++i)
      name += character;
    while (folder.size() + exeName.size() < minLength || folder.size() < 270) {
      folder += name + "\\";
      folders.push_back(folder);
    }
    bool through = false;
    for (size_t at = 0; at <= 259;) {
      bool lead = IsDBCSLeadByte(static_cast<BYTE>(folder[at])) != FALSE;
      if (at == 259)
        through = lead;
      at += lead ? 2 : 1;
    }
    if (through != throughACharacter)
      continue;
    for (const std::string& each : folders)
      CreateDirectoryW(extended(each).c_str(), nullptr);
    return folder;
  }
  ADD_FAILURE() << "no folder with the cut wanted";
  return root;
}

void removeDeepTree(const std::string& folder) {
  for (const std::wstring& name : entriesOf(folder)) {
    if (name == L"." || name == L"..")
      continue;
    std::wstring path = extended(folder) + name;
    if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
      char narrow[32768];
      int length = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, narrow, sizeof(narrow),
                                       nullptr, nullptr);
      if (length > 0)
        removeDeepTree(folder + narrow + "\\");
      RemoveDirectoryW(path.c_str());
    } else {
      DeleteFileW(path.c_str());
    }
  }
}

struct DeepLaunch {
  size_t pathLength = 0;
  ChildResult process;
  JvmDoubleLog log;
  std::string errorOutput;
};

// The launcher as <folder>tool.exe, path `length` characters long, beside
// settings that run app.Main from a short class folder elsewhere.
// `makeFolder` makes it from the root of the deep folders and the exe's name.
DeepLaunch launchIn(const std::function<std::string(const std::string&, const std::string&)>&
                        makeFolder,
                    const std::string& arguments) {
  TempFolder temp;
  std::string exeName = "tool.exe";
  std::string folder = makeFolder(temp.path() + "deep\\", exeName);
  std::string exe = folder + exeName;
  EXPECT_TRUE(CopyFileW(fromAnsi(launcherExePath()).c_str(), extended(exe).c_str(), FALSE));
  writeDoubleClass(temp.path() + "classes\\", "app/Main", "main");
  std::string settings = "[Class Path]\r\nClass Path=" + temp.path() +
                         "classes\r\n[Java Runtime Environment]\r\nMain Class=app.Main\r\n";
  HANDLE file = CreateFileW(extended(folder + "tool.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, settings.data(), static_cast<DWORD>(settings.size()), &written,
                        nullptr));
  CloseHandle(file);
  std::set<std::wstring> before = entriesOf(folder);

  // A runtime the launcher can reach from anywhere: the registry's.
  std::string home = temp.path() + "jre\\";
  installJvmDouble(home, JvmDoubleVariant::kStandard);
  TestRuntimeRegistry registry;
  registry.addRuntime("1.8.0_291", home.c_str());

  DeepLaunch launch;
  launch.pathLength = exe.size();
  std::string log = temp.path() + "double.log";
  // The console twin's error output, where it writes its message.
  std::string errors = temp.path() + "errors.txt";
  HANDLE errorFile = nullptr;
  if (testingConsoleTwin()) {
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    errorFile = CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(errorFile, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    if (errorFile == INVALID_HANDLE_VALUE)
      errorFile = nullptr;
  }
  launch.process = runWideChild(fromAnsi("\"" + exe + "\"" + arguments), fromAnsi(temp.path()),
                                fromAnsi("PELLWORTH_DOUBLE_LOG=" + log), errorFile);
  if (errorFile) {
    CloseHandle(errorFile);
    launch.errorOutput = readFile(errors);
  }
  EXPECT_TRUE(launch.process.started) << "error " << launch.process.startError;
  EXPECT_FALSE(launch.process.timedOut) << "the launcher hung";
  launch.log = JvmDoubleLog::fromFile(log);
  EXPECT_TRUE(entriesOf(folder) == before) << "the launch wrote beside the launcher";
  removeDeepTree(temp.path() + "deep\\");
  return launch;
}

// The launcher as <deep folder of `length` bytes>tool.exe.
DeepLaunch launchAt(size_t length, const std::string& arguments,
                    const std::string& character = "d") {
  DeepLaunch launch = launchIn(
      [&](const std::string& root, const std::string& exeName) {
        return deepFolder(root, length, exeName, character);
      },
      arguments);
  EXPECT_EQ(launch.pathLength, length);
  return launch;
}

std::string modulePathMessage() {
  char message[256];
  wsprintfA(message, messages::kWindowsExceptionFormat, messages::kModulePathFailed,
            ERROR_INSUFFICIENT_BUFFER);
  return message;
}

void expectTheModulePathMessage(const DeepLaunch& launch) {
  EXPECT_EQ(launch.process.exitCode, kLaunchFailed);
  if (testingConsoleTwin()) {
    EXPECT_TRUE(launch.process.boxes.empty());
    // The message ends in a line feed of its own.
    EXPECT_EQ(launch.errorOutput, modulePathMessage());
    EXPECT_FALSE(launch.log.has("loaded")) << "a cut module path named the wrong files";
    return;
  }
  ASSERT_EQ(launch.process.boxes.size(), 1u);
  EXPECT_EQ(launch.process.boxes[0].text, modulePathMessage());
  EXPECT_EQ(launch.process.boxes[0].owner, nullptr);
  EXPECT_FALSE(launch.log.has("loaded")) << "a cut module path named the wrong files";
}

TEST(HardeningLongPath, APathOf259CharactersStillLaunches) {
  DeepLaunch launch = launchAt(259, " -nosplash");
  EXPECT_EQ(launch.process.exitCode, 0u);
  EXPECT_TRUE(launch.process.boxes.empty()) << launch.process.boxes[0].text;
  EXPECT_TRUE(launch.log.has("returned")) << launch.log.content();
}

// Wine starts no program whose path is longer than 259 characters. Under code
// page 932 a path of fewer characters takes more ANSI bytes than the module
// path's buffer holds: "\x95\x5C" is one character in two bytes.
// hardening_tests_cp932 runs this under LC_ALL=ja_JP.UTF-8.
TEST(HardeningLongPath, AnAnsiPathBeyond259BytesIsReportedUnderCodePage932) {
  if (!underCodePage932())
    GTEST_SKIP() << "needs code page 932";
  {
    SCOPED_TRACE("259 bytes");
    DeepLaunch launch = launchAt(259, " -nosplash", "\x95\x5C");
    EXPECT_EQ(launch.process.exitCode, 0u);
    EXPECT_TRUE(launch.log.has("returned")) << launch.log.content();
  }
  const struct {
    size_t length;
    const char* arguments;
  } cases[] = {{260, ""}, {261, " -nosplash"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    expectTheModulePathMessage(launchAt(c.length, c.arguments, "\x95\x5C"));
  }
}

// The buffer's last byte would take only the lead byte of a character: the
// path comes back one byte short of the buffer, with no error, cut.
TEST(HardeningLongPath, APathCutThroughADoubleByteCharacterIsReportedUnderCodePage932) {
  if (!underCodePage932())
    GTEST_SKIP() << "needs code page 932";
  for (bool through : {false, true}) {
    SCOPED_TRACE(through ? "cut through a character" : "cut between characters");
    for (const char* arguments : {"", " -nosplash"}) {
      SCOPED_TRACE(arguments);
      DeepLaunch launch = launchIn(
          [&](const std::string& root, const std::string& exeName) {
            return folderCutAt259(root, 300, exeName, "\x95\x5C", through);
          },
          arguments);
      EXPECT_GT(launch.pathLength, 260u);
      expectTheModulePathMessage(launch);
    }
  }
}

}  // namespace
