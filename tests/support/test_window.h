#ifndef PELLWORTH_TESTS_SUPPORT_TEST_WINDOW_H_
#define PELLWORTH_TESTS_SUPPORT_TEST_WINDOW_H_

#include <windows.h>

// A visible top-level window to own message boxes, as the splash window would.
class OwnerWindow {
 public:
  OwnerWindow()
      : window_(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 10,
                                10, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr)) {}
  ~OwnerWindow() {
    if (window_)
      DestroyWindow(window_);
  }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;

  HWND get() const { return window_; }

 private:
  HWND window_;
};

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_WINDOW_H_
