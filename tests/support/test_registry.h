#ifndef PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_
#define PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_

#include <windows.h>

#include <string>

// HKLM\Software\JavaSoft\Java Runtime Environment of the test prefix: removed
// with all it holds and made anew, empty, when the object is made; removed
// again when it goes.
class TestRuntimeRegistry {
 public:
  static const char kRootPath[];

  TestRuntimeRegistry();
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
};

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_
