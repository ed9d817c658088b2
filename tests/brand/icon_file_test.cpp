/*
 * Builds a two-image icon file in memory, reads it with readIconFile and checks the group resource
 * that iconGroupResource makes of the images. The refusal test starts from the same bytes and
 * damages one thing at a time, so each error can be put down to that change. Offsets in the checks
 * are written as the start of an entry plus the field's place in it.
 */
#include "brand/icon_file.h"

#include <string>

#include "gtest/gtest.h"

namespace {

// The signature that opens every PNG file.
const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// An icon file of a 16x16 bitmap of 256 colours whose entry gives neither
// planes nor bits, and a PNG for 256x256.
Bytes iconFile() {
  // 104 bytes: a 40-byte header, of which only the size field is filled in, and 64 bytes of zeros.
  Bytes bitmap(40 + 64, 0);
  write32(&bitmap, 0, 40);
  Bytes png(kPng, kPng + 8);
  png.resize(20, 7);
  Bytes file;
  append16(&file, 0);
  append16(&file, 1);
  append16(&file, 2);
  // Images follow the 6-byte header and two 16-byte entries: the bitmap starts at 38, the PNG at
  // 38 + 104 = 142.
  uint32_t offset = 6 + 2 * 16;
  for (const Bytes* image : {&bitmap, &png}) {
    bool isBitmap = image == &bitmap;
    // Width and height have one byte each, so 256 is written as 0.
    file.push_back(isBitmap ? 16 : 0);
    file.push_back(isBitmap ? 16 : 0);
    file.push_back(isBitmap ? 0 : 0);
    file.push_back(0);
    append16(&file, 0);
    append16(&file, 0);
    append32(&file, static_cast<uint32_t>(image->size()));
    append32(&file, offset);
    offset += static_cast<uint32_t>(image->size());
  }
  file[8] = 255;  // 255 colours: 8 bits, as the resource compiler counts them
  file.insert(file.end(), bitmap.begin(), bitmap.end());
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

TEST(IconFile, TakesEachImageAsItIsAndGroupsThemAsWindres) {
  std::vector<IconImage> images;
  std::string error;
  ASSERT_TRUE(readIconFile(iconFile(), &images, &error)) << error;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].data.size(), 104u);
  EXPECT_EQ(Bytes(images[1].data.begin(), images[1].data.begin() + 8), Bytes(kPng, kPng + 8));
  Bytes group = iconGroupResource(images, 1);
  // A group entry has 14 bytes, not 16: it ends in a 2-byte resource id where the file has a
  // 4-byte offset. The second entry therefore starts at 6 + 14 = 20.
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  EXPECT_EQ(read16(group, 4), 2u);
  // Planes 1 where the file gives none; bits from the colours, or none.
  EXPECT_EQ(read16(group, 6 + 4), 1u);
  EXPECT_EQ(read16(group, 6 + 6), 8u);
  EXPECT_EQ(read16(group, 20 + 6), 0u);
  EXPECT_EQ(read32(group, 20 + 8), 20u);
  // Ids count up from the 1 passed in.
  EXPECT_EQ(read16(group, 6 + 12), 1u);
  EXPECT_EQ(read16(group, 20 + 12), 2u);
}

TEST(IconFile, RefusesWhatIsNoIconOrIsCutShort) {
  Bytes good = iconFile();
  Bytes noImages = {0, 0, 1, 0, 0, 0};
  Bytes cursor = good;
  // The type field: 1 is an icon, 2 a cursor.
  cursor[2] = 2;
  // The first entry takes bytes 6 to 21, so 20 bytes end inside it.
  Bytes entriesCut(good.begin(), good.begin() + 20);
  // The last entry still promises 20 bytes, but only 19 are left.
  Bytes imageCut(good.begin(), good.end() - 1);
  Bytes garbage = good;
  garbage[6 + 32] = 0x10;  // the bitmap's header size, shorter than any
  const std::pair<const Bytes*, const char*> kCases[] = {
      {&noImages, "has no images"},
      {&cursor, "is not an icon file (.ico)"},
      {&entriesCut, "is cut short: its list of images"},
      {&imageCut, "is cut short: image 2"},
      {&garbage, "image 1 is neither a bitmap nor a PNG image"},
  };
  for (const auto& c : kCases) {
    std::vector<IconImage> images;
    std::string error;
    EXPECT_FALSE(readIconFile(*c.first, &images, &error)) << c.second;
    EXPECT_NE(error.find(c.second), std::string::npos) << error;
  }
}

}  // namespace
