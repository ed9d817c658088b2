/*
 * Converts in two passes: the first counts the UTF-16 units, the second writes them into a block
 * of that size.
 */
#include "base/text_conversion.h"

#include <windows.h>

bool ansiToUtf16(const char* text, int length, Utf16Text* result) {
  // MultiByteToWideChar fails on empty input; one unit keeps the block non-null.
  int needed = length > 0 ? MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0) : 0;
  if (length > 0 && needed <= 0)
    return false;
  ScopedHeapBlock<unsigned short> units = allocateBlock<unsigned short>(needed > 0 ? needed : 1);
  if (!units.valid())
    return false;
  if (needed > 0 &&
      MultiByteToWideChar(CP_ACP, 0, text, length, reinterpret_cast<wchar_t*>(units.get()),
                          needed) != needed)
    return false;
  // Reached only once the conversion has succeeded, which is what leaves `result` unchanged on
  // failure.
  result->units = static_cast<ScopedHeapBlock<unsigned short>&&>(units);
  result->length = needed;
  return true;
}
