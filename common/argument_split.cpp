/*
 * Splits command text into list elements in one forward pass. A command line is trimmed first,
 * then split by the same code as any other text, and its first new token is dropped as the
 * program's path.
 */
#include "common/argument_split.h"

#include "base/ansi_characters.h"

namespace {

// The first character at or after `from` whose first byte is `wanted`, or null.
const char* findByte(const char* from, char wanted) {
  for (const char* p = from; *p; p = nextCharacter(p)) {
    if (*p == wanted)
      return p;
  }
  return nullptr;
}

}  // namespace

bool splitArguments(const char* text, StringList* list) {
  const char* p = text;
  if (!*p)
    return true;
  for (;;) {
    // A quote counts only where a token starts: a"b c" gives a"b and c".
    if (*p == '"') {
      const char* start = p + 1;
      const char* close = findByte(start, '"');
      if (!close)
        return list->append(start);
      if (!list->append(start, static_cast<int>(close - start)))
        return false;
      p = close + 1;
    } else {
      const char* space = findByte(p, ' ');
      if (!space)
        return list->append(p);
      if (!list->append(p, static_cast<int>(space - p)))
        return false;
      p = space;
    }
    while (*p == ' ')
      ++p;
    if (!*p)
      return true;
  }
}

bool splitCommandLine(const char* commandLine, StringList* arguments) {
  const char* start = commandLine;
  while (*start && isSpaceCharacter(start))
    start = nextCharacter(start);

  const char* end = start;
  for (const char* p = start; *p; p = nextCharacter(p)) {
    if (!isSpaceCharacter(p))
      end = nextCharacter(p);
  }

  // Untrimmed, a leading space would give an empty first token, and that would be dropped below
  // instead of the path.
  AnsiString trimmed;
  if (!trimmed.assign(start, static_cast<int>(end - start)))
    return false;
  // The list may already hold elements, so the path is looked for at the old count.
  int first = arguments->count();
  if (!splitArguments(trimmed.c_str(), arguments))
    return false;
  if (arguments->count() > first)
    arguments->removeAt(first);
  return true;
}

bool isSplashSuppressed(const StringList& arguments) {
  return arguments.find("-nosplash") >= 0 || arguments.find("/nosplash") >= 0;
}
