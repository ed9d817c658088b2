// The java command's class path wildcards, with a folder lister fed from the
// input. Held against a model of the rule: an entry without a wildcard
// stays byte for byte; "*" and "<folder>/*" become the folder's .jar files
// (letter case aside), in name order with letter case ignored, each the
// entry with its "*" replaced by the name; a listing short of memory fails
// the whole expansion.
#include <algorithm>
#include <string>
#include <vector>

#include "config/class_path_wildcards.h"
#include "tests/fuzz/fake_folders.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool isJar(const std::string& name) {
  return name.size() >= 4 && lower(name.substr(name.size() - 4)) == ".jar";
}

// The folder's jars in the order the rule gives them.
std::vector<std::string> jarsInOrder(const std::vector<std::string>& names) {
  std::vector<std::string> jars;
  for (const std::string& name : names) {
    if (isJar(name))
      jars.push_back(name);
  }
  std::stable_sort(jars.begin(), jars.end(), [](const std::string& a, const std::string& b) {
    std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
  });
  return jars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  int failAt = input.byte() % 8;
  std::vector<std::string> names = namesOf(input.text('\0'));
  std::string classPath = input.rest();

  // The model: each entry's pieces, and the folders that must be listed.
  std::vector<std::string> jars = jarsInOrder(names);
  std::vector<std::string> pieces;
  std::vector<std::string> folders;
  bool hasWildcard = false;
  for (size_t at = 0;;) {
    size_t end = classPath.find(kClassPathSeparator, at);
    if (end == std::string::npos)
      end = classPath.size();
    std::string entry = classPath.substr(at, end - at);
    if (!entry.empty() && entry.back() == '*' &&
        (entry.size() == 1 || endsInFolderSeparator(entry.c_str(), static_cast<int>(entry.size()) - 1))) {
      hasWildcard = true;
      std::string prefix = entry.substr(0, entry.size() - 1);
      folders.push_back(prefix.substr(0, prefix.find('\0')));
      for (const std::string& jar : jars)
        pieces.push_back(prefix + jar);
    } else {
      pieces.push_back(entry);
    }
    if (end == classPath.size())
      break;
    at = end + 1;
  }
  std::string expected;
  for (size_t i = 0; i < pieces.size(); ++i)
    expected += (i ? std::string(1, kClassPathSeparator) : std::string()) + pieces[i];

  FakeFolders::reset(names, failAt);
  AnsiString expanded;
  bool read = expandClassPathWildcards(classPath.data(), static_cast<int>(classPath.size()),
                                       FakeFolders::list, &expanded);
  const FakeFolders& lister = FakeFolders::current();
  FUZZ_CHECK(read == !lister.failed);
  if (!read)
    return 0;
  FUZZ_CHECK(lister.asked == folders);
  std::string result(expanded.c_str(), static_cast<size_t>(expanded.length()));
  FUZZ_CHECK(result == expected);
  if (!hasWildcard)
    FUZZ_CHECK(result == classPath);
  return 0;
}
