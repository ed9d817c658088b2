#include "tests/support/child_process.h"

#include <memory>

namespace {

// The parent's environment block with `extra` entries added (later wins).
std::string environmentBlock(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  char* block = GetEnvironmentStringsA();
  for (const char* p = block; *p; p += lstrlenA(p) + 1)
    entries.push_back(p);
  FreeEnvironmentStringsA(block);
  for (const std::string& entry : extra) {
    std::string name = entry.substr(0, entry.find('=') + 1);
    for (auto it = entries.begin(); it != entries.end();) {
      if (lstrcmpiA(it->substr(0, name.size()).c_str(), name.c_str()) == 0)
        it = entries.erase(it);
      else
        ++it;
    }
    entries.push_back(entry);
  }
  std::string result;
  for (const std::string& entry : entries) {
    result += entry;
    result += '\0';
  }
  result += '\0';
  return result;
}

}  // namespace

ChildResult runChild(const ChildOptions& options) {
  ChildResult result;
  std::string commandLine = options.commandLine;
  std::string environment = environmentBlock(options.environment);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  if (options.standardError) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = options.standardError;
  }
  PROCESS_INFORMATION process = {};

  MessageBoxWatcher watcher(GetCurrentProcessId());
  watcher.watchProcess(static_cast<DWORD>(-1));  // nothing until the child exists
  if (options.onBox)
    watcher.setOnBox(options.onBox);

  if (!CreateProcessA(options.application.c_str(), &commandLine[0], nullptr, nullptr,
                      options.standardError ? TRUE : FALSE, 0,
                      &environment[0],
                      options.currentDirectory.empty() ? nullptr : options.currentDirectory.c_str(),
                      &startup, &process)) {
    result.startError = GetLastError();
    return result;
  }
  finishChild(process, options.timeoutMs, &watcher, &result);
  return result;
}

void finishChild(const PROCESS_INFORMATION& process, DWORD timeoutMs, MessageBoxWatcher* watcher,
                 ChildResult* result) {
  result->started = true;
  watcher->watchProcess(process.dwProcessId);
  if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    result->timedOut = true;
    TerminateProcess(process.hProcess, 0xDEAD);
    WaitForSingleObject(process.hProcess, 10000);
  }
  GetExitCodeProcess(process.hProcess, &result->exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  result->boxes = watcher->boxes();
}
