#ifndef PELLWORTH_CHECK_CHECK_HOST_H_
#define PELLWORTH_CHECK_CHECK_HOST_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"
#include "launcher/launch_host.h"

// The launch of another exe, foreseen by this process: the exe's path and
// arguments as given, the registry view and machine of the exe's bitness,
// this process's own environment (which the caller gives the launch), no
// splash for a console launcher, the splash bitmap only loaded and measured,
// the VM library read as data. Writes what it finds into `splash`, `vm` and
// `findings`; starts nothing, shows nothing.
class CheckHost final : public LaunchHost {
 public:
  CheckHost(const LauncherFacts& launcher, const std::vector<std::string>& arguments,
            SplashReport* splash, VmLibraryReport* vm, Findings* findings)
      : launcher_(launcher), arguments_(arguments), splash_(splash), vm_(vm),
        findings_(findings) {}

  bool readArguments(StringList* arguments) override;
  LaunchFailure readModulePath(AnsiString* path) override;
  bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) override;
  REGSAM registryView() override;
  unsigned short launcherMachine() override { return launcher_.machine; }
  bool wantsSplash() override { return launcher_.kind != LauncherKind::kConsole; }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override;
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override;

 private:
  const LauncherFacts& launcher_;
  const std::vector<std::string>& arguments_;
  SplashReport* splash_;
  VmLibraryReport* vm_;
  Findings* findings_;
};

#endif  // PELLWORTH_CHECK_CHECK_HOST_H_
