/*
 * Checks how a BMP file is judged to hold all the headers and pixels it declares. The first test
 * takes complete bitmaps built in memory, changes a header field or cuts bytes off, and asks
 * bitmapFitsFile through fits. The second asks isWholeBitmapFile about files on disk.
 */
#include "splash/bitmap_file.h"

#include <string>

#include "gtest/gtest.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

// Passes at most kBitmapHeaderBytes bytes but the size of the whole file, so the verdict rests on
// the headers and that size. A shorter file passes just the bytes it has.
bool fits(const std::string& file) {
  return bitmapFitsFile(reinterpret_cast<const unsigned char*>(file.data()),
                        static_cast<int>(file.size() < kBitmapHeaderBytes ? file.size()
                                                                          : kBitmapHeaderBytes),
                        file.size());
}

// Overwrites four existing bytes, lowest first, as BMP stores its numbers.
void put32(std::string* file, size_t at, unsigned value) {
  for (int i = 0; i < 4; ++i)
    (*file)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 1-bit bitmap of the 12-byte header form: two palette entries of 3 bytes.
std::string coreHeaderBitmap() {
  std::string file("BM\0\0\0\0\0\0\0\0\0\0\0\0", 14);
  // Header size 12, then 16-bit fields: width 8, height 2, one plane, 1 bit a pixel.
  file += std::string("\x0C\0\0\0\x08\0\x02\0\x01\0\x01\0", 12);
  file += std::string("\0\0\0\xFF\xFF\xFF", 6);
  // The pixels are not appended yet, so the present size, 14 + 12 + 6 = 32, is just where they
  // will start.
  put32(&file, 10, static_cast<unsigned>(file.size()));
  file += std::string(2 * 4, '\x55');  // two rows of 4 bytes
  return file;
}

TEST(BitmapFile, TakesOnlyFilesWhoseHeadersAndPixelsLieInside) {
  // The file has 54 + 3 * 16 = 102 bytes.
  const std::string whole = patternBitmapFile(5, 3);  // 24 bits, rows padded to 16 bytes
  std::string offsetPastEnd = whole;
  put32(&offsetPastEnd, 10, static_cast<unsigned>(whole.size()) + 1);
  std::string compressedWithoutSize = whole;
  // 14 + n is field n of the info header, behind the 14-byte file header. The size of compressed
  // pixels does not follow from width and height, so with a size of 0 nothing tells where they
  // end.
  put32(&compressedWithoutSize, 14 + 16, BI_RLE8);
  put32(&compressedWithoutSize, 14 + 20, 0);
  std::string tooWide = whole;
  // The largest signed 32-bit value; multiplied by 24 bits it no longer fits 32-bit arithmetic.
  put32(&tooWide, 14 + 4, 0x7FFFFFFF);
  std::string noWidth = whole;
  put32(&noWidth, 14 + 4, 0);
  std::string oddBits = whole;
  oddBits[14 + 14] = 7;
  const std::string core = coreHeaderBitmap();
  // The loader counts the offset from the end of the file header: 8 would
  // point before the file.
  std::string offsetInFileHeader = whole;
  put32(&offsetInFileHeader, 10, 8);
  std::string offsetZero = whole;  // the pixels right after the headers
  put32(&offsetZero, 10, 0);

  const struct {
    const char* name;
    std::string file;
    bool fits;
  } cases[] = {
      {"whole", whole, true},
      {"one pixel byte short", whole.substr(0, whole.size() - 1), false},
      {"headers only", whole.substr(0, 54), false},
      {"file header only", whole.substr(0, 14), false},
      {"empty", "", false},
      {"not BM", "XM" + whole.substr(2), false},
      {"pixel offset past the end", offsetPastEnd, false},
      {"pixel offset inside the file header", offsetInFileHeader, false},
      {"pixel offset 0", offsetZero, true},
      {"pixel offset 0, one pixel byte short", offsetZero.substr(0, whole.size() - 1), false},
      {"compressed without a size", compressedWithoutSize, false},
      {"width beyond any file", tooWide, false},
      {"no width", noWidth, false},
      {"7 bits a pixel", oddBits, false},
      {"12-byte header", core, true},
      {"12-byte header cut in its palette", core.substr(0, 14 + 12 + 4), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fits(c.file), c.fits) << c.name;
}

TEST(BitmapFile, ReadsTheFileItIsGiven) {
  TempFolder folder;
  const std::string whole = patternBitmapFile(4, 4);
  folder.write("whole.bmp", whole);
  // Rows of 12 bytes: without the last 8, the row stored last, which is the top one, is
  // incomplete.
  folder.write("cut.bmp", whole.substr(0, whole.size() - 8));
  EXPECT_TRUE(isWholeBitmapFile(folder.file("whole.bmp").c_str()));
  EXPECT_FALSE(isWholeBitmapFile(folder.file("cut.bmp").c_str()));
  EXPECT_FALSE(isWholeBitmapFile(folder.file("missing.bmp").c_str()));
  EXPECT_FALSE(isWholeBitmapFile(folder.path().c_str()));
}

}  // namespace
