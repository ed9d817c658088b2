#ifndef PELLWORTH_BASE_TEXT_CONVERSION_H_
#define PELLWORTH_BASE_TEXT_CONVERSION_H_

#include "base/heap_block.h"

// UTF-16 code units (the unit of a Java string) and their count.
struct Utf16Text {
  ScopedHeapBlock<unsigned short> units;
  int length = 0;
};

// ANSI text as UTF-16: in the system's ANSI code page (MultiByteToWideChar
// with CP_ACP), in the native build in the multibyte encoding of the user's
// locale (LC_CTYPE from the environment), characters beyond U+FFFF as
// surrogate pairs. Bytes that are no character become a replacement
// character, as a Java decoder makes them. False when memory cannot be had;
// `result` is then unchanged.
bool ansiToUtf16(const char* text, int length, Utf16Text* result);

#endif  // PELLWORTH_BASE_TEXT_CONVERSION_H_
