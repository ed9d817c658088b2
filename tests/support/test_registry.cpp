#include "tests/support/test_registry.h"

#include <cstring>

#include "gtest/gtest.h"

const char TestRuntimeRegistry::kRootPath[] = "Software\\JavaSoft\\Java Runtime Environment";

TestRuntimeRegistry::TestRuntimeRegistry(REGSAM view) : view_(view) {
  removeRoot();
  HKEY key;
  LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRootPath, 0, nullptr, 0,
                                KEY_ALL_ACCESS | view_, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create HKLM\\" << kRootPath << " (" << result << ")";
    return;
  }
  RegCloseKey(key);
}

TestRuntimeRegistry::~TestRuntimeRegistry() {
  removeRoot();
}

void TestRuntimeRegistry::removeRoot() const {
  // RegDeleteTreeA takes no view: it empties the key opened in the view.
  HKEY root;
  LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRootPath, 0, KEY_ALL_ACCESS | view_, &root);
  if (result == ERROR_SUCCESS) {
    result = RegDeleteTreeA(root, nullptr);
    RegCloseKey(root);
  }
  if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
    result = RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kRootPath, view_, 0);
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
    ADD_FAILURE() << "cannot remove HKLM\\" << kRootPath << " (" << result << ")";
}

namespace {

// Opens (making it when missing) a subkey relative to the root key: a full
// path from the hive would pass the ANSI functions' path length limit for
// names of 255 characters.
HKEY createSubkey(const std::string& subkey, REGSAM view) {
  HKEY root;
  LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, TestRuntimeRegistry::kRootPath, 0,
                              KEY_ALL_ACCESS | view, &root);
  if (result != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot open HKLM\\" << TestRuntimeRegistry::kRootPath << " (" << result
                  << ")";
    return nullptr;
  }
  HKEY key = nullptr;
  result = RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr,
                           &key, nullptr);
  RegCloseKey(root);
  if (result != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create the subkey " << subkey << " (" << result << ")";
    return nullptr;
  }
  return key;
}

}  // namespace

void TestRuntimeRegistry::addRuntime(const std::string& name, const char* javaHome) const {
  if (javaHome) {
    setValue(name, "JavaHome", REG_SZ, std::string(javaHome, strlen(javaHome) + 1));
    return;
  }
  HKEY key = createSubkey(name, view_);
  if (key)
    RegCloseKey(key);
}

void TestRuntimeRegistry::setValue(const std::string& subkey, const char* valueName, DWORD type,
                                   const std::string& bytes) const {
  HKEY key = createSubkey(subkey, view_);
  if (!key)
    return;
  LONG result = RegSetValueExA(key, valueName, 0, type,
                               reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS)
    ADD_FAILURE() << "cannot set " << subkey << "\\" << valueName << " (" << result << ")";
}
