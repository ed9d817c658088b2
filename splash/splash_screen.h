#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_H_

#include "launcher/launch_context.h"

// Reads the "Display" settings and shows the bitmap, if one is configured and
// loads. False only when the settings file cannot be located.
bool showSplashScreen(LaunchContext& context);

// The same with the settings read from `settingsFile`; always true. Sets
// splashWindow when a bitmap is configured, and ownerWindow when its window
// was made.
bool showSplashScreenFromFile(LaunchContext& context, const char* settingsFile);

// The "Display" settings: the bitmap's path as written ("" for no splash)
// and whether a drop shadow is asked for.
void readSplashSettings(const char* settingsFile, AnsiString* bitmapPath, bool* shadow);

// Destroys the splash window and its object, if there is one.
void destroySplashScreen(LaunchContext& context);

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_H_
