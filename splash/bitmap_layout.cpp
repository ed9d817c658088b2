#include "splash/bitmap_layout.h"

namespace {

// The biCompression values whose pixel size follows from the headers.
const unsigned kUncompressed = 0;  // BI_RGB
const unsigned kBitFields = 3;     // BI_BITFIELDS
const unsigned kFileHeaderSize = 14;
const unsigned kCoreHeaderSize = 12;
const unsigned kInfoHeaderSize = 40;

unsigned readU16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}

unsigned readU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24);
}

// What the headers say about where the colour table and the pixels lie.
struct BitmapLayout {
  unsigned long long pixelsOffset;
  unsigned headerSize;
  long long width;
  long long height;
  unsigned bitCount;
  unsigned compression;
  unsigned imageSize;
  unsigned coloursUsed;
  unsigned colourEntry;  // bytes of one colour table entry
};

// The file header and the core or info header that follows it; false when
// the start is no bitmap file or cut off inside the headers.
bool readBitmapLayout(const unsigned char* start, int length, BitmapLayout* layout) {
  if (length < static_cast<int>(kFileHeaderSize + 4) || start[0] != 'B' || start[1] != 'M')
    return false;
  layout->pixelsOffset = readU32(start + 10);
  layout->headerSize = readU32(start + kFileHeaderSize);
  layout->compression = kUncompressed;
  layout->imageSize = 0;
  layout->coloursUsed = 0;
  const unsigned char* header = start + kFileHeaderSize;
  if (layout->headerSize == kCoreHeaderSize) {
    if (length < static_cast<int>(kFileHeaderSize + kCoreHeaderSize))
      return false;
    layout->width = readU16(header + 4);
    layout->height = readU16(header + 6);
    layout->bitCount = readU16(header + 10);
    layout->colourEntry = 3;
    return true;
  }
  if (layout->headerSize < kInfoHeaderSize ||
      length < static_cast<int>(kFileHeaderSize + kInfoHeaderSize))
    return false;
  layout->width = static_cast<int>(readU32(header + 4));
  layout->height = static_cast<int>(readU32(header + 8));
  layout->bitCount = readU16(header + 14);
  layout->compression = readU32(header + 16);
  layout->imageSize = readU32(header + 20);
  layout->coloursUsed = readU32(header + 32);
  layout->colourEntry = 4;
  return true;
}

// Whether the headers, the colour table and the pixels all end inside the file.
bool layoutFitsFile(const BitmapLayout& layout, unsigned long long fileSize) {
  long long height = layout.height < 0 ? -layout.height : layout.height;  // top-down rows
  unsigned bitCount = layout.bitCount;
  if (layout.width <= 0 || height == 0)
    return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32)
    return false;

  unsigned long long colours = layout.coloursUsed;
  if (colours == 0 && bitCount <= 8)
    colours = 1ull << bitCount;
  if (layout.compression == kBitFields && layout.headerSize == kInfoHeaderSize)
    colours += 3;  // the three colour masks follow the header
  unsigned long long tableEnd = kFileHeaderSize + layout.headerSize + colours * layout.colourEntry;
  if (tableEnd > fileSize || colours > 0x10000)
    return false;

  unsigned long long pixelBytes;
  if (layout.compression == kUncompressed || layout.compression == kBitFields) {
    unsigned long long stride =
        (static_cast<unsigned long long>(layout.width) * bitCount + 31) / 32 * 4;
    pixelBytes = stride * static_cast<unsigned long long>(height);
  } else {
    // Compressed pixels: only the stored size tells how far they reach.
    if (layout.imageSize == 0)
      return false;
    pixelBytes = layout.imageSize;
  }
  // The loader counts a pixel offset from the end of the file header, so one
  // inside the file header points before the file (Wine's loader faults on
  // it); an offset of 0 puts the pixels right after the colour table.
  if (layout.pixelsOffset != 0 && layout.pixelsOffset < kFileHeaderSize)
    return false;
  unsigned long long pixels = layout.pixelsOffset ? layout.pixelsOffset : tableEnd;
  return pixels <= fileSize && pixelBytes <= fileSize - pixels;
}

}  // namespace

bool bitmapFitsFile(const unsigned char* start, int length, unsigned long long fileSize) {
  BitmapLayout layout;
  return readBitmapLayout(start, length, &layout) && layoutFitsFile(layout, fileSize);
}
