#include "runtime/registry_key.h"

namespace {

// Subkey names are at most 255 characters; this leaves room for the zero.
const DWORD kSubkeyNameBufferSize = 260;

}  // namespace

RegistryKey openKeyForReading(const char* path, REGSAM view) {
  return openKeyForReading(HKEY_LOCAL_MACHINE, path, view);
}

RegistryKey openKeyForReading(HKEY hive, const char* path, REGSAM view) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(hive, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
    return RegistryKey();
  return RegistryKey(key);
}

RegistryKey openSubkeyForReading(const RegistryKey& parent, const char* name, REGSAM view) {
  HKEY key = nullptr;
  if (!parent.valid() || RegOpenKeyExA(parent.get(), name, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
    return RegistryKey();
  return RegistryKey(key);
}

bool readSubkeyNames(const RegistryKey& key, StringList* names) {
  names->clear();
  if (!key.valid())
    return true;
  char name[kSubkeyNameBufferSize];
  for (DWORD index = 0;; ++index) {
    DWORD length = kSubkeyNameBufferSize;
    if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    if (!names->append(name, static_cast<int>(length))) {
      names->clear();
      return false;
    }
  }
  return true;
}

bool readStringValue(const RegistryKey& key, const char* valueName, AnsiString* text,
                     bool* found) {
  *found = false;
  if (!key.valid())
    return true;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS ||
      size == 0 || size > 0x7FFFFFFE)
    return true;
  // The data need not end in a zero byte (REG_BINARY, a REG_SZ stored without
  // one): the buffer holds one more byte, which is set here, not by the API.
  AnsiString value;
  char* buffer = value.writableBuffer(static_cast<int>(size));
  if (!buffer)
    return false;
  DWORD read = size;
  if (RegQueryValueExA(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                       &read) != ERROR_SUCCESS)
    return true;
  buffer[read] = '\0';
  value.adoptLength();
  *text = static_cast<AnsiString&&>(value);
  *found = true;
  return true;
}
