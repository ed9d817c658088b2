#include "splash/splash_image.h"

#include "base/dll_search.h"
#include "splash/bitmap_file.h"
#include "splash/gdi_objects.h"

namespace {

typedef UINT(WINAPI* DpiForWindowFunction)(HWND window);
typedef UINT(WINAPI* DpiForSystemFunction)();
typedef HRESULT(WINAPI* DpiForMonitorFunction)(HMONITOR monitor, int type, UINT* x, UINT* y);
const int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the user set for the monitor

// user32 is linked, so it is loaded.
template <typename Function>
Function user32Function(const char* name) {
  return libraryFunction<Function>(GetModuleHandleA("user32.dll"), name);
}

unsigned windowDpi(HWND window) {
  DpiForWindowFunction dpiForWindow = user32Function<DpiForWindowFunction>("GetDpiForWindow");
  return dpiForWindow ? dpiForWindow(window) : 0;
}

unsigned systemDpi() {
  DpiForSystemFunction dpiForSystem = user32Function<DpiForSystemFunction>("GetDpiForSystem");
  return dpiForSystem ? dpiForSystem() : 0;
}

unsigned monitorDpi(HWND window) {
  // shcore is taken from the system folder only, never through a search
  // that could find a planted copy beside the exe.
  ScopedLibrary loaded;
  HMODULE shcore = GetModuleHandleA("shcore.dll");
  if (!shcore) {
    loaded.reset(loadSystemLibrary("shcore.dll"));
    shcore = loaded.get();
  }
  DpiForMonitorFunction dpiForMonitor = libraryFunction<DpiForMonitorFunction>(shcore, "GetDpiForMonitor");
  if (!dpiForMonitor)
    return 0;
  POINT origin = {0, 0};
  HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0, y = 0;
  return dpiForMonitor(monitor, kEffectiveDpi, &x, &y) == S_OK ? x : 0;
}

unsigned screenDpi() {
  ScopedScreenDc screen(GetDC(nullptr));
  int dpi = screen.valid() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<unsigned>(dpi) : 0;
}

const DpiLookups kSystemDpiLookups = {windowDpi, systemDpi, monitorDpi, screenDpi};

}  // namespace

const DpiLookups& systemDpiLookups() {
  return kSystemDpiLookups;
}

bool loadSplashImage(const char* path, SplashImage* image) {
  image->bitmap.reset(loadBitmapFile(path, &image->fullPath));
  image->doubleSize = false;
  BITMAP info;
  bool loaded = image->bitmap.valid() &&
                GetObjectA(image->bitmap.get(), sizeof(info), &info) == sizeof(info);
  image->width = image->shownWidth = loaded ? info.bmWidth : 0;
  image->height = image->shownHeight = loaded ? info.bmHeight : 0;
  return loaded;
}

void fitSplashImage(const char* path, int dpi, SplashImage* image) {
  int denominator = kBaseDpi;
  // Nothing is looked for below 150 %: there the splash is what it always was.
  AnsiString doubledPath;
  if (prefersDoubleSize(dpi) && doubleSizePathOf(path, &doubledPath)) {
    SplashImage doubled;
    if (loadSplashImage(doubledPath.c_str(), &doubled)) {
      *image = static_cast<SplashImage&&>(doubled);
      image->doubleSize = true;
      denominator = 2 * kBaseDpi;
    }
  }
  image->shownWidth = scaledLength(image->width, dpi, denominator);
  image->shownHeight = scaledLength(image->height, dpi, denominator);
}
