// Runs two command lines alternately and prints how long A takes against B,
// as ratios only. Each run is a whole process, from CreateProcess until it
// has ended; with the jvm.dll double in benchmark mode, a process ends as soon
// as JNI_CreateJavaVM is entered.
//   startup_bench.exe PAIRS CURRENT_DIR "COMMAND A" "COMMAND B"
// Within a pair the order alternates (AB, BA, AB...), so that a drift of the
// machine's load weighs on both sides alike. Both commands must exit with 0:
// anything else means a run did not get as far as the VM.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/paired_runs.h"

namespace {

double runOnce(const std::string& commandLine, const char* directory) {
  std::string line = commandLine;
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, directory, &startup,
                      &process)) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", commandLine.c_str(), GetLastError());
    std::exit(1);
  }
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    std::fprintf(stderr, "timed out: %s\n", commandLine.c_str());
    std::exit(1);
  }
  QueryPerformanceCounter(&end);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (exitCode != 0) {
    std::fprintf(stderr, "exit code %lu (not 0): %s\n", exitCode, commandLine.c_str());
    std::exit(1);
  }
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: startup_bench PAIRS CURRENT_DIR \"COMMAND A\" \"COMMAND B\"\n");
    return 2;
  }
  int pairs = std::atoi(argv[1]);
  if (pairs < 1)
    return 2;
  const char* directory = argv[2];
  printPairedRatio(pairs, [&] { return runOnce(argv[3], directory); },
                   [&] { return runOnce(argv[4], directory); });
  return 0;
}
