/*
 * Appends the double's events as text lines to the log file that an environment variable names,
 * and copies program output, escaped, into that log as it goes to the standard streams. openLog
 * has to run before the rest: it sets up the lock that logEvent enters and the path without which
 * logging stays off. Stream writes and faults end in logEvent too, so one lock keeps lines of
 * different threads whole. The window queries enumerate windows through callbacks that pick out
 * those of this process.
 */
#include "double_state.h"

#include <cstdio>

namespace jvm_double {

namespace {

std::string logPath;
CRITICAL_SECTION logLock;

struct SplashSearch {
  DWORD processId;
  bool visibleOnly;
  bool found;
};

// FALSE ends the enumeration at the first match, so the answer travels in `found` and not in what
// EnumWindows returns.
BOOL CALLBACK findSplash(HWND window, LPARAM parameter) {
  SplashSearch* search = reinterpret_cast<SplashSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[32] = {};
  if (owner == search->processId && GetClassNameA(window, name, sizeof(name)) &&
      lstrcmpA(name, "SplashScreenWindow") == 0 &&
      (!search->visibleOnly || IsWindowVisible(window))) {
    search->found = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void openLog() {
  InitializeCriticalSection(&logLock);
  char path[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableA("PELLWORTH_DOUBLE_LOG", path, sizeof(path));
  // The call gives 0 for an unset variable and the size needed for a value that does not fit;
  // either way the path stays empty and logging off.
  if (length > 0 && length < sizeof(path))
    logPath.assign(path, length);
}

void logEvent(const std::string& line) {
  if (logPath.empty())
    return;
  std::string text = line + "\n";
  EnterCriticalSection(&logLock);
  // Opened for each line, so that the file is complete whenever the process
  // ends and can be read while it runs.
  HANDLE file = CreateFileA(logPath.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  LeaveCriticalSection(&logLock);
}

void logFault(const std::string& description) {
  logEvent("fault " + description);
}

// With `inField`, "a b" becomes "a\x20b"; without it the space stays. Escaping the backslash
// itself keeps a literal "\x20" in the input distinct from an escaped space.
std::string escape(const std::string& bytes, bool inField) {
  std::string text;
  for (char c : bytes) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || byte == '\\' || (inField && byte == ' ')) {
      char code[5];
      std::snprintf(code, sizeof(code), "\\x%02X", byte);
      text += code;
    } else {
      text += c;
    }
  }
  return text;
}

std::string hex32(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08lX", value);
  return text;
}

namespace {

void writeStream(DWORD stream, const char* name, const std::string& text) {
  HANDLE handle = GetStdHandle(stream);
  // A process may have no such stream; the text is logged even then.
  if (handle && handle != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
  logEvent(std::string("wrote ") + name + " " + escape(text));
}

struct WindowCount {
  DWORD processId;
  int count;
  std::string classes;
};

BOOL CALLBACK countWindow(HWND window, LPARAM parameter) {
  WindowCount* windows = reinterpret_cast<WindowCount*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == windows->processId) {
    ++windows->count;
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    windows->classes += (windows->classes.empty() ? "" : ",") + std::string(name);
  }
  // Enumeration goes on to the end, since every window counts.
  return TRUE;
}

}  // namespace

void writeErrorOutput(const std::string& text) {
  writeStream(STD_ERROR_HANDLE, "err", text);
}

void writeStandardOutput(const std::string& text) {
  writeStream(STD_OUTPUT_HANDLE, "out", text);
}

bool readStandardInputLine(std::string* line) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  line->clear();
  bool any = false;
  char c;
  DWORD got = 0;
  // A byte at a time, as a reader that must not take more than its line.
  while (input && input != INVALID_HANDLE_VALUE && ReadFile(input, &c, 1, &got, nullptr) &&
         got == 1) {
    any = true;
    if (c == '\n')
      break;
    *line += c;
  }
  if (!line->empty() && line->back() == '\r')
    line->pop_back();
  // `any` tells an empty line from the end of the input: "\r\n" gives an empty line and true. A
  // last line without a newline also counts.
  return any;
}

int windowCount(std::string* classes) {
  WindowCount windows = {GetCurrentProcessId(), 0, std::string()};
  EnumWindows(countWindow, reinterpret_cast<LPARAM>(&windows));
  // EnumWindows leaves out message-only windows, so these are walked separately, each one found
  // being the starting point for the next search.
  for (HWND window = nullptr;
       (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;)
    countWindow(window, reinterpret_cast<LPARAM>(&windows));
  *classes = windows.classes;
  return windows.count;
}

bool splashWindowPresent(bool visibleOnly) {
  SplashSearch search = {GetCurrentProcessId(), visibleOnly, false};
  EnumWindows(findSplash, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace jvm_double
