#ifndef PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
#define PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_

#include "launcher/launch_context.h"

// Class path option and VM parameters into vmOptions, mainClass with slashes,
// the version range. False after a failure, reported where it arose.
bool readLaunchSettings(LaunchContext& context);

// The same from a given settings file; readLaunchSettings passes the one
// beside the launcher.
bool readLaunchSettingsFromFile(LaunchContext& context, const char* settingsFile);

// app.tools.Main -> app/tools/Main, the form in which the VM names classes.
void replaceFullStopsWithSlashes(AnsiString* name);

#endif  // PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
