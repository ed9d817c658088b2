#include "launcher/launch_plan.h"

#include "common/argument_split.h"
#include "common/module_path.h"
#include "config/launch_settings.h"
#include "runtime/installed_runtime.h"
#include "runtime/private_runtime.h"
#include "runtime/registered_runtime.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library_choice.h"
#include "splash/splash_screen.h"

namespace {

VariableRead readHostVariable(void* host, const char* name, AnsiString* value) {
  return static_cast<LaunchHost*>(host)->readEnvironmentVariable(name, value);
}

}  // namespace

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
  AnsiString launcherFolder;
  if (!launcherFolderOfModule(modulePath.c_str(), &launcherFolder))
    return LaunchFailure::silent();
  // %EXEDIR% is the folder without its final backslash.
  SettingTokens tokens;
  tokens.launcherFolder = launcherFolder.c_str();
  tokens.launcherFolderLength = launcherFolder.empty() ? 0 : launcherFolder.length() - 1;
  tokens.readVariable = readHostVariable;
  tokens.readerContext = &host;

  // The switch is only looked for: it still reaches main.
  if (!host.wantsSplash()) {
    observeChoice(observer, steps::kSplash, "console");
  } else if (isSplashSuppressed(context.arguments)) {
    observeChoice(observer, steps::kSplash, "suppressed");
  } else {
    AnsiString bitmapPath;
    bool shadow = false;
    readSplashSettings(settingsFile.c_str(), tokens, observer, &bitmapPath, &shadow);
    if (!bitmapPath.empty())
      context.splashWindow = host.showSplash(bitmapPath.c_str(), shadow, &context.ownerWindow);
  }

  failure = readLaunchSettings(settingsFile.c_str(), tokens, observer, &context.vmOptions,
                               &context.vmVariantOrder, &context.mainClass,
                               &context.minimumVersion, &context.maximumVersion);
  if (failure.failed())
    return failure;
  observeChoice(observer, steps::kSettings, context.mainClass.c_str());

  // A private runtime is taken whatever its version; a registered one only
  // from inside the range, and only when there is no private one; an
  // installed one only when no registered one is in the range.
  AnsiString runtimeHome;
  if (!launcherFolder.empty() &&
      !findPrivateRuntime(launcherFolder.c_str(), observer, &runtimeHome))
    return LaunchFailure::silent();
  if (runtimeHome.empty() &&
      lookUpRegisteredRuntime(host.registryView(), context.minimumVersion,
                              context.maximumVersion, observer,
                              &runtimeHome) == RegisteredLookup::kNone) {
    AnsiString javaHome;
    AnsiString path;
    // One not set reads as empty.
    if (host.readEnvironmentVariable(kJavaHomeVariable, &javaHome) == VariableRead::kNoMemory ||
        host.readEnvironmentVariable(kPathVariable, &path) == VariableRead::kNoMemory)
      return LaunchFailure::silent();
    const InstalledRuntimeSearch search = {host.registryView(), host.launcherMachine(),
                                           context.minimumVersion, context.maximumVersion,
                                           javaHome.c_str(), path.c_str()};
    if (!findInstalledRuntime(search, observer, &runtimeHome))
      return LaunchFailure::silent();
  }

  AnsiString requirement = describeVersionRequirement(context.minimumVersion,
                                                      context.maximumVersion);
  observeValue(observer, steps::kVersionRequirement, "phrase", requirement.c_str());
  observeChoice(observer, steps::kRuntime, runtimeHome.c_str());
  if (runtimeHome.empty())
    return LaunchFailure::messageOwning(Message::kJreNotFound,
                                        static_cast<AnsiString&&>(requirement));

  context.vmLibraryPath =
      chooseVmLibrary(runtimeHome.c_str(), context.vmVariantOrder, observer);
  observeChoice(observer, steps::kVmLibrary, context.vmLibraryPath.c_str());
  if (context.vmLibraryPath.empty())
    return LaunchFailure::messageOwning(Message::kJvmNotFound,
                                        static_cast<AnsiString&&>(runtimeHome));

  return host.loadVmLibrary(context.vmLibraryPath.c_str(), &context.createJavaVm,
                            &context.getDefaultJavaVmInitArgs);
}
