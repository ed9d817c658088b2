#include "common/module_path.h"

#include <windows.h>
#include <winternl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "common/settings_file.h"
#include "gtest/gtest.h"
#include "tests/support/child_test.h"
#include "tests/support/code_page.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/temp_folder.h"

namespace {

std::string settingsPathFor(const char* modulePath) {
  AnsiString path;
  EXPECT_TRUE(settingsFilePathForModule(modulePath, &path)) << modulePath;
  return path.c_str();
}

struct PathCase {
  const char* modulePath;
  const char* settingsPath;
};

TEST(SettingsFilePathFor, ReplacesTheExtensionOfTheFileNameOnly) {
  const PathCase cases[] = {
      {"C:\\Apps\\Tool\\start.exe", "C:\\Apps\\Tool\\start.ini"},
      {"C:\\Apps\\Tool\\other.exe", "C:\\Apps\\Tool\\other.ini"},
      {"C:\\Apps\\Tool\\start.new.exe", "C:\\Apps\\Tool\\start.new.ini"},
      {"C:\\Apps\\My.Tool\\start", "C:\\Apps\\My.Tool\\start.ini"},
      {"C:\\Apps\\Tool\\start", "C:\\Apps\\Tool\\start.ini"},
      {"C:\\Apps\\Tool\\start.", "C:\\Apps\\Tool\\start.ini"},
      {"C:\\Apps\\Tool\\.exe", "C:\\Apps\\Tool\\.ini"},
      {"C:\\start.EXE", "C:\\start.ini"},
      {"\\\\server\\share.1\\tool", "\\\\server\\share.1\\tool.ini"},
      {"tool.exe", "tool.ini"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(settingsPathFor(c.modulePath), c.settingsPath) << c.modulePath;
}

// 0x95 0x5C is U+8868 and 0x83 0x5C is U+30BD in code page 932: their trail
// byte is the backslash's. Code page 932 has no character whose trail byte is
// a full stop; 0x83 0x2E is none, yet 0x83 is a lead byte, so CharNextA steps
// over the pair all the same. common_tests_cp932 runs this suite under code
// page 932; under a single-byte code page each byte is a character of its own.
TEST(SettingsFilePathFor, StepsOverDoubleByteCharacters) {
  bool doubleByte = GetACP() == 932;
  if (const char* expected = std::getenv("PELLWORTH_EXPECTED_CODE_PAGE"))
    ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  if (doubleByte) {
    wchar_t wide[2] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "\x95\x5C", 2, wide, 2), 1);
    EXPECT_EQ(wide[0], 0x8868);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "\x83\x5C", 2, wide, 2), 1);
    EXPECT_EQ(wide[0], 0x30BD);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, "\x83\x2E", 2, wide, 2), 0);
  }

  const struct {
    const char* modulePath;
    const char* underCodePage932;
    const char* underSingleByte;
  } cases[] = {
      {"C:\\Apps\\start.\x95\x5C", "C:\\Apps\\start.ini", "C:\\Apps\\start.\x95\x5C.ini"},
      {"C:\\Apps\\tool.exe.\x83\x5C", "C:\\Apps\\tool.exe.ini", "C:\\Apps\\tool.exe.\x83\x5C.ini"},
      {"C:\\Apps\\\x95\x5C\x83\x5C.exe", "C:\\Apps\\\x95\x5C\x83\x5C.ini",
       "C:\\Apps\\\x95\x5C\x83\x5C.ini"},
      {"C:\\Apps\\My.\x83\x5C\\start", "C:\\Apps\\My.\x83\x5C\\start.ini",
       "C:\\Apps\\My.\x83\x5C\\start.ini"},
      {"C:\\Apps\\start\x83\x2E"
       "exe",
       "C:\\Apps\\start\x83\x2E"
       "exe.ini",
       "C:\\Apps\\start\x83\x2Eini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settingsPathFor(c.modulePath), doubleByte ? c.underCodePage932 : c.underSingleByte)
        << c.modulePath << " code page " << GetACP();
  }
}

