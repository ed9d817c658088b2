// The product is built without the C++ runtime's exception machinery, so the
// global allocation functions live here, on the process heap. Every `new` in
// the product is the nothrow form, which returns null on failure.
#include <new>

#include "base/platform.h"

namespace {

// A plain `new` may not return null, and callers rightly never test it: a
// failure ends the process here rather than as a null dereference later.
void* allocateOrTrap(size_t size) {
  void* block = allocateMemory(size);
  if (!block)
    __builtin_trap();
  return block;
}

}  // namespace

void* operator new(size_t size) {
  return allocateOrTrap(size);
}
void* operator new[](size_t size) {
  return allocateOrTrap(size);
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
