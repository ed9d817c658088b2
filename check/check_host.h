#ifndef PELLWORTH_CHECK_CHECK_HOST_H_
#define PELLWORTH_CHECK_CHECK_HOST_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "check/check_report.h"
#include "launcher/launch_host.h"

// The launch of another exe, foreseen by this process: the exe's path and
// arguments as given, the registry view and machine of the exe's bitness,
// this process's own environment (which the caller gives the launch), no
// splash for a console launcher, the splash bitmap only loaded and measured,
// the VM library read as data. Writes
// what it finds into `report`; starts nothing, shows nothing.
class CheckHost final : public LaunchHost {
 public:
  CheckHost(const std::wstring& launcher, const std::vector<std::string>& arguments,
            uint16_t machine, bool console, CheckReport* report)
      : launcher_(launcher), arguments_(arguments), machine_(machine), console_(console),
        report_(report) {}

  bool readArguments(StringList* arguments) override;
  LaunchFailure readModulePath(AnsiString* path) override;
  VariableRead readEnvironmentVariable(const char* name, AnsiString* value) override;
  REGSAM registryView() override;
  unsigned short launcherMachine() override { return machine_; }
  bool wantsSplash() override { return !console_; }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override;
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override;

 private:
  std::wstring launcher_;
  std::vector<std::string> arguments_;
  uint16_t machine_;
  bool console_;
  CheckReport* report_;
  std::string launcherFolder_;
};

#endif  // PELLWORTH_CHECK_CHECK_HOST_H_
