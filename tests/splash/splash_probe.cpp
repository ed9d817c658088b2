// splash_probe SETTINGS_FILE: shows the splash that the settings file asks
// for and exits with the class styles of its window, or with 0xFFFFFFFF when
// no window was made.
#include <windows.h>

#include "base/app_module.h"
#include "launcher/launch_sequence.h"
#include "config/display_settings.h"
#include "splash/splash_screen.h"

int main(int argc, char** argv) {
  if (argc != 2)
    return -2;
  appModule.init(GetModuleHandleA(nullptr));
  DWORD result = 0xFFFFFFFF;
  {
    ScopedLaunchContext context;
    AnsiString bitmapPath;
    bool shadow = false;
    readSplashSettings(argv[1], SettingTokens(), nullptr, &bitmapPath, &shadow);
    if (!bitmapPath.empty())
      context.splashWindow = showSplashScreen(bitmapPath.c_str(), shadow, &context.ownerWindow);
    if (context.ownerWindow)
      result = GetClassLongA(context.ownerWindow, GCL_STYLE);
  }
  appModule.term();
  return static_cast<int>(result);
}
