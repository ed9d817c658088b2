/*
 * Checks path text, once against the file system and once character by character.
 */
#include "common/path_exists.h"

#include <windows.h>

#include "base/win32_handles.h"

bool pathExists(const char* path) {
  WIN32_FIND_DATAA data;
  ScopedFindHandle search(FindFirstFileA(path, &data));
  return search.valid();
}

bool endsInBackslash(const char* text) {
  const char* last = nullptr;
  for (const char* p = text; *p; p = CharNextA(p))
    last = p;
  // `last` stays null for empty text, which gives false.
  return last && *last == '\\';
}
