#include <stdint.h>

#include "gtest/gtest.h"

extern "C" uintptr_t __stack_chk_guard;

namespace {

// The guard that the product's guarded functions compare is seeded before
// main: no longer its value at link time, with a zero first byte so that a
// string copy stops at it.
TEST(StackGuard, IsSeededBeforeMainWithAZeroFirstByte) {
  EXPECT_NE(__stack_chk_guard, static_cast<uintptr_t>(0x2B992DDFA232ull));
  EXPECT_NE(__stack_chk_guard, 0u);
  EXPECT_EQ(__stack_chk_guard & 0xFF, 0u);
}

}  // namespace
