#ifndef PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_
#define PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_

#include <string>

// True when this process runs with the double-byte code page 932. Wine takes
// the code page from the Unix locale when a process starts from Unix, so CTest
// runs the code page tests once more with LC_ALL=ja_JP.UTF-8; this fails the
// test when that run did not get code page 932, or a plain run did.
bool underCodePage932();
// The same for code page 65001 (UTF-8), which Wine gives a locale that has no
// ANSI code page of its own: LC_ALL=hi_IN.UTF-8.
bool underCodePage65001();

// A folder name that neither code page 1252 nor code page 932 can hold:
// Ukrainian letters (932 has only the Russian ones) and simplified Chinese.
extern const wchar_t kNameOutsideTheCodePages[];

// ANSI text in wide characters, through the code page.
std::wstring fromAnsi(const std::string& text);
// The ANSI form when the code page holds every character (no best fit),
// else "".
std::string toExactAnsi(const std::wstring& text);

#endif  // PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_
