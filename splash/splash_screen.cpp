#include "splash/splash_screen.h"

#include <new>

#include "config/settings_file.h"
#include "splash/splash_screen_window.h"

bool showSplashScreen(LaunchContext& context) {
  AnsiString settingsFile;
  if (!getSettingsFilePath(context, &settingsFile))
    return false;
  return showSplashScreenFromFile(context, settingsFile.c_str());
}

bool showSplashScreenFromFile(LaunchContext& context, const char* settingsFile) {
  AnsiString bitmapPath;
  bool shadow = false;
  readSplashSettings(settingsFile, &bitmapPath, &shadow);
  if (bitmapPath.empty())
    return true;

  // Without memory for it the launch simply goes on without a splash.
  SplashScreenWindow* splash = new (std::nothrow) SplashScreenWindow;
  if (!splash)
    return true;
  context.splashWindow = splash;
  context.ownerWindow =
      splash->createFromFile(bitmapPath.c_str(), shadow);
  if (context.ownerWindow) {
    ShowWindow(context.ownerWindow, SW_SHOWNORMAL);
    // Paints at once: there is no message loop to do it later.
    UpdateWindow(context.ownerWindow);
  }
  return true;
}

void readSplashSettings(const char* settingsFile, AnsiString* bitmapPath, bool* shadow) {
  // The splash is optional: a value that memory cannot be had for means no
  // splash, or no shadow, and the launch goes on.
  AnsiString shadowSetting;
  readSetting(settingsFile, "Display", "Splash Screen", bitmapPath);
  readSetting(settingsFile, "Display", "Splash Screen Shadow", &shadowSetting);
  *shadow = shadowSetting == "true";
}

void destroySplashScreen(LaunchContext& context) {
  if (!context.splashWindow)
    return;
  context.splashWindow->destroyWindow();
  delete context.splashWindow;
  context.splashWindow = nullptr;
}
