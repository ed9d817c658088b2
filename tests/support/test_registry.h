#ifndef PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_
#define PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_

#include <windows.h>

#include <string>

// HKLM\Software\JavaSoft\Java Runtime Environment of the test prefix: removed
// with all it holds and made anew, empty, when the object is made; removed
// again when it goes. `view` is 0 for the view of the test's own bitness, or
// KEY_WOW64_32KEY or KEY_WOW64_64KEY for that view of a 64-bit prefix.
class TestRuntimeRegistry {
 public:
  static const char kRootPath[];

  explicit TestRuntimeRegistry(REGSAM view = 0);
  ~TestRuntimeRegistry();
  TestRuntimeRegistry(const TestRuntimeRegistry&) = delete;
  TestRuntimeRegistry& operator=(const TestRuntimeRegistry&) = delete;

  // A version subkey, with a "JavaHome" string value unless `javaHome` is null.
  void addRuntime(const std::string& name, const char* javaHome) const;
  // A value of any type, stored as exactly these bytes, under the subkey
  // (made when missing) of the root key.
  void setValue(const std::string& subkey, const char* valueName, DWORD type,
                const std::string& bytes) const;
  // Removes the root key with all it holds.
  void removeRoot() const;

 private:
  REGSAM view_;
};

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_
