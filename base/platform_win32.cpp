#include "base/platform.h"

#include <windows.h>

void* allocateMemory(size_t size) {
  return HeapAlloc(GetProcessHeap(), 0, size);
}

void* reallocateMemory(void* block, size_t size) {
  if (!block)
    return allocateMemory(size);
  return HeapReAlloc(GetProcessHeap(), 0, block, size);
}

void freeMemory(void* block) {
  if (block)
    HeapFree(GetProcessHeap(), 0, block);
}

int textLength(const char* text) {
  return lstrlenA(text);
}

int compareText(const char* a, const char* b) {
  return lstrcmpA(a, b);
}

unsigned long lastError() {
  return GetLastError();
}

void setLastError(unsigned long error) {
  SetLastError(error);
}
