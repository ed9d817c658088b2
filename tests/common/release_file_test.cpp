/*
 * Runs releaseVersionOf over the contents of release files held in memory; content without a
 * matching line still counts as success and gives an empty version.
 */
#include "common/release_file.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(ReleaseVersionOf, TakesTheFirstVersionLineWithoutQuotesAndTrailingSpace) {
  struct Case {
    std::string content;
    const char* version;
  } cases[] = {
      {"IMPLEMENTOR=\"Eclipse Adoptium\"\nJAVA_VERSION=\"21.0.5\"\nOS_ARCH=\"x86_64\"\n", "21.0.5"},
      {"JAVA_VERSION=\"1.8.0_392\"\r\nJAVA_VERSION=\"9\"\r\n", "1.8.0_392"},
      {"JAVA_VERSION=17.0.2  \r", "17.0.2"},
      {"JAVA_VERSION=\"", "\""},
      {" JAVA_VERSION=\"21\"\njava_version=\"21\"\n", ""},
      {"", ""},
      // A zero byte is no end: the length is.
      {std::string("OS=\0\nJAVA_VERSION=\"11\"", 22), "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    AnsiString version;
    ASSERT_TRUE(releaseVersionOf(c.content.data(), static_cast<int>(c.content.size()), &version));
    // Comparing over the full length also catches a stray byte behind the version, which a
    // comparison up to the first zero byte would miss.
    EXPECT_EQ(std::string(version.c_str(), version.length()), c.version);
  }
}

}  // namespace
