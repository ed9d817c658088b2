#ifndef PELLWORTH_LAUNCHER_LAUNCH_HOST_H_
#define PELLWORTH_LAUNCHER_LAUNCH_HOST_H_

#include <windows.h>

#include "base/ansi_string.h"
#include "base/string_list.h"
#include "common/launch_context.h"
#include "common/launch_failure.h"
#include "common/setting_expansion.h"

// What the plan of a launch leaves to whoever carries it out: the launcher
// itself (ProcessHost), or a program that foresees a launch of another exe
// without starting anything.
class LaunchHost {
 public:
  // Appends the launch's arguments, without the program's own path. False
  // when memory ran short: some are then missing.
  virtual bool readArguments(StringList* arguments) = 0;

  // The launcher's own path in the ANSI code page (getModulePath's rule).
  virtual LaunchFailure readModulePath(AnsiString* path) = 0;

  // The environment variable `name` of the launch, for the %NAME% tokens of
  // the settings and the search for an installed runtime
  // (readEnvironmentVariable's rule: false only when memory ran short).
  virtual bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) = 0;

  // The registry view in which the launcher looks for registered runtimes.
  virtual REGSAM registryView() = 0;

  // The machine that the launcher is built for, which its VM library must be
  // built for too (kMachineI386, kMachineAmd64).
  virtual unsigned short launcherMachine() = 0;
  // False for a launcher that never shows a splash (the console twin): the
  // [Display] settings are then not read at all.
  virtual bool wantsSplash() = 0;

  // Shows the splash bitmap at `bitmapPath` (not empty), or tells whether it
  // would be shown: the window object, and in `window` the window that owns
  // the launch's later message boxes. Either may be null.
  virtual SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) = 0;

  // Loads the VM library and finds its entry points, or foresees whether
  // that would succeed.
  virtual LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                                      GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) = 0;

 protected:
  // Never deleted through this interface.
  ~LaunchHost() = default;
};

#endif  // PELLWORTH_LAUNCHER_LAUNCH_HOST_H_
