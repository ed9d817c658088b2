#include "base/text_conversion.h"

#include <locale.h>
#include <string.h>
#include <wchar.h>

#include "base/users_encoding_posix.h"

void useTheUsersEncoding() {
  static bool done = false;
  if (!done) {
    setlocale(LC_CTYPE, "");
    done = true;
  }
}

namespace {

const unsigned short kReplacement = 0xFFFD;

// Appends one character (wchar_t holds UCS-4 here) in one or two units.
void appendUnits(unsigned long character, unsigned short* units, int* count) {
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    units[(*count)++] = kReplacement;
  } else if (character > 0xFFFF) {
    character -= 0x10000;
    units[(*count)++] = static_cast<unsigned short>(0xD800 + (character >> 10));
    units[(*count)++] = static_cast<unsigned short>(0xDC00 + (character & 0x3FF));
  } else {
    units[(*count)++] = static_cast<unsigned short>(character);
  }
}

}  // namespace

bool ansiToUtf16(const char* text, int length, Utf16Text* result) {
  useTheUsersEncoding();
  // Each byte gives at most one character, each character at most two units.
  size_t size = length > 0 ? static_cast<size_t>(length) : 0;
  ScopedHeapBlock<unsigned short> units = allocateBlock<unsigned short>(size * 2 + 1);
  if (!units.valid())
    return false;
  int count = 0;
  mbstate_t state;
  memset(&state, 0, sizeof(state));
  for (size_t at = 0; at < size;) {
    wchar_t character = 0;
    size_t used = mbrtowc(&character, text + at, size - at, &state);
    if (used == static_cast<size_t>(-2)) {
      // A character cut off at the end: one replacement for it.
      units.get()[count++] = kReplacement;
      break;
    }
    if (used == static_cast<size_t>(-1)) {
      // A byte that starts no character.
      units.get()[count++] = kReplacement;
      memset(&state, 0, sizeof(state));
      ++at;
      continue;
    }
    // An embedded zero byte is a character of its own.
    appendUnits(static_cast<unsigned long>(character), units.get(), &count);
    at += used == 0 ? 1 : used;
  }
  result->units = static_cast<ScopedHeapBlock<unsigned short>&&>(units);
  result->length = count;
  return true;
}
