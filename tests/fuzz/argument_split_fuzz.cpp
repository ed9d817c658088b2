// The splitting of the VM parameters and of the command line, and the splash
// switch among the arguments.
#include <string>
#include <vector>

#include "common/argument_split.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/argument_tokens.h"
#include "tests/support/string_items.h"

namespace {

const size_t kLongest = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The rules show on short texts; longer ones only cost time (each token is
  // an allocation under the sanitizers).
  std::string text(reinterpret_cast<const char*>(data), size < kLongest ? size : kLongest);
  text = text.substr(0, text.find('\0'));

  StringList tokens;
  FUZZ_CHECK(splitArguments(text.c_str(), &tokens));
  std::vector<std::string> items = itemsOf(tokens);
  std::string fault = tokensCoverText(text, items);
  if (!fault.empty()) {
    fprintf(stderr, "%s\n", fault.c_str());
    FUZZ_CHECK(fault.empty());
  }
  // Tokens without a quote come back the same when each is quoted.
  bool quoteFree = true;
  std::string quoted;
  for (const std::string& item : items) {
    quoteFree = quoteFree && item.find('"') == std::string::npos;
    quoted += (quoted.empty() ? "\"" : " \"") + item + "\"";
  }
  if (quoteFree) {
    StringList again;
    FUZZ_CHECK(splitArguments(quoted.c_str(), &again));
    FUZZ_CHECK(itemsOf(again) == items);
  }

  // A command line: its first token is the program's own, dropped.
  StringList arguments;
  FUZZ_CHECK(splitCommandLine(text.c_str(), &arguments));
  bool suppressed = isSplashSuppressed(arguments);
  bool listed = false;
  for (const std::string& item : itemsOf(arguments))
    listed = listed || item == "-nosplash" || item == "/nosplash";
  FUZZ_CHECK(suppressed == listed);
  return 0;
}
