/*
 * Answers the plan's questions from the running process, by passing each call on to the function
 * that does the work.
 */
#include "launcher/process_host.h"

#include "common/argument_split.h"
#include "common/module_path.h"
#include "runtime/registry_key.h"
#include "splash/splash_screen.h"
#include "vm/vm_library.h"

bool ProcessHost::readArguments(StringList* arguments) {
  // GetCommandLineA includes the program's own path, which splitCommandLine removes.
  return splitCommandLine(GetCommandLineA(), arguments);
}

LaunchFailure ProcessHost::readModulePath(AnsiString* path) {
  return getModulePath(path);
}

REGSAM ProcessHost::registryView() {
  return kOwnRegistryView;
}

SplashScreenWindow* ProcessHost::showSplash(const char* bitmapPath, bool shadow, HWND* window) {
  return showSplashScreen(bitmapPath, shadow, window);
}

LaunchFailure ProcessHost::loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                                         GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) {
  // The leading :: is needed: without it the call would find this member itself and recurse
  // without end.
  return ::loadVmLibrary(path, createJavaVm, getDefaultJavaVmInitArgs);
}
