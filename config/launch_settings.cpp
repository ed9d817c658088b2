#include "config/launch_settings.h"

#include <windows.h>

#include "config/settings_file.h"
#include "launcher/argument_split.h"
#include "launcher/error_report.h"
#include "launcher/messages.h"
#include "runtime/java_version.h"

namespace {

const char kClassPathSection[] = "Class Path";
const char kClassPathKey[] = "Class Path";
const char kRuntimeSection[] = "Java Runtime Environment";
const char kVmParametersKey[] = "Virtual Machine Parameters";
const char kMainClassKey[] = "Main Class";
const char kMinimumVersionKey[] = "Minimum Version";
const char kMaximumVersionKey[] = "Maximum Version";
const char kAnyVersion[] = "any";
const char kClassPathOption[] = "-Djava.class.path=";

void setAllComponents(JavaVersion* version, int value) {
  for (int& component : version->components)
    component = value;
}

}  // namespace

void replaceFullStopsWithSlashes(AnsiString* name) {
  const char* start = name->c_str();
  for (const char* p = start; *p; p = CharNextA(p)) {
    if (*p == '.')
      name->setAt(static_cast<int>(p - start), '/');
  }
}

bool readLaunchSettings(LaunchContext& context) {
  AnsiString settingsFile;
  if (!getSettingsFilePath(context, &settingsFile))
    return false;
  return readLaunchSettingsFromFile(context, settingsFile.c_str());
}

// A value that could not be read for want of memory ends the launch without
// a message: it is neither missing nor empty, and a launch on a guess at it
// (no VM parameters, no version limit) would seem to succeed.
bool readLaunchSettingsFromFile(LaunchContext& context, const char* settingsFile) {
  AnsiString classPath;
  if (!readSetting(settingsFile, kClassPathSection, kClassPathKey, &classPath))
    return false;
  if (classPath.empty()) {
    reportError(context.ownerWindow, messages::kClassPathMissing);
    return false;
  }
  // The class path option must come first; without it there is nothing to run.
  AnsiString option;
  if (!option.assign(kClassPathOption) || !option.append(classPath.c_str(), classPath.length()) ||
      !context.vmOptions.append(static_cast<AnsiString&&>(option)))
    return false;

  AnsiString text;
  if (!readSetting(settingsFile, kRuntimeSection, kVmParametersKey, &text) ||
      !splitArguments(text.c_str(), &context.vmOptions))
    return false;

  if (!readSetting(settingsFile, kRuntimeSection, kMainClassKey, &context.mainClass))
    return false;
  if (context.mainClass.empty()) {
    reportError(context.ownerWindow, messages::kMainClassMissing);
    return false;
  }
  replaceFullStopsWithSlashes(&context.mainClass);

  if (!readSetting(settingsFile, kRuntimeSection, kMinimumVersionKey, &text))
    return false;
  if (text == kAnyVersion)
    setAllComponents(&context.minimumVersion, 0);
  else
    parseJavaVersion(text.c_str(), 0, &context.minimumVersion);

  if (!readSetting(settingsFile, kRuntimeSection, kMaximumVersionKey, &text))
    return false;
  if (text == kAnyVersion) {
    setAllComponents(&context.maximumVersion, kOpenVersionComponent);
  } else {
    parseJavaVersion(text.c_str(), kOpenVersionComponent, &context.maximumVersion);
    // Nothing given, no digit, or 0.0.0.0: a maximum of zero would admit
    // nothing, so it stands for no upper limit.
    const JavaVersion zero;
    if (compareJavaVersions(context.maximumVersion, zero) == 0)
      setAllComponents(&context.maximumVersion, kOpenVersionComponent);
  }
  return true;
}
