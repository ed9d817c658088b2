/*
 * Checks StringList against a std::vector of the same strings, read back through itemsOf after
 * each change. The tests cover growth through both forms of append, removal at valid and invalid
 * indexes, and a list that becomes empty.
 */
#include "base/string_list.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/string_items.h"

namespace {

// The first block holds 8; growing moves every element into a new one.
TEST(StringList, GrowsPastItsFirstCapacityInOrder) {
  StringList list;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    // Item i ends in i full stops, so the lengths differ too: item 2 is "item 2..".
    std::string item = "item " + std::to_string(i) + std::string(i, '.');
    // Items 0, 3, 6 and so on are handed over by move, the others as a pointer and length, so both
    // kinds are in the list whenever it grows.
    if (i % 3 == 0) {
      AnsiString moved(item.c_str());
      ASSERT_TRUE(list.append(static_cast<AnsiString&&>(moved)));
    } else {
      ASSERT_TRUE(list.append(item.c_str(), static_cast<int>(item.size())));
    }
    expected.push_back(item);
    ASSERT_EQ(itemsOf(list), expected) << "after " << i + 1;
  }
  EXPECT_EQ(list.find("item 17................."), 17);
}

TEST(StringList, RemovesAtAnyIndex) {
  typedef std::vector<std::string> Items;
  const struct {
    int index;
    Items expected;
  } cases[] = {
      {0, {"b", "c", "d"}},
      {1, {"a", "c", "d"}},
      {3, {"a", "b", "c"}},
      {-1, {"a", "b", "c", "d"}},  // out of range: nothing
      {4, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    StringList list;
    for (const char* item : {"a", "b", "c", "d"})
      ASSERT_TRUE(list.append(item));
    list.removeAt(c.index);
    EXPECT_EQ(itemsOf(list), c.expected);
    // The freed slot at the end takes a new element.
    ASSERT_TRUE(list.append("e"));
    // Removing index 3 must then give a, b, c, e; the ignored index 4 gives a, b, c, d, e.
    Items appended = c.expected;
    appended.push_back("e");
    EXPECT_EQ(itemsOf(list), appended);
  }
}

TEST(StringList, RemovesTheOnlyElement) {
  StringList list;
  ASSERT_TRUE(list.append("only"));
  list.removeAt(0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.find("only"), -1);
}

}  // namespace