// Copies this test exe to `relativeExe` in `folder` and runs `test` there.
ChildTestResult runInCopy(const TempFolder& folder, const std::string& relativeExe,
                          const std::string& test,
                          const std::vector<std::string>& environment = {}) {
  folder.copy(thisExePath(), relativeExe);
  return runTestInChild(folder.file(relativeExe), test, environment);
}

// Runs only in a copy of this exe (runInCopy): reads [Test] Marker from the
// settings file that belongs to the copy.
TEST(SettingsFileInCopy, DISABLED_ReadsTheFileBesideItself) {
  AnsiString modulePath;
  LaunchFailure failure = getModulePath(&modulePath);
  ASSERT_FALSE(failure.failed()) << formatFailure(failure).c_str();
  if (const char* length = std::getenv("PELLWORTH_EXPECTED_MODULE_PATH_LENGTH"))
    EXPECT_EQ(modulePath.length(), std::atoi(length)) << modulePath.c_str();
  AnsiString settingsPath;
  ASSERT_TRUE(settingsFilePathForModule(modulePath.c_str(), &settingsPath));
  AnsiString marker;
  readSetting(settingsPath.c_str(), "Test", "Marker", &marker);
  EXPECT_STREQ(marker.c_str(), "beside") << settingsPath.c_str();
}

// A relative folder of exactly `length` characters, in components that every
// file system takes.
std::string folderOfLength(size_t length) {
  std::string folder;
  while (folder.size() < length) {
    size_t part = length - folder.size();
    // Every component holds at least one character.
    if (part > 101)
      part = part - 101 >= 2 ? 101 : part - 2;
    folder += std::string(part - 1, 'd') + "\\";
  }
  return folder;
}

struct CopyCase {
  const char* exe;       // relative to the folder
  const char* settings;  // the file that must be read
  std::vector<const char*> decoys;
};

TEST(SettingsFilePathFor, TheRunningExeReadsTheFileOfItsOwnName) {
  const CopyCase cases[] = {
      {"other.exe", "other.ini", {"common_tests.ini", "other.exe.ini"}},
      {"start.new.exe", "start.new.ini", {"start.ini"}},
      {"My.Tool\\start", "My.Tool\\start.ini", {"My.ini", "My.Tool\\start.exe.ini"}},
  };
  for (const CopyCase& c : cases) {
    TempFolder folder;
    folder.write(c.settings, "[Test]\r\nMarker=beside\r\n");
    for (const char* decoy : c.decoys)
      folder.write(decoy, "[Test]\r\nMarker=decoy\r\n");
    ChildTestResult child =
        runInCopy(folder, c.exe, "SettingsFileInCopy.DISABLED_ReadsTheFileBesideItself");
    EXPECT_TRUE(child.passed()) << c.exe;
    EXPECT_TRUE(child.process.boxes.empty()) << c.exe;
  }
}

// The module path buffer holds 259 characters and the terminator.
TEST(GetModulePath, TakesARealPathOf259Characters) {
  const std::string exeName = "start.exe";
  TempFolder folder;
  std::string exe = folderOfLength(259 - folder.path().size() - exeName.size()) + exeName;
  ASSERT_EQ(folder.file(exe).size(), 259u);
  folder.write(exe.substr(0, exe.size() - 3) + "ini", "[Test]\r\nMarker=beside\r\n");
  ChildTestResult child =
      runInCopy(folder, exe, "SettingsFileInCopy.DISABLED_ReadsTheFileBesideItself",
                {"PELLWORTH_EXPECTED_MODULE_PATH_LENGTH=259"});
  EXPECT_TRUE(child.passed());
  EXPECT_TRUE(child.process.boxes.empty());
}

