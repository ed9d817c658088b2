/*
 * Supplies the bitmaps, expected pixels and resource counts that splash tests work with. The file
 * builders share bitmapHeaders and rowStride, so that headers and rows agree, and patternColour is
 * the one formula behind both the pattern file and the RGB bytes to compare with it. The remaining
 * functions serve window messages, count this process's GDI objects and windows, and show a splash
 * as a settings file asks for it.
 */
#include "tests/splash/splash_fixtures.h"

#include <stdint.h>

#include "splash/gdi_objects.h"
#include "config/display_settings.h"
#include "splash/splash_screen.h"

namespace {

void appendLittleEndian(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out->push_back(static_cast<char>(value >> (8 * i)));
}

// BMP rows fill whole groups of 4 bytes: width 5 needs 15 bytes, 15 + 3 = 18, and clearing the two
// low bits leaves 16.
int rowStride(int width) {
  return (width * 3 + 3) & ~3;
}

// File and info headers of a bottom-up 24-bit BMP; rows follow.
std::string bitmapHeaders(int width, int height) {
  uint32_t imageSize = static_cast<uint32_t>(rowStride(width)) * height;
  std::string file = "BM";
  // The fields are appended in file order, so these calls cannot change places. This one is the
  // length of the whole file: both headers and the pixels.
  appendLittleEndian(&file, 14 + 40 + imageSize, 4);
  appendLittleEndian(&file, 0, 4);
  appendLittleEndian(&file, 14 + 40, 4);
  appendLittleEndian(&file, 40, 4);
  appendLittleEndian(&file, width, 4);
  // A positive height means that the rows run from bottom to top, so callers append the lowest row
  // first.
  appendLittleEndian(&file, height, 4);
  appendLittleEndian(&file, 1, 2);
  appendLittleEndian(&file, 24, 2);
  appendLittleEndian(&file, BI_RGB, 4);
  appendLittleEndian(&file, imageSize, 4);
  appendLittleEndian(&file, 2835, 4);  // 72 dpi
  appendLittleEndian(&file, 2835, 4);
  appendLittleEndian(&file, 0, 4);
  appendLittleEndian(&file, 0, 4);
  return file;
}

// Laid over memory that is read directly, so sizes and order must match exactly: 8 + 4 + 2 + 1 + 1
// + 8 = 24 bytes, in 32-bit processes too, since the pointers are held as 64-bit numbers.
struct GdiHandleEntry {  // Wine's GDI_HANDLE_ENTRY
  uint64_t object;
  uint32_t owner;
  uint16_t unique;
  uint8_t type;
  uint8_t flags;
  uint64_t userPointer;
};

BOOL CALLBACK countChild(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  // TRUE keeps the enumeration going; FALSE would end the count early.
  return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Enough to recognise IME: a longer class name is cut to seven characters and still differs.
  char name[8] = {};
  GetClassNameA(window, name, sizeof(name));
  // The system adds a default IME window to a thread with its first window.
  if (process == GetCurrentProcessId() && lstrcmpA(name, "IME") != 0) {
    ++*reinterpret_cast<int*>(count);
    // EnumChildWindows goes through all descendants.
    EnumChildWindows(window, countChild, count);
  }
  return TRUE;
}

}  // namespace

// The channels weigh x and y differently, so a shifted or mirrored picture, or swapped channels,
// shows up as wrong colours. The masks keep each within a byte. Pixel (2, 1) gives RGB(11, 67,
// 137).
COLORREF patternColour(int x, int y) {
  return RGB((x * 5 + y) & 0xFF, (y * 3 + 64) & 0xFF, (x + y * 7 + 128) & 0xFF);
}

std::string patternBitmapFile(int width, int height) {
  std::string file = bitmapHeaders(width, height);
  // Bottom row first, and blue, green, red within each pixel, as the file format wants it.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      COLORREF colour = patternColour(x, y);
      file.push_back(static_cast<char>(GetBValue(colour)));
      file.push_back(static_cast<char>(GetGValue(colour)));
      file.push_back(static_cast<char>(GetRValue(colour)));
    }
    // Fills the row up to its stride: width 5 gets 16 - 15 = 1 zero byte.
    file.append(rowStride(width) - width * 3, '\0');
  }
  return file;
}

std::string quadrantBitmapFile(int width, int height, const COLORREF colours[4]) {
  std::string file = bitmapHeaders(width, height);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      // The colours are top left, top right, bottom left, bottom right. With an odd size the
      // middle goes to the right or bottom: width 57 splits into 28 and 29.
      COLORREF colour = colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
      file.push_back(static_cast<char>(GetBValue(colour)));
      file.push_back(static_cast<char>(GetGValue(colour)));
      file.push_back(static_cast<char>(GetRValue(colour)));
    }
    file.append(rowStride(width) - width * 3, '\0');
  }
  return file;
}

