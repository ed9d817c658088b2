#ifndef PELLWORTH_SPLASH_DPI_LOOKUP_H_
#define PELLWORTH_SPLASH_DPI_LOOKUP_H_

#include <windows.h>

#include "splash/splash_scale.h"

// Where a DPI can be read, in the order of preference; each gives 0 when it
// cannot tell (the function is not there, or it failed).
struct DpiLookups {
  unsigned (*forWindow)(HWND window);  // the window's (Windows 10 1607 on)
  unsigned (*forSystem)();             // the system's (Windows 10 1607 on)
  unsigned (*forMonitor)(HWND window);  // the window's monitor, or the primary one (8.1 on)
  unsigned (*forScreen)();             // LOGPIXELSX of the screen (every Windows)
};

// The DPI that `window` is shown at (null: a window still to be made on the
// primary monitor): the window's own reading, else (without a window) the
// system's, else the monitor's, else the screen's; 96 when none tells.
int lookUpDpi(HWND window, const DpiLookups& lookups);

#endif  // PELLWORTH_SPLASH_DPI_LOOKUP_H_
