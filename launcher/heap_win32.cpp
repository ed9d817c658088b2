// The product is built without the C++ runtime's exception machinery, so the
// global allocation functions live here, on the process heap. They return
// null on failure; every `new` in the product is the nothrow form.
#include <new>

#include "launcher/platform.h"

void* operator new(size_t size) {
  return allocateMemory(size);
}
void* operator new[](size_t size) {
  return allocateMemory(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return allocateMemory(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return allocateMemory(size);
}
void operator delete(void* block) noexcept {
  freeMemory(block);
}
void operator delete[](void* block) noexcept {
  freeMemory(block);
}
void operator delete(void* block, size_t) noexcept {
  freeMemory(block);
}
void operator delete[](void* block, size_t) noexcept {
  freeMemory(block);
}

extern "C" void __cxa_pure_virtual() {
  __builtin_trap();
}