// Wine cannot start an exe whose path is longer than MAX_PATH, but
// GetModuleFileNameA takes the name from the loader's record of the module:
// this makes that record name a longer path for as long as it lives.
class LongModuleName {
 public:
  explicit LongModuleName(size_t length) : path_(L"C:\\") {
    path_ += std::wstring(length - path_.size() - 10, L'd') + L"\\start.exe";
    PEB* peb = NtCurrentTeb()->ProcessEnvironmentBlock;
    LIST_ENTRY* head = &peb->Ldr->InMemoryOrderModuleList;
    for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
      auto* entry = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
      if (entry->DllBase == GetModuleHandleA(nullptr)) {
        entry_ = entry;
        saved_ = entry->FullDllName;
        entry->FullDllName.Buffer = &path_[0];
        entry->FullDllName.Length = static_cast<USHORT>(path_.size() * sizeof(wchar_t));
        entry->FullDllName.MaximumLength = entry->FullDllName.Length + sizeof(wchar_t);
        break;
      }
    }
  }
  ~LongModuleName() {
    if (entry_)
      entry_->FullDllName = saved_;
  }
  LongModuleName(const LongModuleName&) = delete;
  LongModuleName& operator=(const LongModuleName&) = delete;

  bool active() const { return entry_ != nullptr; }

 private:
  std::wstring path_;
  LDR_DATA_TABLE_ENTRY* entry_ = nullptr;
  UNICODE_STRING saved_ = {};
};

TEST(GetModulePath, ReturnsAPathThatDoesNotFitAsAFailure) {
  for (size_t length : {260u, 300u}) {
    MessageBoxWatcher watcher;
    AnsiString path("unchanged");
    {
      LongModuleName longName(length);
      ASSERT_TRUE(longName.active());
      LaunchFailure failure = getModulePath(&path);
      EXPECT_TRUE(failure.isMessage()) << length;
      EXPECT_EQ(failure.shownMessage(), Message::kModulePath) << length;
      EXPECT_EQ(failure.code(), static_cast<int>(ERROR_INSUFFICIENT_BUFFER)) << length;
      EXPECT_STREQ(formatFailure(failure).c_str(),
                   "Windows exception: failed to get the module path (errno = 122).\n")
          << length;
      EXPECT_STREQ(path.c_str(), "unchanged");
    }
    // Told by whoever reports the failure, never here.
    EXPECT_TRUE(watcher.boxes().empty()) << length;
  }
  {
    LongModuleName longName(259);
    AnsiString path;
    LaunchFailure failure = getModulePath(&path);
    EXPECT_FALSE(failure.failed()) << formatFailure(failure).c_str();
    EXPECT_EQ(path.length(), 259);
  }
}

// What the fake GetModuleFileNameW and GetShortPathNameW give.
std::wstring fakeModuleName;
enum class ShortForm { kReal, kLongNamesOnly, kFails, kTooLong } fakeShortForm;
int shortPathCalls = 0;

