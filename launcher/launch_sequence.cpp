#include "launcher/launch_sequence.h"

#include <commctrl.h>
#include <objbase.h>

#include "config/launch_settings.h"
#include "base/app_module.h"
#include "launcher/command_line.h"
#include "launcher/error_report.h"
#include "launcher/messages.h"
#include "runtime/private_runtime.h"
#include "runtime/registered_runtime.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library_choice.h"
#include "splash/splash_screen.h"
#include "vm/java_main.h"
#include "vm/vm_library.h"
#include "vm/vm_start.h"

ScopedLaunchContext::~ScopedLaunchContext() {
  destroySplashScreen(*this);
  destroyVm(*this);
}

bool initializeApplication(HINSTANCE instance) {
  SetThreadLocale(GetSystemDefaultLCID());

  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result)) {
    reportFormattedError(nullptr, messages::kComErrorFormat, messages::kComInitializeFailed,
                         static_cast<int>(result));
    return false;
  }

  // Makes user32 set up this thread for windows before anything else does.
  DefWindowProcA(nullptr, 0, 0, 0);

  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);

  result = appModule.init(instance);
  if (FAILED(result)) {
    reportFormattedError(nullptr, messages::kComErrorFormat, messages::kModuleInitializeFailed,
                         static_cast<int>(result));
    return false;
  }
  return true;
}

bool prepareLaunch(LaunchContext& context) {
  // Nothing to tell the user, but main must never get only some arguments.
  if (!parseCommandLine(&context.arguments))
    return false;

  if (!isSplashSuppressed(context.arguments)) {
    if (!showSplashScreen(context))
      return false;
  }

  if (!readLaunchSettings(context))
    return false;

  AnsiString runtimeHome;
  if (!findPrivateRuntime(context, &runtimeHome))
    return false;
  // Only whether a home was found counts, not the lookup's result.
  if (runtimeHome.empty())
    findRegisteredRuntime(context, kOwnRegistryView, &runtimeHome);

  AnsiString requirement = describeVersionRequirement(context);
  if (runtimeHome.empty()) {
    reportFormattedError(context.ownerWindow, messages::kJreNotFoundFormat, requirement.c_str());
    return false;
  }

  context.vmLibraryPath = chooseVmLibrary(runtimeHome.c_str());
  if (context.vmLibraryPath.empty()) {
    reportFormattedError(context.ownerWindow, messages::kJvmNotFoundFormat, runtimeHome.c_str());
    return false;
  }
  return true;
}

int runJavaApplication(LaunchContext& context) {
  if (!loadVmLibrary(context))
    return -1;
  if (!startVm(context))
    return -1;
  return invokeMainClass(context) ? 0 : -1;
}

int runLauncher(HINSTANCE instance) {
  int exitCode = -1;
  {
    ScopedLaunchContext context;
    if (initializeApplication(instance) && prepareLaunch(context))
      exitCode = runJavaApplication(context);
  }
  appModule.term();
  CoUninitialize();
  return exitCode;
}
