#include "launcher/launch_plan.h"

#include "common/argument_split.h"
#include "common/module_path.h"
#include "config/display_settings.h"
#include "config/launch_settings.h"
#include "runtime/installed_runtime.h"
#include "runtime/private_runtime.h"
#include "runtime/registered_runtime.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library_choice.h"

namespace {

bool readHostVariable(void* host, const char* name, AnsiString* value, bool* set) {
  return static_cast<LaunchHost*>(host)->readEnvironmentVariable(name, value, set);
}

// The splash step: shown, or why not.
void showSplash(LaunchHost& host, const char* settingsFile, const SettingTokens& tokens,
                LaunchObserver* observer, LaunchContext& context) {
  // The switch is only looked for: it still reaches main.
  if (!host.wantsSplash()) {
    observe(observer, &LaunchObserver::splash, SplashDecision::kConsole);
    return;
  }
  if (isSplashSuppressed(context.arguments)) {
    observe(observer, &LaunchObserver::splash, SplashDecision::kSuppressed);
    return;
  }
  AnsiString bitmapPath;
  bool shadow = false;
  readSplashSettings(settingsFile, tokens, observer, &bitmapPath, &shadow);
  if (bitmapPath.empty()) {
    observe(observer, &LaunchObserver::splash, SplashDecision::kNotConfigured);
    return;
  }
  observe(observer, &LaunchObserver::splash, SplashDecision::kShown);
  context.splashWindow = host.showSplash(bitmapPath.c_str(), shadow, &context.ownerWindow);
}

// A private runtime is taken whatever its version; a registered one only
// from inside the range, and only when there is no private one; an
// installed one only when no registered one is in the range.
LaunchFailure findRuntime(LaunchHost& host, LaunchObserver* observer, const char* launcherFolder,
                          const LaunchContext& context, AnsiString* runtimeHome,
                          RuntimeSource* source) {
  *source = RuntimeSource::kNone;
  if (*launcherFolder) {
    LaunchFailure failure = findPrivateRuntime(launcherFolder, observer, runtimeHome);
    if (failure.failed() || !runtimeHome->empty()) {
      *source = RuntimeSource::kPrivate;
      return failure;
    }
  }
  // One chosen whose home cannot be read ends the lookup too.
  bool chosen = false;
  const RegisteredRuntimeSearch registered = {host.registryView(), host.launcherMachine(),
                                              context.vmVariantOrder, context.minimumVersion,
                                              context.maximumVersion};
  LaunchFailure failure = findRegisteredRuntime(registered, observer, runtimeHome, &chosen);
  if (failure.failed() || chosen) {
    *source = RuntimeSource::kRegistered;
    return failure;
  }
  AnsiString javaHome;
  AnsiString path;
  bool set = false;
  // One not set reads as empty.
  if (!host.readEnvironmentVariable(kJavaHomeVariable, &javaHome, &set) ||
      !host.readEnvironmentVariable(kPathVariable, &path, &set))
    return LaunchFailure::noMemory();
  const InstalledRuntimeSearch search = {host.registryView(), host.launcherMachine(),
                                         context.minimumVersion, context.maximumVersion,
                                         javaHome.c_str(), path.c_str()};
  *source = RuntimeSource::kInstalled;
  return findInstalledRuntime(search, observer, runtimeHome);
}

}  // namespace

LaunchFailure planLaunch(LaunchHost& host, LaunchObserver* observer, LaunchContext& context) {
  // Nothing to tell the user, but main must never get only some arguments.
  if (!host.readArguments(&context.arguments))
    return LaunchFailure::noMemory();

  AnsiString modulePath;
  RETURN_IF_FAILED(host.readModulePath(&modulePath));
  observe(observer, &LaunchObserver::modulePath, modulePath.c_str());
  AnsiString settingsFile;
  if (!settingsFilePathForModule(modulePath.c_str(), &settingsFile))
    return LaunchFailure::silent();
  observe(observer, &LaunchObserver::settingsFile, settingsFile.c_str());
  AnsiString launcherFolder;
  if (!launcherFolderOfModule(modulePath.c_str(), &launcherFolder))
    return LaunchFailure::silent();
  // %EXEDIR% is the folder without its final backslash.
  SettingTokens tokens;
  tokens.launcherFolder = launcherFolder.c_str();
  tokens.launcherFolderLength = launcherFolder.empty() ? 0 : launcherFolder.length() - 1;
  tokens.readVariable = readHostVariable;
  tokens.readerContext = &host;

  showSplash(host, settingsFile.c_str(), tokens, observer, context);

  RETURN_IF_FAILED(readLaunchSettings(settingsFile.c_str(), tokens, observer, &context.vmOptions,
                                      &context.vmVariantOrder, &context.mainClass,
                                      &context.minimumVersion, &context.maximumVersion));

  AnsiString runtimeHome;
  RuntimeSource source = RuntimeSource::kNone;
  RETURN_IF_FAILED(
      findRuntime(host, observer, launcherFolder.c_str(), context, &runtimeHome, &source));
  if (runtimeHome.empty())
    source = RuntimeSource::kNone;

  AnsiString requirement = describeVersionRequirement(context.minimumVersion,
                                                      context.maximumVersion);
  observe(observer, &LaunchObserver::versionRequirement, requirement.c_str());
  observe(observer, &LaunchObserver::runtime, RuntimeChoice{source, runtimeHome.c_str()});
  if (runtimeHome.empty())
    return LaunchFailure::messageOwning(Message::kJreNotFound,
                                        static_cast<AnsiString&&>(requirement));

  if (!chooseVmLibrary(runtimeHome.c_str(), context.vmVariantOrder, LaunchStep::kVmLibrary,
                       observer, &context.vmLibraryPath))
    return LaunchFailure::noMemory();
  observe(observer, &LaunchObserver::vmLibrary, context.vmLibraryPath.c_str());
  if (context.vmLibraryPath.empty())
    return LaunchFailure::messageOwning(Message::kJvmNotFound,
                                        static_cast<AnsiString&&>(runtimeHome));

  return host.loadVmLibrary(context.vmLibraryPath.c_str(), &context.createJavaVm,
                            &context.getDefaultJavaVmInitArgs);
}
