#ifndef PELLWORTH_TESTS_SPLASH_SPLASH_FIXTURES_H_
#define PELLWORTH_TESTS_SPLASH_SPLASH_FIXTURES_H_

#include <windows.h>

#include <string>

#include "common/launch_context.h"

// The colour of pixel (x, y) of the test bitmaps: every pixel of a row and of
// a column differs, so a shifted or cut copy shows.
COLORREF patternColour(int x, int y);

// A 24-bit BMP file of the pattern.
std::string patternBitmapFile(int width, int height);
// The pattern as top-down RGB rows, as readScreenRgb gives them.
std::string patternRgb(int width, int height);

// A 24-bit BMP file whose four quarters are solid colours: top left, top
// right, bottom left, bottom right. A scaled copy keeps the colour of each
// quarter inside it, however the scaling filters.
std::string quadrantBitmapFile(int width, int height, const COLORREF colours[4]);
// The colour at (x, y) of RGB rows `width` pixels wide, as readScreenRgb gives.
COLORREF colourAt(const std::string& rgb, int width, int x, int y);

// A 24-bit BMP file for a person to look at: a gradient, a frame and a name.
std::string showcaseBitmapFile(int width, int height, const char* text);

// Serves this thread's messages for a moment: Wine maps new windows and
// copies what was drawn to the X screen only while messages are served.
void serveMessages();

// GDI objects of this process. Wine does not count them in GetGuiResources,
// so there they are counted in its handle table.
int gdiObjectCount();
// Windows of this process, children included, but not the thread's default
// IME window.
int windowCount();

// The splash that `settingsFile` asks for, as a launch shows it: its display
// settings read, then the bitmap shown when one is named, into the
// context's splashWindow and ownerWindow. The bitmap path as read.
std::string showSplashOfSettings(const char* settingsFile, LaunchContext& context);

#endif  // PELLWORTH_TESTS_SPLASH_SPLASH_FIXTURES_H_
