#include "tests/support/code_page.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"

bool underCodePage932() {
  char locale[64] = "";
  GetEnvironmentVariableA("LC_ALL", locale, sizeof(locale));
  bool wanted = std::string(locale).compare(0, 5, "ja_JP") == 0;
  EXPECT_EQ(GetACP() == 932, wanted) << "LC_ALL=" << locale << " gave code page " << GetACP();
  return GetACP() == 932;
}
