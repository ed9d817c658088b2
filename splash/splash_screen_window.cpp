#include "splash/splash_screen_window.h"

#include "base/app_module.h"
#include "splash/gdi_objects.h"

namespace {

// The class without its drop shadow, which each window asks for as its
// settings say; one name for both styles, so the first window of the module
// decides the class of all. Never written: registration takes a copy.
const WindowClassInfo kSplashClass = {
    {sizeof(WNDCLASSEXA), CS_DBLCLKS | CS_SAVEBITS, nullptr, 0, 0, nullptr, nullptr, nullptr,
     reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, "SplashScreenWindow", nullptr},
    IDC_ARROW};

// Signed division truncates toward zero: 1 pixel too wide still gives x = 0.
RECT centredRect(int width, int height) {
  RECT rect;
  rect.left = (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2;
  rect.top = (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  return rect;
}

}  // namespace

HWND SplashScreenWindow::createFromFile(const char* path, bool shadow) {
  // Without a bitmap there is nothing to show, nor a size for the window.
  if (!loadSplashImage(path, &image_))
    return nullptr;

  ATOM atom = registerClass(shadow);
  if (!atom)
    return nullptr;

  int width = image_.width;
  int height = image_.height;
  HWND window =
      createWindow(atom, centredRect(width, height), WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  if (!window)
    return nullptr;
  // Only the window can tell the DPI of the monitor it appears on; while it
  // is hidden, a new size shows nothing.
  fitSplashImage(path, currentDpi(window), &image_);
  if (image_.shownWidth != width || image_.shownHeight != height) {
    RECT rect = centredRect(image_.shownWidth, image_.shownHeight);
    SetWindowPos(window, nullptr, rect.left, rect.top, image_.shownWidth, image_.shownHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}

ATOM SplashScreenWindow::registerClass(bool shadow) {
  ATOM atom = registerWindowClass(kSplashClass, shadow ? CS_DROPSHADOW : 0);
  // Systems without drop shadows refuse the class style.
  if (!atom && shadow)
    atom = registerWindowClass(kSplashClass);
  return atom;
}

bool SplashScreenWindow::processWindowMessage(HWND window, UINT message, WPARAM, LPARAM,
                                              LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      result = 0;
      return true;
    case WM_ERASEBKGND:
      // The bitmap covers the whole window: erasing first would only flicker.
      result = 1;
      return true;
  }
  return false;
}

void SplashScreenWindow::paint(HWND window) {
  ScopedPaint painting(window);
  if (!painting.dc())
    return;
  if (!image_.bitmap.valid())
    return;
  ScopedCreateDc memory(CreateCompatibleDC(painting.dc()));
  if (!memory.get())
    return;
  ScopedSelectObject select(memory.get(), image_.bitmap.get());
  if (!select.selected())
    return;
  HDC dc = painting.dc();
  if (image_.shownWidth == image_.width && image_.shownHeight == image_.height) {
    BitBlt(dc, 0, 0, image_.width, image_.height, memory.get(), 0, 0, SRCCOPY);
    return;
  }
  // HALFTONE averages the pixels that meet in one; after choosing it the
  // brush origin must be set, or brushes come out misaligned.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, image_.shownWidth, image_.shownHeight, memory.get(), 0, 0, image_.width,
             image_.height, SRCCOPY);
}
