/*
 * Forwards both character helpers to Win32, which knows the double-byte lead bytes; failed
 * classification counts as no space.
 */
#include "base/ansi_characters.h"

#include <windows.h>

const char* nextCharacter(const char* text) {
  return CharNextA(text);
}

bool isSpaceCharacter(const char* text) {
  WORD type = 0;
  if (!GetStringTypeExA(GetThreadLocale(), CT_CTYPE1, text, 1, &type))
    return false;
  return (type & C1_SPACE) != 0;
}
