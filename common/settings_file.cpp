#include "common/settings_file.h"

bool readSetting(const char* file, const char* section, const char* key, AnsiString* value) {
  return readSettingThroughForTesting(GetPrivateProfileStringA, file, section, key, value);
}

bool readObservedSetting(const char* file, const char* section, const char* key,
                         LaunchObserver* observer, AnsiString* value) {
  if (!readSetting(file, section, key, value))
    return false;
  observeSetting(observer, section, key, value->c_str());
  return true;
}

bool readExpandedSetting(const char* file, const char* section, const char* key,
                         const SettingTokens& tokens, LaunchObserver* observer,
                         AnsiString* value) {
  if (!readObservedSetting(file, section, key, observer, value))
    return false;
  if (!expandSettingValue(tokens, value)) {
    value->clear();
    return false;
  }
  observeExpandedSetting(observer, section, key, value->c_str());
  return true;
}

bool readSettingThroughForTesting(ProfileStringReader reader, const char* file, const char* section,
                     const char* key, AnsiString* value) {
  AnsiString buffer;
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
