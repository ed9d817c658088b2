#include "launcher/launch_sequence.h"

#include <commctrl.h>
#include <objbase.h>

#include "base/app_module.h"
#include "base/dll_search.h"
#include "common/error_report.h"
#include "common/main_form.h"
#include "launcher/launch_plan.h"
#include "splash/splash_screen.h"
#include "vm/java_main.h"
#include "vm/vm_start.h"

ScopedLaunchContext::~ScopedLaunchContext() {
  destroySplashScreen(splashWindow);
  // destroyVm can wait for long, and the context must not point to a destroyed window meanwhile.
  splashWindow = nullptr;
  destroyVm(javaVm);
}

LaunchFailure initializeApplication(HINSTANCE instance) {
  SetThreadLocale(GetSystemDefaultLCID());

  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(result))
    return LaunchFailure::message(Message::kComInitialize, static_cast<int>(result));

  // Makes user32 set up this thread for windows before anything else does.
  DefWindowProcA(nullptr, 0, 0, 0);

  // comctl32 is no import of the exe: loaded before the search was limited,
  // it would take uxtheme from beside the exe. The manifest's version 6 comes
  // side by side; the module stays for the boxes and windows of the process.
  typedef BOOL(WINAPI * InitFunction)(const INITCOMMONCONTROLSEX*);
  HMODULE comctl32 = loadSystemLibrary("comctl32.dll");
  InitFunction init = libraryFunction<InitFunction>(comctl32, "InitCommonControlsEx");
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  if (init)
    init(&controls);

  result = appModule.init(instance);
  if (FAILED(result))
    return LaunchFailure::message(Message::kModuleInitialize, static_cast<int>(result));
  return LaunchFailure::success();
}

LaunchFailure runJavaApplication(LaunchContext& context) {
  LaunchFailure failure =
      startVm(context.createJavaVm, context.vmOptions, &context.javaVm, &context.jniEnv);
  if (failure.failed())
    return failure;
  // Only the program's windows can appear from here on.
  watchSplashScreen(context.splashWindow);
  return invokeMainClass(context.javaVm, context.jniEnv, context.mainClass, context.arguments,
                         previewEnabled(context.vmOptions));
}

int runLauncher(HINSTANCE instance, LaunchHost& host, FailureReporter report) {
  int exitCode = -1;
  {
    ScopedLaunchContext context;
    LaunchFailure failure = initializeApplication(instance);
    if (!failure.failed())
      failure = planLaunch(host, nullptr, context);
    if (!failure.failed())
      failure = runJavaApplication(context);
    // Told at once, over the splash while it is still up, and once only;
    // the splash stays from here until the context goes.
    if (context.splashWindow)
      context.ownerWindow = holdSplashScreen(context.splashWindow);
    if (failure.failed())
      report(context.ownerWindow, failure);
    else
      exitCode = 0;
  }
  appModule.term();
  CoUninitialize();
  return exitCode;
}
