/*
 * Reads single values from an ini file and tells an observer about them. Both observed readers go
 * through readSetting, which hands GetPrivateProfileStringA to a loop that enlarges its buffer
 * until the value fits. The observer hears of a value only after its reading, and any expansion,
 * has succeeded.
 */
#include "common/settings_file.h"

bool readSetting(const char* file, const char* section, const char* key, AnsiString* value) {
  return readSettingThroughForTesting(GetPrivateProfileStringA, file, section, key, value);
}

bool readObservedSetting(const char* file, const SettingName& name, LaunchObserver* observer,
                         AnsiString* value) {
  if (!readSetting(file, name.section, name.key, value))
    return false;
  observe(observer, &LaunchObserver::setting, SettingRead{name, value->c_str(), nullptr});
  return true;
}

bool readExpandedSetting(const char* file, const SettingName& name, const SettingTokens& tokens,
                         LaunchObserver* observer, AnsiString* value) {
  if (!readSetting(file, name.section, name.key, value))
    return false;
  // The value as written is told only beside its expansion.
  AnsiString written;
  // Copied before the expansion, which replaces the value in place; without an observer no copy is
  // made.
  if ((observer && !written.assign(value->c_str(), value->length())) ||
      !expandSettingValue(tokens, value)) {
    // A failed expansion leaves the unexpanded text behind, which a caller must not get as a
    // result.
    value->clear();
    return false;
  }
  observe(observer, &LaunchObserver::setting,
          SettingRead{name, written.c_str(), value->c_str()});
  return true;
}

bool readSettingThroughForTesting(ProfileStringReader reader, const char* file, const char* section,
                     const char* key, AnsiString* value) {
  AnsiString buffer;
  // A 255-byte value returns 255 at size 256, so it is read again at 512 and accepted.
  for (DWORD size = 256;; size *= 2) {
    char* text = buffer.writableBuffer(static_cast<int>(size));
    if (!text || size > 0x40000000) {
      value->clear();
      return false;
    }
    DWORD count = reader(section, key, "", text, size, file);
    // size - 1 means the value may have been cut off: read again, twice as big.
    if (count != size - 1) {
      buffer.adoptLength();
      *value = static_cast<AnsiString&&>(buffer);
      return true;
    }
  }
}
