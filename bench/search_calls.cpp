// Counts the registry and file system calls that the search for installed
// runtimes makes, at the import slots through which the launcher's code calls
// them (as settings_reads.cpp counts the settings reads), for one search as a
// launch makes it: the PATH and JAVA_HOME of this process's environment, the
// registry view and machine of its own bitness, the range 1.4 to any.
//   search_calls.exe EXPECTED_HOME
// Prints each function's count and the total, and the share of the search's
// time that each function takes (over 20 searches more); exit code 0 when the search
// found EXPECTED_HOME (given without its final backslash), 1 when it found
// another or none.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/environment_variable.h"
#include "common/pe_header.h"
#include "runtime/installed_runtime.h"
#include "runtime/registry_key.h"

// The import address table entries; 32-bit names carry the underscore and
// the __stdcall argument size.
#if defined(_WIN64)
#define PELLWORTH_IMPORT(name, bytes) asm("__imp_" #name)
#else
#define PELLWORTH_IMPORT(name, bytes) asm("__imp__" #name "@" #bytes)
#endif
#define PELLWORTH_SLOT(name, bytes) \
  extern "C" decltype(&name) slot##name PELLWORTH_IMPORT(name, bytes);

PELLWORTH_SLOT(RegOpenKeyExA, 20)
PELLWORTH_SLOT(RegEnumKeyExA, 32)
PELLWORTH_SLOT(RegQueryValueExA, 24)
PELLWORTH_SLOT(RegCloseKey, 4)
PELLWORTH_SLOT(GetFileAttributesA, 4)
PELLWORTH_SLOT(FindFirstFileA, 8)
PELLWORTH_SLOT(FindClose, 4)
PELLWORTH_SLOT(CreateFileA, 28)
PELLWORTH_SLOT(GetFileSizeEx, 8)
PELLWORTH_SLOT(SetFilePointerEx, 20)
PELLWORTH_SLOT(ReadFile, 20)
PELLWORTH_SLOT(CloseHandle, 4)

namespace {

struct Count {
  const char* name;
  bool registry;
  int calls;
  LONGLONG ticks;
};

LONGLONG now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

// One counting stand-in per slot: the slot's own type, a count, the real
// function.
template <typename Function, Function* slot>
struct Counter;
template <typename Result, typename... Arguments, Result(WINAPI** slot)(Arguments...)>
struct Counter<Result(WINAPI*)(Arguments...), slot> {
  static Result(WINAPI* real)(Arguments...);
  static Count* count;
  static Result WINAPI call(Arguments... arguments) {
    ++count->calls;
    LONGLONG start = now();
    Result result = real(arguments...);
    count->ticks += now() - start;
    return result;
  }
  static bool install(Count* counted) {
    DWORD oldProtection = 0;
    if (!VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &oldProtection))
      return false;
    real = *slot;
    count = counted;
    *slot = call;
    return true;
  }
  static void remove() { *slot = real; }
};
template <typename Result, typename... Arguments, Result(WINAPI** slot)(Arguments...)>
Result(WINAPI* Counter<Result(WINAPI*)(Arguments...), slot>::real)(Arguments...) = nullptr;
template <typename Result, typename... Arguments, Result(WINAPI** slot)(Arguments...)>
Count* Counter<Result(WINAPI*)(Arguments...), slot>::count = nullptr;

#define PELLWORTH_COUNTER(name) Counter<decltype(slot##name), &slot##name>

Count counts[] = {
    {"RegOpenKeyExA", true, 0, 0},   {"RegEnumKeyExA", true, 0, 0},
    {"RegQueryValueExA", true, 0, 0}, {"RegCloseKey", true, 0, 0},
    {"GetFileAttributesA", false, 0, 0},
    {"FindFirstFileA", false, 0, 0}, {"FindClose", false, 0, 0},
    {"CreateFileA", false, 0, 0},    {"GetFileSizeEx", false, 0, 0},
    {"SetFilePointerEx", false, 0, 0}, {"ReadFile", false, 0, 0},
    {"CloseHandle", false, 0, 0},
};

