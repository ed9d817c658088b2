#include "splash/splash_scale.h"

#include <limits.h>

int scaledLength(int length, int numerator, int denominator) {
  if (length <= 0 || numerator <= 0 || denominator <= 0)
    return length;
  // MulDiv keeps the product in 64 bits and rounds a half away from zero
  // (up, for these positive values); -1 tells of an overflow.
  int scaled = MulDiv(length, numerator, denominator);
  if (scaled == -1)
    return INT_MAX;
  return scaled < 1 ? 1 : scaled;
}

bool doubleSizePathOf(const char* path, AnsiString* doubled) {
  // Only the file name's own full stop counts, never one in a folder name.
  const char* lastStop = nullptr;
  const char* end = path;
  for (; *end; end = CharNextA(end)) {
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

namespace {

// A reading that a window can be sized by; 0 for none.
int usableDpi(unsigned dpi) {
  return dpi <= INT_MAX ? static_cast<int>(dpi) : 0;
}

}  // namespace

int lookUpDpi(HWND window, const DpiLookups& lookups) {
  int dpi = 0;
  if (window && lookups.forWindow)
    dpi = usableDpi(lookups.forWindow(window));
  if (!dpi && !window && lookups.forSystem)
    dpi = usableDpi(lookups.forSystem());
  if (!dpi && lookups.forMonitor)
    dpi = usableDpi(lookups.forMonitor(window));
  if (!dpi && lookups.forScreen)
    dpi = usableDpi(lookups.forScreen());
  return dpi ? dpi : kBaseDpi;
}
