/*
 * Holds the one definition of each section and key pair that names a setting, and of the keywords.
 * Since settings are told apart by address, a copy of one of these objects would not compare equal
 * to it.
 */
#include "config/settings_schema.h"

namespace settings {
namespace {
const char kClassPathSection[] = "Class Path";
const char kRuntimeSection[] = "Java Runtime Environment";
const char kDisplaySection[] = "Display";
}  // namespace

const SettingName kClassPath = {kClassPathSection, "Class Path"};
const SettingName kVmParameters = {kRuntimeSection, "Virtual Machine Parameters"};
const SettingName kMainClass = {kRuntimeSection, "Main Class"};
const SettingName kMinimumVersion = {kRuntimeSection, "Minimum Version"};
const SettingName kMaximumVersion = {kRuntimeSection, "Maximum Version"};
const SettingName kSplashScreen = {kDisplaySection, "Splash Screen"};
const SettingName kSplashScreenShadow = {kDisplaySection, "Splash Screen Shadow"};

const char kAnyVersion[] = "any";
const char kTrue[] = "true";
}  // namespace settings
