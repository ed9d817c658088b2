// Starts a program, tells in plain words what a user sees of it (its splash
// window, its message boxes, its other windows, how it ends), captures the
// screen once while a message box or the program's own window is up, and
// closes every message box, so that a demo never waits for anyone.
//
//   demo_watcher.exe [--cwd FOLDER] SCREENSHOT.png TIME_LIMIT_SECONDS PROGRAM [ARGUMENT...]
//
// The program starts in its own folder, or in FOLDER as a file association
// or a shortcut without "Start in" would start it. The exit code is the
// program's, or 2 when it had to be ended after the time limit.

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/message_box_watcher.h"
#include "tests/support/screenshot.h"

namespace {

std::mutex outputMutex;

void say(const std::string& line) {
  std::lock_guard<std::mutex> lock(outputMutex);
  std::printf("  %s\n", line.c_str());
  std::fflush(stdout);
}

std::string titleOf(HWND window) {
  char title[256] = {};
  GetWindowTextA(window, title, sizeof(title));
  return title;
}

// Each line of a message, indented under the sentence that announces it.
void sayQuoted(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    say("    | " + text.substr(start, end - start));
    start = end + 1;
  }
}

std::string quoted(const std::string& argument) {
  return argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
}

class Screenshot {
 public:
  explicit Screenshot(std::string path) : path_(std::move(path)) {}
  // Takes the one screenshot, the first time it is asked for.
  void take(const std::string& moment) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_)
      return;
    taken_ = true;
    if (saveScreenshotPng(path_))
      say("Screenshot taken " + moment + ".");
    else
      say("The screenshot could not be taken (error " + std::to_string(GetLastError()) + ").");
  }
  bool taken() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
  }

 private:
  std::mutex mutex_;
  std::string path_;
  bool taken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string currentFolder;
  if (argc > 2 && std::string(argv[1]) == "--cwd") {
    currentFolder = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: demo_watcher [--cwd FOLDER] SCREENSHOT.png TIME_LIMIT_SECONDS "
                 "PROGRAM [ARGUMENT...]\n");
    return 64;
  }
  Screenshot screenshot(argv[1]);
  DWORD limitMs = static_cast<DWORD>(std::atoi(argv[2])) * 1000;
  std::string program = argv[3];
  std::string commandLine = quoted(program);
  for (int i = 4; i < argc; ++i)
    commandLine += " " + quoted(argv[i]);
  std::string folder = currentFolder.empty()
                           ? program.substr(0, program.find_last_of('\\') + 1)
                           : currentFolder;

  MessageBoxWatcher watcher(static_cast<DWORD>(-1));
  watcher.setOnBox([&](const SeenMessageBox& box) {
    std::string owner = "with no owner window";
    if (box.owner && windowClassOf(box.owner) == "SplashScreenWindow")
      owner = "in front of the splash window, which owns it";
    else if (box.owner)
      owner = "owned by a window of class " + windowClassOf(box.owner);
    say("A message box titled \"" + box.title + "\" appeared " + owner + ":");
    sayQuoted(box.text);
    Sleep(500);  // let it paint before the capture
    screenshot.take("while the message box was open");
    say("The message box was closed (its OK button, as a user would).");
  });

  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  say("Starting " + commandLine + (currentFolder.empty() ? std::string()
                                                         : " in the folder " + currentFolder));
  if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    say("It could not be started (error " + std::to_string(GetLastError()) + ").");
    return 1;
  }
  CloseHandle(process.hThread);
  watcher.watchProcess(process.dwProcessId);

  struct Shown {
    DWORD since;       // when it was first seen
    std::string name;  // as the account calls it
  };
  std::map<HWND, Shown> shown;  // the program's visible windows
  DWORD start = GetTickCount();
  bool ended = false;
  while (!ended) {
    ended = WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0;
    DWORD now = GetTickCount();
    for (HWND window : visibleWindowsOf(process.dwProcessId)) {
      std::string kind = windowClassOf(window);
      if (kind == "#32770" || shown.count(window))
        continue;
      RECT r = {};
      GetWindowRect(window, &r);
      std::string where = std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                          " pixels at " + std::to_string(r.left) + "," + std::to_string(r.top);
      if (kind == "SplashScreenWindow") {
        shown[window] = Shown{now, "the splash window"};
        bool topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        say("The splash window appeared: " + where + (topmost ? ", above all other windows." : "."));
      } else {
        shown[window] = Shown{now, "the window \"" + titleOf(window) + "\""};
        say("The program opened a window \"" + titleOf(window) + "\" (" + kind + "), " + where + ".");
      }
    }
    for (auto it = shown.begin(); it != shown.end();) {
      bool stillShown = IsWindow(it->first) && IsWindowVisible(it->first);
      if (!stillShown) {
        std::string name = it->second.name;
        name[0] = static_cast<char>(toupper(name[0]));
        say(name + (ended ? " went away as the program ended." : " went away."));
        it = shown.erase(it);
        continue;
      }
      // The program's own window, settled for a moment: the second moment worth a picture.
      if (!ended && windowClassOf(it->first) != "SplashScreenWindow" && now - it->second.since > 1500)
        screenshot.take("while the program's window was up");
      ++it;
    }
    if (!ended && now - start > limitMs) {
      say("It was still running after " + std::string(argv[2]) + " seconds and was ended.");
      TerminateProcess(process.hProcess, 2);
      WaitForSingleObject(process.hProcess, 5000);
      CloseHandle(process.hProcess);
      return 2;
    }
  }
  if (!screenshot.taken())
    say("It ended before there was anything to take a screenshot of.");
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  std::string meaning = exitCode == 0 ? "the Java program ran" :
                        exitCode == 0xFFFFFFFFu ? "-1: the launch failed" : "unexpected";
  say("It exited with code " + std::to_string(exitCode) + " (" + meaning + ").");
  return static_cast<int>(exitCode);
}
