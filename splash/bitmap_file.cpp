#include "splash/bitmap_file.h"

#include <windows.h>

namespace {

const unsigned kFileHeaderSize = 14;
const unsigned kCoreHeaderSize = 12;
const unsigned kInfoHeaderSize = 40;

unsigned readU16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}

unsigned readU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24);
}

class ScopedFile {
 public:
  explicit ScopedFile(HANDLE file) : file_(file) {}
  ~ScopedFile() {
    if (file_ != INVALID_HANDLE_VALUE)
      CloseHandle(file_);
  }
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;

  HANDLE get() const { return file_; }

 private:
  HANDLE file_;
};

}  // namespace

bool bitmapFitsFile(const unsigned char* start, int length, unsigned long long fileSize) {
  if (length < static_cast<int>(kFileHeaderSize + 4) || start[0] != 'B' || start[1] != 'M')
    return false;
  unsigned long long pixelsOffset = readU32(start + 10);
  unsigned headerSize = readU32(start + kFileHeaderSize);
  const unsigned char* header = start + kFileHeaderSize;

  long long width, height;
  unsigned bitCount, compression = BI_RGB, imageSize = 0, coloursUsed = 0, colourEntry;
  if (headerSize == kCoreHeaderSize) {
    if (length < static_cast<int>(kFileHeaderSize + kCoreHeaderSize))
      return false;
    width = readU16(header + 4);
    height = readU16(header + 6);
    bitCount = readU16(header + 10);
    colourEntry = 3;
  } else if (headerSize >= kInfoHeaderSize) {
    if (length < static_cast<int>(kFileHeaderSize + kInfoHeaderSize))
      return false;
    width = static_cast<int>(readU32(header + 4));
    height = static_cast<int>(readU32(header + 8));
    bitCount = readU16(header + 14);
    compression = readU32(header + 16);
    imageSize = readU32(header + 20);
    coloursUsed = readU32(header + 32);
    colourEntry = 4;
  } else {
    return false;
  }
  if (height < 0)
    height = -height;  // top-down rows
  if (width <= 0 || height == 0)
    return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32)
    return false;

  unsigned long long colours = coloursUsed;
  if (colours == 0 && bitCount <= 8)
    colours = 1ull << bitCount;
  if (compression == BI_BITFIELDS && headerSize == kInfoHeaderSize)
    colours += 3;  // the three colour masks follow the header
  unsigned long long tableEnd = kFileHeaderSize + headerSize + colours * colourEntry;
  if (tableEnd > fileSize || colours > 0x10000)
    return false;

  unsigned long long pixelBytes;
  if (compression == BI_RGB || compression == BI_BITFIELDS) {
    unsigned long long stride = (static_cast<unsigned long long>(width) * bitCount + 31) / 32 * 4;
    pixelBytes = stride * static_cast<unsigned long long>(height);
  } else {
    // Compressed pixels: only the stored size tells how far they reach.
    if (imageSize == 0)
      return false;
    pixelBytes = imageSize;
  }
  return pixelsOffset <= fileSize && pixelBytes <= fileSize - pixelsOffset;
}

bool isWholeBitmapFile(const char* path) {
  ScopedFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size))
    return false;
  unsigned char start[kBitmapHeaderBytes];
  DWORD read = 0;
  if (!ReadFile(file.get(), start, sizeof(start), &read, nullptr))
    return false;
  return bitmapFitsFile(start, static_cast<int>(read), static_cast<unsigned long long>(size.QuadPart));
}
