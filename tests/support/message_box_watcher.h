#ifndef PELLWORTH_TESTS_SUPPORT_MESSAGE_BOX_WATCHER_H_
#define PELLWORTH_TESTS_SUPPORT_MESSAGE_BOX_WATCHER_H_

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What a user sees of one message box.
struct SeenMessageBox {
  std::string text;   // the exact bytes of the message
  std::string title;  // the caption
  HWND box = nullptr;
  HWND owner = nullptr;          // GetWindow(box, GW_OWNER)
  bool errorIcon = false;        // the system's error (hand) icon
  bool okButtonOnly = false;     // exactly one button, IDOK
  bool ownerDisabled = false;    // the owner was disabled while the box was open
  bool ownerVisible = false;     // the owner was visible while the box was open
};

// Finds every message box (class "#32770") that a process shows, reads it and
// closes it, on a thread of its own, so that code under test never blocks on a
// box and tests can assert its bytes. Stops and joins in its destructor.
class MessageBoxWatcher {
 public:
  // Watches the boxes of `processId` (this process when 0).
  explicit MessageBoxWatcher(DWORD processId = 0);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // Runs on the watcher's thread while a box is open, before it is closed.
  void setOnBox(std::function<void(const SeenMessageBox&)> onBox);
  // Switches to another process (for a child started after the watcher).
  void watchProcess(DWORD processId);

  // Waits until `count` boxes have been closed; false on timeout.
  bool waitForBoxes(size_t count, DWORD timeoutMs);
  std::vector<SeenMessageBox> boxes();

 private:
  void run();
  void poll();

  std::mutex mutex_;
  DWORD processId_;
  std::function<void(const SeenMessageBox&)> onBox_;
  std::vector<SeenMessageBox> boxes_;
  std::vector<HWND> closing_;
  bool stop_ = false;
  std::thread thread_;
};

// A window's class name; "" for none. A message box's is "#32770".
std::string windowClassOf(HWND window);
// The top-level windows of a process that are visible now, in z-order.
std::vector<HWND> visibleWindowsOf(DWORD processId);

#endif  // PELLWORTH_TESTS_SUPPORT_MESSAGE_BOX_WATCHER_H_
