#include "check/checks/other_view_check.h"

#include <windows.h>

#include "common/pe_header.h"
#include "runtime/installed_runtime.h"
#include "runtime/registered_runtime.h"

void noteOtherRegistryView(unsigned short launcherMachine, const std::string& runtimeHome,
                           const JavaVersion& minimum, const JavaVersion& maximum,
                           Findings* findings) {
  if (!runtimeHome.empty())
    return;
  bool own64 = launcherMachine == kMachineAmd64;
  REGSAM other = own64 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  // The launcher's own lookups, as the other launcher makes them; only the
  // registry's sources, not JAVA_HOME or PATH, which both launchers read.
  AnsiString home;
  const char* where = "registered";
  bool chosen = false;
  if (findRegisteredRuntime(other, minimum, maximum, nullptr, &home, &chosen).failed())
    return;
  if (home.empty()) {
    const InstalledRuntimeSearch search = {other, own64 ? kMachineI386 : kMachineAmd64,
                                           minimum, maximum, "", ""};
    where = "left by an installer";
    if (findInstalledRuntime(search, nullptr, &home).failed() || home.empty())
      return;
  }
  const char* bits = own64 ? "32" : "64";
  findings->note(FindingKind::kOtherRegistryView,
                 std::string("the ") + bits + "-bit registry view holds a runtime " + where +
                     " in the range, " + home.c_str() + ", which this launcher does not read: the " +
                     bits + "-bit launcher would find it (a runtime of that bitness)");
}
