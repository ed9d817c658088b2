// The rewrite of the VM parameters that the java command reads itself, on
// options from the input. A rewrite never loses an option: walked beside the
// input, every option written is passed byte for byte, joined into its
// --name=X form, turned into the class path or main module option, or is one
// of the forms that go (-server, -client, -splash:...); the count and the
// order hold, the last -server or -client sets the VM library order, and a
// listing short of memory fails the rewrite.
#include <string>
#include <vector>

#include "config/class_path_wildcards.h"
#include "config/java_options.h"
#include "tests/fuzz/fake_folders.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/string_items.h"

namespace {

const size_t kMostOptions = 24;

const char* const kJoined[] = {
    "--add-opens", "--add-exports", "--add-reads", "--add-modules", "--module-path",
    "--upgrade-module-path", "--patch-module", "--limit-modules", "--enable-native-access"};
const char* const kClassPath[] = {"-cp", "-classpath", "--class-path"};
// The java command's own options that take the next token, which is theirs.
const char* const kJavaCommandWithValue[] = {"-jar", "--describe-module", "-d", "--source"};

bool isOneOf(const std::string& option, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (option == names[i])
      return true;
  }
  return false;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// What the class path option carries for `path`, expanded by the rule that
// its own target holds to account.
bool classPathOption(const std::string& path, std::string* option) {
  AnsiString expanded;
  if (!expandClassPathWildcards(path.c_str(), static_cast<int>(path.size()), FakeFolders::list,
                                &expanded))
    return false;
  *option = kClassPathOption + std::string(expanded.c_str(), static_cast<size_t>(expanded.length()));
  return true;
}

// Counts the options told as rewritten or gone.
class Changes : public LaunchObserver {
 public:
  void javaOption(const JavaOptionFact& fact) override {
    if (fact.rule != JavaOptionRule::kJavaCommandOnly)
      ++count;
  }
  size_t count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  int failAt = input.byte() % 8;
  std::vector<std::string> names = namesOf(input.text('\0'));
  std::vector<std::string> given;
  while (!input.empty() && given.size() < kMostOptions)
    given.push_back(input.text('\0'));

  StringList options;
  FUZZ_CHECK(options.append("-Djava.class.path=app.jar"));
  for (const std::string& option : given)
    FUZZ_CHECK(options.append(option.c_str()));
  FakeFolders::reset(names, failAt);
  VmVariantOrder order = VmVariantOrder::kUsual;
  Changes told;
  bool read = rewriteJavaOptions(&options, 1, FakeFolders::list, &told, &order);
  bool failed = FakeFolders::current().failed;
  FUZZ_CHECK(read == !failed);
  if (!read)
    return 0;

  // The model, its listings counted afresh.
  FakeFolders::reset(names, 0);
  std::vector<std::string> expected = {"-Djava.class.path=app.jar"};
  VmVariantOrder expectedOrder = VmVariantOrder::kUsual;
  size_t changes = 0;
  for (size_t i = 0; i < given.size();) {
    const std::string& option = given[i];
    bool hasValue = i + 1 < given.size();
    const std::string value = hasValue ? given[i + 1] : std::string();
    std::string passed;
    if ((isOneOf(option, kJoined, sizeof(kJoined) / sizeof(kJoined[0])) || option == "-p") &&
        hasValue) {
      expected.push_back((option == "-p" ? std::string("--module-path") : option) + "=" + value);
      i += 2;
    } else if (isOneOf(option, kClassPath, sizeof(kClassPath) / sizeof(kClassPath[0])) &&
               hasValue) {
      FUZZ_CHECK(classPathOption(value, &passed));
      expected.push_back(passed);
      i += 2;
    } else if (startsWith(option, "--class-path=")) {
      FUZZ_CHECK(classPathOption(option.substr(13), &passed));
      expected.push_back(passed);
      i += 1;
    } else if ((option == "-m" || option == "--module") && hasValue) {
      expected.push_back("-Djdk.module.main=" + value.substr(0, value.find('/')));
      i += 2;
    } else if (startsWith(option, "--module=")) {
      std::string module = option.substr(9);
      expected.push_back("-Djdk.module.main=" + module.substr(0, module.find('/')));
      i += 1;
    } else if (isOneOf(option, kJavaCommandWithValue,
                       sizeof(kJavaCommandWithValue) / sizeof(kJavaCommandWithValue[0])) &&
               hasValue) {
      expected.push_back(option);
      expected.push_back(value);
      i += 2;
      continue;
    } else if (option == "-server" || option == "-client") {
      expectedOrder = option == "-server" ? VmVariantOrder::kServerFirst : VmVariantOrder::kUsual;
      i += 1;
    } else if (startsWith(option, "-splash:")) {
      i += 1;
    } else {
      // Passed as written: an option of the VM, one that only the java
      // command knows, or one that lacks its value.
      expected.push_back(option);
      i += 1;
      continue;
    }
    // Every other branch rewrote or dropped one.
    ++changes;
  }
  FUZZ_CHECK(itemsOf(options) == expected);
  FUZZ_CHECK(order == expectedOrder);
  FUZZ_CHECK(told.count == changes);
  return 0;
}
