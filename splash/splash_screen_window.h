#ifndef PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_
#define PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_

#include <windows.h>

#include "base/window_base.h"
#include "splash/splash_image.h"

// A borderless, topmost popup that shows a bitmap, centred on the screen: the
// bitmap's size at 96 DPI, scaled to the DPI of the monitor it is on
// otherwise (see fitSplashImage).
class SplashScreenWindow : public WindowBase {
 public:
  SplashScreenWindow() = default;
  ~SplashScreenWindow() override = default;

  // Loads the bitmap at `path` (as given: a relative path is taken from the
  // current directory) and creates the window, hidden. Null when the bitmap
  // cannot be loaded or the class or window cannot be made. `shadow` asks for
  // a drop shadow; the first window of the process decides it for all.
  // From 150 % on, the @2x bitmap beside `path` is shown instead when it loads.
  HWND createFromFile(const char* path, bool shadow);

  bool processWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) override;

 private:
  // The class's atom: the one the module registered for an earlier window
  // (whose style stays), else the class registered now, with the drop shadow
  // when `shadow` asks for it and the system takes it. 0 on failure.
  ATOM registerClass(bool shadow);
  void paint(HWND window);

  SplashImage image_;
};

#endif  // PELLWORTH_SPLASH_SPLASH_SCREEN_WINDOW_H_
