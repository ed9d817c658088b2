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

// Lets the settings code call back into the host through a plain function. `host` must be the
// LaunchHost pointer that planLaunch stores: a cast back from void* makes no adjustment for a
// derived type.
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
  // Tells the decision, not the outcome: the host is called afterwards and may still return null,
  // and the launch then goes on without a splash.
  observe(observer, &LaunchObserver::splash, SplashDecision::kShown);
  context.splashWindow = host.showSplash(bitmapPath.c_str(), shadow, &context.ownerWindow);
}

}  // namespace

namespace {

// Where the runtime that `found` holds came from; its failure and home are
// what the last source looked at gave.
RuntimeSource lookUpRuntime(LaunchHost& host, LaunchObserver* observer, const char* launcherFolder,
                            VmVariantOrder variantOrder, const JavaVersion& minimum,
                            const JavaVersion& maximum, RuntimeLookup& found) {
  if (*launcherFolder) {
    found.failure = findPrivateRuntime(launcherFolder, observer, &found.home);
    if (found.failure.failed() || !found.home.empty())
      return RuntimeSource::kPrivate;
  }
  // One chosen whose home cannot be read ends the lookup too.
  bool chosen = false;
  const RegisteredRuntimeSearch registered = {host.registryView(), host.launcherMachine(),
                                              variantOrder, minimum, maximum};
  found.failure = findRegisteredRuntime(registered, observer, &found.home, &chosen);
  if (found.failure.failed() || chosen)
    return RuntimeSource::kRegistered;
  AnsiString javaHome;
  AnsiString path;
  bool set = false;
  // One not set reads as empty.
  if (!host.readEnvironmentVariable(kJavaHomeVariable, &javaHome, &set) ||
      !host.readEnvironmentVariable(kPathVariable, &path, &set)) {
    found.failure = LaunchFailure::noMemory();
    return RuntimeSource::kNone;
  }
  const InstalledRuntimeSearch search = {host.registryView(), host.launcherMachine(), minimum,
                                         maximum, javaHome.c_str(), path.c_str()};
  found.failure = findInstalledRuntime(search, observer, &found.home);
  return RuntimeSource::kInstalled;
}

}  // namespace

RuntimeLookup findRuntime(LaunchHost& host, LaunchObserver* observer, const char* launcherFolder,
                          VmVariantOrder variantOrder, const JavaVersion& minimum,
                          const JavaVersion& maximum) {
  RuntimeLookup found;
  RuntimeSource where =
      lookUpRuntime(host, observer, launcherFolder, variantOrder, minimum, maximum, found);
  // Known only now: a source that gave no home gave nothing.
  if (!found.home.empty() && !found.failure.failed())
    found.source = where;
  return found;
}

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

  RuntimeLookup runtime = findRuntime(host, observer, launcherFolder.c_str(),
                                      context.vmVariantOrder, context.minimumVersion,
                                      context.maximumVersion);
  if (runtime.failure.failed())
    return static_cast<LaunchFailure&&>(runtime.failure);
  AnsiString& runtimeHome = runtime.home;

  AnsiString requirement = describeVersionRequirement(context.minimumVersion,
                                                      context.maximumVersion);
  observe(observer, &LaunchObserver::versionRequirement, requirement.c_str());
  observe(observer, &LaunchObserver::runtime, RuntimeChoice{runtime.source, runtimeHome.c_str()});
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
