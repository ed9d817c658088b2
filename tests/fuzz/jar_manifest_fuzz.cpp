// The check tool's manifest reader: the main section's lines, their
// continuations and line ends, the attributes' names in any letter case.
#include "check/formats/jar_manifest.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, data + size);
  JarManifest manifest;
  std::string error;
  bool read = readJarManifest(bytes, &manifest, &error);
  FUZZ_CHECK(read == error.empty());
  FUZZ_CHECK(read || manifest.attributes.empty());
  size_t total = 0;
  for (const auto& attribute : manifest.attributes) {
    FUZZ_CHECK(!attribute.first.empty());
    FUZZ_CHECK(manifest.attribute(attribute.first.c_str()) != nullptr);
    total += attribute.first.size() + attribute.second.size();
    for (const std::string& word : manifestWords(attribute.second))
      FUZZ_CHECK(!word.empty() && word.find(' ') == std::string::npos);
  }
  FUZZ_CHECK(total <= size);
  return 0;
}