COLORREF colourAt(const std::string& rgb, int width, int x, int y) {
  // x must be below width, as a larger one would land in the next row. Past the end of the data
  // the result is CLR_INVALID, which equals no RGB colour.
  size_t at = (static_cast<size_t>(y) * width + x) * 3;
  if (at + 3 > rgb.size())
    return CLR_INVALID;
  return RGB(static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
             static_cast<unsigned char>(rgb[at + 2]));
}

// Top row first, red first and without padding, unlike the file made from the same colours.
std::string patternRgb(int width, int height) {
  std::string rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      COLORREF colour = patternColour(x, y);
      rgb.push_back(static_cast<char>(GetRValue(colour)));
      rgb.push_back(static_cast<char>(GetGValue(colour)));
      rgb.push_back(static_cast<char>(GetBValue(colour)));
    }
  }
  return rgb;
}

std::string showcaseBitmapFile(int width, int height, const char* text) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // Positive, hence bottom-up like the headers from bitmapHeaders, so the bits can be appended to
  // them unchanged.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ScopedCreateDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap.get() || !dc.get())
    return std::string();
  unsigned char* pixels = static_cast<unsigned char*>(bits);
  for (int row = 0; row < height; ++row) {
    // row counts from the bottom as the memory does, y from the top as the picture does.
    int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      unsigned char* p = pixels + row * rowStride(width) + x * 3;
      bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
      // y stays below height, so blue stays below 240 and fits a byte: at half the height it is
      // 140 + 50 = 190.
      p[0] = frame ? 40 : static_cast<unsigned char>(140 + 100 * y / height);  // blue
      p[1] = frame ? 40 : static_cast<unsigned char>(60 + 80 * x / width);     // green
      p[2] = frame ? 40 : static_cast<unsigned char>(20 + 40 * y / height);    // red
    }
  }
  {
    // Destructors run in reverse order, so selectFont ends before font is deleted and selectBitmap
    // before the bitmap is. GDI objects should not be deleted while selected into a device
    // context.
    ScopedSelectObject selectBitmap(dc.get(), bitmap.get());
    ScopedGdiObject<HFONT> font(CreateFontA(height / 5, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                            ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
    ScopedSelectObject selectFont(dc.get(), font.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(255, 255, 255));
    RECT area = {0, 0, width, height};
    DrawTextA(dc.get(), text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // GDI may hold drawing calls back in a batch; without the flush the text could be missing from
  // the bits read below.
  GdiFlush();
  std::string file = bitmapHeaders(width, height);
  file.append(static_cast<const char*>(bits), static_cast<size_t>(rowStride(width)) * height);
  return file;
}

void serveMessages() {
  // Empties the queue three times with a pause of 100 ms in between, to catch messages that arrive
  // a little later. A call therefore takes at least about 200 ms.
  for (int round = 0; round < 3; ++round) {
    if (round)
      Sleep(100);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageA(&message);
  }
}

int gdiObjectCount() {
  // A count of 0 is taken as not available, and the handle table is counted instead.
  int counted = static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  if (counted)
    return counted;
  // Wine keeps its handle table where Windows keeps GdiSharedHandleTable:
  // offset 0x94 of the 32-bit PEB, which sits at offset 0x30 of the TEB
  // (0xF8 of the 64-bit PEB, at 0x60 of its TEB).
#if defined(_WIN64)
  const size_t pebInTeb = 0x60, tableInPeb = 0xF8;
#else
  const size_t pebInTeb = 0x30, tableInPeb = 0x94;
#endif
  const char* teb = reinterpret_cast<const char*>(NtCurrentTeb());
  const char* peb = *reinterpret_cast<const char* const*>(teb + pebInTeb);
  const GdiHandleEntry* table =
      *reinterpret_cast<const GdiHandleEntry* const*>(peb + tableInPeb);
  // No table means no count, told apart from a real one by -1.
  if (!table)
    return -1;
  int count = 0;
  for (int i = 0; i < 0x10000; ++i) {
    // Entries of type 0 are taken as free slots.
    if (table[i].type)
      ++count;
  }
  return count;
}

int windowCount() {
  int count = 0;
  // The address of a local works here because EnumWindows returns only after its last callback.
  EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Returns the bitmap path from the settings, whether or not a window came up. When it is empty,
// nothing is shown and context stays as it was.
std::string showSplashOfSettings(const char* settingsFile, LaunchContext& context) {
  AnsiString bitmapPath;
  bool shadow = false;
  readSplashSettings(settingsFile, SettingTokens(), nullptr, &bitmapPath, &shadow);
  if (!bitmapPath.empty())
    context.splashWindow = showSplashScreen(bitmapPath.c_str(), shadow, &context.ownerWindow);
  return bitmapPath.c_str();
}
