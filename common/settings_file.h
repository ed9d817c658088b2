#ifndef PELLWORTH_COMMON_SETTINGS_FILE_H_
#define PELLWORTH_COMMON_SETTINGS_FILE_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "common/launch_observer.h"
#include "common/setting_expansion.h"

// One value of the settings file; a missing file, section or key reads as "".
// False only when memory for the value ran short: `value` is then empty,
// which must not be taken for a value that is missing.
bool readSetting(const char* file, const char* section, const char* key, AnsiString* value);

// readSetting of a value that takes no tokens, told to `observer`. False
// when memory ran short, as readSetting.
bool readObservedSetting(const char* file, const SettingName& name, LaunchObserver* observer,
                         AnsiString* value);

// readSetting, then its tokens expanded (expandSettingValue), both told to
// `observer`. False when memory ran short for either, with `value` empty, as
// readSetting leaves it.
bool readExpandedSetting(const char* file, const SettingName& name, const SettingTokens& tokens,
                         LaunchObserver* observer, AnsiString* value);

// GetPrivateProfileStringA's signature.
typedef DWORD(WINAPI* ProfileStringReader)(LPCSTR section, LPCSTR key, LPCSTR fallback,
                                           LPSTR buffer, DWORD size, LPCSTR file);

// readSetting through `reader`, which readSetting passes as
// GetPrivateProfileStringA; tests watch its calls.
bool readSettingThroughForTesting(ProfileStringReader reader, const char* file, const char* section,
                     const char* key, AnsiString* value);

#endif  // PELLWORTH_COMMON_SETTINGS_FILE_H_
