#include "config/settings_text.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/config/settings_text_cases.h"

namespace {

std::string read(const std::string& bytes, const std::string& section, const std::string& key) {
  AnsiString value("stale");
  EXPECT_TRUE(readSettingText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                              section.c_str(), key.c_str(), &value));
  return std::string(value.c_str(), value.length());
}

// What GetPrivateProfileStringA was measured to give for each (the
// differential test holds the same files to the API itself).
TEST(SettingsText, ReadsEachCaseAsTheProfileFunctionDoes) {
  for (const SettingsTextCase& c : settings_text_cases::all())
    EXPECT_EQ(read(c.bytes, c.section, c.key), c.value) << c.file;
}

TEST(SettingsText, AskedNamesLoseTheirBlanksAndAnEmptyKeyReadsNothing) {
  const std::string file = "[Display]\r\nSplash Screen=splash.bmp\r\n=empty\r\n";
  EXPECT_EQ(read(file, " \tdisplay ", "  SPLASH screen\t"), "splash.bmp");
  EXPECT_EQ(read(file, "Display", ""), "");
  EXPECT_EQ(read(file, "Display", "Splash"), "");
  EXPECT_EQ(read(file, "Displa", "Splash Screen"), "");
}

TEST(SettingsText, AValueNeverHoldsALineEnd) {
  const std::string file = "[S]\nk=a\r\nk2=b\rc\n";
  EXPECT_EQ(read(file, "S", "k"), "a");
  EXPECT_EQ(read(file, "S", "k2"), "b");
  EXPECT_EQ(read(file, "S", "c"), "");
}

}  // namespace
