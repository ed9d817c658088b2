#include "check/formats/text_encoding.h"

#include "base/text_conversion.h"

namespace {

// The text's UTF-16 units (the launcher's own conversion); none when memory
// ran short.
std::u16string ansiToUnits(const std::string& ansi) {
  Utf16Text text;
  if (!ansiToUtf16(ansi.data(), static_cast<int>(ansi.size()), &text))
    return std::u16string();
  return std::u16string(reinterpret_cast<const char16_t*>(text.units.get()),
                        static_cast<size_t>(text.length));
}

void appendUtf8(unsigned long character, std::string* out) {
  if (character < 0x80) {
    *out += static_cast<char>(character);
  } else if (character < 0x800) {
    *out += static_cast<char>(0xC0 | (character >> 6));
    *out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    *out += static_cast<char>(0xE0 | (character >> 12));
    *out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (character >> 18));
    *out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

bool isHighSurrogate(unsigned unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string ansiToUtf8(const std::string& ansi) {
  std::u16string units = ansiToUnits(ansi);
  std::string utf8;
  for (size_t i = 0; i < units.size(); ++i) {
    unsigned unit = units[i];
    if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
      appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00), &utf8);
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      // A lone surrogate has no UTF-8 form: the replacement character, as
      // WideCharToMultiByte gives it.
      appendUtf8(0xFFFD, &utf8);
    } else {
      appendUtf8(unit, &utf8);
    }
  }
  return utf8;
}

std::string ansiToModifiedUtf8(const std::string& ansi) {
  std::string out;
  // Each UTF-16 unit on its own, surrogates included; a zero as two bytes.
  for (char16_t unit : ansiToUnits(ansi)) {
    if (unit == 0)
      out += "\xC0\x80";
    else
      appendUtf8(unit, &out);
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
    size_t follow = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    if (follow == 0 || b == 0xC0 || b == 0xC1 || i + follow >= bytes.size())
      return false;
    for (size_t k = 1; k <= follow; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80)
        return false;
    }
    i += follow + 1;
  }
  return nonAscii;
}
