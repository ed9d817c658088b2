#include "runtime/private_runtime.h"

#include "common/runtime_layout.h"
#include "runtime/runtime_mark.h"

LaunchFailure findPrivateRuntime(const char* launcherFolder, LaunchObserver* observer,
                                 AnsiString* runtimeHome) {
  AnsiString home;
  bool present = false;
  const LaunchStep step = LaunchStep::kPrivateRuntime;
  if (!home.assign(launcherFolder) || !probeRuntimeMark(home.c_str(), step, observer, &present))
    return LaunchFailure::noMemory();
  if (!present && (!home.append(kPrivateRuntimeFolder) ||
                   !probeRuntimeMark(home.c_str(), step, observer, &present)))
    return LaunchFailure::noMemory();
  if (present)
    *runtimeHome = static_cast<AnsiString&&>(home);
  observe(observer, &LaunchObserver::privateRuntime, runtimeHome->c_str());
  return LaunchFailure::success();
}
