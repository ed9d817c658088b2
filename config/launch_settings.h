#ifndef PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
#define PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "common/java_version.h"
#include "common/launch_failure.h"
#include "common/launch_observer.h"
#include "common/setting_expansion.h"

// What the class path setting's value follows in the first VM option.
extern const char kClassPathOption[];

// From `settingsFile`: the class path option and the VM parameters appended
// to `vmOptions`, both with their `tokens` expanded (the parameters split
// after that), the main class with slashes, the version range, the whole
// told to `observer`. kClassPathMissing or kMainClassMissing for a missing
// class path or main class; noMemory when memory for a value ran short.
LaunchFailure readLaunchSettings(const char* settingsFile, const SettingTokens& tokens,
                                 LaunchObserver* observer,
                                 StringList* vmOptions, AnsiString* mainClass,
                                 JavaVersion* minimumVersion, JavaVersion* maximumVersion);

// app.tools.Main -> app/tools/Main, the form in which the VM names classes.
void replaceFullStopsWithSlashes(AnsiString* name);

#endif  // PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
