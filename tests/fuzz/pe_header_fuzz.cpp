// The launcher's reader of a VM library's machine (two bounded reads of its
// header), which the search for installed runtimes runs on every jvm.dll it
// meets on PATH.
#include <string.h>

#include <string>

#include "common/pe_header.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Image {
  const uint8_t* data;
  size_t size;
  int reads;
};

bool readFromBytes(void* context, unsigned long offset, unsigned char* bytes, int count) {
  Image& image = *static_cast<Image*>(context);
  ++image.reads;
  if (offset > image.size || static_cast<size_t>(count) > image.size - offset)
    return false;
  memcpy(bytes, image.data + offset, static_cast<size_t>(count));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Image image = {data, size, 0};
  unsigned short machine = peMachineOf(readFromBytes, &image);
  FUZZ_CHECK(image.reads <= 2);
  if (machine != 0) {
    // Only an MZ header that names a PE signature inside the image gives one.
    FUZZ_CHECK(size >= static_cast<size_t>(kMzHeaderSize) && data[0] == 'M' && data[1] == 'Z');
    unsigned long offset = 0;
    FUZZ_CHECK(peSignatureOffset(data, &offset));
    FUZZ_CHECK(offset + kPeSignatureSize <= size && isPeSignature(data + offset));
  }
  char text[kPeMachineTextSize + 8];
  memset(text, 'x', sizeof(text));
  formatPeMachine(machine, text);
  FUZZ_CHECK(strlen(text) < static_cast<size_t>(kPeMachineTextSize));
  return 0;
}
