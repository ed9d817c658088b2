/*
 * Checks the PNG encoder and the screen capture built on it. The encoder comes first, from its
 * checksums over a tiny image compared byte for byte to a large one that imageDataOf takes apart
 * again. The last test paints known colours into a window and compares the saved file with
 * encodePng's output for the same pixels, so it relies on the encoder being right.
 */
#include "tests/support/screenshot.h"

#include <string>

#include "gtest/gtest.h"
#include "base/win32_handles.h"
#include "tests/support/window_dc.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

// Each byte passes through unsigned char, because a negative char would fill the higher bits with
// ones. offset + 3 has to lie inside the string.
uint32_t bigEndianAt(const std::string& bytes, size_t offset) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + 2])) << 8 |
         static_cast<unsigned char>(bytes[offset + 3]);
}

size_t littleEndian16At(const std::string& bytes, size_t offset) {
  return static_cast<unsigned char>(bytes[offset]) |
         static_cast<size_t>(static_cast<unsigned char>(bytes[offset + 1])) << 8;
}

// The filtered rows inside a PNG of stored blocks, checked on the way: chunk
// CRCs, block lengths and their complements, the final flag, the Adler-32.
std::string imageDataOf(const std::string& png, int* blocks) {
  std::string zlib;
  // Starts behind the 8-byte signature. A chunk is length, type, data and CRC, which makes 12
  // bytes besides the data.
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = bigEndianAt(png, at);
    // Type and data together, since the CRC covers both but not the length.
    std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(bigEndianAt(png, at + 8 + length), crc32Of(typed)) << typed.substr(0, 4);
    if (typed.compare(0, 4, "IDAT") == 0)
      zlib += typed.substr(4);
    at += 12 + length;
  }
  std::string raw;
  *blocks = 0;
  // Skips the two-byte zlib header.
  size_t at = 2;
  for (bool last = false; !last;) {
    // Bit 0 marks the final block and the next two bits give its type, 0 for stored. With the
    // length and its complement, the block header takes 5 bytes.
    last = (zlib[at] & 1) != 0;
    EXPECT_EQ(zlib[at] & 6, 0) << "not a stored block";
    size_t length = littleEndian16At(zlib, at + 1);
    // The complement is cut to 16 bits: length 14 is 0x000E and gives 0xFFF1, the bytes f1 ff in
    // the small image below.
    EXPECT_EQ(littleEndian16At(zlib, at + 3), ~length & 0xFFFF);
    raw += zlib.substr(at + 5, length);
    at += 5 + length;
    ++*blocks;
  }
  // Nothing but the four checksum bytes may follow the final block.
  EXPECT_EQ(at + 4, zlib.size());
  EXPECT_EQ(bigEndianAt(zlib, at), adler32Of(raw));
  return raw;
}

TEST(Screenshot, ChecksumsGiveTheirPublishedCheckValues) {
  EXPECT_EQ(crc32Of("123456789"), 0xCBF43926u);
  EXPECT_EQ(adler32Of("Wikipedia"), 0x11E60398u);
  EXPECT_EQ(crc32Of(""), 0u);
  // Adler-32 starts its low sum at 1, so empty input gives 1, not 0.
  EXPECT_EQ(adler32Of(""), 1u);
}

// The file that Python's zlib (level 0) and binascii.crc32 give for 2 x 2 pixels.
TEST(Screenshot, EncodesASmallImageByteForByte) {
  // The length is given because the pixels contain zero bytes. With a filter byte before each row,
  // the image data is 2 * (1 + 6) = 14 bytes.
  const std::string rgb("\xff\x00\x00\x00\x00\xff\x00\xff\x00\x0a\x14\x1e", 12);
  const std::string expected(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
      "\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x19\x49\x44\x41\x54\x78\x01\x01"
      "\x0e\x00\xf1\xff\x00\xff\x00\x00\x00\x00\xff\x00\x00\xff\x00\x0a\x14\x1e\x1a\x58\x03\x3a"
      "\xa9\x6b\x2c\x25\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      82);
  EXPECT_EQ(encodePng(2, 2, rgb), expected);
}

TEST(Screenshot, SplitsLargeImagesIntoStoredBlocksOfAtMost65535Bytes) {
  // 300 x 100 pixels: 90100 bytes of rows with their filter bytes, two blocks.
  std::string rgb;
  // A row of 900 bytes is no multiple of the pattern's 256, so neighbouring rows differ and a
  // shifted row is noticed.
  for (int i = 0; i < 300 * 100 * 3; ++i)
    rgb.push_back(static_cast<char>(i * 7));
  int blocks = 0;
  std::string raw = imageDataOf(encodePng(300, 100, rgb), &blocks);
  EXPECT_EQ(blocks, 2);
  ASSERT_EQ(raw.size(), 100u * 901);
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(raw[y * 901], 0);
    EXPECT_EQ(raw.substr(y * 901 + 1, 900), rgb.substr(y * 900, 900)) << "row " << y;
  }
}

// What is on the screen comes out in the file: a window of known colours.
TEST(Screenshot, SavesTheScreenRectangleAsItIsShown) {
  // Topmost, so that ordinary windows do not cover the pixels read back from the screen.
  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", nullptr,
                                WS_POPUP | WS_VISIBLE, 100, 120, 4, 2, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  // Handles pending paint messages first, as a later paint could wipe out the pixels set below.
  serveMessages();
  const COLORREF colours[2][4] = {
      {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3)},
      {RGB(200, 100, 50), RGB(255, 255, 255), RGB(0, 0, 0), RGB(9, 99, 199)}};
  {
    ScopedGetDc dc(window);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x)
        SetPixel(dc.get(), x, y, colours[y][x]);
    }
  }
  serveMessages();
  TempFolder folder;
  // Right and bottom are exclusive: 100 + 4 and 120 + 2.
  RECT area = {100, 120, 104, 122};
  ASSERT_TRUE(saveScreenshotPng(folder.file("shot\\area.png"), area));
  DestroyWindow(window);

  std::string rgb;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      rgb.push_back(static_cast<char>(GetRValue(colours[y][x])));
      rgb.push_back(static_cast<char>(GetGValue(colours[y][x])));
      rgb.push_back(static_cast<char>(GetBValue(colours[y][x])));
    }
  }
  EXPECT_EQ(readFile(folder.file("shot\\area.png")), encodePng(4, 2, rgb));

  ASSERT_TRUE(saveScreenshotPng(folder.file("screen.png")));
  std::string screen = readFile(folder.file("screen.png"));
  ASSERT_GT(screen.size(), 24u);
  // The width follows the 8-byte signature and the first chunk's length and type, at 16; the
  // height is at 20.
  EXPECT_EQ(bigEndianAt(screen, 16), static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(bigEndianAt(screen, 20), static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN)));
}

}  // namespace
