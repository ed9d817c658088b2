#ifndef PELLWORTH_LAUNCHER_PROCESS_HOST_H_
#define PELLWORTH_LAUNCHER_PROCESS_HOST_H_

#include "launcher/launch_host.h"

// The launch carried out by this process: its own command line and module
// path, the registry view of its own bitness, a real splash window, the VM
// library loaded into it.
class ProcessHost final : public LaunchHost {
 public:
  bool readArguments(StringList* arguments) override;
  LaunchFailure readModulePath(AnsiString* path) override;
  REGSAM registryView() override;
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override;
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override;
};

#endif  // PELLWORTH_LAUNCHER_PROCESS_HOST_H_
