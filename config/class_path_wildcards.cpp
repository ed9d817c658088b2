#include "config/class_path_wildcards.h"

#include "base/ascii.h"
#include "base/string_list.h"

namespace {

// A byte scan finds ';', ':' and '*' exactly: no trail byte of a double-byte
// character is below 0x40.
const char* entryEnd(const char* at, const char* end) {
  while (at < end && *at != kClassPathSeparator)
    ++at;
  return at;
}

bool isWildcard(const char* entry, int length) {
  return length > 0 && entry[length - 1] == '*' &&
         (length == 1 || endsInFolderSeparator(entry, length - 1));
}

bool isJarName(const AnsiString& name) {
  int length = name.length();
  return length >= 4 && name[length - 4] == '.' && toLowerAscii(name[length - 3]) == 'j' &&
         toLowerAscii(name[length - 2]) == 'a' && toLowerAscii(name[length - 1]) == 'r';
}

// Letter case aside first, then byte for byte, so that the order is total.
bool comesBefore(const AnsiString& a, const AnsiString& b) {
  int exact = 0;
  for (int i = 0;; ++i) {
    unsigned char x = static_cast<unsigned char>(toLowerAscii(a[i]));
    unsigned char y = static_cast<unsigned char>(toLowerAscii(b[i]));
    if (x != y)
      return x < y;
    if (!exact && a[i] != b[i])
      exact = static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    if (!x)
      return exact < 0;
  }
}

// The folder's jars in order, each appended as `prefix` and its name.
bool appendJars(const char* prefix, int prefixLength, FolderLister list, AnsiString* expanded,
                bool* first) {
  AnsiString folder;
  StringList names;
  if (!folder.assign(prefix, prefixLength) || !list(folder.c_str(), &names))
    return false;
  // One pass of selection per jar: folders hold few, and nothing is copied.
  int count = names.count();
  for (int done = 0; done < count; ++done) {
    int next = -1;
    for (int i = 0; i < count; ++i) {
      if (names.at(i).empty() || !isJarName(names.at(i)))
        continue;
      if (next < 0 || comesBefore(names.at(i), names.at(next)))
        next = i;
    }
    if (next < 0)
      break;
    if ((!*first && !expanded->append(kClassPathSeparator)) ||
        !expanded->append(prefix, prefixLength) || !expanded->append(names.at(next).c_str()))
      return false;
    *first = false;
    // An empty name is no jar: the one appended is not taken again.
    names.at(next).clear();
  }
  return true;
}

}  // namespace

bool expandClassPathWildcards(const char* classPath, int length, FolderLister list,
                              AnsiString* expanded) {
  const char* end = classPath + length;
  bool first = true;
  for (const char* at = classPath;;) {
    const char* stop = entryEnd(at, end);
    int entryLength = static_cast<int>(stop - at);
    if (isWildcard(at, entryLength)) {
      if (!appendJars(at, entryLength - 1, list, expanded, &first))
        return false;
    } else {
      if ((!first && !expanded->append(kClassPathSeparator)) || !expanded->append(at, entryLength))
        return false;
      first = false;
    }
    if (stop == end)
      return true;
    at = stop + 1;
  }
}
