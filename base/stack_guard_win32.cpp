// The guard that -fstack-protector-strong code compares on return, and its
// failure. Ours rather than libssp's: that one seeds the guard through
// CryptAcquireContext, which loads a provider DLL by name before the exe has
// limited the DLL search. This seed takes kernel32's clocks and counters and
// the addresses that ASLR moves, as the MSVC runtime seeds its cookie.
#include <stdint.h>
#include <windows.h>

extern "C" {

uintptr_t __stack_chk_guard = static_cast<uintptr_t>(0x2B992DDFA232ull);

// No handler runs: the stack cannot be trusted.
[[noreturn]] void __stack_chk_fail() {
#if defined(__i386__) || defined(__x86_64__)
  // __fastfail(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE)
  asm volatile("int $0x29" : : "c"(2));
#endif
  __builtin_trap();
}

}  // extern "C"

namespace {

// Before any guarded function: a constructor of the first priority. It is
// not guarded itself, since the guard changes while it runs.
__attribute__((constructor(101), no_stack_protector)) void seedStackGuard() {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  uint64_t seed = (static_cast<uint64_t>(time.dwHighDateTime) << 32) ^ time.dwLowDateTime;
  seed ^= static_cast<uint64_t>(counter.QuadPart) * 0x9E3779B97F4A7C15ull;
  seed ^= (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^ GetCurrentThreadId();
  seed ^= GetTickCount();
  seed ^= reinterpret_cast<uintptr_t>(&time) ^ (reinterpret_cast<uintptr_t>(&seedStackGuard) << 16);
  uintptr_t guard = sizeof(uintptr_t) == 8 ? static_cast<uintptr_t>(seed)
                                           : static_cast<uintptr_t>(seed ^ (seed >> 32));
  // A zero byte first stops a string copy from reading or writing past it.
  guard &= ~static_cast<uintptr_t>(0xFF);
  if (guard)
    __stack_chk_guard = guard;
}

}  // namespace
