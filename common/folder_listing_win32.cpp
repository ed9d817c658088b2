/*
 * Answers the folder questions through the ANSI calls: names are matched with a trailing *, and
 * folders among the results are skipped.
 */
#include "common/folder_listing.h"

#include <windows.h>

#include "base/win32_handles.h"

const char kClassPathSeparator = ';';

bool endsInFolderSeparator(const char* text, int length) {
  const char* last = nullptr;
  // Walked from the start, because a trail byte can be 0x5C, the backslash's own value.
  for (const char* p = text; p < text + length; p = CharNextA(p))
    last = p;
  return last && (*last == '\\' || *last == '/');
}

bool listFolderFiles(const char* folder, StringList* names) {
  AnsiString pattern;
  if (!pattern.assign(folder) || !pattern.append('*'))
    return false;
  WIN32_FIND_DATAA data;
  ScopedFindHandle search(FindFirstFileA(pattern.c_str(), &data));
  if (!search.valid())
    return true;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !names->append(data.cFileName))
      return false;
  } while (FindNextFileA(search.get(), &data));
  return true;
}
