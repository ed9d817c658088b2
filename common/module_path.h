#ifndef PELLWORTH_COMMON_MODULE_PATH_H_
#define PELLWORTH_COMMON_MODULE_PATH_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/launch_failure.h"

// The launcher's own executable path in the ANSI code page. When the code
// page cannot hold every character of its folder, the folder's short (8.3)
// form with the exe's own file name; when that cannot be had exactly either,
// a failure (ERROR_NO_UNICODE_TRANSLATION). At most MAX_PATH - 1 bytes
// (ERROR_INSUFFICIENT_BUFFER beyond). The failure is kModulePath with the
// error, or silent when memory ran short; `path` is then unchanged.
LaunchFailure getModulePath(AnsiString* path);

// GetModuleFileNameW's and GetShortPathNameW's signatures.
typedef DWORD(WINAPI* ModuleNameReader)(HMODULE module, LPWSTR buffer, DWORD size);
typedef DWORD(WINAPI* ShortPathReader)(LPCWSTR path, LPWSTR buffer, DWORD size);

// getModulePath through `readModuleName` and `readShortPath`, which
// getModulePath passes as GetModuleFileNameW and GetShortPathNameW: tests
// give paths and short forms that this machine does not have.
LaunchFailure getModulePathThroughForTesting(ModuleNameReader readModuleName,
                                             ShortPathReader readShortPath, AnsiString* path);

// The same rule for the wide path of an exe that is not this process's own,
// `length` characters.
LaunchFailure ansiModulePathOf(const wchar_t* modulePath, int length, AnsiString* path);

// The settings file for a module path: the executable's own file name with its
// extension replaced by "ini" (or ".ini" appended when it has none). False
// when memory ran short; `path` then unchanged.
bool settingsFilePathForModule(const char* modulePath, AnsiString* path);

// The part of a module path up to and including its last backslash; `folder`
// unchanged when it holds none. False when memory ran short.
bool launcherFolderOfModule(const char* modulePath, AnsiString* folder);

#endif  // PELLWORTH_COMMON_MODULE_PATH_H_
