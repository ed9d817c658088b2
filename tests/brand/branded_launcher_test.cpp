// Launchers branded by pellworth-brand from this tree's own (see
// CMakeLists.txt): Windows' version API reads the brand's texts, and each
// launcher reads the settings file of its own name, reaches main and names
// the brand's download page, as any launcher does (and as pellworth-check,
// which every launch is put to, predicts).
#include <windows.h>

#include <string>
#include <vector>

#include "brand_page.h"
#include "common/messages.h"
#include "gtest/gtest.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_paths.h"

namespace {

using Strings = std::vector<std::string>;

// `kind` only names the launcher in a failure's trace; the tests treat both alike.
struct Branded {
  const char* unixPath;
  const char* kind;
};
const Branded kBranded[] = {
    {PELLWORTH_BRANDED_EXE_UNIX_PATH, "windowed"},
    {PELLWORTH_BRANDED_CONSOLE_EXE_UNIX_PATH, "console"},
};

// Converts from the ANSI code page to UTF-16. With -1 as the length, the count returned includes
// the terminator, so "abc" gives 4 and is cut to 3 units. A failed conversion returns 0 and gives
// an empty string.
std::wstring wide(const std::string& text) {
  std::wstring units(text.size() + 1, L'\0');
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &units[0],
                                   static_cast<int>(units.size()));
  units.resize(length > 0 ? length - 1 : 0);
  return units;
}

TEST(BrandedLauncher, VersionApiReadsTheBrand) {
  const std::pair<const wchar_t*, const wchar_t*> kTexts[] = {
      {L"CompanyName", L"Soci\u00e9t\u00e9 & Co"},
      {L"FileDescription", L"Outil de d\u00e9marrage"},
      {L"FileVersion", L"2.1.0.0"},
      {L"InternalName", L"Outil \u00e9"},
      {L"LegalCopyright", L"\u00a9 2026 Soci\u00e9t\u00e9"},
      {L"OriginalFilename", L"Outil \u00e9.exe"},
      {L"ProductName", L"Outil \u2013 \u20ac"},
      {L"ProductVersion", L"2.1.0.0"},
  };
  // Both launchers must carry the same texts and numbers.
  for (const Branded& b : kBranded) {
    SCOPED_TRACE(b.kind);
    std::wstring path = wide(windowsPathOf(b.unixPath));
    DWORD handle = 0;
    // A size of 0 means that the version information could not be read, so the test stops before
    // asking for it.
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u) << GetLastError();
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block is the fixed, binary part of the version. VerQueryValueW gives pointers into
    // `info`, here and for the texts below, so the buffer must outlive them.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the first number and the low word the second: 0x00020001 is 2.1. The other
    // half, 0, holds the last two numbers of 2.1.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020001u);
    for (const auto& text : kTexts) {
      // The texts are filed under language and code page in hexadecimal: 0409 is US English, 04B0
      // is 1200, Unicode. A table under another pair would not be found, whatever language its
      // texts are in.
      std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + text.first;
      wchar_t* value = nullptr;
      ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value),
                                 &length)) << text.first;
      EXPECT_EQ(std::wstring(value), std::wstring(text.second)) << text.first;
    }
  }
}

TEST(BrandedLauncher, ReadsTheSettingsOfItsNameAndReachesMain) {
  for (const Branded& b : kBranded) {
    SCOPED_TRACE(b.kind);
    // The branded launcher is set up as outil.exe, so its settings must be found under that name.
    AppFolder scenario("outil.exe", "app\\", windowsPathOf(b.unixPath));
    scenario.settings("[Class Path]\r\nClass Path=classes\r\n"
                      "[Java Runtime Environment]\r\nMain Class=app.Main\r\n");
    scenario.javaClass("app/Main", "main");
    scenario.privateRuntime("jre\\");
    LaunchOutcome outcome = scenario.launchWith(" first");
    EXPECT_EQ(outcome.exitCode(), 0u);
    // A launch that succeeds must tell the user nothing.
    EXPECT_EQ(outcome.told(), Strings());
    EXPECT_EQ(outcome.log.first("main").field("class"), "app/Main");
    EXPECT_EQ(outcome.log.arguments(), Strings({"first"}));
  }
}

TEST(BrandedLauncher, NamesItsDownloadPageWhenNoJavaIsFound) {
  std::string lead = messages::kJreNotFoundLead;
  // Fills the placeholder in the lead with the requirement, then adds the page set for the brand.
  // `lead` is a copy, so the shared message stays as it is. A lead without "%s" would make replace
  // throw, which fails the test.
  std::string message = lead.replace(lead.find("%s"), 2, "minimum 17") + PELLWORTH_BRAND_PAGE;
  for (const Branded& b : kBranded) {
    SCOPED_TRACE(b.kind);
    AppFolder scenario("outil.exe", "app\\", windowsPathOf(b.unixPath));
    // Unlike the test above, no private runtime is set up, and the minimum of 17 must come back in
    // the message.
    scenario.settings("[Class Path]\r\nClass Path=classes\r\n"
                      "[Java Runtime Environment]\r\nMain Class=app.Main\r\nMinimum Version=17\r\n");
    LaunchOutcome outcome = scenario.launchWith("");
    EXPECT_EQ(outcome.told(), scenario.told({message}));
    EXPECT_EQ(outcome.exitCode(), kLaunchFailed);
  }
}

}  // namespace
