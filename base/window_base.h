#ifndef PELLWORTH_BASE_WINDOW_BASE_H_
#define PELLWORTH_BASE_WINDOW_BASE_H_

#include <windows.h>

// A window class template, registered for the module on the first window of
// the class. Registration fills in the window procedure, the instance and the
// cursor of its copy; the rest is the template's.
struct WindowClassInfo {
  WNDCLASSEXA windowClass;
  LPCSTR systemCursor;  // IDC_* of a system cursor, or null for none
};

// An object bound to one window of its own: the window procedure hands each
// message to processWindowMessage, and what that leaves to DefWindowProcA.
class WindowBase {
 public:
  WindowBase() = default;
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // The message map: true when the message was handled, its result in `result`.
  virtual bool processWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) = 0;
  // Destroys the window if it still exists.
  virtual ~WindowBase();
  virtual WNDPROC windowProc();
  // After WM_NCDESTROY, once the object has let go of the window.
  virtual void onFinalMessage(HWND window);

  // Null until the window exists and after it has been destroyed.
  HWND handle() const { return window_; }
  bool destroyWindow();

 protected:
  // The atom of the class named by the template: the one already registered
  // for the module's instance (whatever its style), else the template
  // registered now with `addedStyle` in its style; 0 on failure.
  ATOM registerWindowClass(const WindowClassInfo& info, UINT addedStyle = 0);
  // A window of the class for this object, without parent, title, menu or
  // creation parameter. Null on failure or when the object has a window.
  HWND createWindow(ATOM windowClass, const RECT& rect, DWORD style, DWORD extendedStyle);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam);

  HWND window_ = nullptr;
};

#endif  // PELLWORTH_BASE_WINDOW_BASE_H_
