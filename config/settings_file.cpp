#include "config/settings_file.h"

#include <windows.h>

#include "launcher/error_report.h"
#include "launcher/messages.h"

bool getModulePath(const LaunchContext& context, AnsiString* path) {
  // Paths of up to MAX_PATH - 1 bytes are supported. The buffer has room to
  // spare because a double-byte character that would not fit is dropped
  // without an error: a longer path must show as too long, never as cut.
  char buffer[MAX_PATH * 2];
  DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
  if (length == 0 || length >= MAX_PATH) {
    DWORD error = length == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER;
    reportFormattedError(context.ownerWindow, messages::kWindowsExceptionFormat,
                         messages::kModulePathFailed, static_cast<int>(error));
    return false;
  }
  return path->assign(buffer, static_cast<int>(length));
}

bool settingsFilePathForModule(const char* modulePath, AnsiString* path) {
  // Only the file name's own full stop counts, never one in a folder name.
  const char* lastStop = nullptr;
  for (const char* p = modulePath; *p; p = CharNextA(p)) {
    if (*p == '\\') {
      lastStop = nullptr;
    } else if (*p == '.') {
      lastStop = p;
    }
  }
  AnsiString result;
  bool ok = lastStop ? result.assign(modulePath, static_cast<int>(lastStop - modulePath) + 1)
                     : (result.assign(modulePath) && result.append("."));
  if (!ok || !result.append("ini"))
    return false;
  *path = static_cast<AnsiString&&>(result);
  return true;
}

bool getSettingsFilePath(const LaunchContext& context, AnsiString* path) {
  AnsiString modulePath;
  if (!getModulePath(context, &modulePath))
    return false;
  return settingsFilePathForModule(modulePath.c_str(), path);
}

bool readSetting(const char* file, const char* section, const char* key, AnsiString* value) {
  return readSettingThroughForTesting(GetPrivateProfileStringA, file, section, key, value);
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
