#include "splash/splash_screen.h"

#include <new>

#include "base/thread.h"
#include "base/win32_handles.h"
#include "splash/splash_screen_window.h"

namespace {

// How often the splash looks for the program's first window.
const UINT kWatchMilliseconds = 100;
const UINT_PTR kWatchTimer = 1;

// The splash on a thread of its own, with its own message loop: the
// launcher's primary thread runs Java's main and serves no messages, yet the
// splash must repaint and go when the program's window shows.
class ThreadedSplash final : public SplashScreenWindow {
 public:
  const char* path = nullptr;
  bool shadow = false;
  ScopedKernelHandle ready;  // set once the window is shown, or could not be
  ScopedKernelHandle thread;
  DWORD threadId = 0;
  // Both threads read and change these under the monitor's lock.
  Monitor monitor;
  HWND shown = nullptr;   // null once the window has gone
  bool watching = false;  // main is about to run: its first window ends the splash
  bool held = false;      // a box is to be owned by it: it stays until destroyed
};

struct WindowSearch {
  DWORD process;
  DWORD splashThread;
  bool found;
};

// A visible top-level window of this process that no other window owns (a
// program's frame, not a dialog of one) and that is not the splash thread's.
BOOL CALLBACK findProgramWindow(HWND window, LPARAM parameter) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD process = 0;
  DWORD thread = GetWindowThreadProcessId(window, &process);
  if (process != search.process || thread == search.splashThread || !IsWindowVisible(window) ||
      GetWindow(window, GW_OWNER))
    return TRUE;
  search.found = true;
  return FALSE;
}

bool programWindowShown() {
  WindowSearch search = {GetCurrentProcessId(), GetCurrentThreadId(), false};
  EnumWindows(findProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The splash thread: creates and shows the window, then serves it until the
// launcher asks it to end (WM_QUIT) or the program's window shows.
DWORD WINAPI serveSplash(void* parameter) {
  ThreadedSplash& splash = *static_cast<ThreadedSplash*>(parameter);
  HWND window = splash.createFromFile(splash.path, splash.shadow);
  if (window) {
    ShowWindow(window, SW_SHOWNORMAL);
    // Painted before the launch goes on.
    UpdateWindow(window);
    SetTimer(window, kWatchTimer, kWatchMilliseconds, nullptr);
  }
  {
    MonitorLock lock(splash.monitor);
    splash.shown = window;
  }
  SetEvent(splash.ready.get());
  MSG message;
  while (window && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == window && message.wParam == kWatchTimer) {
      MonitorLock lock(splash.monitor);
      if (splash.watching && !splash.held && programWindowShown()) {
        splash.shown = nullptr;
        break;
      }
      continue;
    }
    DispatchMessageA(&message);
  }
  splash.destroyWindow();
  return 0;
}

ThreadedSplash* threadedSplash(SplashScreenWindow* splash) {
  return static_cast<ThreadedSplash*>(splash);
}

}  // namespace

SplashScreenWindow* showSplashScreen(const char* bitmapPath, bool shadow, HWND* window) {
  *window = nullptr;
  // Without memory for it the launch simply goes on without a splash.
  ThreadedSplash* splash = new (std::nothrow) ThreadedSplash;
  if (!splash)
    return nullptr;
  splash->path = bitmapPath;
  splash->shadow = shadow;
  splash->ready.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (splash->ready.valid())
    splash->thread.reset(CreateThread(nullptr, 0, serveSplash, splash, 0, &splash->threadId));
  // The launch goes on once the splash is painted (or known not to show),
  // and only one thread makes what the splash needs.
  if (splash->thread.valid())
    WaitForSingleObject(splash->ready.get(), INFINITE);
  MonitorLock lock(splash->monitor);
  *window = splash->shown;
  return splash;
}

void watchSplashScreen(SplashScreenWindow* splash) {
  if (!splash)
    return;
  MonitorLock lock(threadedSplash(splash)->monitor);
  threadedSplash(splash)->watching = true;
}

HWND holdSplashScreen(SplashScreenWindow* splash) {
  if (!splash)
    return nullptr;
  MonitorLock lock(threadedSplash(splash)->monitor);
  threadedSplash(splash)->held = true;
  return threadedSplash(splash)->shown;
}

void destroySplashScreen(SplashScreenWindow* splash) {
  if (!splash)
    return;
  ThreadedSplash* threaded = threadedSplash(splash);
  if (threaded->thread.valid()) {
    // A thread whose loop has ended has no queue to post to: it is ending.
    PostThreadMessageA(threaded->threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(threaded->thread.get(), INFINITE);
  }
  // Its owners give back the thread's and the event's handles.
  delete threaded;
}
