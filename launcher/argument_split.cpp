/*
 * Turns a raw command line into a list of arguments: splitCommandLine trims it, has splitArguments
 * cut it at spaces and double quotes, then drops the program's own path. Scanning goes by
 * CharNextA, so that a trail byte of a double-byte character is not taken for a delimiter.
 */
#include "launcher/argument_split.h"

#include <windows.h>

namespace {

bool isWhiteSpace(const char* character) {
  WORD type = 0;
  if (!GetStringTypeExA(GetThreadLocale(), CT_CTYPE1, character, 1, &type))
    return false;
  return (type & C1_SPACE) != 0;
}

// The first character at or after `from` whose first byte is `wanted`, or null.
const char* findByte(const char* from, char wanted) {
  for (const char* p = from; *p; p = CharNextA(p)) {
    if (*p == wanted)
      return p;
  }
  return nullptr;
}

}  // namespace

void splitArguments(const char* text, StringList* list) {
  const char* p = text;
  if (!*p)
    return;
  for (;;) {
    // A quote counts only where an element begins: a"b c" gives the elements a"b and c", while
    // "a"b gives a and b.
    if (*p == '"') {
      const char* start = p + 1;
      const char* close = findByte(start, '"');
      if (!close) {
        list->append(start);
        return;
      }
      list->append(start, static_cast<int>(close - start));
      p = close + 1;
    } else {
      const char* space = findByte(p, ' ');
      if (!space) {
        list->append(p);
        return;
      }
      list->append(p, static_cast<int>(space - p));
      p = space;
    }
    while (*p == ' ')
      ++p;
    if (!*p)
      return;
  }
}

void splitCommandLine(const char* commandLine, StringList* arguments) {
  const char* start = commandLine;
  while (*start && isWhiteSpace(start))
    start = CharNextA(start);

  const char* end = start;
  for (const char* p = start; *p; p = CharNextA(p)) {
    if (!isWhiteSpace(p))
      end = CharNextA(p);
  }

  AnsiString trimmed;
  if (!trimmed.assign(start, static_cast<int>(end - start)))
    return;
  int first = arguments->count();
  splitArguments(trimmed.c_str(), arguments);
  // The first new element is the program; elements already in the list stay.
  if (arguments->count() > first)
    arguments->removeAt(first);
}
