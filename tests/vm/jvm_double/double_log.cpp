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

void writeErrorOutput(const std::string& text) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error && error != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

bool splashWindowPresent(bool visibleOnly) {
  SplashSearch search = {GetCurrentProcessId(), visibleOnly, false};
  EnumWindows(findSplash, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace jvm_double
