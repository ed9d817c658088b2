// pellworth-check: tells, before shipping, what the launcher will do in an
// application folder, and why.
//   pellworth-check [--json] [--cwd DIR] [--start-vm [--start-vm-timeout SECONDS]] [--]
//                   LAUNCHER.exe [ARGUMENT...]
#include <windows.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/dll_search.h"
#include "base/string_list.h"
#include "base/thread.h"
#include "check/plan/launch_prediction.h"
#include "check/report/report_writer.h"
#include "common/argument_split.h"

namespace {

const char kUsage[] =
    "usage: pellworth-check [--json] [--cwd DIR] [--start-vm [--start-vm-timeout SECONDS]]\n"
    "                       [--] LAUNCHER.exe [ARGUMENT...]\n"
    "  Tells what LAUNCHER.exe, started with those arguments, would do on this machine.\n"
    "  --json      the same facts as one JSON object (UTF-8)\n"
    "  --cwd DIR   the current folder of the launch (default: the launcher's folder)\n"
    "  --start-vm  also loads the VM library and starts the VM with the launch's options\n"
    "              (never main), and reports what the VM said\n"
    "  --start-vm-timeout SECONDS  how long the VM may take to start (default 30)\n"
    "Exit status: 0 the launch reaches main; 3 it does, with problems; 1 it ends with a\n"
    "message, silently or by the VM; 2 usage error, or --start-vm needs the other tool.\n";

const int kUsageError = 2;
const unsigned long kLongestTimeout = 24ul * 60 * 60;

// ANSI text goes to a console as characters; anything else as the bytes.
void writeBytes(HANDLE handle, const std::string& bytes, bool ansiText = true) {
  DWORD mode;
  if (ansiText && GetConsoleMode(handle, &mode)) {
    // A console shows its own code page: hand it the characters instead.
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                     nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], length);
    DWORD written;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  for (size_t done = 0; done < bytes.size();) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   nullptr) ||
        written == 0)
      return;
    done += written;
  }
}

// The launcher sizes its splash by the DPI that a DPI-aware process sees: so
// must this tool, which has no manifest to say that it is one.
void becomeDpiAware() {
  typedef BOOL(WINAPI * SetContextFunction)(HANDLE context);
  SetContextFunction setContext = reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, from Windows 10 1703 on.
  if (!setContext || !setContext(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4))))
    SetProcessDPIAware();
}

int usageError(const std::string& problem) {
  writeBytes(GetStdHandle(STD_ERROR_HANDLE), "pellworth-check: " + problem + "\n" + kUsage);
  return kUsageError;
}

}  // namespace

int main() {
  // A --start-vm probe loads the VM library as the launcher does.
  limitDllSearch();
  becomeDpiAware();
  // The launcher's own splitter on the raw command line: argv's quoting
  // rules are not the launcher's.
  StringList tokens;
  splitCommandLine(GetCommandLineA(), &tokens);

  bool json = false;
  CheckRequest request;
  int i = 0;
  for (; i < tokens.count(); ++i) {
    std::string token = tokens.at(i).c_str();
    if (token == "--") {
      ++i;
      break;
    }
    if (token == "--json") {
      json = true;
    } else if (token == "--cwd") {
      if (++i >= tokens.count())
        return usageError("--cwd needs a folder");
      request.currentFolder = tokens.at(i).c_str();
    } else if (token == "--start-vm") {
      request.startVm = true;
    } else if (token == "--start-vm-timeout") {
      if (++i >= tokens.count())
        return usageError("--start-vm-timeout needs a number of seconds");
      const char* seconds = tokens.at(i).c_str();
      char* end = nullptr;
      unsigned long value = strtoul(seconds, &end, 10);
      if (*seconds < '0' || *seconds > '9' || *end || value == 0 || value > kLongestTimeout)
        return usageError(std::string("--start-vm-timeout takes 1 to ") +
                          std::to_string(kLongestTimeout) + " seconds, not " + seconds);
      request.startVmTimeoutSeconds = value;
    } else if (token == "--help" || token == "-h" || token == "/?") {
      writeBytes(GetStdHandle(STD_OUTPUT_HANDLE), kUsage);
      return 0;
    } else if (token.compare(0, 2, "--") == 0) {
      return usageError("unknown option " + token);
    } else {
      break;
    }
  }
  if (i >= tokens.count())
    return usageError("no launcher given");
  request.launcher = std::string(tokens.at(i).c_str(), static_cast<size_t>(tokens.at(i).length()));
  for (++i; i < tokens.count(); ++i)
    request.arguments.push_back(
        std::string(tokens.at(i).c_str(), static_cast<size_t>(tokens.at(i).length())));

  // The report's own stream. A VM, or an agent that it starts, may write to
  // the standard output itself rather than through the hook: that goes to
  // the error output, and the report (the JSON above all) stays whole.
  HANDLE reportStream = GetStdHandle(STD_OUTPUT_HANDLE);
  if (request.startVm)
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));

  CheckReport report;
  std::string problem;
  if (!predictLaunch(request, &report, &problem))
    return usageError(problem);
  if (json)
    writeBytes(reportStream, jsonReport(report), false);
  else
    writeBytes(reportStream, textReport(report));
  int status = exitStatusOf(report);
  // A VM left half made is not ended by the usual exit, which would run its
  // library's clean-up while a thread of it still waits.
  if (report.vmStart.step == VmStartStep::kAttempted && leavesVmHalfMade(report.vmStart.outcome))
    endProcessNow(status);
  return status;
}
