#include "check/checks/other_view_check.h"

#include "common/pe_header.h"
#include "launcher/launch_plan.h"

namespace {

// The other launcher, as the plan's runtime lookup sees it: the other
// registry view and machine; no environment, as JAVA_HOME and PATH are read
// by both launchers alike and would name nothing of the other view alone.
// The lookup asks for nothing else.
class OtherViewHost final : public LaunchHost {
 public:
  explicit OtherViewHost(bool own64) : own64_(own64) {}

  bool readArguments(StringList*) override { return true; }
  LaunchFailure readModulePath(AnsiString*) override { return LaunchFailure::silent(); }
  bool readEnvironmentVariable(const char*, AnsiString* value, bool* set) override {
    value->clear();
    *set = false;
    return true;
  }
  REGSAM registryView() override { return own64_ ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }
  unsigned short launcherMachine() override { return own64_ ? kMachineI386 : kMachineAmd64; }
  bool wantsSplash() override { return false; }
  SplashScreenWindow* showSplash(const char*, bool, HWND*) override { return nullptr; }
  LaunchFailure loadVmLibrary(const char*, CreateJavaVmFunction*,
                              GetDefaultJavaVmInitArgsFunction*) override {
    return LaunchFailure::silent();
  }

 private:
  bool own64_;
};

}  // namespace

void noteOtherRegistryView(unsigned short launcherMachine, const std::string& runtimeHome,
                           const JavaVersion& minimum, const JavaVersion& maximum,
                           Findings* findings) {
  if (!runtimeHome.empty())
    return;
  // An ARM64 launcher reads the 64-bit view too: the other one is the 32-bit.
  bool own64 = launcherMachine != kMachineI386;
  // The plan's own lookup, as the other launcher makes it; the private
  // runtime left out, which both launchers share (and this one found none).
  OtherViewHost other(own64);
  RuntimeLookup found = findRuntime(other, nullptr, "", VmVariantOrder::kUsual, minimum, maximum);
  if (found.failure.failed() || found.source == RuntimeSource::kNone)
    return;
  const char* where =
      found.source == RuntimeSource::kRegistered ? "registered" : "left by an installer";
  const char* bits = own64 ? "32" : "64";
  findings->note(FindingKind::kOtherRegistryView,
                 std::string("the ") + bits + "-bit registry view holds a runtime " + where +
                     " in the range, " + found.home.c_str() +
                     ", which this launcher does not read: the " + bits +
                     "-bit launcher would find it (a runtime of that bitness)");
}
