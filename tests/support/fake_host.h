#ifndef PELLWORTH_TESTS_SUPPORT_FAKE_HOST_H_
#define PELLWORTH_TESTS_SUPPORT_FAKE_HOST_H_

#include <map>
#include <string>
#include <vector>

#include "launcher/launch_host.h"

// A launch host of the test's own, for running the plan in the test process:
// the arguments, module path and environment it is given, the registry view
// and machine of this build, a splash only recorded, and the VM library's
// load answered as the test says. What the plan asked of it is kept.
class FakeHost final : public LaunchHost {
 public:
  // What the launch is given.
  std::vector<std::string> arguments;
  bool argumentsRunShort = false;  // the arguments' memory runs short
  std::string modulePath;          // "" for this process's own
  unsigned long modulePathError = 0;  // a failing module path: kModulePath with it
  std::map<std::string, std::string> environment;
  bool wantsSplashScreen = true;
  unsigned long loadError = 0;  // a failing load: kVmLibraryLoad with it

  // What the plan did with it.
  std::string splashShown;  // the bitmap's path, "" when none was shown
  bool splashShadow = false;
  std::string libraryLoaded;  // "" when none was loaded

  bool readArguments(StringList* list) override;
  LaunchFailure readModulePath(AnsiString* path) override;
  bool readEnvironmentVariable(const char* name, AnsiString* value, bool* set) override;
  REGSAM registryView() override;
  unsigned short launcherMachine() override;
  bool wantsSplash() override { return wantsSplashScreen; }
  SplashScreenWindow* showSplash(const char* bitmapPath, bool shadow, HWND* window) override;
  LaunchFailure loadVmLibrary(const char* path, CreateJavaVmFunction* createJavaVm,
                              GetDefaultJavaVmInitArgsFunction* getDefaultJavaVmInitArgs) override;
};

#endif  // PELLWORTH_TESTS_SUPPORT_FAKE_HOST_H_
