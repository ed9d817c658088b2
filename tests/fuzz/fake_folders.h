#ifndef PELLWORTH_TESTS_FUZZ_FAKE_FOLDERS_H_
#define PELLWORTH_TESTS_FUZZ_FAKE_FOLDERS_H_

#include <string>
#include <vector>

#include "base/string_list.h"

// A folder lister fed from the input: every folder holds the same names, in
// the order given; the listing numbered `failAt` (from 1, 0 for none) runs
// short of memory. One input at a time: the lister takes no context.
struct FakeFolders {
  std::vector<std::string> names;
  int failAt = 0;
  std::vector<std::string> asked;  // the folders listed, in order
  bool failed = false;

  static FakeFolders& current() {
    static FakeFolders folders;
    return folders;
  }

  static void reset(const std::vector<std::string>& names, int failAt) {
    current() = FakeFolders();
    current().names = names;
    current().failAt = failAt;
  }

  static bool list(const char* folder, StringList* out) {
    FakeFolders& f = current();
    f.asked.push_back(folder);
    if (static_cast<int>(f.asked.size()) == f.failAt) {
      f.failed = true;
      return false;
    }
    for (const std::string& name : f.names) {
      if (!out->append(name.c_str()))
        return false;
    }
    return true;
  }
};

// Names from a text, one per line (no zero byte in a name), at most 32: the
// rules show on a few, and the expansion sorts each listing by selection, so
// long lists only cost time.
inline std::vector<std::string> namesOf(const std::string& text) {
  const size_t kMostNames = 32;
  std::vector<std::string> names;
  size_t at = 0;
  while (at < text.size() && names.size() < kMostNames) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    names.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

#endif  // PELLWORTH_TESTS_FUZZ_FAKE_FOLDERS_H_
