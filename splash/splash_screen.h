#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_H_

#include "base/ansi_string.h"
#include "base/window_handle.h"

class SplashScreenWindow;

// Shows the bitmap at `bitmapPath` (not empty) centred and topmost, and
// paints it. The window object, null only when memory for it ran short; its
// window in `window`, null when the bitmap does not load or no window could
// be made.
SplashScreenWindow* showSplashScreen(const char* bitmapPath, bool shadow, HWND* window);

// Destroys the splash window and its object; null does nothing.
void destroySplashScreen(SplashScreenWindow* splash);

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_H_
