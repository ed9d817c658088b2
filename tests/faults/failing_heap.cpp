// The memory primitives of the allocation-failure build of the launcher, in
// place of base/process_heap_win32.cpp: the same process heap, but the
// allocation numbered PELLWORTH_FAIL_ALLOCATION (from 1, growing a block
// included) returns null. When the launcher returns from its entry point, the
// standard output gets "allocations <count>"; the failed one is told when it
// fails. (The error output is the console twin's, for its messages.)
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "base/platform.h"

namespace {

long failAt = -1;  // -1: not read yet; 0: no failure
long count = 0;

void tell(const char* line) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, lstrlenA(line), &written, nullptr);
}

bool failsNow(size_t size, void* caller) {
  if (failAt < 0) {
    char text[16];
    DWORD length = GetEnvironmentVariableA("PELLWORTH_FAIL_ALLOCATION", text, sizeof(text));
    failAt = length > 0 && length < sizeof(text) ? atol(text) : 0;
  }
  if (++count != failAt)
    return false;
  char line[128];
  snprintf(line, sizeof(line), "allocation %ld of %lu bytes failed, called from %p\n", count,
           static_cast<unsigned long>(size), caller);
  tell(line);
  return true;
}

struct CountReport {
  ~CountReport() {
    char line[64];
    snprintf(line, sizeof(line), "allocations %ld\n", count);
    tell(line);
  }
} countReport;

}  // namespace

void* allocateMemory(size_t size) {
  if (failsNow(size, __builtin_return_address(0)))
    return nullptr;
  return HeapAlloc(GetProcessHeap(), 0, size);
}

void* reallocateMemory(void* block, size_t size) {
  if (failsNow(size, __builtin_return_address(0)))
    return nullptr;
  if (!block)
    return HeapAlloc(GetProcessHeap(), 0, size);
  return HeapReAlloc(GetProcessHeap(), 0, block, size);
}

void freeMemory(void* block) {
  if (block)
    HeapFree(GetProcessHeap(), 0, block);
}
