#include "base/window_base.h"

#include "base/app_module.h"

WindowBase::~WindowBase() {
  if (window_) {
    // The derived object is gone: the last messages go to DefWindowProcA.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

WNDPROC WindowBase::windowProc() {
  return windowProcedure;
}

void WindowBase::onFinalMessage(HWND) {}

bool WindowBase::destroyWindow() {
  return window_ && DestroyWindow(window_);
}

ATOM WindowBase::registerWindowClass(const WindowClassInfo& info, UINT addedStyle) {
  HINSTANCE instance = appModule.instance();
  WNDCLASSEXA windowClass;
  windowClass.cbSize = sizeof(windowClass);
  // GetClassInfoExA answers with the class atom.
  ATOM atom = static_cast<ATOM>(
      GetClassInfoExA(instance, info.windowClass.lpszClassName, &windowClass));
  if (atom)
    return atom;

  // The template stays as it is: what is registered is a copy.
  windowClass = info.windowClass;
  windowClass.style |= addedStyle;
  windowClass.lpfnWndProc = windowProc();
  windowClass.hInstance = instance;
  if (info.systemCursor)
    windowClass.hCursor = LoadCursorA(nullptr, info.systemCursor);
  atom = RegisterClassExA(&windowClass);
  if (atom)
    appModule.addClass(atom);
  return atom;
}

HWND WindowBase::createWindow(ATOM windowClass, const RECT& rect, DWORD style,
                              DWORD extendedStyle) {
  if (window_)
    return nullptr;
  // Must come before CreateWindowExA, which sends the first messages before it returns.
  appModule.setCreatingWindow(this);
  // The RECT holds edges, but the call wants a size: left 100 and right 500 give a width of 400.
  HWND window = CreateWindowExA(extendedStyle, MAKEINTATOM(windowClass), nullptr, style,
                                rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, nullptr, appModule.instance(),
                                nullptr);
  // Unclaimed when creation failed before the first message.
  appModule.takeCreatingWindow();
  // The first message may have set window_ before creation failed; null lets createWindow be tried
  // again.
  if (!window)
    window_ = nullptr;
  return window;
}

LRESULT CALLBACK WindowBase::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  WindowBase* object = reinterpret_cast<WindowBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!object) {
    // WM_NCCREATE is not always the first message: WM_GETMINMAXINFO can precede it.
    object = static_cast<WindowBase*>(appModule.takeCreatingWindow());
    if (!object)
      return DefWindowProcA(window, message, wParam, lParam);
    object->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  }

  LRESULT result = 0;
  if (!object->processWindowMessage(window, message, wParam, lParam, result))
    result = DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    // Cleared before onFinalMessage, so an override may delete the object: the destructor then
    // finds no window to destroy, and nothing below touches the object.
    object->window_ = nullptr;
    object->onFinalMessage(window);
  }
  return result;
}
