// The check tool's reading of a manifest's DPI settings, from any text.
#include "check/formats/dpi_awareness.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string manifest(reinterpret_cast<const char*>(data), size);
  DpiAwareness dpi = dpiAwarenessOfManifest(manifest);
  if (!dpi.dpiAwareFound && !dpi.dpiAwarenessFound)
    FUZZ_CHECK(dpi.effective == DpiMode::kUnaware);
  // A value that is found is a piece of the text itself.
  if (dpi.dpiAwareFound)
    FUZZ_CHECK(manifest.find(dpi.dpiAware) != std::string::npos);
  if (dpi.dpiAwarenessFound)
    FUZZ_CHECK(manifest.find(dpi.dpiAwareness) != std::string::npos);
  return 0;
}
