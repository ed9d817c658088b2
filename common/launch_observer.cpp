/*
 * Maps launch steps and runtime verdicts to fixed names by using the enum value, unchecked, as an
 * index into a table. The results are literals, so a caller may keep them and never frees them.
 */
#include "common/launch_observer.h"

namespace {

// In the order of the enums: the names as reports write them.
constexpr const char* kStepNames[] = {
    "commandLine",       "modulePath", "settingsFile",  "splash",
    "settings",          "privateRuntime", "registeredRuntime", "installedRuntime",
    "versionRequirement", "runtime",    "vmLibrary",
};
// Catches a table whose length differs from the enum's count, but not two names swapped.
static_assert(sizeof(kStepNames) / sizeof(kStepNames[0]) == kLaunchStepCount,
              "one name for each step");

constexpr const char* kVerdictNames[] = {
    "inRange",   "outOfRange",  "otherBitness", "noJavaDll",
    "noVersion", "noVmLibrary", "notAbsolute",  "noFolder",
};
static_assert(sizeof(kVerdictNames) / sizeof(kVerdictNames[0]) == kRuntimeVerdictCount,
              "one name for each verdict");

}  // namespace

const char* launchStepName(LaunchStep step) {
  return kStepNames[static_cast<int>(step)];
}

const char* runtimeVerdictName(RuntimeVerdict verdict) {
  return kVerdictNames[static_cast<int>(verdict)];
}
