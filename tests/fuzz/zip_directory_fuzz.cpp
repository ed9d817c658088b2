// The check tool's ZIP reader: the end record (ZIP64 too), the central
// directory, local headers, and each entry's data, stored or inflated.
#include <memory>

#include "check/formats/zip_directory.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Small enough that a directory of huge sizes costs little time per input.
const uint64_t kEntryLimit = 1u << 20;
const size_t kEntriesRead = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZipDirectory zip;
  std::string error;
  std::unique_ptr<ByteSource> source(new ByteBuffer(Bytes(data, data + size)));
  if (!zip.open(std::move(source), &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  size_t count = 0;
  for (const ZipEntry& entry : zip.entries()) {
    if (count++ == kEntriesRead)
      break;
    const ZipEntry* found = zip.find(entry.name);
    FUZZ_CHECK(found && found->name == entry.name);
    Bytes content;
    std::string readError;
    if (zip.read(entry, &content, &readError, kEntryLimit))
      FUZZ_CHECK(content.size() == entry.size);
    else
      FUZZ_CHECK(!readError.empty());
  }
  return 0;
}
