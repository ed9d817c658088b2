#include "splash/splash_screen.h"

#include <new>

#include "splash/splash_screen_window.h"

SplashScreenWindow* showSplashScreen(const char* bitmapPath, bool shadow, HWND* window) {
  *window = nullptr;
  // Without memory for it the launch simply goes on without a splash.
  SplashScreenWindow* splash = new (std::nothrow) SplashScreenWindow;
  if (!splash)
    return nullptr;
  *window = splash->createFromFile(bitmapPath, shadow);
  if (*window) {
    ShowWindow(*window, SW_SHOWNORMAL);
    // Paints at once: there is no message loop to do it later.
    UpdateWindow(*window);
  }
  return splash;
}

void destroySplashScreen(SplashScreenWindow* splash) {
  if (!splash)
    return;
  splash->destroyWindow();
  delete splash;
}
