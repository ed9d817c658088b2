#ifndef PELLWORTH_CONFIG_SETTINGS_SCHEMA_H_
#define PELLWORTH_CONFIG_SETTINGS_SCHEMA_H_

#include "common/launch_observer.h"

// Every value that the launcher reads from its settings file: a fact names
// its setting by one of these, so that a reader of the facts compares
// addresses, never texts.
namespace settings {
extern const SettingName kClassPath;
extern const SettingName kVmParameters;
extern const SettingName kMainClass;
extern const SettingName kMinimumVersion;
extern const SettingName kMaximumVersion;
extern const SettingName kSplashScreen;
extern const SettingName kSplashScreenShadow;

// The keywords, compared exactly.
extern const char kAnyVersion[];
extern const char kTrue[];
}  // namespace settings

#endif  // PELLWORTH_CONFIG_SETTINGS_SCHEMA_H_
