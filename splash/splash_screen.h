#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_H_

#include "base/ansi_string.h"
#include "base/window_handle.h"

class SplashScreenWindow;

// Shows the bitmap at `bitmapPath` (not empty) centred and topmost, and
// paints it, on a thread of the splash's own that serves its window. The
// window object, null only when memory for it ran short; its window in
// `window`, null when the bitmap does not load or no window could be made.
// `bitmapPath` must last until this returns.
SplashScreenWindow* showSplashScreen(const char* bitmapPath, bool shadow, HWND* window);

// From now on the splash goes by itself when the program shows a visible
// top-level window of its own (within a tenth of a second). Null does nothing.
void watchSplashScreen(SplashScreenWindow* splash);

// The window that a box of the launcher is to be owned by: the splash's
// while it is up, else null. The splash then stays until it is destroyed.
HWND holdSplashScreen(SplashScreenWindow* splash);

// Destroys the splash window, ends its thread and frees its object; null
// does nothing.
void destroySplashScreen(SplashScreenWindow* splash);

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_H_
