// The check tool's PE reader: headers, sections, imports, exports, the
// manifest among the resources, the certificate table; and the launcher's own
// reader of the machine, which must agree with it.
#include <string.h>

#include "check/dpi_awareness.h"
#include "check/pe_image.h"
#include "common/pe_header.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool readFromBytes(void* context, unsigned long offset, unsigned char* bytes, int count) {
  const Bytes& image = *static_cast<const Bytes*>(context);
  if (offset > image.size() || static_cast<size_t>(count) > image.size() - offset)
    return false;
  memcpy(bytes, image.data() + offset, static_cast<size_t>(count));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, data + size);
  PeImage image;
  std::string error;
  bool read = readPeImage(bytes, &image, &error);
  FUZZ_CHECK(read == error.empty());
  unsigned short machine = peMachineOf(readFromBytes, &bytes);
  if (read) {
    FUZZ_CHECK(machine == image.machine);
    FUZZ_CHECK(machineName(image.machine).size() < static_cast<size_t>(kPeMachineTextSize));
    dpiAwarenessOfManifest(image.manifest);
  }
  return 0;
}
