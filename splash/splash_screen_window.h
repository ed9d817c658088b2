#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_

#include <windows.h>

#include "splash/gdi_objects.h"
#include "base/window_base.h"

// A borderless, topmost popup the size of a bitmap, centred on the screen,
// that shows the bitmap.
class SplashScreenWindow : public WindowBase {
 public:
  SplashScreenWindow() = default;
  ~SplashScreenWindow() override = default;

  // Loads the bitmap at `path` (as given: a relative path is taken from the
  // current directory) and creates the window, hidden. Null when the bitmap
  // cannot be loaded or the class or window cannot be made. `shadow` asks for
  // a drop shadow; the first window of the process decides it for all.
  HWND createFromFile(const char* path, bool shadow);

  bool processWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) override;

 private:
  void paint(HWND window);

  ScopedBitmap bitmap;
};

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_
