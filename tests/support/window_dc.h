/*
 * Ties a device context from GetDC to the life of an object. ReleaseDC needs the window as well as
 * the context, so both sit in one struct whose address serves as the handle.
 */
#ifndef PELLWORTH_TESTS_SUPPORT_WINDOW_DC_H_
#define PELLWORTH_TESTS_SUPPORT_WINDOW_DC_H_

#include <windows.h>

#include "base/scoped_handle.h"

struct WindowDc {
  HWND window;
  HDC dc;
};
struct WindowDcTraits {
  typedef WindowDc* Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle held) { return ReleaseDC(held->window, held->dc) != 0; }
};

// A window's or the screen's device context from GetDC, given back by ReleaseDC.
class ScopedGetDc {
 public:
  explicit ScopedGetDc(HWND window) {
    held_.window = window;
    held_.dc = GetDC(window);
    if (held_.dc)
      owner_.reset(&held_);
  }
  // A copy's owner_ would point into the other object's held_.
  ScopedGetDc(const ScopedGetDc&) = delete;
  ScopedGetDc& operator=(const ScopedGetDc&) = delete;

  HDC get() const { return owner_.valid() ? held_.dc : nullptr; }

 private:
  // Declared before owner_, which keeps a pointer to it, so that it is destroyed after owner_.
  WindowDc held_;
  ScopedHandle<WindowDcTraits> owner_;
};

#endif  // PELLWORTH_TESTS_SUPPORT_WINDOW_DC_H_
