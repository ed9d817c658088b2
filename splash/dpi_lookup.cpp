#include "splash/dpi_lookup.h"

#include <limits.h>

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
