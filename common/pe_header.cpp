#include "common/pe_header.h"

#include <windows.h>

#include "base/win32_handles.h"

namespace {

unsigned long little32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

// Exactly `count` bytes at `offset`; false when the file ends before.
bool readAt(HANDLE file, unsigned long offset, unsigned char* bytes, DWORD count) {
  LARGE_INTEGER position;
  position.QuadPart = offset;
  DWORD read = 0;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) &&
         ReadFile(file, bytes, count, &read, nullptr) && read == count;
}

}  // namespace

bool peSignatureOffset(const unsigned char* mzHeader, unsigned long* offset) {
  if (mzHeader[0] != 'M' || mzHeader[1] != 'Z')
    return false;
  *offset = little32(mzHeader + 0x3C);
  return true;
}

bool isPeSignature(const unsigned char* signature) {
  return signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 && signature[3] == 0;
}

unsigned short peMachineAt(const unsigned char* signature) {
  return static_cast<unsigned short>(signature[4] | (signature[5] << 8));
}

void formatPeMachine(unsigned short machine, char* text) {
  const char* name = machine == kMachineI386    ? "i386"
                     : machine == kMachineAmd64 ? "AMD64"
                                                : nullptr;
  if (name) {
    lstrcpyA(text, name);
    return;
  }
  const char digits[] = "0123456789ABCDEF";
  text[0] = '0';
  text[1] = 'x';
  for (int i = 0; i < 4; ++i)
    text[2 + i] = digits[(machine >> (12 - 4 * i)) & 0xF];
  text[6] = '\0';
}

unsigned short readPeMachine(const char* path) {
  // Shared for writing and deleting too: an installer may hold the file.
  ScopedFile file(CreateFileA(path, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  unsigned char header[kMzHeaderSize];
  unsigned char signature[kPeSignatureSize];
  unsigned long offset = 0;
  if (!file.valid() || !readAt(file.get(), 0, header, kMzHeaderSize) ||
      !peSignatureOffset(header, &offset) ||
      !readAt(file.get(), offset, signature, kPeSignatureSize) || !isPeSignature(signature))
    return 0;
  return peMachineAt(signature);
}
