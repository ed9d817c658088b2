#include "launcher/launch_plan.h"

#include "common/argument_split.h"
#include "common/module_path.h"
#include "config/launch_settings.h"
#include "runtime/private_runtime.h"
#include "runtime/registered_runtime.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library_choice.h"
#include "splash/splash_screen.h"

LaunchFailure planLaunch(LaunchHost& host, LaunchObserver* observer, LaunchContext& context) {
  // Nothing to tell the user, but main must never get only some arguments.
  if (!host.readArguments(&context.arguments))
    return LaunchFailure::silent();

  AnsiString modulePath;
  LaunchFailure failure = host.readModulePath(&modulePath);
  if (failure.failed())
    return failure;
  observeValue(observer, steps::kModulePath, "path", modulePath.c_str());
  AnsiString settingsFile;
  if (!settingsFilePathForModule(modulePath.c_str(), &settingsFile))
    return LaunchFailure::silent();
  observeValue(observer, steps::kSettingsFile, "path", settingsFile.c_str());

  // The switch is only looked for: it still reaches main.
  if (!host.wantsSplash()) {
    observeChoice(observer, steps::kSplash, "console");
  } else if (isSplashSuppressed(context.arguments)) {
    observeChoice(observer, steps::kSplash, "suppressed");
  } else {
    AnsiString bitmapPath;
    bool shadow = false;
    readSplashSettings(settingsFile.c_str(), observer, &bitmapPath, &shadow);
    if (!bitmapPath.empty())
      context.splashWindow = host.showSplash(bitmapPath.c_str(), shadow, &context.ownerWindow);
  }

  failure = readLaunchSettings(settingsFile.c_str(), observer, &context.vmOptions,
                               &context.mainClass, &context.minimumVersion,
                               &context.maximumVersion);
  if (failure.failed())
    return failure;
  observeChoice(observer, steps::kSettings, context.mainClass.c_str());

  // A private runtime is taken whatever its version; a registered one only
  // from inside the range, and only when there is no private one.
  AnsiString launcherFolder;
  AnsiString runtimeHome;
  if (!launcherFolderOfModule(modulePath.c_str(), &launcherFolder) ||
      (!launcherFolder.empty() &&
       !findPrivateRuntime(launcherFolder.c_str(), observer, &runtimeHome)))
    return LaunchFailure::silent();
  if (runtimeHome.empty())
    findRegisteredRuntime(host.registryView(), context.minimumVersion, context.maximumVersion,
                          observer, &runtimeHome);

  AnsiString requirement = describeVersionRequirement(context.minimumVersion,
                                                      context.maximumVersion);
  observeValue(observer, steps::kVersionRequirement, "phrase", requirement.c_str());
  observeChoice(observer, steps::kRuntime, runtimeHome.c_str());
  if (runtimeHome.empty())
    return LaunchFailure::messageOwning(Message::kJreNotFound,
                                        static_cast<AnsiString&&>(requirement));

  context.vmLibraryPath = chooseVmLibrary(runtimeHome.c_str(), observer);
  observeChoice(observer, steps::kVmLibrary, context.vmLibraryPath.c_str());
  if (context.vmLibraryPath.empty())
    return LaunchFailure::messageOwning(Message::kJvmNotFound,
                                        static_cast<AnsiString&&>(runtimeHome));

  return host.loadVmLibrary(context.vmLibraryPath.c_str(), &context.createJavaVm,
                            &context.getDefaultJavaVmInitArgs);
}
