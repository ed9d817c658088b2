// The check of a splash bitmap's headers before the loader trusts them, with
// the file's size read from the input (a file may be longer than its headers
// say) or the input's own.
#include "splash/bitmap_layout.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int length = static_cast<int>(size < static_cast<size_t>(kBitmapHeaderBytes) ? size
                                                                               : kBitmapHeaderBytes);
  bool fits = bitmapFitsFile(data, length, size);
  // A file only grows by what follows its pixels: what fits, fits a longer one.
  if (fits)
    FUZZ_CHECK(bitmapFitsFile(data, length, size + 1 + (size & 0xFFFF)));
  // Nor does one whose pixels would lie before the end of its file header,
  // where the loader counts their offset from.
  if (fits && size >= 14) {
    uint32_t offset = data[10] | (data[11] << 8) | (data[12] << 16) | (uint32_t(data[13]) << 24);
    FUZZ_CHECK(offset == 0 || offset >= 14);
  }
  // A file cut short inside its headers never fits.
  if (size >= 2 && size < 14 + 12)
    FUZZ_CHECK(!fits);
  return 0;
}
