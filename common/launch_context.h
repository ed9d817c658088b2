#ifndef PELLWORTH_COMMON_LAUNCH_CONTEXT_H_
#define PELLWORTH_COMMON_LAUNCH_CONTEXT_H_

#include <jni.h>

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "base/window_handle.h"
#include "common/java_version.h"
#include "common/runtime_layout.h"

// The splash stage's window object; the context only holds it.
class SplashScreenWindow;

typedef jint(JNICALL* CreateJavaVmFunction)(JavaVM** vm, void** env, void* arguments);
typedef jint(JNICALL* GetDefaultJavaVmInitArgsFunction)(void* arguments);

// The one record of a run. Its members go in reverse order of declaration,
// which frees vmOptions, arguments, mainClass and vmLibraryPath in that order;
// the splash window and the VM are the launch sequence's to end first
// (ScopedLaunchContext).
struct LaunchContext {
  LaunchContext() = default;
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
  VmVariantOrder vmVariantOrder = VmVariantOrder::kUsual;
  CreateJavaVmFunction createJavaVm = nullptr;
  GetDefaultJavaVmInitArgsFunction getDefaultJavaVmInitArgs = nullptr;
};

#endif  // PELLWORTH_COMMON_LAUNCH_CONTEXT_H_
