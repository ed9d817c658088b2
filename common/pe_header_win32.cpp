#include "common/pe_header.h"

#include <windows.h>

#include "base/win32_handles.h"

namespace {

// Exactly `count` bytes at `offset`; false when the file ends before.
bool readAt(void* file, unsigned long offset, unsigned char* bytes, int count) {
  LARGE_INTEGER position;
  position.QuadPart = offset;
  DWORD read = 0;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
         ReadFile(file, bytes, static_cast<DWORD>(count), &read, nullptr) &&
         read == static_cast<DWORD>(count);
}

}  // namespace

unsigned short readPeMachine(const char* path) {
  // Shared for writing and deleting too: an installer may hold the file.
  ScopedFile file(CreateFileA(path, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    return 0;
  return peMachineOf(readAt, file.get());
}
