// The splash's size rules on a scaled screen: the scaled length and the path
// of the @2x bitmap beside the configured one.
#include <limits.h>

#include <string>

#include "splash/splash_scale.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  int length = static_cast<int>(input.u32());
  int numerator = static_cast<int>(input.u32());
  int denominator = static_cast<int>(input.u32());
  int scaled = scaledLength(length, numerator, denominator);
  if (length <= 0 || numerator <= 0 || denominator <= 0) {
    FUZZ_CHECK(scaled == length);
  } else {
    FUZZ_CHECK(scaled >= 1);
    // Within half a pixel of the exact length, but where INT_MAX caps it.
    long long exact2 = 2LL * length * numerator;  // twice the product, against 2 * scaled * d
    long long shown2 = 2LL * scaled * denominator;
    if (scaled < INT_MAX && scaled > 1)
      FUZZ_CHECK(shown2 - exact2 <= denominator && exact2 - shown2 < denominator);
    // Scaling is monotonic in the length.
    if (length < INT_MAX)
      FUZZ_CHECK(scaledLength(length + 1, numerator, denominator) >= scaled);
  }

  std::string path = input.rest();
  path = path.substr(0, path.find('\0'));
  AnsiString doubled;
  FUZZ_CHECK(doubleSizePathOf(path.c_str(), &doubled));
  std::string result(doubled.c_str(), doubled.length());
  // The path with "@2x" put in at one place, and nothing else changed: at
  // the end, or before a full stop after the last separator.
  FUZZ_CHECK(result.size() == path.size() + 3);
  size_t prefix = 0;
  while (prefix < path.size() && result[prefix] == path[prefix])
    ++prefix;
  size_t suffix = 0;
  while (suffix < path.size() && result[result.size() - 1 - suffix] == path[path.size() - 1 - suffix])
    ++suffix;
  bool found = false;
  for (size_t k = path.size() - suffix; k <= prefix && !found; ++k) {
    if (result.compare(k, 3, "@2x") != 0)
      continue;
    found = k == path.size() ||
            (path[k] == '.' && path.find_first_of("\\/:", k) == std::string::npos);
  }
  FUZZ_CHECK(found);
  return 0;
}
