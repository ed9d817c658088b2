#include "common/runtime_layout.h"

#include <string>

#include "gtest/gtest.h"

namespace {

struct FolderCase {
  const char* path;
  const char* folder;
};

TEST(VmLibraryBinFolder, IsTheHomesBinFolderOfEveryVmLibrary) {
  const FolderCase cases[] = {
      {"C:\\Apps\\Tool\\jre\\bin\\client\\jvm.dll", "C:\\Apps\\Tool\\jre\\bin\\"},
      {"C:\\jre\\bin\\server\\jvm.dll", "C:\\jre\\bin\\"},
      {"C:\\jre\\bin\\classic\\jvm.dll", "C:\\jre\\bin\\"},
      {"C:\\jre\\bin\\hotspot\\jvm.dll", "C:\\jre\\bin\\"},
      {"\\\\host\\share\\jre\\bin\\client\\jvm.dll", "\\\\host\\share\\jre\\bin\\"},
      {"bin\\client\\jvm.dll", "bin\\"},
      // Not a path that the VM library choice makes: no folder to add.
      {"C:\\jre\\lib\\client\\jvm.dll", ""},
      {"client\\jvm.dll", ""},
      {"C:\\jvm.dll", ""},
      {"jvm.dll", ""},
      {"", ""},
  };
  for (const FolderCase& c : cases)
    EXPECT_EQ(std::string(vmLibraryBinFolder(c.path).c_str()), c.folder) << c.path;
}

// 0x83 0x5C is one character of code page 932 whose trail byte is the
// backslash's; under code page 1252 they are two characters. The suffix is
// matched byte for byte, so the folder is the same under both. CTest runs the
// *CodePage932* tests once more with LC_ALL=ja_JP.UTF-8 (common_tests_cp932).
TEST(VmLibraryBinFolder, IsTheSameUnderCodePage932) {
  const FolderCase cases[] = {
      {"C:\\\x83\x5C\\bin\\client\\jvm.dll", "C:\\\x83\x5C\\bin\\"},
      {"C:\\jre\\bin\\\x83\x5C\\jvm.dll", ""},
  };
  for (const FolderCase& c : cases)
    EXPECT_EQ(std::string(vmLibraryBinFolder(c.path).c_str()), c.folder) << c.path;
}

}  // namespace
