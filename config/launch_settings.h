#ifndef PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
#define PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_

#include "launcher/launch_context.h"

// Class path option and VM parameters into vmOptions, mainClass with slashes,
// the version range. False after a failure, reported where it arose.
bool readLaunchSettings(LaunchContext& context);

#endif  // PELLWORTH_CONFIG_LAUNCH_SETTINGS_H_
