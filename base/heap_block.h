#ifndef PELLWORTH_BASE_HEAP_BLOCK_H_
#define PELLWORTH_BASE_HEAP_BLOCK_H_

#include <stddef.h>

#include "base/platform.h"
#include "base/scoped_handle.h"

template <typename T>
struct HeapBlockTraits {
  typedef T* Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle block) {
    freeMemory(block);
    return true;
  }
};
// A block of `T`s from allocateMemory; the elements are not destroyed.
template <typename T>
using ScopedHeapBlock = ScopedHandle<HeapBlockTraits<T>>;

// Room for `count` elements, or none when memory is short or the size overflows.
template <typename T>
ScopedHeapBlock<T> allocateBlock(size_t count) {
  if (count > static_cast<size_t>(-1) / sizeof(T))
    return ScopedHeapBlock<T>();
  return ScopedHeapBlock<T>(static_cast<T*>(allocateMemory(sizeof(T) * count)));
}

#endif  // PELLWORTH_BASE_HEAP_BLOCK_H_
