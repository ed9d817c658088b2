#include "runtime/private_runtime.h"

#include "common/path_exists.h"
#include "common/runtime_layout.h"

namespace {

// Whether `folder` (ending in a backslash) followed by "bin\java.dll" exists,
// in `present`. False when memory for the path ran short: then nobody knows.
bool hasJavaLibrary(const char* folder, LaunchObserver* observer, bool* present) {
  AnsiString mark;
  if (!mark.assign(folder) || !mark.append(kRuntimeMark))
    return false;
  *present = pathExists(mark.c_str());
  observe(observer, &LaunchObserver::probe,
          PathProbe{LaunchStep::kPrivateRuntime, mark.c_str(), *present});
  return true;
}

}  // namespace

LaunchFailure findPrivateRuntime(const char* launcherFolder, LaunchObserver* observer,
                                 AnsiString* runtimeHome) {
  AnsiString home;
  bool present = false;
  if (!home.assign(launcherFolder) || !hasJavaLibrary(home.c_str(), observer, &present))
    return LaunchFailure::noMemory();
  if (!present &&
      (!home.append(kPrivateRuntimeFolder) || !hasJavaLibrary(home.c_str(), observer, &present)))
    return LaunchFailure::noMemory();
  if (present)
    *runtimeHome = static_cast<AnsiString&&>(home);
  observe(observer, &LaunchObserver::privateRuntime, runtimeHome->c_str());
  return LaunchFailure();
}
