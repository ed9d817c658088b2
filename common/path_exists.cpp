#include "common/path_exists.h"

#include <windows.h>

#include "base/win32_handles.h"

namespace {

// Whether an attribute query for `path` finds what a directory search for it
// finds: its last part is one name that both take literally. Not so with a
// wildcard, which only the search expands; a colon (a drive's current folder,
// a stream); a trailing dot or space, or no last part at all (a trailing
// separator, a root), which the two take differently. The launch never asks
// for a share's root (\\server\share), which only the attribute query finds.
// None of these characters can be a trail byte; a backslash can.
bool takenLiterally(const char* path) {
  const char* part = path;
  for (const char* c = path; *c; c = CharNextA(c)) {
    if (*c == '\\' || *c == '/')
      part = c + 1;
  }
  if (!*part)
    return false;
  char last = 0;
  for (const char* c = part; *c; ++c) {
    if (*c == '*' || *c == '?' || *c == '<' || *c == '>' || *c == '"' || *c == ':')
      return false;
    last = *c;
  }
  return last != '.' && last != ' ';
}

// Errors that say the name leads nowhere: a directory search for it walks
// the same folders and fails as well.
bool leadsNowhere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_INVALID_DRIVE ||
         error == ERROR_NOT_READY || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

}  // namespace

bool pathExists(const char* path) {
  // One attribute query where it answers as the search would: the search
  // opens the folder and, under Wine, reads it whole for a name not there.
  if (takenLiterally(path)) {
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      return true;
    // A file that is held open without sharing, or whose attributes may not
    // be read, can still be listed in its folder.
    if (leadsNowhere(GetLastError()))
      return false;
  }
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
