/*
 * Converts text between the ANSI code page, UTF-8 and modified UTF-8, and judges whether bytes are
 * UTF-8. Each conversion goes through UTF-16, the form that the Windows functions convert to and
 * from. They are called twice, first for the length and then to fill a string of that size. The
 * UTF-8 test works on bit patterns alone and converts nothing.
 */
#include "check/text_encoding.h"

#include <windows.h>

namespace {

std::wstring ansiToWide(const std::string& ansi) {
  // MultiByteToWideChar treats a length of zero as an error, so empty text never reaches it.
  if (ansi.empty())
    return std::wstring();
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], length);
  return wide;
}

}  // namespace

std::string ansiToUtf8(const std::string& ansi) {
  std::wstring wide = ansiToWide(ansi);
  if (wide.empty())
    return std::string();
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length,
                      nullptr, nullptr);
  return utf8;
}

std::string utf8ToAnsi(const std::string& utf8) {
  int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // Covers empty input as well as a failed conversion, since the function returns 0 for both.
  if (units <= 0)
    return std::string();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], units);
  int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), units, &ansi[0], length, nullptr, nullptr);
  return ansi;
}

std::string ansiToModifiedUtf8(const std::string& ansi) {
  std::string out;
  for (wchar_t c : ansiToWide(ansi)) {
    unsigned unit = static_cast<unsigned>(c);
    // A zero unit is kept out of the one-byte form and becomes C0 80 below, so the result holds no
    // zero byte. Unit 0xE9 also takes two bytes: C3 A9.
    if (unit != 0 && unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      // Each UTF-16 unit on its own, surrogates included.
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

bool looksLikeUtf8(const Bytes& bytes) {
  bool nonAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    uint8_t b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    // The lead byte tells how many bytes follow: E2 gives 2, so E2 82 AC is one character. A stray
    // continuation byte gives 0. C0 and C1 could only begin overlong forms, and a sequence cut off
    // by the end of the bytes fails too.
    size_t follow = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    if (follow == 0 || b == 0xC0 || b == 0xC1 || i + follow >= bytes.size())
      return false;
    for (size_t k = 1; k <= follow; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80)
        return false;
    }
    i += follow + 1;
  }
  // Pure ASCII gives false: it reads the same in UTF-8 and in the ANSI code page.
  return nonAscii;
}
