#ifndef PELLWORTH_SPLASH_SPLASH_IMAGE_H_
#define PELLWORTH_SPLASH_SPLASH_IMAGE_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "base/win32_handles.h"
#include "splash/dpi_lookup.h"

// The bitmap that a splash shows and the size of the window that shows it.
struct SplashImage {
  ScopedBitmap bitmap;
  AnsiString fullPath;  // of the file it came from
  int width = 0;        // of the bitmap
  int height = 0;
  int shownWidth = 0;   // of the window
  int shownHeight = 0;
  bool doubleSize = false;  // the @2x file took the configured one's place
};

// Loads the bitmap at `path` (a relative one from the current folder), to be
// shown at its own size. False when it does not load; `fullPath` still names
// the file when its full path could be had.
bool loadSplashImage(const char* path, SplashImage* image);

// Fits a loaded image to a window at `dpi`: from 144 on, the @2x file beside
// `path` takes the bitmap's place when it loads, shown at dpi / 192 of its
// size; otherwise the bitmap is shown at dpi / 96 of its own.
void fitSplashImage(const char* path, int dpi, SplashImage* image);

// The lookups of the running system, each through a function found at run
// time: the exe imports none of them.
const DpiLookups& systemDpiLookups();

// lookUpDpi through the system's lookups.
inline int currentDpi(HWND window) {
  return lookUpDpi(window, systemDpiLookups());
}

#endif  // PELLWORTH_SPLASH_SPLASH_IMAGE_H_
