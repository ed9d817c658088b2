#ifndef PELLWORTH_CONFIG_SETTINGS_FILE_H_
#define PELLWORTH_CONFIG_SETTINGS_FILE_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// The launcher's own executable path. False after reporting the failure (owned
// by context.ownerWindow), `path` then unchanged.
bool getModulePath(const LaunchContext& context, AnsiString* path);

// The settings file for a module path: the executable's own file name with its
// extension replaced by "ini" (or ".ini" appended when it has none).
bool settingsFilePathForModule(const char* modulePath, AnsiString* path);

// The settings file beside the launcher. False only when the module path
// cannot be had (reported there); `path` then unchanged.
bool getSettingsFilePath(const LaunchContext& context, AnsiString* path);

// One value of the settings file; a missing file, section or key reads as "".
// False only when memory for the value ran short: `value` is then empty,
// which must not be taken for a value that is missing.
bool readSetting(const char* file, const char* section, const char* key, AnsiString* value);

// GetPrivateProfileStringA's signature.
typedef DWORD(WINAPI* ProfileStringReader)(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                           LPSTR buffer, DWORD size, LPCSTR file);

// readSetting through `reader`, which readSetting passes as
// GetPrivateProfileStringA; tests watch its calls.
bool readSettingThroughForTesting(ProfileStringReader reader, const char* file, const char* section,
                     const char* key, AnsiString* value);

#endif  // PELLWORTH_CONFIG_SETTINGS_FILE_H_
