/*
 * Checks which ANSI code page the process runs under and converts text between that code page and
 * UTF-16. Both conversions use CP_ACP, so their results depend on the process.
 */
#include "tests/support/code_page.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"

namespace {

// Whether the code page is `codePage`; a failure when LC_ALL, which names the
// locale that gives it, says otherwise.
bool underCodePageOf(UINT codePage, const char* localePrefix) {
  char locale[64] = "";
  GetEnvironmentVariableA("LC_ALL", locale, sizeof(locale));
  std::string prefix = localePrefix;
  bool wanted = std::string(locale).compare(0, prefix.size(), prefix) == 0;
  // The check goes both ways: the code page without its locale fails the test just as the locale
  // without its code page does. An unset LC_ALL leaves "", which matches neither prefix.
  EXPECT_EQ(GetACP() == codePage, wanted) << "LC_ALL=" << locale << " gave code page " << GetACP();
  return GetACP() == codePage;
}

}  // namespace

bool underCodePage932() {
  return underCodePageOf(932, "ja_JP");
}

bool underCodePage65001() {
  return underCodePageOf(65001, "hi_IN");
}

const wchar_t kNameOutsideTheCodePages[] =
    L"\x041F\x0440\x043E\x0433\x0440\x0430\x043C\x0430 \x0407\x0457 \x5E94\x7528";

std::wstring fromAnsi(const std::string& text) {
  // One unit per byte is enough: even a four-byte UTF-8 character becomes only two UTF-16 units.
  // The resize then cuts to the length used.
  std::wstring result(text.size(), L'\0');
  result.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                    &result[0], static_cast<int>(result.size())));
  return result;
}

std::string toExactAnsi(const std::wstring& text) {
  std::string result(text.size() * 2, '\0');
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                   static_cast<int>(text.size()), &result[0],
                                   static_cast<int>(result.size()), nullptr, &usedDefault);
  // A replaced character would name something else, so it gives "" like a failed conversion.
  return length > 0 && !usedDefault ? result.substr(0, length) : std::string();
}
