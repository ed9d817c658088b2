#ifndef PELLWORTH_LAUNCHER_LAUNCH_CONTEXT_H_
#define PELLWORTH_LAUNCHER_LAUNCH_CONTEXT_H_

#include <jni.h>

#include "launcher/ansi_string.h"
#include "launcher/string_list.h"
#include "launcher/window_handle.h"
#include "runtime/java_version.h"

class SplashScreenWindow;

typedef jint(JNICALL* CreateJavaVmFunction)(JavaVM** vm, void** env, void* arguments);
typedef jint(JNICALL* GetDefaultJavaVmInitArgsFunction)(void* arguments);

// The one record of a run. Destroying it is the clean-up: splash window, then
// the VM, then the members in reverse order of declaration, which frees
// vmOptions, arguments, mainClass and vmLibraryPath in that order.
struct LaunchContext {
  LaunchContext() = default;
  ~LaunchContext();
  LaunchContext(const LaunchContext&) = delete;
  LaunchContext& operator=(const LaunchContext&) = delete;

  AnsiString vmLibraryPath;
  JavaVM* javaVm = nullptr;
  JNIEnv* jniEnv = nullptr;
  AnsiString mainClass;
  JavaVersion minimumVersion;
  JavaVersion maximumVersion;
  StringList arguments;
  SplashScreenWindow* splashWindow = nullptr;
  HWND ownerWindow = nullptr;
  StringList vmOptions;
  CreateJavaVmFunction createJavaVm = nullptr;
  GetDefaultJavaVmInitArgsFunction getDefaultJavaVmInitArgs = nullptr;
};

#endif  // PELLWORTH_LAUNCHER_LAUNCH_CONTEXT_H_
