#include "splash/splash_screen_window.h"

#include "base/app_module.h"
#include "splash/bitmap_file.h"

namespace {

WindowClassInfo splashClass = {
    {sizeof(WNDCLASSEXA), CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW, nullptr, 0, 0, nullptr,
     nullptr, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, "SplashScreenWindow",
     nullptr},
    IDC_ARROW};

bool sizeOf(HBITMAP bitmap, BITMAP* info) {
  return bitmap && GetObjectA(bitmap, sizeof(*info), info) == sizeof(*info);
}

}  // namespace

HWND SplashScreenWindow::createFromFile(const char* path, bool shadow) {
  AnsiString fullPath;
  bitmap.reset(loadBitmapFile(path, &fullPath));
  // Without a bitmap there is nothing to show, nor a size for the window.
  BITMAP info;
  if (!sizeOf(bitmap.get(), &info))
    return nullptr;

  if (!shadow)
    splashClass.windowClass.style &= ~CS_DROPSHADOW;
  ATOM atom = registerWindowClass(splashClass);
  // Systems without drop shadows refuse the class style.
  if (!atom && shadow) {
    splashClass.windowClass.style &= ~CS_DROPSHADOW;
    atom = registerWindowClass(splashClass);
  }
  if (!atom)
    return nullptr;

  // Signed division truncates toward zero: 1 pixel too wide still gives x = 0.
  RECT rect;
  rect.left = (GetSystemMetrics(SM_CXFULLSCREEN) - info.bmWidth) / 2;
  rect.top = (GetSystemMetrics(SM_CYFULLSCREEN) - info.bmHeight) / 2;
  rect.right = rect.left + info.bmWidth;
  rect.bottom = rect.top + info.bmHeight;
  return createWindow(atom, rect, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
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
  BITMAP info;
  if (!sizeOf(bitmap.get(), &info))
    return;
  ScopedCreateDc memory(CreateCompatibleDC(painting.dc()));
  if (!memory.get())
    return;
  ScopedSelectObject select(memory.get(), bitmap.get());
  if (select.selected())
    BitBlt(painting.dc(), 0, 0, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
}
