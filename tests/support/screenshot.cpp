/*
 * Turns a rectangle of the screen into a PNG file without an image or compression library. BitBlt
 * copies the screen into a memory bitmap, GetDIBits reads that as 32-bit pixels, and readScreenRgb
 * packs them into RGB rows. encodePng then puts a filter byte before each row, wraps the rows in
 * stored zlib data and frames everything as chunks. The chunks carry a CRC-32 and the zlib data an
 * Adler-32. A failed screen read returns before the file is touched.
 */
#include "tests/support/screenshot.h"

#include <vector>

#include "splash/gdi_objects.h"
#include "tests/support/window_dc.h"
#include "tests/support/temp_folder.h"

namespace {

// PNG fields and the zlib trailer are big-endian: 0x01020304 is written as 01 02 03 04. The casts
// keep just the low byte of each shift.
void appendBigEndian(std::string* out, uint32_t value) {
  out->push_back(static_cast<char>(value >> 24));
  out->push_back(static_cast<char>(value >> 16));
  out->push_back(static_cast<char>(value >> 8));
  out->push_back(static_cast<char>(value));
}

void appendLittleEndian16(std::string* out, uint32_t value) {
  out->push_back(static_cast<char>(value));
  out->push_back(static_cast<char>(value >> 8));
}

// The length counts the data alone, but the checksum covers the type as well, so the two are
// joined first. IEND has length 0 and still a CRC over its four letters.
void appendChunk(std::string* png, const char* type, const std::string& data) {
  appendBigEndian(png, static_cast<uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  png->append(typed);
  appendBigEndian(png, crc32Of(typed));
}

// zlib format with stored deflate blocks of at most 65535 bytes each.
std::string storedZlib(const std::string& raw) {
  const size_t kMaxBlock = 65535;
  std::string out;
  out.push_back(0x78);  // deflate, 32 KiB window
  out.push_back(0x01);  // no dictionary; 0x7801 is a multiple of 31
  size_t offset = 0;
  // The body runs at least once, so empty input still gives the final block that a deflate stream
  // must end with. 70000 bytes give blocks of 65535 and 4465, the second marked last.
  do {
    size_t length = raw.size() - offset;
    if (length > kMaxBlock)
      length = kMaxBlock;
    bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
    appendLittleEndian16(&out, static_cast<uint32_t>(length));
    // The one's complement of the length, by which a decoder checks the block: 0x1171 is followed
    // by 0xEE8E.
    appendLittleEndian16(&out, static_cast<uint32_t>(~length & 0xFFFF));
    out.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  // Taken over the raw bytes, without the block headers.
  appendBigEndian(&out, adler32Of(raw));
  return out;
}

}  // namespace

uint32_t crc32Of(const std::string& bytes) {
  static uint32_t table[256];
  // Entry 1 is nonzero once the table is built. Entry 0 stays 0 even then, so it could not serve
  // as the mark.
  if (!table[1]) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes)
    crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

uint32_t adler32Of(const std::string& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  // Read as unsigned, so that a byte above 0x7F adds 128 to 255 and not a negative number. For "a"
  // (97) both sums become 98, giving 0x00620062.
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string encodePng(int width, int height, const std::string& rgb) {
  std::string header;
  appendBigEndian(&header, static_cast<uint32_t>(width));
  appendBigEndian(&header, static_cast<uint32_t>(height));
  header.push_back(8);  // bits per sample
  header.push_back(2);  // truecolour
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // no interlace

  // Each row starts with its filter type, 0: none.
  size_t rowBytes = static_cast<size_t>(width) * 3;
  std::string raw;
  // One filter byte per row: a 2 by 2 image takes 2 * (6 + 1) = 14 bytes.
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.append(rgb, y * rowBytes, rowBytes);
  }

  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(&png, "IHDR", header);
  appendChunk(&png, "IDAT", storedZlib(raw));
  appendChunk(&png, "IEND", std::string());
  return png;
}

bool saveScreenshotPng(const std::string& path) {
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return saveScreenshotPng(path, screen);
}

bool readScreenRgb(const RECT& area, std::string* rgb) {
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  // An empty or inverted rectangle fails here, before any GDI object is made.
  if (width <= 0 || height <= 0)
    return false;
  ScopedGetDc screen(nullptr);
  if (!screen.get())
    return false;
  ScopedCreateDc memory(CreateCompatibleDC(screen.get()));
  ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  if (!memory.get() || !bitmap.get())
    return false;
  {
    ScopedSelectObject select(memory.get(), bitmap.get());
    // CAPTUREBLT takes in layered windows too, which SRCCOPY alone may leave out.
    if (!select.selected() || !BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left,
                                      area.top, SRCCOPY | CAPTUREBLT))
      return false;
  }
  // GetDIBits wants the bitmap selected into no DC.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels are multiples of four bytes and so need no padding; the loop below can
  // walk the buffer as one flat run.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  if (GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS) !=
      height)
    return false;

  // The caller's string is changed only from here on, after every step that can fail.
  rgb->clear();
  rgb->reserve(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // The bytes lie in memory as blue, green, red and one unused; PNG wants red first.
    rgb->push_back(static_cast<char>(pixels[i + 2]));
    rgb->push_back(static_cast<char>(pixels[i + 1]));
    rgb->push_back(static_cast<char>(pixels[i]));
  }
  return true;
}

bool saveScreenshotPng(const std::string& path, const RECT& area) {
  std::string rgb;
  if (!readScreenRgb(area, &rgb))
    return false;
  return writeFile(path, encodePng(area.right - area.left, area.bottom - area.top, rgb));
}
