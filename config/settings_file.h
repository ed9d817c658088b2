#ifndef PELLWORTH_CONFIG_SETTINGS_FILE_H_
#define PELLWORTH_CONFIG_SETTINGS_FILE_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "launcher/launch_context.h"

// The launcher's own executable path in the ANSI code page. When the code page
// cannot hold every character of its folder, the folder's short (8.3) form
// with the exe's own file name; when that cannot be had exactly either, a
// failure (ERROR_NO_UNICODE_TRANSLATION). False after reporting the failure
// (owned by context.ownerWindow), `path` then unchanged.
bool getModulePath(const LaunchContext& context, AnsiString* path);

// getModulePath's rule for a module path in its wide form, `length`
// characters: the exact ANSI form, else the short form of its folder with
// the exe's own name, at most MAX_PATH - 1 bytes. False, `path` unchanged,
// with the error that getModulePath would report.
bool ansiModulePathOf(const wchar_t* modulePath, int length, AnsiString* path, DWORD* error);

// GetModuleFileNameW's and GetShortPathNameW's signatures.
typedef DWORD(WINAPI* ModuleNameReader)(HMODULE module, LPWSTR buffer, DWORD size);
typedef DWORD(WINAPI* ShortPathReader)(LPCWSTR path, LPWSTR buffer, DWORD size);

// getModulePath through `readModuleName` and `readShortPath`, which
// getModulePath passes as GetModuleFileNameW and GetShortPathNameW: tests
// give paths and short forms that this machine does not have.
bool getModulePathThroughForTesting(ModuleNameReader readModuleName,
                                    ShortPathReader readShortPath, const LaunchContext& context,
                                    AnsiString* path);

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
