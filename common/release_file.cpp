/*
 * Picks the version out of a release file's bytes: releaseVersionOf cuts the content at line
 * feeds, and the first line that starts with the key goes to takeValue, which ends the search.
 */
#include "common/release_file.h"

const char kReleaseFileName[] = "release";

namespace {

const char kVersionKey[] = "JAVA_VERSION=";
const int kVersionKeyLength = sizeof(kVersionKey) - 1;

bool startsWith(const char* text, int length, const char* prefix, int prefixLength) {
  if (length < prefixLength)
    return false;
  for (int i = 0; i < prefixLength; ++i) {
    if (text[i] != prefix[i])
      return false;
  }
  return true;
}

// The value on the line [line, line + length), as readReleaseVersion gives it.
bool takeValue(const char* line, int length, AnsiString* version) {
  const char* value = line + kVersionKeyLength;
  int size = length - kVersionKeyLength;
  // Trimmed before the quotes are looked for: in "21.0.5" followed by a space and a carriage
  // return, the closing quote becomes the last byte only then.
  while (size > 0 && (value[size - 1] == '\r' || value[size - 1] == ' '))
    --size;
  // Two bytes at least, or a lone quote would count as both ends and leave a size of -1.
  if (size >= 2 && value[0] == '"' && value[size - 1] == '"') {
    ++value;
    size -= 2;
  }
  return version->assign(value, size);
}

}  // namespace

bool releaseVersionOf(const char* content, int length, AnsiString* version) {
  version->clear();
  const char* end = content + (length > 0 ? length : 0);
  for (const char* line = content; line < end;) {
    const char* next = line;
    while (next < end && *next != '\n')
      ++next;
    int lineLength = static_cast<int>(next - line);
    if (startsWith(line, lineLength, kVersionKey, kVersionKeyLength))
      return takeValue(line, lineLength, version);
    line = next + 1;
  }
  return true;
}
