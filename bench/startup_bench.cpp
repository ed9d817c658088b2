// Runs two command lines alternately and prints the median wall time of each
// and their ratio. Each run is a whole process, from CreateProcess until it
// has ended; with the jvm.dll double in benchmark mode, a process ends as soon
// as JNI_CreateJavaVM is entered.
//   startup_bench.exe PAIRS CURRENT_DIR "COMMAND A" "COMMAND B"
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double runOnce(const std::string& commandLine, const char* directory, DWORD* exitCode) {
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
  GetExitCodeProcess(process.hProcess, exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: startup_bench PAIRS CURRENT_DIR \"COMMAND A\" \"COMMAND B\"\n");
    return 2;
  }
  int pairs = std::atoi(argv[1]);
  std::vector<double> a, b, ratios;
  DWORD codeA = 0, codeB = 0;
  // One unmeasured pair warms the file cache and the wineserver.
  runOnce(argv[3], argv[2], &codeA);
  runOnce(argv[4], argv[2], &codeB);
  for (int i = 0; i < pairs; ++i) {
    double timeA = runOnce(argv[3], argv[2], &codeA);
    double timeB = runOnce(argv[4], argv[2], &codeB);
    a.push_back(timeA);
    b.push_back(timeB);
    ratios.push_back(timeA / timeB);
  }
  std::printf("pairs=%d medianA_ms=%.2f medianB_ms=%.2f ratio_of_medians=%.3f median_ratio=%.3f "
              "exitA=%lu exitB=%lu\n",
              pairs, median(a), median(b), median(a) / median(b), median(ratios), codeA, codeB);
  return 0;
}
