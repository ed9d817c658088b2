// Version parsing (the settings' bounds, the registry's and release files'
// versions), their order and text, and the phrase that names the versions
// that would do: two texts, split at the first zero byte.
#include <string>

#include "common/java_version.h"
#include "runtime/version_requirement.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string formatted(const JavaVersion& version) {
  AnsiString text = formatJavaVersion(version);
  return std::string(text.c_str(), text.length());
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::string(prefix).size(), prefix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  std::string minimumText = input.text();
  std::string maximumText = input.text();
  JavaVersion minimum, maximum, again;
  bool minimumRead = parseJavaVersion(minimumText.c_str(), 0, &minimum);
  parseJavaVersion(maximumText.c_str(), kOpenVersionComponent, &maximum);

  bool digit = minimumText.find_first_of("0123456789") != std::string::npos;
  FUZZ_CHECK(minimumRead == digit);
  for (int component : minimum.components)
    FUZZ_CHECK(component >= 0);

  // The text of a version reads back as the same text, and order is one order.
  std::string shown = formatted(minimum);
  FUZZ_CHECK(!shown.empty());
  parseJavaVersion(shown.c_str(), 0, &again);
  FUZZ_CHECK(formatted(again) == shown);
  FUZZ_CHECK(compareJavaVersions(minimum, minimum) == 0);
  FUZZ_CHECK(compareJavaVersions(minimum, maximum) == -compareJavaVersions(maximum, minimum));

  AnsiString phrase = describeVersionRequirement(minimum, maximum);
  std::string text(phrase.c_str(), phrase.length());
  FUZZ_CHECK(text == "latest version" || startsWith(text, "minimum ") ||
             startsWith(text, "maximum ") || startsWith(text, "between ") ||
             (startsWith(text, "version ") && text.size() > 20));
  if (isOpenVersionBound(minimum) && isOpenVersionBound(maximum))
    FUZZ_CHECK(text == "latest version");
  return 0;
}
