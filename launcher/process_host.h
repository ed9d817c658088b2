#ifndef PELLWORTH_LAUNCHER_PROCESS_HOST_H_
#define PELLWORTH_LAUNCHER_PROCESS_HOST_H_

#include "common/argument_split.h"
#include "common/environment_variable.h"
#include "common/module_path.h"
#include "common/pe_header.h"
#include "launcher/launch_host.h"
#include "runtime/registry_key.h"
#include "splash/splash_screen.h"
#include "vm/vm_library.h"

// The launch carried out by this process: its own command line, module path
// and environment, the registry view and machine of its own bitness, a real
// splash window (none in the console twin), the VM library loaded into it.
class ProcessHost final : public LaunchHost {
 public:
  enum Splash { kWithSplash, kWithoutSplash };
  explicit ProcessHost(Splash splash) : splash_(splash) {}

  bool readArguments(StringList* arguments) override {
    return splitCommandLine(GetCommandLineA(), arguments);
  }
  LaunchFailure readModulePath(AnsiString* path) override { return getModulePath(path); }
  bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) override {
    return ::readEnvironmentVariable(name, value, set);
  }
  REGSAM registryView() override { return kOwnRegistryView; }
  unsigned short launcherMachine() override { return kOwnMachine; }
  bool wantsSplash() override { return splash_ == kWithSplash; }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override {
    return showSplashScreen(bitmapPath, shadow, window);
  }
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override {
    return ::loadVmLibrary(path, createJavaVm, getDefaultJavaVmInitArgs);
  }

 private:
  Splash splash_;
};

#endif  // PELLWORTH_LAUNCHER_PROCESS_HOST_H_
