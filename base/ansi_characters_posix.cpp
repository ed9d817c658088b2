#include "base/ansi_characters.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>

#include "base/users_encoding_posix.h"

const char* nextCharacter(const char* text) {
  if (!*text)
    return text;
  useTheUsersEncoding();
  // A single-byte encoding (the "C" locale's among them) needs no look ahead.
  if (MB_CUR_MAX == 1)
    return text + 1;
  mbstate_t state;
  memset(&state, 0, sizeof(state));
  // A zero byte continues no character, so the look ahead stops at the
  // terminator.
  size_t used = mbrlen(text, MB_CUR_MAX, &state);
  if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0)
    used = 1;
  return text + used;
}

bool isSpaceCharacter(const char* text) {
  useTheUsersEncoding();
  if (MB_CUR_MAX == 1)
    return isspace(static_cast<unsigned char>(*text)) != 0;
  mbstate_t state;
  memset(&state, 0, sizeof(state));
  wchar_t character = 0;
  size_t used = mbrtowc(&character, text, 1, &state);
  return used == 1 && iswspace(static_cast<wint_t>(character));
}
