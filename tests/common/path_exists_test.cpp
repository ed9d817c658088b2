/*
 * Checks against real entries in a temporary folder that pathExists accepts an empty file and a
 * folder alike, and refuses a missing name, a missing parent folder and an empty path.
 */
#include "common/path_exists.h"

#include "gtest/gtest.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(PathExists, AnyEntryCountsAndNothingElse) {
  TempFolder folder;
  folder.write("bin\\java.dll", "");
  folder.makeFolder("bin\\client");
  EXPECT_TRUE(pathExists(folder.file("bin\\java.dll").c_str()));
  EXPECT_TRUE(pathExists(folder.file("bin\\client").c_str()));
  EXPECT_FALSE(pathExists(folder.file("bin\\jvm.dll").c_str()));
  EXPECT_FALSE(pathExists(folder.file("lib\\java.dll").c_str()));
  EXPECT_FALSE(pathExists(""));
}

}  // namespace
