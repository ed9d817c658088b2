#include "config/launch_settings.h"

#include <windows.h>

#include "common/argument_split.h"
#include "common/folder_listing.h"
#include "common/java_version.h"
#include "common/settings_file.h"
#include "config/settings_schema.h"

namespace {

// The value of the last class path option: the one that the VM takes.
const char* effectiveClassPath(const StringList& vmOptions) {
  const char* value = "";
  for (int i = 0; i < vmOptions.count(); ++i) {
    const char* option = vmOptions.at(i).c_str();
    const char* prefix = kClassPathOption;
    // Byte for byte: the prefix is ASCII.
    while (*prefix && *option == *prefix) {
      ++option;
      ++prefix;
    }
    if (!*prefix)
      value = option;
  }
  return value;
}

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
  if (!readExpandedSetting(settingsFile, settings::kClassPath, tokens, observer, &classPath))
    return LaunchFailure::noMemory();
  if (classPath.empty())
    return LaunchFailure::message(Message::kClassPathMissing);
  // The class path option must come first; without it there is nothing to run.
  AnsiString option;
  if (!option.assign(kClassPathOption) ||
      !appendClassPath(classPath.c_str(), classPath.length(), listFolderFiles, observer,
                       &option) ||
      !vmOptions->append(static_cast<AnsiString&&>(option)))
    return LaunchFailure::noMemory();

  AnsiString text;
  int parameters = vmOptions->count();
  if (!readExpandedSetting(settingsFile, settings::kVmParameters, tokens, observer, &text) ||
      !splitArguments(text.c_str(), vmOptions) ||
      !rewriteJavaOptions(vmOptions, parameters, listFolderFiles, observer, vmVariantOrder))
    return LaunchFailure::noMemory();

  if (!readObservedSetting(settingsFile, settings::kMainClass, observer, mainClass))
    return LaunchFailure::noMemory();
  if (mainClass->empty())
    return LaunchFailure::message(Message::kMainClassMissing);
  replaceFullStopsWithSlashes(mainClass);

  if (!readObservedSetting(settingsFile, settings::kMinimumVersion, observer, &text))
    return LaunchFailure::noMemory();
  if (text == settings::kAnyVersion)
    setAllComponents(minimumVersion, 0);
  else
    parseJavaVersion(text.c_str(), 0, minimumVersion);

  if (!readObservedSetting(settingsFile, settings::kMaximumVersion, observer, &text))
    return LaunchFailure::noMemory();
  if (text == settings::kAnyVersion) {
    setAllComponents(maximumVersion, kOpenVersionComponent);
  } else {
    parseJavaVersion(text.c_str(), kOpenVersionComponent, maximumVersion);
    // Nothing given, no digit, or 0.0.0.0: a maximum of zero would admit
    // nothing, so it stands for no upper limit.
    if (!isKnownJavaVersion(*maximumVersion))
      setAllComponents(maximumVersion, kOpenVersionComponent);
  }
  if (observer)
    observer->launchSettings(LaunchSettingsRead{effectiveClassPath(*vmOptions), mainClass->c_str(),
                                                *minimumVersion, *maximumVersion});
  return LaunchFailure::success();
}
