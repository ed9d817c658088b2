// The start-up of the ARM64 build, which links no C runtime (Debian has none
// for aarch64 Windows): the static constructors and the exit table (the entry
// points are console_entry.cpp and windowed_entry.cpp), and the few C library functions that the compiler and the
// product call. The text formatting is msvcrt's, a system DLL of every
// Windows, as the other builds' is.
#include <windows.h>

#include <new>
#include <stdarg.h>
#include <stddef.h>

const std::nothrow_t std::nothrow{};

extern "C" {

int _vscprintf(const char* format, va_list arguments);
int _vsnprintf(char* buffer, size_t size, const char* format, va_list arguments);

// lld puts the constructors between these: a -1 first, a null last.
typedef void (*Function)();
extern Function __CTOR_LIST__[];

namespace {

const int kExitSlots = 32;
Function exitTable[kExitSlots];
int exitCount = 0;
bool constructed = false;

}  // namespace

// Called at the start of main by the code clang makes for a mingw target.
void __main() {
  if (constructed)
    return;
  constructed = true;
  Function* last = __CTOR_LIST__ + 1;
  while (*last)
    ++last;
  while (last > __CTOR_LIST__ + 1)
    (*--last)();
}

int atexit(Function function) {
  if (exitCount == kExitSlots)
    return -1;
  exitTable[exitCount++] = function;
  return 0;
}

void exit(int status) {
  while (exitCount > 0)
    exitTable[--exitCount]();
  ExitProcess(static_cast<UINT>(status));
}

// C99's count whatever the size: msvcrt's own returns -1 when the text is cut.
int vsnprintf(char* buffer, size_t size, const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  int length = _vscprintf(format, again);
  va_end(again);
  if (size > 0) {
    int written = _vsnprintf(buffer, size, format, arguments);
    if (written < 0 || static_cast<size_t>(written) >= size)
      buffer[size - 1] = '\0';
  }
  return length;
}

// Written out byte by byte, and never turned back into a call to themselves.
__attribute__((no_builtin)) void* memset(void* block, int value, size_t size) {
  unsigned char* bytes = static_cast<unsigned char*>(block);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<unsigned char>(value);
  return block;
}

__attribute__((no_builtin)) void* memmove(void* to, const void* from, size_t size) {
  unsigned char* target = static_cast<unsigned char*>(to);
  const unsigned char* source = static_cast<const unsigned char*>(from);
  if (target < source) {
    for (size_t i = 0; i < size; ++i)
      target[i] = source[i];
  } else {
    for (size_t i = size; i > 0; --i)
      target[i - 1] = source[i - 1];
  }
  return to;
}

__attribute__((no_builtin)) void* memcpy(void* to, const void* from, size_t size) {
  return memmove(to, from, size);
}

__attribute__((no_builtin)) int memcmp(const void* a, const void* b, size_t size) {
  const unsigned char* left = static_cast<const unsigned char*>(a);
  const unsigned char* right = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < size; ++i) {
    if (left[i] != right[i])
      return left[i] < right[i] ? -1 : 1;
  }
  return 0;
}

// The stack probe that the compiler calls before a frame of more than a
// page, with the frame's size in 16-byte units in x15: each page below the
// stack pointer is touched in turn, so that the guard page moves down with
// it. x16 and x17 are free at this call; the stack pointer is not moved.
__attribute__((naked)) void __chkstk() {
  asm("lsl x16, x15, #4\n"
      "mov x17, sp\n"
      "1:\n"
      "sub x17, x17, #4096\n"
      "subs x16, x16, #4096\n"
      "ldr xzr, [x17]\n"
      "b.gt 1b\n"
      "ret\n");
}

}  // extern "C"
