#ifndef PELLWORTH_CHECK_PLAN_CHECK_HOST_H_
#define PELLWORTH_CHECK_PLAN_CHECK_HOST_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"
#include "launcher/launch_host.h"

// What the host learns while the plan runs.
struct HostFindings {
  SplashReport splash;
  VmLibraryReport vm;
  Findings findings;  // in the order the plan met them
};

// The launch of another exe, foreseen by this process: the exe's path and
// arguments as given, the registry view and machine of the exe's bitness,
// this process's own environment (which the caller gives the launch), no
// splash for a console launcher, the splash bitmap only loaded and measured,
// the VM library read as data. Keeps what it finds until it is taken;
// starts nothing, shows nothing.
class CheckHost final : public LaunchHost {
 public:
  CheckHost(const LauncherFacts& launcher, const std::vector<std::string>& arguments)
      : launcher_(launcher), arguments_(arguments) {}

  // What the plan's run taught the host, once the plan has run.
  HostFindings takeFindings() { return static_cast<HostFindings&&>(learned_); }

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
  HostFindings learned_;
};

#endif  // PELLWORTH_CHECK_PLAN_CHECK_HOST_H_
