/*
 * Reads settings back from real ini files in a temporary folder and checks both the values and the
 * way the buffer grows to hold them. The reads under watch go through watchedProfileString, which
 * notes the arguments of a call in profileCalls before Windows answers it. That list is shared by
 * the tests, so it has to be cleared before a read whose calls are counted.
 */
#include "common/settings_file.h"

#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"

namespace {

// Every call of the profile function, passed on to the real one.
struct ProfileCall {
  std::string fallback;
  DWORD size;
};
std::vector<ProfileCall> profileCalls;

DWORD WINAPI watchedProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                                  DWORD size, LPCSTR file) {
  // The fallback is copied into a std::string, so it must not be null.
  profileCalls.push_back({fallback, size});
  return GetPrivateProfileStringA(section, key, fallback, buffer, size, file);
}

// The running alphabet makes a lost or shifted piece visible. It holds no spaces or quotes, which
// the profile function would strip from the ends of a value.
std::string valueOfLength(size_t length) {
  std::string value;
  for (size_t i = 0; i < length; ++i)
    value += static_cast<char>('a' + i % 26);
  return value;
}

// The profile function returns size - 1 for a value it had to cut, and the same for one that just
// fits. So 254 characters are done with 256 bytes, while 255 fill that buffer and need a second
// read with 512 to be sure.
TEST(ReadSetting, GrowsTheBufferUntilTheValueFits) {
  const struct {
    size_t length;
    std::vector<DWORD> sizes;
  } cases[] = {
      {0, {256}},
      {1, {256}},
      {254, {256}},
      {255, {256, 512}},
      {256, {256, 512}},
      {511, {256, 512, 1024}},
      {1000, {256, 512, 1024}},
  };
  TempFolder folder;
  std::string file = folder.file("tool.ini");
  for (const auto& c : cases) {
    std::string expected = valueOfLength(c.length);
    folder.write("tool.ini", "[Class Path]\r\nClass Path=" + expected + "\r\n");
    profileCalls.clear();
    // The old text must be gone afterwards, also when the setting is empty.
    AnsiString value("stale");
    readSettingThroughForTesting(watchedProfileString, file.c_str(), "Class Path", "Class Path", &value);
    EXPECT_EQ(value.c_str(), expected) << c.length;
    EXPECT_EQ(value.length(), static_cast<int>(c.length));
    std::vector<DWORD> sizes;
    for (const ProfileCall& call : profileCalls) {
      sizes.push_back(call.size);
      EXPECT_EQ(call.fallback, "");
    }
    EXPECT_EQ(sizes, c.sizes) << c.length;

    AnsiString direct;
    readSetting(file.c_str(), "Class Path", "Class Path", &direct);
    EXPECT_EQ(direct.c_str(), expected) << c.length;
  }
}

TEST(ReadSetting, ReadsAValueOfOneMebibyte) {
  TempFolder folder;
  const std::string expected = valueOfLength(1 << 20);
  folder.write("tool.ini", "[Java Runtime Environment]\r\nVirtual Machine Parameters=" +
                               expected + "\r\nMain Class=app.Main\r\n");
  profileCalls.clear();
  AnsiString value;
  readSettingThroughForTesting(watchedProfileString, folder.file("tool.ini").c_str(),
                  "Java Runtime Environment", "Virtual Machine Parameters", &value);
  ASSERT_EQ(value.length(), 1 << 20);
  EXPECT_TRUE(value.c_str() == expected);
  // The sizes double from 256 (2 to the 8th) to 2 MiB (2 to the 21st), which makes 14 calls. A
  // buffer of 1 MiB is one byte short, as the final zero needs room too.
  ASSERT_EQ(profileCalls.size(), 14u);
  EXPECT_EQ(profileCalls.back().size, 2u << 20);

  // The key behind the long line is still found, and its short value replaces the long one in the
  // same string.
  readSetting(folder.file("tool.ini").c_str(), "Java Runtime Environment", "Main Class", &value);
  EXPECT_STREQ(value.c_str(), "app.Main");
}

TEST(ReadSetting, AbsentFileSectionOrKeyReadsAsEmpty) {
  TempFolder folder;
  folder.write("tool.ini", "[Class Path]\r\nClass Path=lib\\app.jar\r\nEmpty=\r\n");
  const struct {
    std::string file;
    const char* section;
    const char* key;
  } cases[] = {
      {folder.file("absent.ini"), "Class Path", "Class Path"},
      {folder.file("absent\\tool.ini"), "Class Path", "Class Path"},
      {folder.file("tool.ini"), "Display", "Class Path"},
      {folder.file("tool.ini"), "Class Path", "Main Class"},
      {folder.file("tool.ini"), "Class Path", "Empty"},
  };
  for (const auto& c : cases) {
    AnsiString value("stale");
    readSetting(c.file.c_str(), c.section, c.key, &value);
    EXPECT_STREQ(value.c_str(), "") << c.file << " [" << c.section << "] " << c.key;
  }
  // The same file does give a value for the right names, so the empty results above come from the
  // lookup and not from an unreadable file.
  AnsiString value;
  readSetting(folder.file("tool.ini").c_str(), "Class Path", "Class Path", &value);
  EXPECT_STREQ(value.c_str(), "lib\\app.jar");
}

}  // namespace
