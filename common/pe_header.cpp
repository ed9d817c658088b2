#include "common/pe_header.h"

namespace {

// The top byte is widened to unsigned first, since 0x80 or more shifted by 24 does not fit a
// signed int.
unsigned long little32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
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
                     : machine == kMachineArm64 ? "ARM64"
                                                : nullptr;
  if (name) {
    while ((*text++ = *name++) != '\0') {
    }
    return;
  }
  const char digits[] = "0123456789ABCDEF";
  text[0] = '0';
  text[1] = 'x';
  for (int i = 0; i < 4; ++i)
    text[2 + i] = digits[(machine >> (12 - 4 * i)) & 0xF];
  text[6] = '\0';
}

unsigned short peMachineOf(ImageReader read, void* context) {
  unsigned char header[kMzHeaderSize];
  unsigned char signature[kPeSignatureSize];
  unsigned long offset = 0;
  if (!read(context, 0, header, kMzHeaderSize) || !peSignatureOffset(header, &offset) ||
      !read(context, offset, signature, kPeSignatureSize) || !isPeSignature(signature))
    return 0;
  return peMachineAt(signature);
}
