// The product's memory primitives, on the process heap. A file of their own:
// the allocation-failure test build links its own three in their place.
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
