/*
 * A worker thread polls a process for visible dialogs and, for each new one, reads its contents,
 * runs the callback, records what it saw and posts a click on OK. The test's thread meanwhile sets
 * the callback or process and asks for the results. One mutex guards the state they share, and it
 * is held only for short copies and updates, not while a window is read or the callback runs.
 */
#include "tests/support/message_box_watcher.h"

#include <algorithm>
#include <chrono>

namespace {

// The window belongs to another thread, so each message has a two-second limit and a hung window
// yields an empty text instead of blocking the watcher. The extra byte holds the terminator, which
// the count returned by WM_GETTEXT leaves out.
std::string textOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return std::string();
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(copied);
  return text;
}

struct Children {
  std::vector<HWND> windows;
};

BOOL CALLBACK collectChild(HWND window, LPARAM parameter) {
  reinterpret_cast<Children*>(parameter)->windows.push_back(window);
  return TRUE;
}

struct TopLevel {
  DWORD processId;
  std::vector<HWND> visible;
};

BOOL CALLBACK collectVisible(HWND window, LPARAM parameter) {
  TopLevel* found = reinterpret_cast<TopLevel*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found->processId && IsWindowVisible(window))
    found->visible.push_back(window);
  return TRUE;
}

// Takes the message from the static control with id 0xFFFF; failing that, from the first other
// non-icon static with any text. Must run while the box is open, as the owner's state is part of
// the result.
SeenMessageBox read(HWND box) {
  SeenMessageBox seen;
  seen.box = box;
  seen.title = textOf(box);
  seen.owner = GetWindow(box, GW_OWNER);
  if (seen.owner) {
    seen.ownerDisabled = !IsWindowEnabled(seen.owner);
    seen.ownerVisible = IsWindowVisible(seen.owner) != FALSE;
  }
  Children children;
  EnumChildWindows(box, collectChild, reinterpret_cast<LPARAM>(&children));
  // System icons are shared, so comparing handles is enough to recognize one, and it needs no
  // DestroyIcon.
  HICON errorIcon = LoadIconA(nullptr, IDI_HAND);
  int buttons = 0;
  bool ok = false;
  std::string fallbackText;
  bool haveText = false;
  for (HWND child : children.windows) {
    std::string kind = windowClassOf(child);
    LONG style = GetWindowLongA(child, GWL_STYLE);
    int id = GetDlgCtrlID(child);
    if (lstrcmpiA(kind.c_str(), "Button") == 0) {
      if (IsWindowVisible(child)) {
        ++buttons;
        ok = ok || id == IDOK;
      }
    } else if (lstrcmpiA(kind.c_str(), "Static") == 0) {
      if ((style & SS_TYPEMASK) == SS_ICON) {
        DWORD_PTR icon = 0;
        SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
        seen.errorIcon = seen.errorIcon || (icon != 0 && reinterpret_cast<HICON>(icon) == errorIcon);
      } else if (id == 0xFFFF) {
        seen.text = textOf(child);
        haveText = true;
      } else if (fallbackText.empty()) {
        fallbackText = textOf(child);
      }
    }
  }
  if (!haveText)
    seen.text = fallbackText;
  // OK and Cancel together make buttons 2, so the result is false even though ok is true.
  seen.okButtonOnly = buttons == 1 && ok;
  return seen;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(DWORD processId)
    : processId_(processId ? processId : GetCurrentProcessId()) {
  // Started in the body, once every member that run() uses has been initialized.
  thread_ = std::thread([this] { run(); });
}

MessageBoxWatcher::~MessageBoxWatcher() {
  {
    // The lock ends before the join: run() needs the mutex to see stop_, so joining while holding
    // it would deadlock. A poll already under way finishes first.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  thread_.join();
}

void MessageBoxWatcher::setOnBox(std::function<void(const SeenMessageBox&)> onBox) {
  std::lock_guard<std::mutex> lock(mutex_);
  onBox_ = std::move(onBox);
}

void MessageBoxWatcher::watchProcess(DWORD processId) {
  std::lock_guard<std::mutex> lock(mutex_);
  processId_ = processId;
}

// `count` is the total since the watcher was built, not since this call. The boxes are checked
// before the clock, so even a timeout of 0 looks once.
bool MessageBoxWatcher::waitForBoxes(size_t count, DWORD timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (boxes_.size() >= count)
        return true;
    }
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    Sleep(20);
  }
}

std::vector<SeenMessageBox> MessageBoxWatcher::boxes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

void MessageBoxWatcher::run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_)
        return;
    }
    poll();
    Sleep(20);
  }
}

void MessageBoxWatcher::poll() {
  DWORD processId;
  std::function<void(const SeenMessageBox&)> onBox;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    processId = processId_;
    // A copy, so that the callback runs without the mutex and may itself call boxes() or
    // setOnBox(). A callback set during a poll takes effect at the next one.
    onBox = onBox_;
    // Windows can reuse a handle value, so closed boxes are forgotten; otherwise a new box with an
    // old value would be skipped.
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](HWND box) { return !IsWindow(box); }),
                   closing_.end());
  }
  for (HWND box : visibleWindowsOf(processId)) {
    if (windowClassOf(box) != "#32770")
      continue;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A box can stay visible for some polls after its click was posted; without this check it
      // would be recorded twice.
      if (std::find(closing_.begin(), closing_.end(), box) != closing_.end())
        continue;
    }
    // Let the box finish laying itself out before it is read.
    Sleep(100);
    SeenMessageBox seen = read(box);
    if (onBox)
      onBox(seen);
    {
      // Recorded before the close: the code under test goes on as soon as the
      // box is gone, and may ask for the boxes at once.
      std::lock_guard<std::mutex> lock(mutex_);
      closing_.push_back(box);
      boxes_.push_back(seen);
    }
    // Posted rather than sent, so the watcher doesn't wait for the box's thread to handle it.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

std::string windowClassOf(HWND window) {
  char name[128] = {};
  if (window)
    GetClassNameA(window, name, sizeof(name));
  return name;
}

std::vector<HWND> visibleWindowsOf(DWORD processId) {
  TopLevel found = {processId, {}};
  EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&found));
  return found.visible;
}
