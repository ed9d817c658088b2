#include "base/ansi_string.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

// Appending the string to itself doubles it; each time the buffer must grow,
// and a block allocated right after it keeps it from growing in place, so
// the source would be read from freed memory unless append follows the move.
TEST(AnsiString, AppendsItselfAcrossAReallocation) {
  AnsiString text("ab");
  std::string expected = "ab";
  std::vector<AnsiString> blockers;
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(text.append(text.c_str()));
    expected += expected;
    blockers.emplace_back("x");
    ASSERT_EQ(text.length(), static_cast<int>(expected.size()));
    ASSERT_EQ(std::string(text.c_str()), expected) << "round " << round;
  }
  // A part of itself, with an explicit length.
  AnsiString part("0123456789");
  ASSERT_TRUE(part.append(part.c_str() + 7, 3));
  EXPECT_EQ(std::string(part.c_str()), "0123456789789");
}

TEST(AnsiString, AssignsFromItsOwnText) {
  const struct {
    int offset;
    int length;  // -1: to the end
    const char* expected;
  } cases[] = {
      {0, -1, "hello world"},  // itself
      {6, -1, "world"},        // its suffix
      {11, -1, ""},            // its terminator
      {2, 3, "llo"},           // a middle part
      {0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    AnsiString text("hello world");
    bool assigned = c.length < 0 ? text.assign(text.c_str() + c.offset)
                                 : text.assign(text.c_str() + c.offset, c.length);
    ASSERT_TRUE(assigned);
    EXPECT_EQ(std::string(text.c_str()), c.expected);
    EXPECT_EQ(text.length(), static_cast<int>(std::string(c.expected).size()));
  }
}

TEST(AnsiString, IndexAtTheLengthGivesTheTerminator) {
  AnsiString never;
  EXPECT_EQ(never[0], '\0');
  AnsiString cleared("abc");
  cleared.clear();
  EXPECT_EQ(cleared[0], '\0');
  AnsiString text("abc");
  EXPECT_EQ(text[2], 'c');
  EXPECT_EQ(text[3], '\0');
}

}  // namespace
