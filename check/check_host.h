#ifndef PELLWORTH_CHECK_CHECK_HOST_H_
#define PELLWORTH_CHECK_CHECK_HOST_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "check/check_report.h"
#include "launcher/launch_host.h"

// The launch of another exe, foreseen by this process: the exe's path and
// arguments as given, the registry view and machine of the exe's bitness,
// this process's own environment (which the caller gives the launch), the splash
// bitmap only loaded and measured, the VM library read as data. Writes
// what it finds into `report`; starts nothing, shows nothing.
class CheckHost final : public LaunchHost {
 public:
  CheckHost(const std::wstring& launcher, const std::vector<std::string>& arguments,
            uint16_t machine, CheckReport* report)
      : launcher_(launcher), arguments_(arguments), machine_(machine), report_(report) {}

  bool readArguments(StringList* arguments) override;
  LaunchFailure readModulePath(AnsiString* path) override;
  VariableRead readEnvironmentVariable(const char* name, AnsiString* value) override;
  REGSAM registryView() override;
  unsigned short launcherMachine() override { return machine_; }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override;
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override;

 private:
  std::wstring launcher_;
  std::vector<std::string> arguments_;
  uint16_t machine_;
  CheckReport* report_;
  std::string launcherFolder_;
};

#endif  // PELLWORTH_CHECK_CHECK_HOST_H_
