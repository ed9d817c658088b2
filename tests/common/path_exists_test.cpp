#include "common/path_exists.h"

#include <windows.h>

#include <string>

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"

namespace {

// What pathExists must answer: whether a directory search for the path finds
// anything.
bool directorySearchFinds(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return false;
  FindClose(search);
  return true;
}

TEST(PathExists, AnswersAsADirectorySearchForEveryFormOfName) {
  TempFolder folder;
  folder.write("bin\\java.dll", "");
  folder.makeFolder("bin\\client");
  std::string slashed = folder.path();
  for (char& c : slashed) {
    if (c == '\\')
      c = '/';
  }
  const int kAsTheSearchSays = -1;
  const struct {
    const char* name;
    std::string path;
    int present;  // 1, 0, or whatever the search says
  } cases[] = {
      {"a file", folder.file("bin\\java.dll"), 1},
      {"a folder", folder.file("bin\\client"), 1},
      {"another letter case", folder.file("BIN\\Java.DLL"), 1},
      {"forward slashes", slashed + "bin/java.dll", 1},
      {"dot parts on the way", folder.file("bin\\.\\client\\..\\java.dll"), 1},
      {"a name not there", folder.file("bin\\jvm.dll"), 0},
      {"a folder not there on the way", folder.file("lib\\java.dll"), 0},
      {"a file on the way", folder.file("bin\\java.dll\\server"), 0},
      {"the empty path", "", 0},
      // Only the search expands these, and only in the last part.
      {"a star", folder.file("bin\\java.*"), 1},
      {"a question mark", folder.file("bin\\j?va.dll"), 1},
      {"a wildcard that matches nothing", folder.file("bin\\*.exe"), 0},
      {"DOS wildcards", folder.file("bin\\java<"), kAsTheSearchSays},
      {"a wildcard on the way", folder.file("b?n\\java.dll"), kAsTheSearchSays},
      // Names that the two take differently.
      {"a trailing separator", folder.file("bin\\client\\"), kAsTheSearchSays},
      {"a trailing dot", folder.file("bin\\java.dll."), kAsTheSearchSays},
      {"a trailing space", folder.file("bin\\client "), kAsTheSearchSays},
      {"a stream", folder.file("bin\\java.dll::$DATA"), kAsTheSearchSays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool expected = directorySearchFinds(c.path);
    if (c.present != kAsTheSearchSays)
      ASSERT_EQ(expected, c.present == 1) << "the directory search itself";
    EXPECT_EQ(pathExists(c.path.c_str()), expected) << c.path;
  }
}

}  // namespace
