// The reader of a runtime's release file, which the search for installed
// runtimes runs on every runtime folder it meets.
#include <string>

#include "common/release_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* content = reinterpret_cast<const char*>(data);
  AnsiString version;
  FUZZ_CHECK(releaseVersionOf(content, static_cast<int>(size), &version));
  std::string text(content, size);
  std::string value(version.c_str(), version.length());
  // The value is a piece of a JAVA_VERSION= line: it never runs into the next line.
  FUZZ_CHECK(value.find('\n') == std::string::npos);
  if (text.find("JAVA_VERSION=") == std::string::npos)
    FUZZ_CHECK(value.empty());
  if (!value.empty())
    FUZZ_CHECK(text.find("JAVA_VERSION=" + value) != std::string::npos ||
               text.find("JAVA_VERSION=\"" + value + "\"") != std::string::npos);
  return 0;
}
