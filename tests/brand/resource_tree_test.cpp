/*
 * Holds the writer of resource trees to the bytes of a known tool, then writes a tree and reads it
 * back, then damages one. The writer turns a list of resources and the section's address into
 * bytes; the reader takes these with the same address and gives a list in the tree's order, or an
 * error text when an offset leads outside.
 */
#include "brand/resource_tree.h"

#include <string>

#include "gtest/gtest.h"

namespace {

// Takes whole pairs of digits: a last odd digit is dropped, and an empty string gives no bytes.
Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The text goes in without its terminator, so xyz makes three bytes.
Resource data(const char* name, const char* text) {
  Resource r;
  r.type = ResourceKey::number(kDataType);
  for (const char* c = name; *c; ++c)
    r.name.name.push_back(static_cast<char16_t>(*c));
  r.name.named = true;
  r.language = 0x409;
  r.data.assign(text, text + std::char_traits<char>::length(text));
  return r;
}

// The resource sections that windres writes (its object's .rsrc, at address
// 0) for `A RCDATA { "xyz" }`, and for the same with `ABC RCDATA { "q" }`
// after an `AB` of "xyz": tables depth first, names, data entries, data,
// each piece on 8 bytes.
const char kOneNamed[] =
    "000000000000000000000000000001000a000000180000800000000000000000000000000100000048000080"
    "3000008000000000000000000000000000000100090400005000000001004100000000006000000003000000"
    "000000000000000078797a0000000000";
const char kTwoNamed[] =
    "000000000000000000000000000001000a000000180000800000000000000000000000000200000068000080"
    "380000806e000080500000800000000000000000000000000000010009040000780000000000000000000000"
    "000000000000010009040000880000000200410042000300410042004300000098000000030000000000000000"
    "000000a000000001000000000000000000000078797a00000000007100000000000000";

TEST(ResourceTree, LaysOutAsWindres) {
  EXPECT_EQ(writeResourceTree({data("A", "xyz")}, 0), fromHex(kOneNamed));
  // Given in another order: a directory's entries are sorted.
  EXPECT_EQ(writeResourceTree({data("ABC", "q"), data("AB", "xyz")}, 0), fromHex(kTwoNamed));
}

TEST(ResourceTree, ReadsBackWhatItWrites) {
  std::vector<Resource> written = {data("PAGE", "https://example.com/")};
  Resource icon;
  icon.type = ResourceKey::number(kIconType);
  icon.name = ResourceKey::number(2);
  icon.language = 0x407;
  // An odd length, which the writer has to pad to keep the pieces on 8 bytes; the padding must not
  // show in the data read back. The icon is added twice under one type and name, so that the two
  // copies part only at the language level.
  icon.data = Bytes(37, 0xAB);
  written.push_back(icon);
  icon.language = 0x409;
  written.push_back(icon);
  Bytes section = writeResourceTree(written, 0x5000);
  EXPECT_EQ(section.size() % 8, 0u);
  std::vector<Resource> read;
  std::string error;
  ASSERT_TRUE(readResourceTree(section, 0x5000, &read, &error)) << error;
  // In the tree's order: types by number, then languages.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].type, ResourceKey::number(kIconType));
  EXPECT_EQ(read[0].language, 0x407u);
  EXPECT_EQ(read[1].language, 0x409u);
  EXPECT_EQ(read[1].data, icon.data);
  EXPECT_EQ(read[2].name, written[0].name);
  EXPECT_EQ(read[2].data, written[0].data);
}

TEST(ResourceTree, RefusesATreeThatPointsOutside) {
  Bytes section = fromHex(kOneNamed);
  struct Damage {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // The offsets follow from the layout: directories at 0, 0x18 and 0x30, each with its entry's key
  // 16 bytes in and its target 20 bytes in, then the data entry at 0x50 with address and length.
  // The top bit marks a target as a directory, so 0x80000030 at 0x44 sends the third level back to
  // itself.
  const Damage kDamages[] = {
      {"a directory beyond the end", 0x14, 0x80001000},
      {"a name beyond the end", 0x28, 0x80001000},
      {"a fourth level", 0x44, 0x80000030},
      {"data outside the section", 0x50, 0x10000},
      {"data longer than the section", 0x54, 0x100},
  };
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    Bytes damaged = section;
    write32(&damaged, d.at, d.value);
    std::vector<Resource> read;
    std::string error;
    EXPECT_FALSE(readResourceTree(damaged, 0, &read, &error));
    EXPECT_NE(error, "");
  }
}

}  // namespace
