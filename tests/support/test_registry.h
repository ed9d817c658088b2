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

// The keys that today's Java installers write, in both hives and, under a
// 64-bit prefix, both registry views: HKLM SOFTWARE\JavaSoft\JDK, \JRE and
// \Java Development Kit, and SOFTWARE\Eclipse Adoptium and
// SOFTWARE\Microsoft\JDK under HKLM and HKCU. Removed with all they hold
// when the object is made, and again when it goes.
class TestInstallerRegistry {
 public:
  TestInstallerRegistry();
  ~TestInstallerRegistry();
  TestInstallerRegistry(const TestInstallerRegistry&) = delete;
  TestInstallerRegistry& operator=(const TestInstallerRegistry&) = delete;

  // A string value `name` = `value` under `hive`\`path` (made when
  // missing), in `view` (0: the test's own).
  void setString(HKEY hive, const std::string& path, const char* name, const std::string& value,
                 REGSAM view = 0) const;
  // A key without values.
  void makeKey(HKEY hive, const std::string& path, REGSAM view = 0) const;
  void removeAll() const;
};

#endif  // PELLWORTH_TESTS_SUPPORT_TEST_REGISTRY_H_
