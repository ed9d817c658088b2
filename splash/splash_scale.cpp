#include "splash/splash_scale.h"

#include <limits.h>

#include "base/ansi_characters.h"

int scaledLength(int length, int numerator, int denominator) {
  if (length <= 0 || numerator <= 0 || denominator <= 0)
    return length;
  // As MulDiv does: the product in 64 bits, a half rounded up (away from
  // zero, for these positive values).
  long long scaled =
      (static_cast<long long>(length) * numerator + denominator / 2) / denominator;
  if (scaled > INT_MAX)
    return INT_MAX;
  return scaled < 1 ? 1 : static_cast<int>(scaled);
}

bool doubleSizePathOf(const char* path, AnsiString* doubled) {
  // Only the file name's own full stop counts, never one in a folder name.
  const char* lastStop = nullptr;
  const char* end = path;
  for (; *end; end = nextCharacter(end)) {
    if (*end == '\\' || *end == '/' || *end == ':')
      lastStop = nullptr;
    else if (*end == '.')
      lastStop = end;
  }
  const char* insertAt = lastStop ? lastStop : end;
  AnsiString result;
  if (!result.assign(path, static_cast<int>(insertAt - path)) || !result.append("@2x") ||
      !result.append(insertAt))
    return false;
  *doubled = static_cast<AnsiString&&>(result);
  return true;
}
