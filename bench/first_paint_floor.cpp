// The least a program must do to show the launcher's splash: the start-up
// that the launcher is required to do first (its own initializeApplication:
// thread locale, COM, common controls, the module object; with the launcher's
// manifest, so the same DPI awareness), the one setting read, and the bitmap
// loaded and shown by the launcher's own splash code. It ends as soon as the
// first WM_PAINT has drawn it, as first_paint_main.cpp does.
//   first_paint_floor.exe SETTINGS_FILE
// Exit codes as there: 0 shown and painted, 3 not shown, 4 not painted; 2
// for a bad command line, 5 for a failed start-up.
#include <windows.h>

#include "launcher/launch_sequence.h"
#include "splash/splash_screen.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (initializeApplication(instance).failed())
    return 5;

  // The settings file is the command line, whole.
  const char* settingsFile = GetCommandLineA();
  if (*settingsFile == '"') {
    do
      ++settingsFile;
    while (*settingsFile && *settingsFile != '"');
    if (*settingsFile)
      ++settingsFile;
  }
  while (*settingsFile && *settingsFile != ' ')
    ++settingsFile;
  while (*settingsFile == ' ')
    ++settingsFile;
  if (!*settingsFile)
    return 2;
  char bitmapPath[MAX_PATH];
  if (!GetPrivateProfileStringA("Display", "Splash Screen", "", bitmapPath, sizeof(bitmapPath),
                                settingsFile))
    return 3;
  HWND window = nullptr;
  showSplashScreen(bitmapPath, true, &window);
  if (!window)
    return 3;
  ExitProcess(GetUpdateRect(window, nullptr, FALSE) ? 4 : 0);
}
