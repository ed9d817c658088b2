#include "tests/support/child_process.h"

#include <memory>
#include <thread>

namespace {

// The parent's environment block with `extra` entries added (later wins);
// an entry without '=' removes that variable.
std::string environmentBlock(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  char* block = GetEnvironmentStringsA();
  for (const char* p = block; *p; p += lstrlenA(p) + 1)
    entries.push_back(p);
  FreeEnvironmentStringsA(block);
  for (const std::string& entry : extra) {
    size_t equals = entry.find('=');
    // The '=' stays part of the compared name, so an entry for "PATH" looks for "PATH=" in the
    // first five characters and leaves "PATHEXT=..." alone.
    std::string name = (equals == std::string::npos ? entry : entry.substr(0, equals)) + "=";
    for (auto it = entries.begin(); it != entries.end();) {
      // Windows ignores case in variable names, so "Path=" must give way to "PATH=" too, or the
      // block would hold both.
      if (lstrcmpiA(it->substr(0, name.size()).c_str(), name.c_str()) == 0)
        it = entries.erase(it);
      else
        ++it;
    }
    if (equals != std::string::npos)
      entries.push_back(entry);
  }
  // CreateProcess expects each entry ended by a NUL and one more NUL after the last: "A=1" and
  // "B=2" become A=1\0B=2\0\0.
  std::string result;
  for (const std::string& entry : entries) {
    result += entry;
    result += '\0';
  }
  result += '\0';
  return result;
}

// Wine now and then fails to start a process with ERROR_INTERNAL_ERROR (1359),
// seen in the 64-bit prefix under load; the same call made again starts it.
// No other failure is tried twice.
template <typename Create>
bool createProcessRetrying(Create create, DWORD* error) {
  // At most three calls with two pauses between them; `error` keeps the code of the latest failure
  // and means something only when false is returned.
  for (int attempt = 1;; ++attempt) {
    if (create())
      return true;
    *error = GetLastError();
    if (*error != ERROR_INTERNAL_ERROR || attempt == 3)
      return false;
    Sleep(250);
  }
}

}  // namespace

ChildResult runChild(const ChildOptions& options) {
  ChildResult result;
  std::string commandLine = options.commandLine;
  std::string environment = environmentBlock(options.environment);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  if (options.standardError || options.noStandardHandles) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = options.standardError;
  }
  PROCESS_INFORMATION process = {};

  MessageBoxWatcher watcher(GetCurrentProcessId());
  watcher.watchProcess(static_cast<DWORD>(-1));  // nothing until the child exists
  if (options.onBox)
    watcher.setOnBox(options.onBox);

  HANDLE outputRead = nullptr;
  HANDLE outputWrite = nullptr;
  if (options.captureOutput) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    if (!CreatePipe(&outputRead, &outputWrite, &inherit, 0)) {
      result.startError = GetLastError();
      return result;
    }
    SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outputWrite;
  }

  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  if (options.pipeInput) {
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    if (!CreatePipe(&inputRead, &inputWrite, &inherit, 0)) {
      result.startError = GetLastError();
      if (outputRead) {
        CloseHandle(outputRead);
        CloseHandle(outputWrite);
      }
      return result;
    }
    SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
  }

  BOOL inherit = options.captureOutput || options.standardError || options.pipeInput;
  DWORD createError = 0;
  bool created = createProcessRetrying(
      [&] {
        return CreateProcessA(options.application.c_str(), &commandLine[0], nullptr, nullptr,
                              inherit, 0, &environment[0],
                              options.currentDirectory.empty() ? nullptr
                                                               : options.currentDirectory.c_str(),
                              &startup, &process) != FALSE;
      },
      &createError);
  if (outputWrite)
    CloseHandle(outputWrite);
  if (inputRead)
    CloseHandle(inputRead);
  if (!created) {
    if (outputRead)
      CloseHandle(outputRead);
    if (inputWrite)
      CloseHandle(inputWrite);
    result.startError = createError;
    return result;
  }
  // Written while the child runs, then closed: the child reads its end.
  std::thread writer;
  if (inputWrite) {
    writer = std::thread([inputWrite, &options] {
      DWORD written = 0;
      if (!options.input.empty())
        WriteFile(inputWrite, options.input.data(), static_cast<DWORD>(options.input.size()),
                  &written, nullptr);
      CloseHandle(inputWrite);
    });
  }
  // Read while the child runs: a full pipe would stop it.
  std::thread reader;
  if (outputRead) {
    reader = std::thread([outputRead, &result] {
      char buffer[4096];
      DWORD got = 0;
      while (ReadFile(outputRead, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        result.output.append(buffer, got);
    });
  }
  finishChild(process, options.timeoutMs, &watcher, &result);
  if (writer.joinable())
    writer.join();
  if (reader.joinable())
    reader.join();
  if (outputRead)
    CloseHandle(outputRead);
  return result;
}

void finishChild(const PROCESS_INFORMATION& process, DWORD timeoutMs, MessageBoxWatcher* watcher,
                 ChildResult* result) {
  result->started = true;
  watcher->watchProcess(process.dwProcessId);
  // Every outcome but a signalled process counts as a timeout, a failed wait included.
  if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    result->timedOut = true;
    TerminateProcess(process.hProcess, 0xDEAD);
    // TerminateProcess only starts the ending. Without this second wait the exit code could still
    // read as STILL_ACTIVE; after it, a terminated child normally shows 0xDEAD (57005).
    WaitForSingleObject(process.hProcess, 10000);
  }
  GetExitCodeProcess(process.hProcess, &result->exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  result->boxes = watcher->boxes();
}

ChildResult runWideChild(const std::wstring& commandLine, const std::wstring& currentDirectory,
                         const std::wstring& variable, HANDLE standardError) {
  ChildResult result;
  std::wstring environment;
  wchar_t* block = GetEnvironmentStringsW();
  // The length plus one copies each entry with its NUL, so only the block's final NUL has to be
  // added after the extra variable.
  for (const wchar_t* p = block; *p; p += lstrlenW(p) + 1)
    environment.append(p, lstrlenW(p) + 1);
  FreeEnvironmentStringsW(block);
  environment += variable + L'\0';
  environment += L'\0';
  std::wstring line = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  if (standardError) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = standardError;
  }
  PROCESS_INFORMATION process = {};
  MessageBoxWatcher watcher(static_cast<DWORD>(-1));  // nothing until the child exists
  DWORD createError = 0;
  if (!createProcessRetrying(
          [&] {
            // With no application name, Windows takes the program from the first token of the
            // line. CREATE_UNICODE_ENVIRONMENT is required because the block is wide; without it
            // the block would be read as ANSI text.
            return CreateProcessW(nullptr, &line[0], nullptr, nullptr, standardError != nullptr,
                                  CREATE_UNICODE_ENVIRONMENT, &environment[0],
                                  currentDirectory.c_str(), &startup, &process) != FALSE;
          },
          &createError)) {
    result.startError = createError;
    return result;
  }
  finishChild(process, 60000, &watcher, &result);
  return result;
}