bool installCounters() {
  return PELLWORTH_COUNTER(RegOpenKeyExA)::install(&counts[0]) &&
         PELLWORTH_COUNTER(RegEnumKeyExA)::install(&counts[1]) &&
         PELLWORTH_COUNTER(RegQueryValueExA)::install(&counts[2]) &&
         PELLWORTH_COUNTER(RegCloseKey)::install(&counts[3]) &&
         PELLWORTH_COUNTER(GetFileAttributesA)::install(&counts[4]) &&
         PELLWORTH_COUNTER(FindFirstFileA)::install(&counts[5]) &&
         PELLWORTH_COUNTER(FindClose)::install(&counts[6]) &&
         PELLWORTH_COUNTER(CreateFileA)::install(&counts[7]) &&
         PELLWORTH_COUNTER(GetFileSizeEx)::install(&counts[8]) &&
         PELLWORTH_COUNTER(SetFilePointerEx)::install(&counts[9]) &&
         PELLWORTH_COUNTER(ReadFile)::install(&counts[10]) &&
         PELLWORTH_COUNTER(CloseHandle)::install(&counts[11]);
}

void removeCounters() {
  PELLWORTH_COUNTER(RegOpenKeyExA)::remove();
  PELLWORTH_COUNTER(RegEnumKeyExA)::remove();
  PELLWORTH_COUNTER(RegQueryValueExA)::remove();
  PELLWORTH_COUNTER(RegCloseKey)::remove();
  PELLWORTH_COUNTER(GetFileAttributesA)::remove();
  PELLWORTH_COUNTER(FindFirstFileA)::remove();
  PELLWORTH_COUNTER(FindClose)::remove();
  PELLWORTH_COUNTER(CreateFileA)::remove();
  PELLWORTH_COUNTER(GetFileSizeEx)::remove();
  PELLWORTH_COUNTER(SetFilePointerEx)::remove();
  PELLWORTH_COUNTER(ReadFile)::remove();
  PELLWORTH_COUNTER(CloseHandle)::remove();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  AnsiString javaHome;
  AnsiString path;
  bool set = false;
  if (!readEnvironmentVariable(kJavaHomeVariable, &javaHome, &set) ||
      !readEnvironmentVariable(kPathVariable, &path, &set))
    return 3;
  InstalledRuntimeSearch search;
  search.view = kOwnRegistryView;
  search.machine = kOwnMachine;
  parseJavaVersion("1.4", 0, &search.minimum);
  for (int& component : search.maximum.components)
    component = kOpenVersionComponent;
  search.javaHome = javaHome.c_str();
  search.path = path.c_str();

  int folders = 1;
  for (const char* c = search.path; *c; ++c)
    folders += *c == ';';
  AnsiString home;
  if (!installCounters())
    return 4;
  bool searched = !findInstalledRuntime(search, nullptr, &home).failed();
  int calls[sizeof(counts) / sizeof(counts[0])];
  for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i) {
    calls[i] = counts[i].calls;
    counts[i].ticks = 0;
  }
  // The time shares, over more searches: one is too short to time well.
  const int kTimedSearches = 20;
  LONGLONG searchTicks = 0;
  for (int i = 0; i < kTimedSearches && searched; ++i) {
    AnsiString again;
    LONGLONG start = now();
    searched = !findInstalledRuntime(search, nullptr, &again).failed();
    searchTicks += now() - start;
  }
  removeCounters();
  if (!searched)
    return 3;

  int registry = 0;
  int files = 0;
  LONGLONG countedTicks = 0;
  for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i) {
    (counts[i].registry ? registry : files) += calls[i];
    countedTicks += counts[i].ticks;
  }
  std::printf("   a search with %d folders on PATH: %d registry calls and %d file system calls\n",
              folders, registry, files);
  for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i)
    std::printf("     %-18s %3d  %4.1f %% of the search's time\n", counts[i].name, calls[i],
                100.0 * counts[i].ticks / searchTicks);
  std::printf("     all of them: %.1f %% of the search's time\n", 100.0 * countedTicks / searchTicks);
  std::string expectedHome = std::string(argv[1]) + "\\";
  bool expected = expectedHome == home.c_str();
  std::printf("   found %s%s\n", home.empty() ? "none" : home.c_str(),
              expected ? "" : " (NOT THE EXPECTED RUNTIME)");
  return expected ? 0 : 1;
}
