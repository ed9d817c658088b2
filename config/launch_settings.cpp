#include "config/launch_settings.h"

#include <windows.h>

#include "common/settings_file.h"
#include "common/argument_split.h"
#include "common/java_version.h"

namespace {

const char kClassPathSection[] = "Class Path";
const char kClassPathKey[] = "Class Path";
const char kRuntimeSection[] = "Java Runtime Environment";
const char kVmParametersKey[] = "Virtual Machine Parameters";
const char kMainClassKey[] = "Main Class";
const char kMinimumVersionKey[] = "Minimum Version";
const char kMaximumVersionKey[] = "Maximum Version";
const char kAnyVersion[] = "any";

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

// A value that could not be read for want of memory ends the launch without
// a message: it is neither missing nor empty, and a launch on a guess at it
// (no VM parameters, no version limit) would seem to succeed.
LaunchFailure readLaunchSettings(const char* settingsFile, const SettingTokens& tokens,
                                 LaunchObserver* observer,
                                 StringList* vmOptions, VmVariantOrder* vmVariantOrder,
                                 AnsiString* mainClass, JavaVersion* minimumVersion,
                                 JavaVersion* maximumVersion) {
  AnsiString classPath;
  if (!readExpandedSetting(settingsFile, kClassPathSection, kClassPathKey, tokens, observer,
                           &classPath))
    return LaunchFailure::silent();
  if (classPath.empty())
    return LaunchFailure::message(Message::kClassPathMissing);
  // The class path option must come first; without it there is nothing to run.
  AnsiString option;
  if (!option.assign(kClassPathOption) ||
      !appendClassPath(classPath.c_str(), classPath.length(), listFolderFiles, observer,
                       &option) ||
      !vmOptions->append(static_cast<AnsiString&&>(option)))
    return LaunchFailure::silent();

  AnsiString text;
  int parameters = vmOptions->count();
  if (!readExpandedSetting(settingsFile, kRuntimeSection, kVmParametersKey, tokens, observer,
                           &text) ||
      !splitArguments(text.c_str(), vmOptions) ||
      !readJavaOptions(vmOptions, parameters, listFolderFiles, observer, vmVariantOrder))
    return LaunchFailure::silent();

  if (!readObservedSetting(settingsFile, kRuntimeSection, kMainClassKey, observer, mainClass))
    return LaunchFailure::silent();
  if (mainClass->empty())
    return LaunchFailure::message(Message::kMainClassMissing);
  replaceFullStopsWithSlashes(mainClass);

  if (!readObservedSetting(settingsFile, kRuntimeSection, kMinimumVersionKey, observer, &text))
    return LaunchFailure::silent();
  if (text == kAnyVersion)
    setAllComponents(minimumVersion, 0);
  else
    parseJavaVersion(text.c_str(), 0, minimumVersion);

  if (!readObservedSetting(settingsFile, kRuntimeSection, kMaximumVersionKey, observer, &text))
    return LaunchFailure::silent();
  if (text == kAnyVersion) {
    setAllComponents(maximumVersion, kOpenVersionComponent);
  } else {
    parseJavaVersion(text.c_str(), kOpenVersionComponent, maximumVersion);
    // Nothing given, no digit, or 0.0.0.0: a maximum of zero would admit
    // nothing, so it stands for no upper limit.
    const JavaVersion zero;
    if (compareJavaVersions(*maximumVersion, zero) == 0)
      setAllComponents(maximumVersion, kOpenVersionComponent);
  }
  return LaunchFailure();
}
