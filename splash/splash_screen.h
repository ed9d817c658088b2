#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_H_

#include "base/ansi_string.h"
#include "base/window_handle.h"
#include "common/launch_observer.h"
#include "common/setting_expansion.h"

class SplashScreenWindow;

// The "Display" settings of `settingsFile`: the bitmap's path as written,
// its `tokens` expanded ("" for no splash), and whether a drop shadow is
// asked for. The splash is optional: a value that memory cannot be had for
// (to read or to expand) means no splash, or no shadow.
void readSplashSettings(const char* settingsFile, const SettingTokens& tokens,
                        LaunchObserver* observer,
                        AnsiString* bitmapPath, bool* shadow);

// Shows the bitmap at `bitmapPath` (not empty) centred and topmost, and
// paints it. The window object, null only when memory for it ran short; its
// window in `window`, null when the bitmap does not load or no window could
// be made.
SplashScreenWindow* showSplashScreen(const char* bitmapPath, bool shadow, HWND* window);

// Destroys the splash window and its object; null does nothing.
void destroySplashScreen(SplashScreenWindow* splash);

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_H_
