/*
 * Brings the Java keys of the registry to a known state around a test and fills them on request.
 * Both classes delete their keys when made and when they go, and nothing that was there before is
 * put back. TestRuntimeRegistry also makes its root key anew, because its later writes open that
 * root and do not create it; TestInstallerRegistry creates whole paths as it needs them. Failures
 * are recorded as test failures and the test runs on.
 */
#include "tests/support/test_registry.h"

#include <cstring>

#include "gtest/gtest.h"

namespace {

// RegDeleteTreeA takes no view: it empties the key opened in the view.
void removeKeyTree(HKEY hive, const char* path, REGSAM view) {
  HKEY key;
  LONG result = RegOpenKeyExA(hive, path, 0, KEY_ALL_ACCESS | view, &key);
  if (result == ERROR_SUCCESS) {
    // A null subkey removes the values and subkeys but leaves the key itself, which
    // RegDeleteKeyExA removes below.
    result = RegDeleteTreeA(key, nullptr);
    RegCloseKey(key);
  }
  // A missing key is no error: the delete reports it missing once more and that is let pass. Any
  // other failure to open or empty the key skips the delete and is reported with its own code.
  if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
    result = RegDeleteKeyExA(hive, path, view, 0);
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
    ADD_FAILURE() << "cannot remove " << path << " (" << result << ")";
}

}  // namespace

const char TestRuntimeRegistry::kRootPath[] = "Software\\JavaSoft\\Java Runtime Environment";

TestRuntimeRegistry::TestRuntimeRegistry(REGSAM view) : view_(view) {
  // RegCreateKeyExA opens an existing key with all its content, so leftovers of an earlier run
  // must go first.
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
  removeKeyTree(HKEY_LOCAL_MACHINE, kRootPath, view_);
}

namespace {

// Opens (making it when missing) a subkey relative to the root key: a full
// path from the hive would pass the ANSI functions' path length limit for
// names of 255 characters.
HKEY createSubkey(const std::string& subkey, REGSAM view) {
  // After removeRoot this fails and does not bring the root back. The caller closes the key
  // returned; null means that the failure has been recorded already.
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
  // Closed before the result is looked at, so that both ways out release it.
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
    // The length takes in the terminating null that a REG_SZ value is stored with: "C:\jre"
    // becomes 7 bytes.
    setValue(name, "JavaHome", REG_SZ, std::string(javaHome, strlen(javaHome) + 1));
    return;
  }
  HKEY key = createSubkey(name, view_);
  if (key)
    RegCloseKey(key);
}

// Nothing is added to the bytes, so a test can store a string without its terminator or a value
// whose size does not fit its type. A caller that wants a terminator must include it.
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

namespace {

// The keys that removeAll deletes, with all below them. Their parents stay, and a key that a test
// makes outside these paths is left behind.
const struct {
  HKEY hive;
  const char* path;
} kInstallerKeys[] = {
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JDK"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\JRE"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Eclipse Adoptium"},
    {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\JDK"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Eclipse Adoptium"},
    {HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\JDK"},
};

// Makes missing parents along the path too, and opens a key that exists with its content kept. The
// caller closes the key; null means that the failure has been recorded.
HKEY createKey(HKEY hive, const std::string& path, REGSAM view) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(hive, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create " << path << " (" << result << ")";
    return nullptr;
  }
  return key;
}

}  // namespace

TestInstallerRegistry::TestInstallerRegistry() {
  removeAll();
}

TestInstallerRegistry::~TestInstallerRegistry() {
  removeAll();
}

void TestInstallerRegistry::removeAll() const {
  // Both views: a 32-bit Windows has one, and takes no notice of the flags.
  for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    // Where there is one view, the second round finds the keys gone, which removeKeyTree accepts.
    for (const auto& key : kInstallerKeys)
      removeKeyTree(key.hive, key.path, view);
  }
}

void TestInstallerRegistry::setString(HKEY hive, const std::string& path, const char* name,
                                      const std::string& value, REGSAM view) const {
  HKEY key = createKey(hive, path, view);
  if (!key)
    return;
  // Unlike TestRuntimeRegistry::setValue, this adds the terminating null itself: "abc" is stored
  // as 4 bytes.
  LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  if (result != ERROR_SUCCESS)
    ADD_FAILURE() << "cannot set " << path << "\\" << name << " (" << result << ")";
}

void TestInstallerRegistry::makeKey(HKEY hive, const std::string& path, REGSAM view) const {
  HKEY key = createKey(hive, path, view);
  if (key)
    RegCloseKey(key);
}