DWORD WINAPI fakeModuleFileName(HMODULE, LPWSTR buffer, DWORD size) {
  // As GetModuleFileNameW cuts a name that does not fit.
  DWORD length = static_cast<DWORD>(fakeModuleName.size());
  DWORD copied = length < size ? length : size - 1;
  fakeModuleName.copy(buffer, copied);
  buffer[copied] = L'\0';
  if (length >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return length;
}

DWORD WINAPI fakeShortPath(LPCWSTR path, LPWSTR buffer, DWORD size) {
  ++shortPathCalls;
  std::wstring result = path;
  switch (fakeShortForm) {
    case ShortForm::kReal:
      return GetShortPathNameW(path, buffer, size);
    case ShortForm::kLongNamesOnly:  // a volume without 8.3 names
      break;
    case ShortForm::kFails:
      SetLastError(ERROR_PATH_NOT_FOUND);
      return 0;
    case ShortForm::kTooLong:
      result = L"C:\\" + std::wstring(270, L'd') + L"\\";
      break;
  }
  if (result.size() >= size)
    return static_cast<DWORD>(result.size() + 1);
  result.copy(buffer, result.size());
  buffer[result.size()] = L'\0';
  return static_cast<DWORD>(result.size());
}

std::string modulePathMessage(DWORD error) {
  return "Windows exception: failed to get the module path (errno = " + std::to_string(error) +
         ").\n";
}

// The module path when the code page cannot hold the exe's folder: its short
// form with the exe's long name, which names the real files; 1113 when
// there is none that the code page holds. common_tests_cp932 runs this under
// code page 932 too.
TEST(GetModulePath, TakesTheShortFolderWhenTheCodePageCannotHoldTheLongOne) {
  ASSERT_EQ(toExactAnsi(kNameOutsideTheCodePages), "") << "code page " << GetACP() << " holds the name";
  TempFolder temp;
  std::wstring folder = fromAnsi(temp.path()) + kNameOutsideTheCodePages + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  std::wstring settings = folder + L"tool.ini";
  HANDLE file = CreateFileW(settings.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const char content[] = "[Test]\r\nMarker=beside\r\n";
  DWORD written = 0;
  WriteFile(file, content, sizeof(content) - 1, &written, nullptr);
  CloseHandle(file);
  wchar_t shortFolder[MAX_PATH];
  ASSERT_GT(GetShortPathNameW(folder.c_str(), shortFolder, MAX_PATH), 0u);
  std::string expected = toExactAnsi(shortFolder) + "tool.exe";
  ASSERT_NE(expected, "tool.exe") << "no short form that the code page holds";

  // Holds the exact form: code page 1252 has U+00E9, 932 U+8868 U+793A.
  std::wstring held = GetACP() == 932 ? L"\x8868\x793A" : L"Caf\xE9";
  const struct {
    const char* name;
    std::wstring modulePath;
    ShortForm shortForm;
    const char* path;  // null: the message with `error`
    DWORD error;
  } cases[] = {
      {"short folder", folder + L"tool.exe", ShortForm::kReal, expected.c_str(), 0},
      {"no 8.3 names", folder + L"tool.exe", ShortForm::kLongNamesOnly, nullptr, 1113},
      // The short name of a file would rename the settings file too.
      {"file name outside the code page", fromAnsi(temp.path()) + L"\x5E94\x7528.exe",
       ShortForm::kReal, nullptr, 1113},
      // No best fit: U+0100 would pass for 'A' and name another folder.
      {"best fit only", L"C:\\Apps\\\x0100pp\\tool.exe", ShortForm::kLongNamesOnly, nullptr,
       1113},
      {"short form not had", folder + L"tool.exe", ShortForm::kFails, nullptr,
       ERROR_PATH_NOT_FOUND},
      {"short form of 270 characters", folder + L"tool.exe", ShortForm::kTooLong, nullptr, 122},
      {"wide name fills its buffer", L"C:\\" + std::wstring(600, L'd') + L"\\tool.exe",
       ShortForm::kReal, nullptr, 122},
      {"held by the code page", L"C:\\Apps\\" + held + L"\\tool.exe", ShortForm::kFails,
       nullptr, 0},
      {"ASCII", L"C:\\Apps\\Tool\\tool.exe", ShortForm::kFails, "C:\\Apps\\Tool\\tool.exe", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeModuleName = c.modulePath;
    fakeShortForm = c.shortForm;
    shortPathCalls = 0;
    MessageBoxWatcher watcher;
    AnsiString path("unchanged");
    LaunchFailure failure =
        getModulePathThroughForTesting(fakeModuleFileName, fakeShortPath, &path);
    bool exact = c.error == 0 && !c.path;
    if (c.path || exact) {
      EXPECT_FALSE(failure.failed()) << formatFailure(failure).c_str();
      EXPECT_EQ(path.c_str(), exact ? toExactAnsi(c.modulePath) : std::string(c.path));
      // The short form only for what the code page cannot hold.
      EXPECT_EQ(shortPathCalls, c.shortForm == ShortForm::kReal ? 1 : 0);
    } else {
      EXPECT_TRUE(failure.isMessage());
      EXPECT_EQ(failure.shownMessage(), Message::kModulePath);
      EXPECT_EQ(failure.code(), static_cast<int>(c.error));
      EXPECT_EQ(formatFailure(failure).c_str(), modulePathMessage(c.error));
      EXPECT_STREQ(path.c_str(), "unchanged");
    }
    EXPECT_TRUE(watcher.boxes().empty());
  }

  // The settings file beside the exe, through the short folder.
  AnsiString settingsPath;
  ASSERT_TRUE(settingsFilePathForModule(expected.c_str(), &settingsPath));
  AnsiString marker;
  readSetting(settingsPath.c_str(), "Test", "Marker", &marker);
  EXPECT_STREQ(marker.c_str(), "beside") << settingsPath.c_str();
}

// Code page 65001 holds every character, so the long path is taken whole,
// never through the short folder. (Windows refuses WC_NO_BEST_FIT_CHARS and
// the default-character check for it; Wine takes them.) common_tests_cp65001
// runs this.
TEST(GetModulePath, TakesTheLongPathWholeUnderCodePage65001) {
  if (!underCodePage65001())
    GTEST_SKIP() << "runs under code page 65001 only (common_tests_cp65001)";
  fakeModuleName = std::wstring(L"C:\\Apps\\") + kNameOutsideTheCodePages + L"\\tool.exe";
  fakeShortForm = ShortForm::kFails;
  shortPathCalls = 0;
  MessageBoxWatcher watcher;
  AnsiString path;
  LaunchFailure failure = getModulePathThroughForTesting(fakeModuleFileName, fakeShortPath, &path);
  EXPECT_FALSE(failure.failed()) << formatFailure(failure).c_str();
  // The name in UTF-8.
  EXPECT_STREQ(path.c_str(),
               "C:\\Apps\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xB0 "
               "\xD0\x87\xD1\x97 \xE5\xBA\x94\xE7\x94\xA8\\tool.exe");
  EXPECT_EQ(shortPathCalls, 0);
  EXPECT_TRUE(watcher.boxes().empty()) << watcher.boxes()[0].text;
}

TEST(LauncherFolderOf, KeepsThePathUpToItsLastBackslash) {
  const struct {
    const char* modulePath;
    const char* folder;
  } cases[] = {
      {"C:\\Apps\\Tool\\tool.exe", "C:\\Apps\\Tool\\"},
      {"C:\\tool.exe", "C:\\"},
      {"\\\\server\\share\\tool.exe", "\\\\server\\share\\"},
      {"C:\\Apps\\Tool\\", "C:\\Apps\\Tool\\"},
  };
  for (const auto& c : cases) {
    AnsiString folder;
    EXPECT_TRUE(launcherFolderOfModule(c.modulePath, &folder));
    EXPECT_STREQ(folder.c_str(), c.folder) << c.modulePath;
  }
  AnsiString unchanged("before");
  EXPECT_TRUE(launcherFolderOfModule("tool.exe", &unchanged));
  EXPECT_STREQ(unchanged.c_str(), "before");
}

// 0x95 0x5C and 0x83 0x5C are double-byte characters of code page 932 whose
// trail byte is the backslash's; under code page 1252 they are two characters.
// CTest runs these tests once more with LC_ALL=ja_JP.UTF-8 (common_tests_cp932).
TEST(LauncherFolderOf, StepsOverDoubleByteCharactersUnderCodePage932) {
  const struct {
    const char* modulePath;
    const char* folder932;
    const char* folder1252;
  } cases[] = {
      {"C:\\Apps\\\x95\x5C.exe", "C:\\Apps\\", "C:\\Apps\\\x95\x5C"},
      {"C:\\Apps\\\x83\x5C\x95\x5C", "C:\\Apps\\", "C:\\Apps\\\x83\x5C\x95\x5C"},
      {"C:\\\x95\x5C\\tool.exe", "C:\\\x95\x5C\\", "C:\\\x95\x5C\\"},
  };
  bool doubleByte = underCodePage932();
  for (const auto& c : cases) {
    AnsiString folder;
    EXPECT_TRUE(launcherFolderOfModule(c.modulePath, &folder));
    EXPECT_STREQ(folder.c_str(), doubleByte ? c.folder932 : c.folder1252) << c.modulePath;
  }
}

}  // namespace
